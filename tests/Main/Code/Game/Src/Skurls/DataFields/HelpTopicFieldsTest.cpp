// The how-to-play topic fields: one row per page (none without pages), each page's title and
// text as the caption, its picture or the default texture when the UI textures lack it; a
// context without type or index answers 0.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/HelpTopicFields.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "XBase/HuxPtr.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/UiTextureKit.h"

namespace
{
// The shift binds tighter than the or, so the type lands in the upper 16 bits and the page number
// in the lower. Pages count from one.
constexpr uint32_t Topic(uint32_t index)
{
    return 13033u << 16 | index;
}

// Page1 names a picture that no test loads and so always falls back to the default. Page2's
// picture is added by the one test that needs it.
const char* const kPages =
    "HowToPlay = {\n"
    "  Page1 = { Title = \"T.One\"; Text = \"B.One\"; Image = \"no_such_picture\"; }\n"
    "  Page2 = { Title = \"T.Two\"; Text = \"B.Two\"; Image = \"help_page_two.png\"; }\n"
    "}\n";

// The pages are static state shared by all tests, so they are cleared on both sides of each one. A
// test that needs pages calls LoadPages itself.
struct HelpTopicFieldsTest : ::testing::Test
{
    void SetUp() override { HowToPlay::Reset(); }
    void TearDown() override { HowToPlay::Reset(); }
    void LoadPages()
    {
        // The string gives the loader a start and an end pointer. It and this function's hold on
        // the datum are gone on return, while the tests read the pages afterwards.
        const std::string text = kPages;
        HuxPtr<HuxScript::Datum> file =
            HuxScript::Datum::Load("howtoplay", text.data(), text.data() + text.size());
        ASSERT_TRUE(file);
        HowToPlay::Load(file.Get());
    }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterHelpTopicFields, index);
        EXPECT_NE(field, nullptr);
        // EXPECT does not stop the test, so the null check turns an unregistered number into a
        // failure and not a crash.
        return field != nullptr ? field(request) : 0u;
    }
};
} // namespace

TEST_F(HelpTopicFieldsTest, WithoutPagesTheListIsEmpty)
{
    // Without pages the count is -1, not 0. The list field has to turn that into no rows; passed
    // on as an unsigned number it would be huge.
    ASSERT_EQ(HowToPlay::GetPageCount(), -1);
    cNDS_Store store;
    cNDS_FieldRequest request;
    request.m_pStore = &store;
    EXPECT_EQ(Call(292, &request), 0u);
    const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->GetRowCount(), 0);
}

TEST_F(HelpTopicFieldsTest, OneRowPerPage)
{
    LoadPages();
    cNDS_Store store;
    cNDS_FieldRequest request;
    request.m_pStore = &store;
    EXPECT_EQ(Call(292, &request), 2u);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->GetRowCount(), 2);
    EXPECT_EQ(ids->GetID(0), Topic(1));
    EXPECT_EQ(ids->GetID(1), Topic(2));
}

TEST_F(HelpTopicFieldsTest, APageShowsItsTextsAndTheDefaultPictureForAMissingOne)
{
    LoadPages();
    // The two contexts that answer 0 each lack one half: Topic(0) has the type but no page number,
    // and 1u has a page number but no type.
    const struct
    {
        uint32_t index;
        uint32_t context;
        uint32_t answer;
        const char* label;
    } cases[] = {
        {293, Topic(1), 1, "T.One"}, {295, Topic(2), 1, "B.Two"}, {293, Topic(0), 0, ""}, {295, 1u, 0, ""},
        {294, Topic(1), 1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_FieldRequest request;
        request.m_InID = c.context;
        // Cleared so that the default texture has to come from the field and cannot have been
        // there already.
        request.m_TextureID = 0;
        EXPECT_EQ(Call(c.index, &request), c.answer);
        EXPECT_EQ(std::string(request.m_TextID.GetBuffer()), c.label);
        EXPECT_EQ(request.m_OutID, c.answer != 0 ? c.context : 0u);
        if (c.index == 294)
        {
            EXPECT_EQ(request.m_TextureID, cNDS_CallbackData::kDefaultTexture);
        }
    }
}

// A page whose picture the UI textures hold shows that texture, not the default.
TEST_F(HelpTopicFieldsTest, APagesPictureIsShownWhenTheUiTexturesHoldIt)
{
    LoadPages();
    const cRM_Texture* picture = UiTextureKit::AddTexture("help_page_two.png", 4, 4);
    ASSERT_NE(picture, nullptr);
    const uint32_t id = picture->GetID()->GetFull();
    // If the picture had the default's id, the comparison below would prove nothing.
    ASSERT_NE(id, cNDS_CallbackData::kDefaultTexture);
    cNDS_FieldRequest request;
    request.m_InID = Topic(2);
    EXPECT_EQ(Call(294, &request), 1u);
    EXPECT_EQ(request.m_TextureID, id);
    EXPECT_EQ(request.m_OutID, Topic(2));
    // The fixture does not own the UI textures, so the test takes its own one away again.
    UiTextureKit::RemoveTextures({"help_page_two.png"});
}
