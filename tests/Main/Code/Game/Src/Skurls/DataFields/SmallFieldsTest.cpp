// The version text, the placeholder, text-clearing and ignore-player fields: what each shows and
// passes on, their registration order, and the empty registrars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/DataFields/IgnorePlayerFields.h"
#include "Skurls/DataFields/MasterMenuFields.h"
#include "Skurls/DataFields/PlaceholderFields.h"
#include "Skurls/DataFields/ReservedStubFields.h"
#include "Skurls/DataFields/TextClearFields.h"
#include "Skurls/DataFields/TextClearFieldsB.h"
#include "Skurls/DataFields/UnusedFields.h"
#include "Skurls/DataFields/VersionFields.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
// A missing index is reported with its number but does not end the test, since EXPECT_NE is not
// fatal; CallField still runs afterwards.
uint32_t Call(cIP2_RegisterFunc registrar, uint32_t index, cNDS_FieldRequest* request)
{
    EXPECT_NE(FieldCallback(registrar, index), nullptr) << index;
    return CallField(registrar, index, request);
}

// Builds a player's id with the type number in the high half and the index in the low half. The
// type system is fetched before its number table is read, and the returned instance is not needed.
uint32_t Player(uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_XGLOBAL_PLAYER) << 16 | index;
}
} // namespace

// The indices are compared as whole vectors, so a missing, extra or swapped registration fails:
// {655, 654} would not match {654, 655}. An empty list means that the registrar adds no field.
TEST(SmallFieldsTest, EachFileRegistersItsFieldsInOrder)
{
    const struct
    {
        cIP2_RegisterFunc registrar;
        std::vector<uint32_t> indices;
    } cases[] = {
        {&RegisterReservedStubFields, {95}},
        {&RegisterVersionFields, {146}},
        {&RegisterPlaceholderFields, {1}},
        {&RegisterTextClearFields, {654, 655}},
        {&RegisterIgnorePlayerFields, {652, 653, 659, 660, 661, 662}},
        {&RegisterTextClearFieldsB, {656, 657}},
        {&RegisterUnusedFields, {}},
        {&RegisterMasterMenuFields, {}},
    };
    for (const auto& c : cases)
    {
        // Registrars are also called with a null argument and must still report success.
        EXPECT_TRUE(c.registrar(nullptr));
        EXPECT_EQ(RegisteredFields(c.registrar), c.indices);
    }
}

TEST(SmallFieldsTest, TheVersionIsTheBuildsTwoNumbersAndNeverWaits)
{
    cNDS_FieldRequest request;
    request.m_InID = Player(4);
    EXPECT_EQ(Call(&RegisterVersionFields, 146, &request), 1u);
    // Build number 12 with revision 34 would read "12.34". The expected text is built from the
    // running build's own numbers, so a new build does not break the test.
    const std::string expected = std::to_string(GetBuildNumber()) + "." + std::to_string(GetBuildRevision());
    EXPECT_STREQ(request.m_Text.GetBuffer(), expected.c_str());
    EXPECT_EQ(request.m_bTextLocalised, 1);
    EXPECT_EQ(request.m_OutID, 0u) << "the data id is not touched";
    // A null request still answers 1 here, unlike the clearing, placeholder and ignore-player
    // fields, which answer 0.
    EXPECT_EQ(Call(&RegisterVersionFields, 146, nullptr), 1u);
}

TEST(SmallFieldsTest, TheClearingFieldsEmptyTheItemsTextEveryTime)
{
    const struct
    {
        cIP2_RegisterFunc registrar;
        uint32_t index;
    } cases[] = {
        {&RegisterTextClearFields, 655}, {&RegisterTextClearFieldsB, 656}, {&RegisterTextClearFieldsB, 657}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_FieldRequest request;
        request.m_InID = Player(2);
        EXPECT_EQ(Call(c.registrar, c.index, &request), 1u);
        // Empty text alone would look the same as a field that wrote nothing, so the force flag is
        // checked along with the length.
        EXPECT_EQ(request.m_bForceText, 1);
        EXPECT_EQ(request.m_Text.GetLength(), 0);
        EXPECT_EQ(request.m_bTextLocalised, 1);
        EXPECT_EQ(request.m_OutID, Player(2));
        EXPECT_EQ(Call(c.registrar, c.index, nullptr), 0u);
    }
    // One request goes through all three calls, so the length check after them fails if any of the
    // three leaves text behind.
    cNDS_FieldRequest stub;
    EXPECT_EQ(Call(&RegisterTextClearFields, 654, &stub), 0u);
    EXPECT_EQ(Call(&RegisterReservedStubFields, 95, &stub), 0u);
    EXPECT_EQ(Call(&RegisterPlaceholderFields, 1, &stub), 1u);
    EXPECT_EQ(stub.m_Text.GetLength(), 0) << "the item keeps its own text";
    EXPECT_EQ(Call(&RegisterPlaceholderFields, 1, nullptr), 0u);
}

TEST(SmallFieldsTest, TheIgnorePlayerFieldsPassOnlyAPlayersId)
{
    // An id of type 13004, used as the row that is not a player; its index 2 is an ordinary one,
    // so only the type can make a field refuse it.
    const uint32_t other = 13004u << 16 | 2;
    const struct
    {
        uint32_t index;
        uint32_t in;
        bool set;
        uint32_t out;
        const char* textId;
        // Field 653 shows a single space for both kinds of row, while 660 sets its text id only
        // for a player. Field 662 passes the player's id on only when the request is a set, and
        // 659 leaves the out id at 0 even for a player.
        const char* text;
    } cases[] = {
        {653, Player(3), false, Player(3), "", " "},
        {653, other, false, 0, "", " "},
        {659, Player(3), false, 0, "", ""},
        {660, Player(3), false, Player(3), "FE.Ignore.Title", ""},
        {660, other, false, 0, "", ""},
        {661, Player(3), false, Player(3), "", ""},
        {661, other, false, 0, "", ""},
        {662, Player(3), false, 0, "", ""},
        {662, Player(3), true, Player(3), "", ""},
        {662, other, true, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.index << " " << std::hex << c.in << (c.set ? " set" : ""));
        cNDS_FieldRequest request;
        request.m_InID = c.in;
        request.m_bSet = c.set;
        // The answer is 1 even where the id is refused, so a refusal shows only in m_OutID staying
        // 0.
        EXPECT_EQ(Call(&RegisterIgnorePlayerFields, c.index, &request), 1u);
        EXPECT_EQ(request.m_OutID, c.out);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), c.textId);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        EXPECT_EQ(Call(&RegisterIgnorePlayerFields, c.index, nullptr), 0u);
    }
}

TEST(SmallFieldsTest, TheIgnoreListKeepsWhatRowsItsStoreHas)
{
    // A fresh request has no store, and the list then answers 0.
    cNDS_FieldRequest storeless;
    EXPECT_EQ(Call(&RegisterIgnorePlayerFields, 652, &storeless), 0u);

    cNDS_Store store;
    store.Create(cNDS_Store::kType_ID);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    // Room is made for two rows but only the first is written, so the count is set to 1 to keep
    // the unwritten one out of the list.
    ids->Allocate(2)[0] = Player(5);
    ids->SetCount(1);
    cNDS_FieldRequest request;
    request.m_pStore = &store;
    request.m_InID = Player(5);
    EXPECT_EQ(Call(&RegisterIgnorePlayerFields, 652, &request), 1u);
    // The same pointer shows that the typed store was not created anew, which would have lost the
    // row put in above.
    EXPECT_EQ(store.GetTyped(), ids) << "an id store stays";
    EXPECT_EQ(ids->GetRowCount(), 1);
    EXPECT_EQ(ids->GetID(0), Player(5));
    EXPECT_EQ(request.m_OutID, Player(5));

    cNDS_Store ints;
    ints.Create(cNDS_Store::kType_Int);
    request.m_pStore = &ints;
    // The request is reused with only its store changed. The field replaces the int store, so a
    // typed pointer taken before this call must not be used after it; the check fetches it again.
    Call(&RegisterIgnorePlayerFields, 652, &request);
    EXPECT_EQ(ints.GetTyped()->GetType(), cNDS_Store::kType_ID) << "another kind becomes an id store";
}
