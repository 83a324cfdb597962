// The weapon-panel hooks on a table-made game link: which weapons a team's panel lists, in
// which rows, columns and looks; what a choice needs before it reaches the creature; and the
// input lock and replay mark as the panel opens and closes.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../../../../../ui/WeaponPanelFakeLink.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Gui/WeaponPanelCallbacks.h"
#include "XMath/XMatrix4.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
using Panel = cIP2_2DWeaponPanel;

// The grid as text: a row a line, each cell "equip" (look and delay added when not 0), "-" empty.
std::vector<std::string> Grid(const Panel& panel)
{
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < Panel::kRows; ++row)
    {
        std::ostringstream line;
        for (uint32_t column = 0; column < Panel::kColumns; ++column)
        {
            const cIP2_2DWeaponPanelCell& cell = panel.GetCell(row, column);
            if (column != 0)
                line << ' ';
            // An id of 0 marks an empty cell. Ids therefore hold the equipment number plus one, or
            // weapon 0 could not be told from no weapon.
            if (cell.GetEquipmentID() == 0)
            {
                line << '-';
                continue;
            }
            // Only the low 16 bits carry the number; the high half is the type. Id(7) ends in 8
            // and prints as 7, and a bare id of 1 prints as 0.
            line << (cell.GetEquipmentID() & 0xFFFF) - 1;
            // Full brightness keeps the icon's colours; the brightness offset is its lightness.
            const uint32_t look = cell.GetSaturation() == 1.0f ? 0 : cell.GetLightness() > 0.0f ? 1 : 2;
            // Look and delay are written together when either is not 0: "8/2/0" is a greyed weapon
            // without delay, "7/0/1" an ordinary one with delay 1.
            if (look != 0 || cell.GetDelay() != 0)
                line << '/' << look << '/' << uint32_t(cell.GetDelay());
        }
        rows.push_back(line.str());
    }
    return rows;
}

const std::string kEmpty = "- - - - - - - - - -";
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The cell id of an equipment, as the fake link types it.
uint32_t Id(uint32_t equip)
{
    return (7028u << 16) | (equip + 1);
}

// A cell an earlier fill left: the equipment id, fully bright.
void Leave(Panel& panel, uint32_t row, uint32_t column, uint32_t id)
{
    // The id is stored as given, without a type half, so a leftover of id 1 shows up in a grid as
    // 0.
    panel.SetCell(row, column, id, 0, 0, false, 0, 0.0f, 1.0f, kWhite);
}

// Opened and slid all the way out: open for a choice.
void OpenFully(Panel& panel)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    panel.Open(0);
    // The limit of 100 steps keeps a panel that never opens from hanging the test.
    for (int frame = 0; frame < 100 && panel.GetState() != Panel::kState_Open; ++frame)
        panel.Step(1.0f);
    // A failed ASSERT leaves only this function; the calling test runs on with a panel that is not
    // open.
    ASSERT_EQ(panel.GetState(), Panel::kState_Open);
}

struct PopulateCase
{
    const char* what;
    std::function<void(FakeGameLink&)> setUp;
    std::vector<std::string> grid;
};

// Puts a weapon in team 0's stock with its row and sort key. The key is order + 10 * row, so row
// 2's first weapon has key 20 and lists after all of row 0's orders 0 to 9. An order of 10000 is
// kept bare whatever the row: it marks a weapon without a place of its own, which sorts last.
void Give(FakeGameLink& link, uint32_t equip, uint16_t row, uint16_t order, uint8_t ammo = 2)
{
    link.ammo[{0, equip}] = ammo;
    link.panelRow[equip] = row;
    link.sortKey[equip] = order == 10000 ? 10000 : uint16_t(order + 10 * row);
}

const std::vector<PopulateCase>& PopulateCases()
{
    static const std::vector<PopulateCase> cases = {
        {"rows 0 and 2: row 1 cleared, row 0 cleared to column 9",
         [](FakeGameLink& l) {
             // Keys 0, 1 and 20: the list jumps from row 0 to row 2, and the leftover in row 1,
             // column 4 must still be cleared.
             Give(l, 3, 0, 0);
             Give(l, 4, 0, 1);
             Give(l, 9, 2, 0);
         },
         {"3 4 - - - - - - - -", kEmpty, "9 - - - - - - - - -", kEmpty, kEmpty}},
        {"sort orders 3, 1, 2 list as 1, 2, 3",
         [](FakeGameLink& l) {
             Give(l, 10, 0, 3);
             Give(l, 11, 0, 1);
             Give(l, 12, 0, 2);
         },
         {"11 12 10 - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"10000 sorts after every placed weapon",
         [](FakeGameLink& l) {
             // The first weapon given has the highest key, so it lists behind keys 5 and 9.
             Give(l, 1, 0, 10000);
             Give(l, 20, 0, 5);
             Give(l, 21, 0, 9);
         },
         {"20 21 1 - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"255 with no delay is available", [](FakeGameLink& l) { Give(l, 7, 0, 0, 255); },
         {"7 - - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"delay 1 before the team's first turn is available and shows 1",
         [](FakeGameLink& l) {
             // Before the first turn a delay of 1 leaves weapon 7 its ordinary look, while weapon
             // 8 with delay 3 takes look 1. Both cells still show their delay.
             Give(l, 7, 0, 0);
             Give(l, 8, 0, 1);
             l.delay[{0, 7}] = 1;
             l.delay[{0, 8}] = 3;
             l.hadTurn = false;
         },
         {"7/0/1 8/1/3 - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"a used kind-7 gadget that may not chain greys the weapon",
         [](FakeGameLink& l) {
             // Weapon 7 is not barred from chaining, so the used gadget greys weapon 8 alone.
             Give(l, 7, 0, 0);
             Give(l, 8, 0, 1);
             l.gadgetKind = 7;
             l.usedWeapon = true;
             l.chains[8] = false;
         },
         {"7 8/2/0 - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"an actor that may not use it greys it",
         [](FakeGameLink& l) {
             Give(l, 7, 0, 0);
             l.actorUses[7] = false;
         },
         {"7/2/0 - - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"icon 141 and no icon are skipped",
         [](FakeGameLink& l) {
             // Skipped weapons leave no gap: weapon 9 is third in the list but takes column 0.
             Give(l, 7, 0, 0);
             Give(l, 8, 0, 1);
             Give(l, 9, 0, 2);
             l.icon[7] = 141;
             l.icon[8] = 0;
         },
         {"9 - - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"in a cavern only what caverns allow",
         [](FakeGameLink& l) {
             Give(l, 7, 0, 0);
             Give(l, 8, 0, 1);
             l.cavern = true;
             l.caverns[7] = false;
         },
         {"8 - - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"a row past the grid is left out",
         [](FakeGameLink& l) {
             // The grid has rows 0 to 4, so weapon 8's row 7 has no cell to go to.
             Give(l, 7, 0, 0);
             Give(l, 8, 7, 0);
         },
         {"7 - - - - - - - - -", kEmpty, kEmpty, kEmpty, kEmpty}},
        {"twelve in a row: the ten that fit",
         [](FakeGameLink& l) {
             // Keys 10 to 21 all belong to row 1; weapons 10 to 19 fill its ten columns, and 20
             // and 21 are dropped rather than wrapped into row 2.
             for (uint16_t k = 0; k < 12; ++k)
                 Give(l, 10 + k, 1, k);
         },
         {kEmpty, "10 11 12 13 14 15 16 17 18 19", kEmpty, kEmpty, kEmpty}},
        {"an entry without a place after row 2 takes row 2's next column",
         [](FakeGameLink& l) {
             // Weapon 5 names row 0, but its key 10000 brings it up after weapon 9 with key 20.
             // The fill is at row 2 by then, so it goes to column 1 there.
             Give(l, 3, 0, 0);
             Give(l, 9, 2, 0);
             Give(l, 5, 0, 10000);
         },
         {"3 - - - - - - - - -", kEmpty, "9 5 - - - - - - - -", kEmpty, kEmpty}},
        {"no team before the first turn: nothing listed",
         [](FakeGameLink& l) {
             // The three leftover cells stay, printed as 0, and weapon 3 does not appear: without
             // a team the fill leaves the grid alone.
             Give(l, 3, 0, 0);
             l.panelTeam = -1;
         },
         {"0 0 - - - - - - - -", "- - - - 0 - - - - -", kEmpty, kEmpty, kEmpty}},
    };
    return cases;
}

TEST(WeaponPanelPopulateTest, ListsTheTeamsWeaponsInPanelOrderRowsAndLooks)
{
    for (const PopulateCase& c : PopulateCases())
    {
        SCOPED_TRACE(c.what);
        // The link is declared before the object that installs its address, so it outlives the
        // installation.
        FakeGameLink link;
        InstalledLink installed(&link);
        c.setUp(link);
        Panel panel;
        panel.Reset();
        // What an earlier fill left: two cells the team's weapons must replace or clear.
        Leave(panel, 0, 0, 1);
        Leave(panel, 0, 1, 1);
        Leave(panel, 1, 4, 1);
        // The answer is 1 in every case, also when there is no team and nothing is filled.
        EXPECT_EQ(WeaponPanelPopulate(panel), 1);
        EXPECT_EQ(Grid(panel), c.grid);
    }
}

// Each weapon the list holds is placed once, and none over another.
TEST(WeaponPanelPopulateTest, AnEntryOfAPassedRowNeverOverwritesAPlacedWeapon)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    Give(link, 2, 0, 0);
    Give(link, 3, 0, 1);
    Give(link, 9, 1, 0);
    // Weapons 4 and 6 name row 0 but sort after weapon 9 of row 1. Going back to row 0 for them
    // would start at a column that weapon 2 or 3 holds, so they must follow 9 instead.
    Give(link, 4, 0, 10000);
    Give(link, 6, 0, 10000);
    Panel panel;
    panel.Reset();
    WeaponPanelPopulate(panel);
    EXPECT_EQ(Grid(panel)[0], "2 3 - - - - - - - -");
    EXPECT_EQ(Grid(panel)[1].substr(0, 6), "9 4 6 ") << "or 9 6 4: equal keys in either order";
}

// The team's last weapon of a row used up: the cells before it stay as they were, and its own
// cell must not stay behind showing a weapon the team no longer holds.
TEST(WeaponPanelPopulateTest, AWeaponUsedUpAtTheEndOfTheListLeavesItsCell)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    Give(link, 3, 0, 0);
    Give(link, 4, 0, 1);
    Give(link, 9, 1, 0);
    Panel panel;
    panel.Reset();
    WeaponPanelPopulate(panel);
    ASSERT_EQ(Grid(panel)[1], "9 - - - - - - - - -");
    // Only the stock entry goes; row and sort key stay set, so the missing ammo alone takes the
    // weapon off the list.
    link.ammo.erase({0, 9});
    WeaponPanelPopulate(panel);
    EXPECT_EQ(Grid(panel)[0], "3 4 - - - - - - - -");
    EXPECT_EQ(Grid(panel)[1], kEmpty) << "the last row's weapon is gone";
    link.ammo.erase({0, 4});
    WeaponPanelPopulate(panel);
    EXPECT_EQ(Grid(panel)[0], "3 - - - - - - - - -") << "and the last of a row";
    // The columns in use must shrink with the list, from two to one here.
    EXPECT_EQ(panel.GetColumnsInUse(), 1u);
    link.ammo.clear();
    WeaponPanelPopulate(panel);
    EXPECT_EQ(Grid(panel)[0], kEmpty) << "nothing left: nothing shown";
}

TEST(WeaponPanelPopulateTest, AChangedPanelSelectsTheCurrentGadgetElseTheFirstWeapon)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    Give(link, 3, 0, 0);
    Give(link, 4, 0, 1);
    Panel panel;
    panel.Reset();
    // Weapon 4 is in column 1, so selecting it shows that the gadget in hand goes before the first
    // cell.
    link.gadgetEquip = 4;
    WeaponPanelPopulate(panel);
    EXPECT_EQ(panel.GetColumnsInUse(), 2u);
    EXPECT_EQ(panel.GetSelectedID(), Id(4)) << "the gadget's weapon";
    EXPECT_EQ(panel.GetEquipName(), "Prompt4");
    WeaponPanelDescribe(panel);
    EXPECT_EQ(panel.GetEquipName(), "Prompt4");

    // A fresh panel makes this fill a change again. Equipment 50 is not listed, so the selection
    // falls back to the first weapon.
    Panel other;
    other.Reset();
    link.gadgetEquip = 50;
    WeaponPanelPopulate(other);
    EXPECT_EQ(other.GetSelectedID(), Id(3)) << "the first weapon";
    EXPECT_EQ(other.GetEquipName(), "Prompt3");
}

TEST(WeaponPanelPopulateTest, AResetRequestClearsEveryCellFirst)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    link.panelTeam = -1;
    Panel panel;
    panel.Reset();
    Leave(panel, 4, 9, 9);
    WeaponPanelPopulate(panel);
    EXPECT_EQ(panel.GetCell(4, 9).GetEquipmentID(), 9u) << "no team: nothing touched";
    // The request names no panel: it waits for the next fill, which clears the cells even though
    // there is still no team.
    RequestWeaponPanelReset();
    WeaponPanelPopulate(panel);
    EXPECT_EQ(panel.GetCell(4, 9).GetEquipmentID(), 0u);
}

TEST(WeaponPanelDescribeTest, NoSelectedCellHasNoDescription)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    Panel panel;
    panel.Reset();
    panel.SetEquipName("stale");
    link.panelTeam = -1;
    WeaponPanelDescribe(panel);
    EXPECT_EQ(panel.GetEquipName(), "stale") << "no team: the hooks do nothing";
    link.panelTeam = 0;
    // With a team but no selected cell the old name must be emptied, or the panel would go on
    // describing a weapon that is not selected.
    WeaponPanelDescribe(panel);
    EXPECT_EQ(panel.GetEquipName(), "");
}

// The set-up of a case runs on a panel already open with the gun selected, a state that would be
// accepted, so a refusal comes from what the case changes.
struct AcceptCase
{
    const char* what;
    std::function<void(FakeGameLink&, Panel&)> setUp;
    int32_t answer;
};

constexpr uint32_t kGun = 7;

TEST(WeaponPanelAcceptTest, TakesTheSelectedWeaponOnlyWhenEveryTestPasses)
{
    const std::vector<AcceptCase> cases = {
        {"all in order", [](FakeGameLink&, Panel&) {}, 1},
        {"no crafting manager", [](FakeGameLink& l, Panel&) { l.managers &= ~cIP2_WP_GameLink::kMan_Crafting; }, 0},
        {"no weapon keys", [](FakeGameLink& l, Panel&) { l.managers &= ~cIP2_WP_GameLink::kMan_Legacy; }, 0},
        {"no link at all", [](FakeGameLink& l, Panel&) { l.managers = 0; }, 0},
        {"panel not open", [](FakeGameLink&, Panel& p) { p.Close(0); }, 0},
        {"another team's panel", [](FakeGameLink& l, Panel&) { l.panelTeam = 1; }, 0},
        {"no team yet", [](FakeGameLink& l, Panel&) { l.panelTeam = l.currentTeam = -1; }, 0},
        {"may not select it", [](FakeGameLink& l, Panel&) { l.selectable[kGun] = false; }, 0},
        {"no current creature", [](FakeGameLink& l, Panel&) { l.creature = false; }, 0},
        {"used kind-5 gadget that may not chain",
         [](FakeGameLink& l, Panel&) {
             // A refusal needs all three: gadget used, kind 5, and a weapon that may not chain.
             // The next two cases keep the chain ban and change the use or the kind, and both are
             // accepted.
             l.usedWeapon = true;
             l.gadgetKind = 5;
             l.chains[kGun] = false;
         },
         0},
        {"unused kind-5 gadget", [](FakeGameLink& l, Panel&) { l.gadgetKind = 5, l.chains[kGun] = false; }, 1},
        {"kind 6 does not hold a choice back",
         [](FakeGameLink& l, Panel&) {
             l.usedWeapon = true;
             l.gadgetKind = 6;
             l.chains[kGun] = false;
         },
         1},
        {"in a vehicle", [](FakeGameLink& l, Panel&) { l.inVehicle = true; }, 0},
    };
    for (const AcceptCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeGameLink link;
        InstalledLink installed(&link);
        Give(link, kGun, 0, 0);
        Panel panel;
        panel.Reset();
        OpenFully(panel);
        WeaponPanelPopulate(panel);
        panel.SelectByID(Id(kGun), "");
        ASSERT_EQ(panel.GetSelectedID(), Id(kGun));
        c.setUp(link, panel);
        // Opening, filling and selecting may have logged calls of their own; from here on the log
        // holds only what the set-up's successor, the accept call, makes.
        link.calls.clear();
        EXPECT_EQ(WeaponPanelAccept(panel), c.answer);
        // A refused choice must leave no trace: neither a request to the creature nor a notice.
        EXPECT_EQ(link.requested, c.answer == 1 ? std::vector<uint32_t>{kGun} : std::vector<uint32_t>{});
        EXPECT_EQ(link.calls, c.answer == 1 ? std::vector<std::string>{"notice"} : std::vector<std::string>{});
    }
}

// 27 is the neighbour just below the two allowed numbers, and 0 is the lowest. All four are listed
// and can be selected in a vehicle; the refusal comes only when the choice is accepted.
TEST(WeaponPanelAcceptTest, InAVehicleOnlyCreatureSelectAndSkipGo)
{
    for (uint32_t equip : {28u, 29u, 0u, 27u})
    {
        FakeGameLink link;
        InstalledLink installed(&link);
        Give(link, equip, 0, 0);
        link.inVehicle = true;
        Panel panel;
        panel.Reset();
        OpenFully(panel);
        WeaponPanelPopulate(panel);
        panel.SelectByID(Id(equip), "");
        ASSERT_EQ(panel.GetSelectedID(), Id(equip));
        EXPECT_EQ(WeaponPanelAccept(panel), equip == 28 || equip == 29 ? 1 : 0) << equip;
    }
}

// The calls are the link's whole log in order. In a "lock" entry the second number is 1 for
// opening and 0 for closing, and the third is 1 when the panel's team is the current one, or any
// team on closing, and 0 for another team.
struct LockCase
{
    const char* what;
    bool open;
    int32_t team;
    bool active;
    std::vector<std::string> calls;
};

// Team -1 is not symmetric: opening with it does nothing, while closing with it still releases the
// lock and ends the replay mark. The notice and replay mark also need an active creature and the
// current team, but the lock call does not. Teams run from 0 to 3, so 4 is ignored.
TEST(WeaponPanelOpenCloseTest, TheInputLockAndReplayMarkFollowThePanel)
{
    const std::vector<LockCase> cases = {
        {"opened for the current team", true, 0, true, {"lock 0 1 1", "notice", "replay 1"}},
        {"opened, the creature not active", true, 0, false, {"lock 0 1 1"}},
        {"opened for another team", true, 2, true, {"lock 0 1 0"}},
        {"opened for no team", true, -1, true, {}},
        {"closed for the current team", false, 0, true, {"lock 0 0 1", "replay 0"}},
        {"closed for any team", false, -1, true, {"lock 0 0 1", "replay 0"}},
        {"closed, the creature not active", false, 0, false, {"lock 0 0 1"}},
        {"closed for another team", false, 3, true, {"lock 0 0 0"}},
        {"closed for a team past the four", false, 4, true, {}},
    };
    for (const LockCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeGameLink link;
        InstalledLink installed(&link);
        link.creatureActive = c.active;
        Panel panel;
        panel.Reset();
        if (c.open)
            WeaponPanelOpened(panel, c.team);
        else
            WeaponPanelClosed(panel, c.team);
        EXPECT_EQ(link.calls, c.calls);
    }
}

TEST(WeaponPanelCallbacksTest, RegisteringInstallsTheFiveHooksOnce)
{
    RegisterWeaponPanelCallbacks();
    // The hooks belong to the panel class and not to one panel, so a single registration serves
    // every panel.
    const Panel::Hooks& hooks = Panel::GetHooks();
    EXPECT_EQ(hooks.fill, &WeaponPanelPopulate);
    EXPECT_EQ(hooks.select, &WeaponPanelDescribe);
    EXPECT_EQ(hooks.confirm, &WeaponPanelAccept);
    EXPECT_EQ(hooks.opened, &WeaponPanelOpened);
    EXPECT_EQ(hooks.closed, &WeaponPanelClosed);
}

// The sign of the brightness is what separates the two dimmed looks: 0.246 is above 0 and reads as
// look 1 in Grid, -0.075 reads as look 2.
TEST(WeaponPanelCallbacksTest, TheLooksTintsAndBrightness)
{
    EXPECT_EQ(GetWeaponPanelLook(0).tint[0], 1.0f);
    EXPECT_TRUE(GetWeaponPanelLook(0).fullBright);
    EXPECT_EQ(GetWeaponPanelLook(1).tint[1], 143.0f / 255.0f);
    EXPECT_EQ(GetWeaponPanelLook(1).brightness, 0.246f);
    EXPECT_EQ(GetWeaponPanelLook(2).tint[0], 49.0f / 255.0f);
    EXPECT_EQ(GetWeaponPanelLook(2).brightness, -0.075f);
    EXPECT_FALSE(GetWeaponPanelLook(2).fullBright);
}
} // namespace

// The HUD scene takes the open button's request once, and counts a closing panel as closed.
TEST(InGameHudWeaponPanelTest, TheSceneTakesTheOpenRequestAndReadsAClosingPanelAsClosed)
{
    FakeGameLink link;
    InstalledLink installed(&link);
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    Panel panel;
    panel.Reset();
    panel.SetRectXYWH(400.0f, 0.0f, 735.0f, 640.0f);
    panel.ResetForMatch();
    // The panel is updated and laid out before the click, since the click is given as a place and
    // must meet the button where the layout put it.
    panel.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 0.0f);
    panel.DoLayout();
    StageHudItems(&panel, nullptr);
    EXPECT_FALSE(TakeWeaponPanelOpenRequest());
    // The button's place is 400 - 317.5 = 82.5 across and 0 up.
    const float button[2] = {400.0f - 317.5f, 0.0f};
    panel.ClickAt(false, button);
    EXPECT_TRUE(TakeWeaponPanelOpenRequest());
    EXPECT_FALSE(TakeWeaponPanelOpenRequest()) << "taken";
    // The click only raises the request. The panel stays closed until something calls Open, as the
    // test does next.
    EXPECT_TRUE(IsWeaponPanelClosed());
    panel.Open(0);
    EXPECT_FALSE(IsWeaponPanelClosed()) << "opening";
    panel.Close(0);
    EXPECT_TRUE(IsWeaponPanelClosed()) << "closing";
    // The scene was handed the address of a panel local to this test, so it is reset before that
    // panel is destroyed. The checks above are all EXPECTs, so a failed one does not skip this.
    ResetInGameHud();
}
