// The landscape screen's fields over the bundle's themes (china, and our jungle and fort
// entries), the front-end cache's rules and the generator service made by class: caverns
// only large, a theme switch keeping the kind of landscape, a theme without templates, one
// landscape for two presses while busy, the online lobby's options, and an empty typed seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Landscape/LandscapeKit.h"
#include "../../../../../../ui/UiTextureKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/DataFields/LandscapeSettingsFields.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Widgets/cIP2_2DButton.h"

namespace
{
// Two kinds of landscape, of which only the caverns have a counterpart among the china templates
// used here. Flats stands first, which makes it the choice when the old kind is not found.
constexpr const char* kJungle = "jungle = { Type = \"Theme\"; Title = \"Jungle\"; RandomTemplates = {"
                                " Type = { FETitle = \"Flats\"; Template = \"RLGTemplates:/jungle_flats.wld\"; }"
                                " Type = { FETitle = \"Caverns\"; Template = \"RLGTemplates:/jungle_cavern.wld\"; } } }";
// It has neither RandomTemplates nor a background, which gives the tests a theme that exists but
// has no types and no preview picture.
constexpr const char* kFort = "fort = { Type = \"Theme\"; Title = \"Fort\"; }";

// A lobby that reports itself online. While one exists, creating a landscape publishes options and
// starts no generation; the test only has to make it, not pass it on.
class OnlineLobby final : public NetSetup
{
public:
    bool IsOnline() const override { return true; }
};

uint32_t Row(uint32_t n)
{
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_LANDSCAPE_SETTINGS) << 16 | n;
}

// Two sets of rules are in play: the cache's CustomLandscape, which the choice fields edit, and
// the global current rules, which receive the seed text on creation and are read by the preview.
class LandscapeSettingsFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows do not follow the order of adding: the list has china in row 1, fort in row 2
        // and jungle in row 3.
        themes.AddEntry(kJungle);
        themes.AddEntry(kFort);
        GameVars::Create();
        // The current rules are global, so they go back to their defaults before and after each
        // test.
        RLGRules::GetCurrent() = RLGRules();
        cache = MakeCache();
        ASSERT_TRUE(cache);
        generator = LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
        ASSERT_TRUE(generator);
        // Every test starts from a theme and template that are not a cavern, so all three sizes
        // are on offer at first.
        Rules().SetThemeName("china");
        Rules().SetTemplate("RLGTemplates:/china_hills.wld");
    }
    void TearDown() override
    {
        // The generator and the cache are let go before the game variables are destroyed, the
        // reverse of the order in which SetUp made them.
        generator = nullptr;
        cache = nullptr;
        RLGRules::GetCurrent() = RLGRules();
        GameVars::Destroy();
    }
    RLGRules& Rules() { return cache->CustomLandscape; }
    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterLandscapeSettingsFields, index);
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(&request) : 0u;
    }
    // Presses a row: m_bSet tells the field to take the choice and not merely show it.
    uint32_t Press(uint32_t index, uint32_t row)
    {
        cNDS_FieldRequest request;
        request.m_InID = row;
        request.m_bSet = true;
        return Call(index, request);
    }
    // The list's row count and selected row.
    std::pair<uint32_t, int32_t> List(uint32_t index)
    {
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        const uint32_t rows = Call(index, request);
        const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
        // -2 stands for a store that was never given its typed rows, which keeps it apart from -1,
        // a list with nothing selected.
        return {rows, ids != nullptr ? ids->m_SelectedRow : -2};
    }

    // Members are built in this order and destroyed in reverse, so the mounts are there before the
    // themes and outlive them. TearDown has already emptied the cache and generator pointers by
    // then.
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    HuxPtr<NUI_Cache> cache;
    HuxPtr<RandomLandscapeGenerator> generator;
};

TEST_F(LandscapeSettingsFieldsTest, ACavernInAnyCaseOffersOnlyTheLargeSize)
{
    // The cursor counts from zero and the rows from one: the default size 2 is the third row.
    // Pressing Row(1) gives size 0 and cursor 0.
    EXPECT_EQ(List(354), std::make_pair(3u, 2));
    Press(355, Row(1));
    EXPECT_EQ(Rules().GetWorldSize(), 0u);
    EXPECT_EQ(List(354), std::make_pair(3u, 0));

    // The name is in mixed case, so the cavern has to be recognised whatever its letters' case.
    Rules().SetTemplate("RLGTemplates:/China_CAVERN.wld");
    cNDS_Store store;
    cNDS_FieldRequest request;
    request.m_pStore = &store;
    EXPECT_EQ(Call(354, request), 1u);
    const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    // The single row keeps the id of the large size, Row(3), and does not become Row(1), so
    // pressing it still means large.
    EXPECT_EQ(ids->GetID(0), Row(3));
    // No size was pressed here. Filling the list is what raised the size from 0 to 2, so the rules
    // cannot keep a size that a cavern does not offer.
    EXPECT_EQ(Rules().GetWorldSize(), 2u);
    // A size or buildings row past its list changes nothing.
    Press(355, Row(4));
    Press(357, Row(3));
    EXPECT_EQ(Rules().GetWorldSize(), 2u);
    EXPECT_TRUE(Rules().GetWorldBuildings());
    // The buildings list has two rows and the first one turns them off.
    Press(357, Row(1));
    EXPECT_FALSE(Rules().GetWorldBuildings());
}

TEST_F(LandscapeSettingsFieldsTest, ACavernRefilledIntoTheSizeListsStoreLeavesNoCursorPastItsRow)
{
    // The item keeps its store between fills: the large size's cursor must not outlive the rows.
    cNDS_Store store;
    cNDS_FieldRequest sizes;
    sizes.m_pStore = &store;
    // The large size puts the cursor on index 2 of three rows. Once the same store holds one row,
    // that index would point past the end.
    Rules().SetWorldSize(2);
    ASSERT_EQ(Call(354, sizes), 3u);
    Rules().SetTemplate("RLGTemplates:/china_cavern.wld");
    cNDS_FieldRequest cavern;
    cavern.m_pStore = &store;
    ASSERT_EQ(Call(354, cavern), 1u);
    const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->GetRowCount(), 1);
    EXPECT_EQ(ids->m_SelectedRow, -1) << "no selection, and none left over from the three sizes";
}

TEST_F(LandscapeSettingsFieldsTest, SwitchingThemeKeepsTheKindOfLandscapeWhenTheNewThemeHasIt)
{
    const struct
    {
        const char* from;
        const char* to;
    } cases[] = {
        {"RLGTemplates:/china_cavern.wld", "RLGTemplates:/jungle_cavern.wld"},
        {"RLGTemplates:/china_hills.wld", "RLGTemplates:/jungle_flats.wld"}, // no hills: the first type
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.from);
        // The previous case left the rules on jungle, so both the theme and the template are set
        // back before each switch.
        Rules().SetThemeName("china");
        Rules().SetTemplate(c.from);
        cNDS_FieldRequest request;
        request.m_InID = Row(3);
        request.m_bSet = true;
        EXPECT_EQ(Call(351, request), 1u);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), "Jungle");
        EXPECT_EQ(std::string(Rules().GetWorldTheme()), "jungle");
        EXPECT_EQ(std::string(Rules().GetWorldThemeTemplate()), c.to);
    }
    // Jungle is the third of three themes. The last case fell back to its first type, so the
    // cursor in the list of two types is at 0.
    EXPECT_EQ(List(350), std::make_pair(3u, 2));
    EXPECT_EQ(List(352), std::make_pair(2u, 0));
}

TEST_F(LandscapeSettingsFieldsTest, AThemeWithoutTemplatesHasNoTypesAndKeepsTheTemplate)
{
    Press(351, Row(2));
    EXPECT_EQ(std::string(Rules().GetWorldTheme()), "fort");
    // With nothing to choose from, the template of the previous theme stays, so the theme is fort
    // while the template is still one of china's.
    EXPECT_EQ(std::string(Rules().GetWorldThemeTemplate()), "RLGTemplates:/china_hills.wld");
    EXPECT_EQ(List(352).first, 0u);
    // The type list is empty, so Row(1) is past its end. The field still answers 1, but sets
    // nothing.
    EXPECT_EQ(Press(353, Row(1)), 1u);
    EXPECT_EQ(std::string(Rules().GetWorldThemeTemplate()), "RLGTemplates:/china_hills.wld");
    // A theme row with no theme behind it shows nothing and takes no set.
    cNDS_FieldRequest request;
    request.m_InID = Row(9);
    request.m_bSet = true;
    EXPECT_EQ(Call(351, request), 1u);
    EXPECT_STREQ(request.m_TextID.GetBuffer(), "");
    EXPECT_EQ(std::string(Rules().GetWorldTheme()), "fort");
}

TEST_F(LandscapeSettingsFieldsTest, CreatingTwiceWhileBusyMakesOneLandscape)
{
    ASSERT_FALSE(generator->IsBusy());
    EXPECT_EQ(Press(359, 0), 1u);
    ASSERT_TRUE(generator->IsBusy());
    // The seed is noted from the cache's rules and the text from the current ones, so a second
    // press that changed either set would show.
    const uint32_t seed = Rules().GetWorldSeed();
    const std::string made = static_cast<const char*>(RLGRules::GetCurrent().GetSeedText());
    EXPECT_EQ(Press(359, 0), 1u);
    EXPECT_EQ(Rules().GetWorldSeed(), seed);
    EXPECT_EQ(std::string(RLGRules::GetCurrent().GetSeedText()), made);
}

TEST_F(LandscapeSettingsFieldsTest, OnlineCreatePublishesTheHostOptionsAndGeneratesNothing)
{
    HuxPtr<OnlineLobby> lobby(new OnlineLobby);
    // Both values differ from the defaults, which are size 2 with buildings, so the options
    // checked below cannot be right by leftover defaults.
    Rules().SetWorldSize(1);
    Rules().SetWorldBuildings(false);
    EXPECT_EQ(Press(359, 0), 1u);
    EXPECT_FALSE(generator->IsBusy());
    EXPECT_EQ(lobby->GetOptionTable(), 0u);
    // The option slots are fixed numbers: 5 holds the landscape type, 6 the variant, 7 the seed, 8
    // the size and 9 the buildings as 0 or 1.
    EXPECT_EQ(lobby->GetOptionValue(7), Rules().GetWorldSeed());
    EXPECT_EQ(lobby->GetOptionValue(5), Rules().GetLandscapeType());
    EXPECT_EQ(lobby->GetOptionValue(6), Rules().GetVariant());
    EXPECT_EQ(lobby->GetOptionValue(8), 1u);
    EXPECT_EQ(lobby->GetOptionValue(9), 0u);
    lobby.Reset();
}

TEST_F(LandscapeSettingsFieldsTest, AnEmptyTypedSeedChangesNothing)
{
    cIP2_2DButton button;
    // The empty text has to come first: the generator must still be idle for its check, and typing
    // a real seed sets it going.
    for (const char* typed : {"", "12345"})
    {
        SCOPED_TRACE(typed);
        button.SetTitle(typed, true);
        const uint32_t seed = Rules().GetWorldSeed();
        cNDS_FieldRequest request;
        request.m_pItem = &button;
        request.m_bSet = true;
        // Both entries answer 1 and hand the typed text to the keyboard, so only the rules and the
        // generator tell whether the seed was taken.
        EXPECT_EQ(Call(473, request), 1u);
        EXPECT_STREQ(request.m_KeyboardText.GetBuffer(), typed);
        if (typed[0] == 0)
        {
            EXPECT_EQ(Rules().GetWorldSeed(), seed);
            EXPECT_FALSE(generator->IsBusy());
        }
        else
        {
            EXPECT_EQ(std::string(Rules().GetSeedText()), typed);
            EXPECT_TRUE(generator->IsBusy());
        }
    }
}
TEST_F(LandscapeSettingsFieldsTest, ThePreviewShowsTheThemesBackgroundWithItsPartOfTheTexture)
{
    std::unique_ptr<cRM_System> ui = UiTextureKit::OwnUi();
    cRM_Texture* background = UiTextureKit::AddTexture("FE_Background_China", 16, 16, 7);
    ASSERT_NE(background, nullptr);
    // A left edge of 0.25 differs from both the fallback's 0.0 and the 0.75 put into the request
    // below, so the result shows where the rectangle came from.
    background->SetTextureRect(0.25f, 0.0f, 0.5f, 1.0f);
    const struct
    {
        const char* theme;
        uint32_t texture;
        float left;
    } cases[] = {
        {"china", 7, 0.25f},
        {"fort", 141, 0.0f},   // its description names no background
        {"nowhere", 141, 0.0f}, // no description at all
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.theme);
        // The preview follows the current rules, not the cache's, so the theme is set there.
        RLGRules::GetCurrent().SetThemeName(c.theme);
        cNDS_FieldRequest request;
        request.m_InID = Row(2);
        // A leftover value the field has to overwrite, even when it falls back to texture 141.
        request.m_TextureRect[0] = 0.75f;
        EXPECT_EQ(Call(430, request), 1u);
        EXPECT_EQ(request.m_OutID, Row(2));
        EXPECT_EQ(request.m_TextureID, uint32_t(cRM_System::kType_Texture) << 16 | c.texture);
        EXPECT_EQ(request.m_TextureRect[0], c.left);
    }
    UiTextureKit::RemoveTextures({"FE_Background_China"});
}
} // namespace
