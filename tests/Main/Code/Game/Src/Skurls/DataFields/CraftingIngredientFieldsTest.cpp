// The crafting screen's ingredient fields: the craftable list without vehicle weapons and
// variant rows, the icons and name under the golden bazooka, the crafted counts that add a
// variant's crafts, the ingredient counts of a definition and of one lacking a key, and the
// icon indices past the table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../Profile/SaveDataTestKit.h"
#include "../Rewards/TallyTestKit.h"
#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/CraftingIngredientFields.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// Equipment ids are one above their table row: Equip(1) is row 0, the bazooka. The type system is
// fetched before its number is read.
uint32_t Equip(uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_EQUIP) << 16 | index;
}

// Keeps the type bits of the default texture and swaps in the icon's index, which gives the full
// id a field is expected to write.
uint32_t Texture(uint32_t index)
{
    return (cNDS_CallbackData::kDefaultTexture & 0xFFFF0000u) | index;
}

uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
{
    const cNDS_FieldCallback field = FieldCallback(&RegisterCraftingIngredientFields, index);
    EXPECT_NE(field, nullptr) << index;
    return field != nullptr ? field(&request) : 0u;
}

cNDS_FieldRequest Asked(uint32_t context)
{
    cNDS_FieldRequest request;
    request.m_InID = context;
    return request;
}

HuxPtr<HuxScript::Datum> Doc(const std::string& text)
{
    return HuxScript::Datum::Load("fixture", text.data(), text.data() + text.size());
}

// Every test runs on the loaded equipment definitions with both variant modes off. A test may
// switch a mode on, add definitions through Define or read save data; TearDown undoes all three,
// since they live outside the fixture.
class CraftingIngredientFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGoldenBazookaActive(false);
        SetSilverGrenadeActive(false);
        LoadEquipDefinitions();
        // A texture resource for every icon of the table and the default picture, so that each
        // texture a field names is one the resources hold.
        ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
        // Many rows may share an icon, and the set keeps each index once so that no texture is
        // created twice. 141 is added by hand because it is the picture used when a row has no
        // icon.
        std::set<int32_t> icons = {141};
        for (uint32_t e = 0; e < kEquipCount; ++e)
            icons.insert(GetEquipTableEntry(e)->iconUsable);
        // 0 means that a row has no icon, so no texture is made for it.
        icons.erase(0);
        for (const int32_t icon : icons)
            ASSERT_NE(resources.CreateResource(cRM_System::kType_Texture, icon), nullptr) << icon;
    }
    void TearDown() override
    {
        // Definitions set by a test are taken out row by row before the loaded ones are dropped.
        for (uint32_t row : rows)
            SetEquipDefinition(row, nullptr);
        UnloadEquipDefinitions();
        SetGoldenBazookaActive(false);
        SetSilverGrenadeActive(false);
        SaveDataKit::Reset();
    }
    // The row is noted so that TearDown can clear it. Definitions set directly, without this
    // helper, would stay behind.
    void Define(uint32_t row, const std::string& text)
    {
        rows.push_back(row);
        SetEquipDefinition(row, Doc(text).Get());
    }
    // Fills a fresh store through field 379 and returns the ids in it. On the way it checks for
    // every caller that the answer equals the number of rows, that the capacity is 80 and that
    // nothing is selected. If the store gets no id list, a failure is recorded and the result is
    // empty.
    std::vector<uint32_t> Listed()
    {
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        const uint32_t answer = Call(379, request);
        auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
        EXPECT_NE(ids, nullptr);
        std::vector<uint32_t> listed;
        for (int32_t i = 0; ids != nullptr && i < ids->GetRowCount(); ++i)
            listed.push_back(ids->GetValues()[i]);
        EXPECT_EQ(answer, listed.size());
        if (ids != nullptr)
        {
            EXPECT_EQ(ids->GetCapacity(), 80);
            EXPECT_EQ(ids->m_SelectedRow, -1);
        }
        return listed;
    }
    std::vector<uint32_t> rows;
    cRM_System resources;
};

// Takes a table row, not an id, and adds the 1 itself.
bool Lists(const std::vector<uint32_t>& listed, uint32_t equipment)
{
    for (uint32_t id : listed)
        if (id == Equip(equipment + 1))
            return true;
    return false;
}
} // namespace

TEST_F(CraftingIngredientFieldsTest, TheListHoldsWeaponsAndToolsBelowTheVehiclesWithoutVariantRows)
{
    const std::vector<uint32_t> listed = Listed();
    ASSERT_FALSE(listed.empty());
    uint32_t expected = 0;
    for (uint32_t e = 0; e < kEquipCount; ++e)
    {
        // The rule in full: rows below 68 that are weapons or utilities, less 51 and 52. Those two
        // are the variants of rows 0 and 1, whose crafts are counted under the plain weapon.
        const bool craftable = e < 68 && (IsWeaponEquip(e) || IsUtilityEquip(e)) && e != 51 && e != 52;
        expected += craftable ? 1u : 0u;
        EXPECT_EQ(Lists(listed, e), craftable) << e;
    }
    // The loop only asks whether each row is present; comparing sizes also catches a row listed
    // twice or an id from outside the table.
    EXPECT_EQ(listed.size(), expected);
    EXPECT_TRUE(Lists(listed, kEquip_Bazooka));
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LT(listed[i - 1], listed[i]) << "table order";

    cNDS_FieldRequest noStore;
    // Without a store there is nowhere to put rows, and the answer is 0.
    EXPECT_EQ(Call(379, noStore), 0u);
}

TEST_F(CraftingIngredientFieldsTest, UnderTheGoldenBazookaThePlainRowIsLeftOutAndItsIconsAreTheGoldenOnes)
{
    SetGoldenBazookaActive(true);
    EXPECT_FALSE(Lists(Listed(), kEquip_Bazooka));
    const uint16_t golden = GetEquipTableEntry(kEquip_GoldenBazooka)->iconUsable;
    // If both rows had the same icon, the checks below could not tell which one was used.
    ASSERT_NE(golden, GetEquipTableEntry(kEquip_Bazooka)->iconUsable);
    for (const uint32_t field : {381u, 545u})
    {
        // The request names the plain bazooka, id 1, and the field swaps in the golden icon by
        // itself.
        cNDS_FieldRequest icon = Asked(Equip(1));
        EXPECT_EQ(Call(field, icon), 1u) << field;
        EXPECT_EQ(icon.m_TextureID, Texture(golden)) << field;
    }
    cNDS_FieldRequest name = Asked(Equip(1));
    EXPECT_EQ(Call(380, name), 1u);
    EXPECT_STREQ(name.m_TextID.GetBuffer(), "Gui.WeaponPanel.GoldenBazooka.Prompt");
}

// Index 79 would ask the icon of row 78, one past the 78 rows: only 1 to 78 are rows.
TEST_F(CraftingIngredientFieldsTest, IconsOfContextsOutsideTheTableKeepTheDefaultTexture)
{
    struct Case
    {
        const char* what;
        uint32_t context;
    };
    const Case cases[] = {
        {"index 79", Equip(79)},
        {"index 0", Equip(0)},
        {"another type", (uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16) | 1u},
    };
    for (const Case& c : cases)
        for (const uint32_t field : {381u, 545u, 546u})
        {
            cNDS_FieldRequest icon = Asked(c.context);
            // Zeroed so that a default texture found afterwards must have been written by the
            // field rather than left from the new request.
            icon.m_TextureID = 0;
            EXPECT_EQ(Call(field, icon), 1u) << c.what << " " << field;
            const bool background = field == 546u && (c.context & 0xFFFFu) == 79u;
            // The background needs only an equipment context, row or not.
            EXPECT_EQ(icon.m_TextureID, background ? Texture(141) : cNDS_CallbackData::kDefaultTexture)
                << c.what << " " << field;
        }
    // Id 78 is row 77, the last of the table. If that row has no icon, field 545 falls back to
    // 141, not to the default texture.
    cNDS_FieldRequest last = Asked(Equip(78));
    EXPECT_EQ(Call(545, last), 1u);
    const uint16_t icon = GetEquipPanelIcon(77);
    EXPECT_EQ(last.m_TextureID, Texture(icon != 0 ? icon : 141));
}

TEST_F(CraftingIngredientFieldsTest, CraftedCountsAddTheVariantsCraftsToThePlainWeapon)
{
    // The save's keys carry the table row, so e0 belongs to id 1 and e7 to id 8.
    ASSERT_EQ(SaveDataKit::ReadText(TallyTestKit::kGamerCode,
                                    "MainData = { CraftedWeaponCount = { e0 = 2; e51 = 3; e1 = 1; e7 = 4; } }"),
              S_OK);
    TallyTestKit::Users users;
    struct Case
    {
        uint32_t context;
        uint32_t answer;
        const char* text;
        int32_t value;
    };
    // The bazooka adds 2 and 3 to 5. A row never crafted answers 1 with the text 0, while ids
    // outside the table answer 0 with a space, so a count of zero differs from having no row.
    const Case cases[] = {
        {Equip(1), 1, "5", 5},     // bazooka: e0 and the golden e51
        {Equip(2), 1, "1", 1},     // grenade: e1 and no e52
        {Equip(8), 1, "4", 4},     // a row without a variant
        {Equip(10), 1, "0", 0},    // nothing crafted
        {Equip(79), 0, " ", 0},    // past the table
        {Equip(0), 0, " ", 0},
    };
    for (const Case& c : cases)
    {
        cNDS_FieldRequest crafted = Asked(c.context);
        EXPECT_EQ(Call(389, crafted), c.answer) << c.context;
        EXPECT_STREQ(crafted.m_Text.GetBuffer(), c.text) << c.context;
        EXPECT_EQ(crafted.m_Value, c.value) << c.context;
        EXPECT_EQ(crafted.m_OutID, c.context);
    }
    SaveDataKit::Reset();
    // The same id that counted 5 above now answers 0, as the save entry behind it is gone.
    cNDS_FieldRequest noSave = Asked(Equip(1));
    EXPECT_EQ(Call(389, noSave), 0u) << "no save entry";
}

TEST_F(CraftingIngredientFieldsTest, IngredientCountsAndDescriptionComeFromTheDefinition)
{
    // The four amounts all differ, so a field reading the wrong key shows at once: 383 reads the
    // tears, 384 the second key, 385 the seeds and 386 the paste.
    Define(20, "Row = { Ingredients = { TearsOfASkurl = 1; DezeziRorovarEvero = 2; BananaBombSeeds = 3; "
               "StickyDonkeyPaste = 4; Description = \"Gui.Crafting.Row.Description\"; } }");
    Define(21, "Row = { Ingredients = { DezeziRorovarEvero = 5; } }");
    struct Case
    {
        uint32_t row;
        uint32_t field;
        uint32_t answer;
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {20, 383, 1, "1", 1}, {20, 384, 1, "2", 2}, {20, 385, 1, "3", 3}, {20, 386, 1, "4", 4},
        // A missing key writes nothing: the item keeps its number.
        {21, 383, 0, "kept", 9}, {21, 384, 1, "5", 5},
        // No definition: the placeholders, not applied.
        {22, 383, 0, " ", 0},
    };
    for (const Case& c : cases)
    {
        cNDS_FieldRequest count = Asked(Equip(c.row + 1));
        // The starting text and the 9 match no amount in the definitions, so a request left alone
        // can be told from one written to. Row 21 without tears keeps both, while row 22 without a
        // definition has them replaced by a space and 0.
        count.m_Text.Set("kept");
        count.m_Value = 9;
        EXPECT_EQ(Call(c.field, count), c.answer) << c.row << " " << c.field;
        EXPECT_STREQ(count.m_Text.GetBuffer(), c.text) << c.row << " " << c.field;
        EXPECT_EQ(count.m_Value, c.value) << c.row << " " << c.field;
    }
    cNDS_FieldRequest description = Asked(Equip(21));
    EXPECT_EQ(Call(382, description), 1u);
    EXPECT_STREQ(description.m_TextID.GetBuffer(), "Gui.Crafting.Row.Description");
    cNDS_FieldRequest none = Asked(Equip(23));
    // An old key must not survive: with no definition the field empties m_TextID, sets m_Text to a
    // space and answers 0.
    none.m_TextID.Set("old");
    EXPECT_EQ(Call(382, none), 0u);
    EXPECT_STREQ(none.m_TextID.GetBuffer(), "");
    EXPECT_STREQ(none.m_Text.GetBuffer(), " ");
}

TEST_F(CraftingIngredientFieldsTest, TheNameTakesTheRowsPromptAndThePassThroughsAnswerTheirContext)
{
    // Id 6 is row 5, the row whose prompt key is built below for comparison.
    cNDS_FieldRequest name = Asked(Equip(6));
    EXPECT_EQ(Call(380, name), 1u);
    char expected[160];
    FormatEquipPromptKey(5, expected, sizeof(expected));
    EXPECT_STREQ(name.m_TextID.GetBuffer(), expected);
    EXPECT_STREQ(name.m_Text.GetBuffer(), " ");
    cNDS_FieldRequest unknown = Asked(Equip(0));
    EXPECT_EQ(Call(380, unknown), 1u);
    // Id 0 less 1 gives the -1 in the text. The field still answers 1 and reports the bad id
    // through the label.
    EXPECT_STREQ(unknown.m_TextID.GetBuffer(), "ERROR:Unknown equip ID <-1>");
    for (const uint32_t field : {387u, 388u})
    {
        cNDS_FieldRequest pass = Asked(Equip(3));
        EXPECT_EQ(Call(field, pass), 1u);
        EXPECT_EQ(pass.m_OutID, Equip(3));
    }
    // The vectors are compared in order, so a field added, removed or listed in another order has
    // to be changed here too.
    EXPECT_EQ(RegisteredFields(&RegisterCraftingIngredientFields),
              (std::vector<uint32_t>{379, 380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 545, 546}));
}
