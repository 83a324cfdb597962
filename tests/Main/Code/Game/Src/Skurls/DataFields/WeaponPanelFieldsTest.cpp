// The weapon panel's fields over a stand-in game link: the grids by panel position (ties, gaps,
// caverns, the skip kept), ammunition and delay flags, the cell icon that says whether a weapon
// can be used now, the prompt's highlight, and the blank form for a team or a context that names
// nothing of the match.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../../../../ui/WeaponPanelFakeLink.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/WeaponPanelFields.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"

namespace
{
// Runs the weapon panel's field callbacks by their registered index and checks the answers they
// leave in the request or its store. The fixture installs one FakeGameLink per test; a test shapes
// the match by writing the link's members, then goes through Call for a single value or List for a
// grid. The link is keyed by equipment type while ids carry the type plus one, so type 6 is asked
// for as Equip(7) and index 0 is an empty cell. The highlight tests need real items with a parent,
// for which the small item class serves.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// Puts the equipment type number in the high 16 bits and the index in the low 16. An index above
// 0xFFFF would spill into the type.
uint32_t Equip(uint32_t index)
{
    // Fetched first, so that the type number is read only once the type system exists.
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_EQUIP) << 16 | index;
}

struct WeaponPanelFieldsTest : ::testing::Test
{
    void SetUp() override { cIP2_WP_GameLink::Install(&link); }
    // The installed pointer aims at a member of this fixture, so it is withdrawn before the
    // fixture is destroyed.
    void TearDown() override { cIP2_WP_GameLink::Install(nullptr); }

    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterWeaponPanelFields, index);
        // A missing callback is recorded as a failure and answered with 0, so the test goes on
        // without calling through null.
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(&request) : 0u;
    }
    // The list's ids as equipment indices (0 an empty cell, -1 a foreign id).
    std::vector<int32_t> List(uint32_t index, uint32_t* answer = nullptr)
    {
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        const uint32_t result = Call(index, request);
        if (answer != nullptr)
            *answer = result;
        std::vector<int32_t> rows;
        // The cast is unchecked, so List suits only fields that fill an id store. With no store
        // made the result is an empty list.
        auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
        for (int32_t row = 0; ids != nullptr && row < ids->GetRowCount(); ++row)
        {
            const uint32_t id = ids->GetValues()[row];
            // The high halves are compared first; only an equipment id is cut down to its low 16
            // bits.
            rows.push_back((id >> 16) == (Equip(0) >> 16) ? int32_t(id & 0xFFFFu) : -1);
        }
        return rows;
    }

    FakeGameLink link;
};
} // namespace

TEST_F(WeaponPanelFieldsTest, TheGridTakesTheLastTypeOfAPositionAndLeavesGapsAndCavernWeaponsEmpty)
{
    // Each pair is a type and its position. Types 3 and 7 tie for position 0 and 7 wins, giving id
    // 8; position 1 is wanted only by type 60, so it stays 0.
    link.sortKey = {{3, 0}, {7, 0}, {4, 2}, {10, 3}, {60, 1}};
    EXPECT_EQ(List(60), (std::vector<int32_t>{8, 0, 5, 11})) << "60 lies past the grid's types";
    link.cavern = true;
    // Type 10 loses its cell in a cavern, but the row remains as 0, so the list keeps its length.
    link.caverns[10] = false;
    EXPECT_EQ(List(60), (std::vector<int32_t>{8, 0, 5, 0}));
    // The cavern flag is still set here; taking the landscape away is what brings 11 back.
    link.managers &= ~FakeGameLink::kMan_Landscape;
    EXPECT_EQ(List(60), (std::vector<int32_t>{8, 0, 5, 11})) << "without the landscape every type may";
}

TEST_F(WeaponPanelFieldsTest, TheFullGridKeepsSkipGoAgainstLaterTypesOfItsPosition)
{
    // Types 12, 29 and 40 all want position 2. Type 29 displaces 12 but is not displaced by 40, so
    // the row reads 30. Position 51 lies past the 51 rows, so type 71 is dropped.
    link.sortKey = {{29, 2}, {40, 2}, {12, 2}, {60, 0}, {70, 50}, {71, 51}};
    uint32_t answer = 0;
    const std::vector<int32_t> rows = List(517, &answer);
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(answer, 51u);
    EXPECT_EQ(rows[0], 61);
    EXPECT_EQ(rows[1], 0);
    EXPECT_EQ(rows[2], 30) << "SkipGo stays once taken";
    EXPECT_EQ(rows[50], 71);
}

TEST_F(WeaponPanelFieldsTest, AmmoAndDelayFlagUnlimitedAndDelayedWeaponsTheTeamOwns)
{
    // The second values are flags: ammunition sets its flag at 255 only, delay sets its flag when
    // the team holds some and the delay is neither 0 nor 255. Thus 3 held with delay 2 gives 0 and
    // 1, while 0 held with delay 2 gives 0 and 0.
    const struct
    {
        uint8_t ammo, delay;
        int32_t ammoValue2, delayValue2;
    } cases[] = {{255, 0, 1, 0}, {3, 2, 0, 1}, {0, 2, 0, 0}, {2, 255, 0, 0}, {1, 1, 0, 1}};
    for (const auto& c : cases)
    {
        // Folds both inputs into one number: 3 held with delay 2 is traced as 3002.
        SCOPED_TRACE(int(c.ammo) * 1000 + c.delay);
        link.ammo[{0, 6}] = c.ammo;
        link.delay[{0, 6}] = c.delay;
        cNDS_FieldRequest ammo, delay;
        ammo.m_InID = delay.m_InID = Equip(7);
        EXPECT_EQ(Call(62, ammo), 1u);
        EXPECT_EQ(Call(63, delay), 1u);
        EXPECT_EQ(ammo.m_Value, c.ammo);
        EXPECT_EQ(ammo.m_MaxValue, c.ammoValue2);
        EXPECT_EQ(delay.m_Value, c.delay);
        EXPECT_EQ(delay.m_MaxValue, c.delayValue2);
        EXPECT_EQ(ammo.m_OutID, Equip(7));
    }
}

// A panel team outside the match's teams, or a context that names no equipment, must never
// index the team tables: the field gives its blank form.
TEST_F(WeaponPanelFieldsTest, ATeamOrContextNamingNothingGivesTheBlankForm)
{
    // A nonzero count for team 0 makes the zeros below telling: a bad team that fell back to team
    // 0 would show 4.
    link.ammo[{0, 6}] = 4;
    // The last context has the valid index 7 under another type number, so only a check of the
    // high half can refuse it.
    const struct
    {
        int32_t team;
        uint32_t context;
    } cases[] = {{-1, Equip(7)}, {4, Equip(7)}, {-7, Equip(7)}, {0, Equip(0)}, {0, Equip(79)}, {0, Equip(500)},
                 {0, 13045u << 16 | 7u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.team) + " " + std::to_string(c.context & 0xFFFFu));
        link.panelTeam = c.team;
        for (uint32_t index : {62u, 63u, 472u})
        {
            cNDS_FieldRequest request;
            request.m_InID = c.context;
            // A blank form still counts as answered, hence 1 and not 0.
            EXPECT_EQ(Call(index, request), 1u) << index;
            EXPECT_EQ(request.m_Value, 0) << index;
            if (index == 472)
            {
                EXPECT_EQ(request.m_TextureID, cNDS_FieldRequest::kDefaultTexture);
            }
        }
    }
    link.panelTeam = -1;
    EXPECT_EQ(List(175), std::vector<int32_t>{});
}

TEST_F(WeaponPanelFieldsTest, TheCellIconShowsWhetherTheWeaponCanBeUsedNow)
{
    const uint32_t def = 0;
    struct Case
    {
        const char* what;
        void (*setUp)(FakeGameLink&);
        uint32_t texture;
    };
    // Texture 1006 means ready and 3006 delayed. The other team's panel needs its own ammunition
    // entry, because the common setup stocks team 0 only; it shows ready although the actor cannot
    // use the weapon.
    const Case cases[] = {
        {"ready", [](FakeGameLink&) {}, 1006},
        {"delayed", [](FakeGameLink& l) { l.delay[{0, 6}] = 2; }, 3006},
        {"a delay of 1 before the team's first turn", [](FakeGameLink& l) { l.delay[{0, 6}] = 1, l.hadTurn = false; },
         1006},
        {"none left", [](FakeGameLink& l) { l.ammo[{0, 6}] = 0; }, def},
        {"the actor cannot use it", [](FakeGameLink& l) { l.actorUses[6] = false; }, def},
        {"another team's panel", [](FakeGameLink& l) { l.actorUses[6] = false, l.panelTeam = 1, l.ammo[{1, 6}] = 1; },
         1006},
        {"a cavern", [](FakeGameLink& l) { l.cavern = true, l.caverns[6] = false; }, def},
        {"the turn's shot used and no chain",
         [](FakeGameLink& l) { l.gadgetKind = 21, l.usedWeapon = true, l.chains[6] = false; }, def},
        {"a chain allowed", [](FakeGameLink& l) { l.gadgetKind = 21, l.usedWeapon = true; }, 1006},
        {"a kind that never blocks", [](FakeGameLink& l) { l.gadgetKind = 8, l.usedWeapon = true, l.chains[6] = false; },
         1006},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Assigning a fresh value resets the state in place, so the pointer installed by SetUp
        // stays valid.
        link = FakeGameLink();
        link.ammo[{0, 6}] = 2;
        c.setUp(link);
        EXPECT_EQ(GetWeaponPanelCellIcon(Equip(7)), c.texture);
    }
    // The last case left the weapon ready, so the 0 below can come only from the missing manager.
    link.managers &= ~FakeGameLink::kMan_Crafting;
    cNDS_FieldRequest request;
    request.m_InID = Equip(7);
    EXPECT_EQ(Call(472, request), 0u) << "needs every manager";
}

TEST_F(WeaponPanelFieldsTest, ThePromptHighlightsOneCellAtATimeAndForgetsADestroyedOne)
{
    XID_TypeIDSystem::GetInstance();
    PlainItem grid;
    // The parent's value, a GAME_SCHEME id, is what marks it as the grid.
    grid.SetValue(uint32_t(g_XIDTypeNumbers.GAME_SCHEME) << 16 | 1u);
    // Held by pointer so that each cell can be destroyed at a chosen moment.
    auto first = std::make_unique<PlainItem>();
    auto second = std::make_unique<PlainItem>();
    first->SetParent(&grid);
    second->SetParent(&grid);
    auto prompt = [&](cIP2_2DP* item) {
        cNDS_FieldRequest request;
        request.m_InID = Equip(5);
        request.m_pItem = item;
        request.m_bSet = true;
        EXPECT_EQ(Call(61, request), 1u);
        EXPECT_EQ(std::string(request.m_TextID.GetBuffer()), "Prompt4");
    };
    prompt(first.get());
    EXPECT_EQ(GetWeaponPanelHighlight(), first.get());
    EXPECT_TRUE(first->IsSelectedFlag());
    prompt(second.get());
    EXPECT_EQ(GetWeaponPanelHighlight(), second.get());
    EXPECT_FALSE(first->IsSelectedFlag());
    first.reset();
    EXPECT_EQ(GetWeaponPanelHighlight(), second.get()) << "the old cell's teardown no longer clears it";
    second.reset();
    EXPECT_EQ(GetWeaponPanelHighlight(), nullptr);

    PlainItem loose;
    // The lambda still expects the caption: an item without a grid parent loses the highlight, not
    // the text.
    prompt(&loose);
    EXPECT_EQ(GetWeaponPanelHighlight(), nullptr) << "only a cell of the grid is highlighted";
}

TEST_F(WeaponPanelFieldsTest, TheInventoryAndTheDescriptionComeFromTheTeamAndTheTable)
{
    link.inventory = {3, 50, 9};
    const std::vector<int32_t> rows = List(175);
    // The list is padded to 78 rows whatever the team holds; three entries leave the rest at 0.
    ASSERT_EQ(rows.size(), 78u);
    EXPECT_EQ(rows[0], 4);
    EXPECT_EQ(rows[1], 0) << "Nothing is an empty row";
    EXPECT_EQ(rows[2], 10);
    EXPECT_EQ(rows[3], 0);
    link.descriptions[8] = "Long words";
    cNDS_FieldRequest request;
    request.m_InID = Equip(9);
    EXPECT_EQ(Call(532, request), 1u);
    EXPECT_EQ(std::string(request.m_Text.GetBuffer()), "Long words");
    uint32_t answer = 0;
    EXPECT_EQ(List(663, &answer).size(), 78u);
    // This field answers 1 although it lists 78 rows, unlike field 517, which answers with its row
    // count.
    EXPECT_EQ(answer, 1u);
}

// Moving onto an empty cell moves the highlight there too, with no caption; another kind of
// context leaves the highlight where it was.
TEST_F(WeaponPanelFieldsTest, AnEmptyCellTakesTheHighlightWithNoCaption)
{
    XID_TypeIDSystem::GetInstance();
    PlainItem grid;
    grid.SetValue(uint32_t(g_XIDTypeNumbers.GAME_SCHEME) << 16 | 1u);
    // Declared after the grid, so the cells are destroyed before their parent.
    PlainItem weapon, empty, other;
    for (PlainItem* cell : {&weapon, &empty, &other})
        cell->SetParent(&grid);
    auto commit = [&](cIP2_2DP* item, uint32_t context) {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_pItem = item;
        request.m_bSet = true;
        EXPECT_EQ(Call(61, request), 1u);
        return std::string(request.m_TextID.GetBuffer());
    };
    EXPECT_EQ(commit(&weapon, Equip(5)), "Prompt4");
    ASSERT_EQ(GetWeaponPanelHighlight(), &weapon);
    EXPECT_EQ(commit(&empty, Equip(0)), "");
    EXPECT_EQ(GetWeaponPanelHighlight(), &empty);
    EXPECT_FALSE(weapon.IsSelectedFlag());
    EXPECT_TRUE(empty.IsSelectedFlag());
    // The item is a proper cell of the grid, so it is the context's type alone that keeps the
    // highlight from moving.
    commit(&other, uint32_t(g_XIDTypeNumbers.GAME_SCHEME) << 16 | 2u);
    EXPECT_EQ(GetWeaponPanelHighlight(), &empty) << "not a cell of the grid's kind";
}
