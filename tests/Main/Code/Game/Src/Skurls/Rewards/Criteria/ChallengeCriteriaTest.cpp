/*
 * Drives the challenge criteria through tables of event scripts and compares one outcome line per
 * row. RunTable makes a new criterion for each row, so counts do not leak between rows, while the
 * match and the service are shared within a test. Many criteria gather state during play and are
 * judged when the won-match event arrives, which is why most scripts end in WON. The last two
 * tests work without the tables: one starts from a stored completion, the other sends out-of-range
 * and mistyped cells to each criterion type.
 */
#include <gtest/gtest.h>

#include "CatalogueTestKit.h"

using namespace CatalogueTestKit;

namespace
{
// A kill or damage: victim, victim's team, killer's team, amount, turn, equipment, hit source.
#define HIT(event, victim, vteam, kteam, amount, equip)                                                              \
    #event ": i" #victim " i" #vteam " i" #kteam " i" #amount " i1 i" #equip " i0|"
// A kill is event 7 with amount 0: KILL(3, 1, 0, 5) becomes "7: i3 i1 i0 i0 i1 i5 i0|". HIT is
// also used with event 9 for damage, where the amount matters.
#define KILL(victim, vteam, kteam, equip) HIT(7, victim, vteam, kteam, 0, equip)
// The f10 cell is the time left: a criterion asking for 10 seconds is met by it and one asking for
// 10.5 is not, so the bound is inclusive.
#define WON "5: i1 i0 i1 i0 b0 f10 b0|"
#define LOST "4: i1 i1 i1 i-1 b0 f10 b0|"
} // namespace

using ChallengeCriteriaTest = CatalogueTest;

// Shotgun is equipment 5, Uzi 6, Jetpack 7 (a utility), 68 a vehicle weapon.
TEST_F(ChallengeCriteriaTest, KillsWithWeapons)
{
    // Creature ids run through the teams three at a time, so 3, 4 and 5 are the computer's and 6
    // is the ally's. Team 0 is the criterion's own gamer, so a kill by team 2 adds nothing
    // although it is on the same side. After a lost match the state cell returns to 0 while the
    // progress pair still reads 1/1. A missing Count gives a target of -1, which one kill does not
    // meet.
    RunTable({
        {"a persistent count completes at the kill that reaches it",
         "GetKillsWithWeapon = { Count = 2; Weapon = \"Uzi\"; Weapon = \"Shotgun\"; Persist = 1; }",
         KILL(3, 1, 0, 5) KILL(4, 1, 0, 6), "done confirmed dirty i2/i2 2/2"},
        {"a non-persistent one only at the won match",
         "GetKillsWithWeapon = { Count = 2; Weapon = \"Shotgun\"; }", KILL(3, 1, 0, 5) KILL(4, 1, 0, 5),
         "open unconfirmed dirty i2/i2 2/2"},
        {"... and then it is judged", "GetKillsWithWeapon = { Count = 2; Weapon = \"Shotgun\"; }",
         KILL(3, 1, 0, 5) KILL(4, 1, 0, 5) WON, "done confirmed dirty i2/i2 2/2"},
        {"an ally's kill, another gamer's kill and an unlisted weapon do not count",
         "GetKillsWithWeapon = { Count = 1; Weapon = \"Shotgun\"; }",
         KILL(6, 2, 0, 5) KILL(3, 1, 2, 5) KILL(3, 1, 0, 6) WON, "open unconfirmed clean i0/i1 0/1"},
        {"a lost match clears a count that does not persist", "GetKillsWithWeapon = { Count = 1; Weapon = \"Shotgun\"; }",
         KILL(3, 1, 0, 5) LOST WON, "open unconfirmed dirty i0/i1 1/1"},
        {"weapons by kind: utility", "GetKillsWithWeaponType = { Count = 1; Type = \"Utility\"; }",
         KILL(3, 1, 0, 5) KILL(4, 1, 0, 7) WON, "done confirmed dirty i1/i1 0/0"},
        {"Crafted never counts", "GetKillsWithWeaponType = { Count = 1; Type = \"Crafted\"; }",
         KILL(3, 1, 0, 5) KILL(4, 1, 0, 68) WON, "open unconfirmed clean i0/i1 0/0"},
        {"without Count never completes", "GetKillsWithWeaponType = { }", KILL(3, 1, 0, 5) WON,
         "open unconfirmed clean i1/i-1 0/0"},
    });
}

TEST_F(ChallengeCriteriaTest, VehiclesAndCrafting)
{
    // The vehicle target of 2 comes from the two vehicles BuildMatch sets up. In event 12 the
    // second cell is the vehicle and the third the team: entering vehicle 3 twice counts once,
    // team 1 entering vehicle 7 adds nothing, and team 2 entering it brings the count to 2. For
    // event 30 the craft with 1 in its last cell is the one counted. A target of 0 stays open even
    // with a count of 1.
    RunTable({
        {"each vehicle counted once", "ControlAllVehiclesOnce = { }",
         "2: i1|12: i0 i3 i0 i1|12: i0 i3 i0 i1|12: i1 i7 i1 i8|" WON, "open unconfirmed clean i1/i2 0/0"},
        {"every vehicle of the match entered", "ControlAllVehiclesOnce = { }",
         "2: i1|12: i0 i3 i0 i1|12: i0 i7 i2 i8|" WON, "done confirmed dirty i2/i2 0/0"},
        {"crafting with FireOnGettingTarget judges at the craft",
         "CraftWeapons = { Count = 2; FireOnGettingTarget = 1; }", "2: i1|20: i5 i0 i0|20: i5 i2 i0|20: i6 i0 i0|",
         "done confirmed dirty i2/i2 0/0"},
        {"a named weapon only", "CraftWeapons = { Count = 1; Weapon = \"Uzi\"; }", "2: i1|20: i5 i0 i0|" WON,
         "open unconfirmed clean i0/i1 0/0"},
        {"Dismantle with FireOnGettingTarget never completes",
         "CraftWeapons = { Count = 1; Type = \"Dismantle\"; FireOnGettingTarget = 1; }", "2: i1|21: i5 i0 i0|" WON,
         "open unconfirmed clean i1/i1 0/0"},
        {"Dismantle is judged at the won match", "CraftWeapons = { Count = 1; Type = \"Dismantle\"; }",
         "2: i1|21: i5 i0 i0|" WON, "done confirmed dirty i1/i1 0/0"},
        {"crafting on the enemy's turn", "CraftOnEnemyTurn = { Count = 1; }", "30: i5 i0 i0|30: i5 i0 i1|" WON,
         "done confirmed dirty i1/i1 0/0"},
        {"a target of 0 never completes", "CraftOnEnemyTurn = { }", "30: i5 i0 i1|" WON,
         "open unconfirmed clean i1/i0 0/0"},
        {"any gadget fired by a human team disarms the crafted-only win", "WinByCraftedWeaponsOnly = { }",
         "2: i1|11: i3 i5 i1|" WON, "done confirmed dirty b1/b0 0/0"},
        {"... the computer's shots do not", "WinByCraftedWeaponsOnly = { }", "2: i1|11: i0 i5 i0|" WON,
         "open unconfirmed clean b0/b0 0/0"},
    });
}

TEST_F(ChallengeCriteriaTest, PoisonAndHealth)
{
    // Poisoning counts distinct victims: 3, 3, 4, 5 covers the computer's three creatures, while
    // 3, 3, 4 leaves one out. The ally's poisoning of creature 4 helps. For the health rows,
    // creature 1 starts at 90 and is healed to 95; damage of 5 brings it back to 90, which is not
    // more than the start, whereas damage of 500 exceeds the tracked 95 and is ignored.
    // DontLoseHealth also fails on damage to the allied human team.
    RunTable({
        {"every computer creature poisoned, one of them twice", "PoisonEnemies = { }",
         "2: i1|14: i3 i1 i0 i5|14: i3 i1 i0 i5|14: i4 i1 i2 i5|14: i5 i1 i0 i5|" WON, "done confirmed dirty b1/b1 0/0"},
        {"two of three", "PoisonEnemies = { }", "2: i1|14: i3 i1 i0 i5|14: i3 i1 i0 i5|14: i4 i1 i0 i5|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"a Count above the sixteen entries is held at sixteen", "PoisonEnemies = { Count = 40; }",
         "2: i1|14: i3 i1 i0 i5|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"healed above the start", "EndMissionWithMoreHealth = { }", "2: i1|10: i1 i5|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"healed and damaged back", "EndMissionWithMoreHealth = { }", "2: i1|10: i1 i5|" HIT(9, 1, 0, 1, 5, 5) WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"damage above the tracked health changes nothing", "EndMissionWithMoreHealth = { }",
         "2: i1|10: i1 i5|" HIT(9, 1, 0, 1, 500, 5) WON, "done confirmed dirty b1/b1 0/0"},
        {"another team's creature healed", "EndMissionWithMoreHealth = { }", "2: i1|10: i4 i5|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"no health lost", "DontLoseHealth = { }", "2: i1|" HIT(9, 3, 1, 0, 20, 5) WON, "done confirmed dirty b1/b1 0/0"},
        {"a human creature damaged", "DontLoseHealth = { }", "2: i1|" HIT(9, 6, 2, 1, 20, 5) WON,
         "open unconfirmed clean b0/b1 0/0"},
    });
}

TEST_F(ChallengeCriteriaTest, TheMatchsConditions)
{
    // Event 2 starts a match and resets or arms state: sudden death seen before it is forgotten,
    // and KeepSkurlAlive has no living creature without it. A lost match does not reset the turn
    // count, so turns 1, 2 and 3 exceed a limit of 2. In the next row turns 2 and 3 are the
    // computer's, leaving two counted turns, and a count equal to the limit still passes.
    RunTable({
        {"sudden death wanted and come", "SuddenDeathAtWin = { ShouldBeSuddenDeath = true; }", "2: i1|19: i9 i0|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"sudden death in an earlier match only", "SuddenDeathAtWin = { ShouldBeSuddenDeath = true; }",
         "19: i9 i0|2: i1|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"a won match without sudden death", "SuddenDeathAtWin = { }", "2: i1|" WON, "done confirmed dirty b1/b1 0/0"},
        {"a listed weapon used", "DontUseWeapon = { WEAPON = \"Shotgun\"; }", "2: i1|11: i0 i5 i0|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"a listed weapon used by the computer", "DontUseWeapon = { weapon = \"Shotgun\"; }", "2: i1|11: i3 i5 i1|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"entered and never left", "NeverLeaveVehicle = { }", "2: i1|12: i0 i3 i0 i1|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"entered and left", "NeverLeaveVehicle = { }", "2: i1|12: i0 i3 i0 i1|13: i0 i0 i3|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"time left", "CompleteLevelWithTimeLeft = { Seconds = 10; }", WON, "done confirmed dirty b1/b1 0/0"},
        {"too little time left", "CompleteLevelWithTimeLeft = { Seconds = 10.5; }", WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"the turn limit kept across a lost match", "CompleteMissionInTurnLimit = { MaxTurns = 2; }",
         "2: i1|18: i1 i0|18: i2 i0|" LOST "18: i3 i0|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"computer turns count only when asked", "CompleteMissionInTurnLimit = { MaxTurns = 2; }",
         "2: i1|18: i1 i0|18: i2 i1|18: i3 i1|18: i4 i0|" WON, "done confirmed dirty b1/b1 0/0"},
        {"the creature kept alive", "KeepSkurlAlive = { SkurlID = 1; }", "2: i1|" KILL(3, 1, 0, 5) WON,
         "done confirmed dirty b1/b1 0/0"},
        {"no match start, no alive creature", "KeepSkurlAlive = { SkurlID = 1; }", WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"a static gun damaged is no damage", "DontDamageVehicles = { }", "2: i1|22: i4 i0 i30 i0|22: i1 i1 i30 i1|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"a tank damaged by a human team", "DontDamageVehicles = { }", "2: i1|22: i1 i0 i30 i0|" WON,
         "open unconfirmed clean b0/b1 0/0"},
    });
}

TEST_F(ChallengeCriteriaTest, BuildingsJudgedByComparison)
{
    // The third cell of event 15 is the building and the fourth the number of buildings in the
    // match. A won match compares the distinct buildings taken with that number: 11 and 12 make 2
    // of 2. The verdict can be withdrawn, as 1 of 1 completes but a later win at 1 of 3 opens it
    // again. Unlike the other criteria here, completion stays unconfirmed. With eight buildings,
    // even taking all eight does not complete it.
    RunTable({
        {"every building taken once", "ControlAllBuildingsOnce = { }",
         "2: i1|15: i0 i0 i11 i2|15: i0 i0 i11 i2|15: i1 i1 i12 i2|15: i6 i2 i12 i2|" WON, "done unconfirmed dirty b1/b1 0/0"},
        {"completed, then a won match of another building count", "ControlAllBuildingsOnce = { }",
         "2: i1|15: i0 i0 i11 i1|" WON "15: i0 i0 i11 i3|" WON, "open unconfirmed dirty b0/b1 0/0"},
        {"a building id of 0 is none", "ControlAllBuildingsOnce = { }", "2: i1|15: i0 i0 i0 i1|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"eight buildings are never all taken", "ControlAllBuildingsOnce = { }",
         "2: i1|15: i0 i0 i1 i8|15: i0 i0 i2 i8|15: i0 i0 i3 i8|15: i0 i0 i4 i8|15: i0 i0 i5 i8|15: i0 i0 i6 i8|"
         "15: i0 i0 i7 i8|15: i0 i0 i8 i8|" WON,
         "open unconfirmed clean b0/b1 0/0"},
    });
}

// A completion restored from the save data is cleared by a won match of another count.
TEST_F(ChallengeCriteriaTest, ARestoredBuildingsCompletionIsClearedByAnUnequalCount)
{
    // The store must be filled before Make, because the completion is picked up during loading.
    // The key is the type name followed by Make's default id of 1.
    ASSERT_EQ(SaveDataKit::ReadText(
                  kGamer, "MainData = { Milestones = { M = { ControlAllBuildingsOnce1 = { Completed = true; } } } }"),
              S_OK);
    std::unique_ptr<Criterion> criterion = Make(*criteria, "ControlAllBuildingsOnce = { }");
    EXPECT_TRUE(criterion->IsComplete(false));
    // One building of two was taken, so the comparison at the win fails and the restored
    // completion is dropped. Make had cleared the dirty flag, so "dirty" below comes from this
    // change.
    Play(*criterion, "2: i1|15: i0 i0 i11 i2|" WON);
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed dirty b0/b1 0/0");
}

// Every class hears every event with cells outside the tables they index (creature ids past
// 15, vehicle ids past 35, equipment past 77, negative ids and teams, teams past the match's),
// with cells of another tag and with too few cells, and none of them is judged by it.
TEST_F(ChallengeCriteriaTest, CellsOutsideTheirTablesAreIgnored)
{
    // 16, 36 and 78 are the first values past their tables, where a bound that is off by one would
    // show. Full rows have seven cells so that late arguments are covered too.
    const char* cells[] = {"i-1 i-1 i-1 i-1 i-1 i-1 i-1", "i16 i16 i16 i16 i16 i16 i16", "i36 i36 i36 i36 i36 i36 i36",
                           "i78 i78 i78 i78 i78 i78 i78", "i3 i7 i9 i2147483647 i-2147483647 i99 i5",
                           "f1 f1 f1 f1 f1 f1 f1",        "b1 b1 b1 b1 b1 b1 b1",        "-",
                           "i1"};
    for (int32_t type = 0; type < kCriterionTypeCount; ++type)
    {
        // A target of 1 is the easiest to reach, so for a class that reads Count a single wrongly
        // accepted event could be enough.
        const std::string definition = std::string(GetCriterionTypeName(type)) + " = { Count = 1; }";
        std::unique_ptr<Criterion> criterion = Make(*criteria, definition);
        ASSERT_NE(criterion, nullptr) << definition;
        // Starts the match first, so criteria that wait for a match start are listening when the
        // bad cells arrive.
        Play(*criterion, "2: i1");
        // One criterion hears all nine rows for 30 events each, 270 in total. Events 2 and 5 are
        // left out because a start would reset state and a win would judge it: DontLoseHealth, for
        // one, is rightly met by a win without damage.
        for (const char* row : cells)
            for (int32_t event = 0; event < 32; ++event)
                if (event != 2 && event != 5)
                    Play(*criterion, std::to_string(event) + ": " + row);
        EXPECT_FALSE(criterion->IsConfirmed()) << definition;
    }
}
