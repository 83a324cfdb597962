// The crafting page's fields over a stand-in game link: costs against the team's stock and their
// colours, yields with and without their plus sign, the result rows capped at three, the cancel
// button's states, and the blank form for a team outside the match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../../../../ui/WeaponPanelFakeLink.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/CraftingFields.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
// All bits set, 0xFFFFFFFF as a packed colour. The tests cast the packed value to int32_t before
// comparing, so the colours are kept signed here.
constexpr int32_t kWhite = -1;
constexpr int32_t kShort = int32_t(0x2727C4FFu);
constexpr int32_t kGreyed = int32_t(0x646464FFu);

// Builds an equipment context: type number in the high 16 bits, index in the low 16. The type
// system is fetched first, before its number is read. Indices count from 1, so Equip(7) means
// equipment 6.
uint32_t Equip(uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_EQUIP) << 16 | index;
}

std::string Text(const cNDS_FieldRequest& request)
{
    return request.m_Text.GetBuffer();
}

struct CraftingFieldsTest : ::testing::Test
{
    void SetUp() override
    {
        cIP2_WP_GameLink::Install(&link);
        cIP2_WP_GameLink::Recipe recipe;
        // The slots of cost, yield and stock run Sauce, Paste, Seeds, Tears, as the expected texts
        // show: slot 2 costs 2 and is stocked with 1, which field 29 writes as 1/2 Seeds.
        recipe.cost[0] = 3, recipe.cost[1] = 0, recipe.cost[2] = 2, recipe.cost[3] = 1;
        recipe.yield[0] = 0, recipe.yield[1] = 4, recipe.yield[2] = 1, recipe.yield[3] = 0;
        recipe.resultCount = 4;
        recipe.results[0] = 11, recipe.results[1] = 12, recipe.results[2] = 13, recipe.results[3] = 14;
        recipe.description = "Bang";
        // Slot 6 is the one that the context Equip(7) reaches.
        link.recipes[6] = recipe;
        link.ingredients[0] = 5, link.ingredients[1] = 0, link.ingredients[2] = 1, link.ingredients[3] = 1;
    }
    // The link is a member of the fixture and dies with it, so the installed pointer must be taken
    // out first.
    void TearDown() override { cIP2_WP_GameLink::Install(nullptr); }

    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterCraftingFields, index);
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(&request) : 0u;
    }

    FakeGameLink link;
};
} // namespace

// Costs read stock over cost, short when the team cannot pay; stocks are the team's; yields
// carry a plus sign unless they are 0.
TEST_F(CraftingFieldsTest, CostsStocksAndYieldsReadTheTeamAndTheRecipe)
{
    // Only Seeds, 1 in stock against a cost of 2, takes the short colour. Tears at 1/1 stays
    // white, so a stock equal to the cost is enough, and a cost of 0 is met by an empty stock.
    const struct
    {
        uint32_t index;
        const char* text;
        int32_t colour;
    } cases[] = {{29, "1/2 Seeds", kShort}, {170, "5/3 Sauce", kWhite}, {172, "0/0 Paste", kWhite},
                 {174, "1/1 Tears", kWhite}, {164, "5", kWhite},        {165, "0", kWhite},
                 {166, "1", kWhite},         {167, "1", kWhite},         {424, "+1 Seeds", kWhite},
                 {425, "+4 Paste", kWhite},  {426, "0 Sauce", kWhite},   {427, "0 Tears", kWhite}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_FieldRequest request;
        request.m_InID = Equip(7);
        EXPECT_EQ(Call(c.index, request), 1u);
        EXPECT_EQ(Text(request), c.text);
        EXPECT_EQ(static_cast<int32_t>(request.GetPackedColour()), c.colour);
        EXPECT_EQ(request.m_OutID, Equip(7));
    }
    cNDS_FieldRequest description;
    description.m_InID = Equip(7);
    EXPECT_EQ(Call(309, description), 1u);
    EXPECT_EQ(std::string(description.m_TextID.GetBuffer()), "Bang");
}

TEST_F(CraftingFieldsTest, AWeaponOfFourResultsListsItselfAndTheFirstTwo)
{
    cNDS_Store store;
    cNDS_FieldRequest request;
    request.m_pStore = &store;
    request.m_InID = Equip(7);
    // The recipe has four results, 11 to 14. The weapon takes the first row, results 11 and 12
    // follow as ids 12 and 13, and the cap of three drops the rest.
    EXPECT_EQ(Call(171, request), 3u);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->GetRowCount(), 3);
    EXPECT_EQ(ids->GetValues()[0], Equip(7));
    EXPECT_EQ(ids->GetValues()[1], Equip(12));
    EXPECT_EQ(ids->GetValues()[2], Equip(13));
    cNDS_FieldRequest none;
    // The store still holds the rows of the call before, so the 0 must come from the empty
    // context.
    none.m_pStore = &store;
    EXPECT_EQ(Call(171, none), 0u) << "a zero context has no rows";
}

TEST_F(CraftingFieldsTest, TheCancelButtonGreysWhenUnavailableAndCancelsOnlyWhenFree)
{
    // Colour and permission are decided apart: 0x400 greys the button, while 0x002 leaves it white
    // and still blocks the cancel. Only state 0 together with a commit reaches the link.
    const struct
    {
        uint16_t state;
        bool commit;
        int32_t colour;
        size_t cancels;
    } cases[] = {{0x400, false, kGreyed, 0}, {0, false, kWhite, 0}, {0, true, kWhite, 1}, {0x401, true, kGreyed, 0},
                 {0x002, true, kWhite, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        // The link keeps adding to its calls, so they are emptied for each case.
        link.calls.clear();
        link.cancelStatus = c.state;
        cNDS_FieldRequest request;
        request.m_InID = Equip(7);
        request.m_bSet = c.commit;
        EXPECT_EQ(Call(202, request), 1u);
        EXPECT_EQ(static_cast<int32_t>(request.GetPackedColour()), c.colour);
        EXPECT_EQ(link.calls.size(), c.cancels);
    }
}

TEST_F(CraftingFieldsTest, ATeamOutsideTheMatchGivesTheBlankForm)
{
    // One team below the range and two above it. The fields still answer 1 but write a single
    // space instead of numbers.
    for (int32_t team : {-1, 4, 9})
    {
        SCOPED_TRACE(team);
        link.panelTeam = team;
        for (uint32_t index : {29u, 164u, 170u})
        {
            cNDS_FieldRequest request;
            request.m_InID = Equip(7);
            EXPECT_EQ(Call(index, request), 1u);
            EXPECT_EQ(Text(request), " ") << index;
        }
        link.calls.clear();
        cNDS_FieldRequest cancel;
        cancel.m_InID = Equip(7);
        EXPECT_EQ(Call(202, cancel), 1u);
        EXPECT_TRUE(link.calls.empty());
    }
}
