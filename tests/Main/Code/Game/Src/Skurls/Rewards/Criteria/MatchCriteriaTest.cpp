/*
 * Builds reward criteria from short definition texts, feeds them events written as text and
 * compares the state they end in with one outcome string. In the event text the number before the
 * colon is the event type, and the cells after it carry a tag: i for int, b for bool, f for float.
 * The outcome gives completion, confirmation, the dirty flag, the current and target cells, and
 * last a progress pair. The match tables rely on the match the fixture has built, while the
 * mission tests add a mission list and stored save data, because a mission count can also come
 * from the save.
 */
#include <gtest/gtest.h>

#include "../../Catalogue/CatalogueKit.h"
#include "CatalogueTestKit.h"
#include "../../Profile/SaveDataTestKit.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"

using namespace CatalogueTestKit;

namespace
{
// A kill: victim, victim's team, killer's team, amount, turn, equipment, hit source.
#define KILL(victim, vteam, kteam, turn, equip) "7: i" #victim " i" #vteam " i" #kteam " i0 i" #turn " i" #equip " i0|"
// A won match in a turn with the computer creatures left alive.
#define WON(turn, alive) "5: i1 i0 i" #turn " i" #alive " b0 f10 b0|"
} // namespace

using MatchCriteriaTest = CatalogueTest;

TEST_F(MatchCriteriaTest, CratesCollected)
{
    // A crate event carries the crate type, the collecting team and the equipment in use. The
    // first row sends five crates against a Count of 3 and ends at 3/3, so the count stops at its
    // target. Without Count the target is -1, and two crates leave 2/-1 and an open criterion. A
    // given Type overrules the gadget settings: the HEALTH row counts a crate taken with 5
    // although Jetpack is named. In the last row the lost match (event 4) puts the count back to
    // 0, so the win after it completes nothing.
    RunTable({
        {"three of Weapon, five collected, shows 3 of 3", "CrateCollected = { Count = 3; Type = \"Weapon\"; }",
         "2: i1|0: i1 i0 i50|0: i1 i0 i50|0: i1 i0 i50|0: i1 i0 i50|0: i1 i0 i50|" WON(1, 0),
         "done confirmed dirty i3/i3 0/0"},
        {"without Count never completes", "CrateCollected = { }", "0: i1 i0 i50|0: i4 i0 i50|" WON(1, 0),
         "open unconfirmed clean i2/i-1 0/0"},
        {"another type, another gamer's team or a computer team does not count",
         "CrateCollected = { Count = 1; Type = \"health\"; }", "0: i1 i0 i50|0: i3 i2 i50|0: i3 i1 i50|" WON(1, 0),
         "open unconfirmed clean i0/i1 0/0"},
        {"a typed crate counts whatever gadget is in use",
         "CrateCollected = { Count = 1; Type = \"HEALTH\"; CollectWithGadget = true; RequiredGadget = \"Jetpack\"; }",
         "0: i3 i0 i5|" WON(1, 0), "done confirmed dirty i1/i1 0/0"},
        {"any type with the named gadget only", "CrateCollected = { Count = 2; CollectWithGadget = true; RequiredGadget = \"Jetpack\"; }",
         "0: i1 i0 i7|0: i1 i0 i50|0: i2 i0 i7|" WON(1, 0), "done confirmed dirty i2/i2 0/0"},
        {"a gadget asked for but never named: only crates taken with no gadget",
         "CrateCollected = { Count = 3; CollectWithGadget = true; }", "0: i1 i0 i5|0: i1 i0 i50|0: i2 i0|" WON(1, 0),
         "open unconfirmed clean i2/i3 0/0"},
        {"a lost match starts the count again", "CrateCollected = { Count = 1; }",
         "0: i1 i0 i50|4: i1 i1 i1 i-1 b0 f0 b0|" WON(1, 0), "open unconfirmed clean i0/i1 0/0"},
    });
}

TEST_F(MatchCriteriaTest, NamedAndVitalCreatures)
{
    // KillSkurlLast compares the turn of the kill with the turn of the win: 5 and 6 stay open, 5
    // and 5 complete. Event 2 decides how KillSkurlFirst treats the first kill. With it, victim 3
    // is judged and fails; without it, the criterion can't know whether kills came before, so it
    // passes over victim 3 and judges victim 4. The last row keeps the alive cell at 0 but has
    // only two computer victims, so KillVitalSkurlLast must be counting the kills it hears and not
    // trusting that cell.
    RunTable({
        {"the target killed in turn 5, the match won in turn 6", "KillSkurlLast = { SkurlToKillID = 4; }",
         "2: i1|" KILL(4, 1, 0, 5, 5) WON(6, 0), "open unconfirmed clean b0/b1 0/0"},
        {"killed and won in the same turn", "KillSkurlLast = { SkurlToKillID = 4; }",
         "2: i1|" KILL(4, 1, 0, 5, 5) WON(5, 0), "done confirmed dirty b1/b1 0/0"},
        {"no creature named: a victim cell of -1 is no match", "KillSkurlLast = { }",
         KILL(-1, 1, 0, 0, 5) "5: i1 i0 i-1 i0 b0 f0 b0|", "open unconfirmed clean b0/b1 0/0"},
        {"made in a running match: the first kill is skipped, the second judged", "KillSkurlFirst = { SkurlToKillID = 4; }",
         KILL(3, 1, 0, 1, 5) KILL(4, 1, 0, 1, 5) WON(1, 0), "done confirmed dirty b1/b1 0/0"},
        {"from the match start the first kill is the one judged", "KillSkurlFirst = { SkurlToKillID = 4; }",
         "2: i1|" KILL(3, 1, 0, 1, 5) KILL(4, 1, 0, 1, 5) WON(1, 0), "open unconfirmed clean b0/b1 0/0"},
        {"a kill of a human team's creature is not the first", "KillSkurlFirst = { SkurlToKillID = 4; }",
         "2: i1|" KILL(0, 0, 1, 1, 5) KILL(4, 1, 0, 1, 5) WON(1, 0), "done confirmed dirty b1/b1 0/0"},
        {"the vital creature first and every other computer creature later", "KillVitalSkurlLast = { SkurlID = 3; }",
         "2: i1|" KILL(3, 1, 0, 1, 5) KILL(4, 1, 0, 2, 5) KILL(5, 1, 0, 3, 5) WON(3, 0), "done confirmed dirty b1/b1 0/0"},
        {"an ally's kill does not count towards all", "KillVitalSkurlLast = { SkurlID = 3; }",
         "2: i1|" KILL(3, 1, 0, 1, 5) KILL(4, 1, 0, 2, 5) KILL(0, 0, 2, 3, 5) WON(3, 0), "open unconfirmed clean b0/b1 0/0"},
    });
}

TEST_F(MatchCriteriaTest, KillsByVehicleAndWeapon)
{
    // Equipment 68, 70 and 72 count as vehicle weapons, and the first row accepts a kill by team 2
    // as well as by team 0. With no Count the target is every computer creature of the match, here
    // victims 3, 4 and 5. In the second row just the last of three kills qualifies, one short of
    // Count = 2. The two Shotgun rows send the same weapons, 5 and 6, in opposite order, which
    // shows that a later kill replaces what an earlier one had achieved.
    RunTable({
        {"every computer creature by vehicle weapons", "KillSkurlWithVehicle = { }",
         "2: i1|" KILL(3, 1, 0, 1, 68) KILL(4, 1, 0, 1, 70) KILL(5, 1, 2, 1, 72) WON(1, 0), "done confirmed dirty b1/b1 0/0"},
        {"a gun of the creature's own or an ally's victim does not count", "KillSkurlWithVehicle = { Count = 2; }",
         "2: i1|" KILL(3, 1, 0, 1, 5) KILL(0, 0, 2, 1, 68) KILL(4, 1, 0, 1, 68) WON(1, 0), "open unconfirmed clean b0/b1 0/0"},
        {"the last computer creature died by the named weapon", "KillLastSkurlWithWeapon = { Weapon = \"Shotgun\"; }",
         "2: i1|" KILL(3, 1, 0, 1, 6) KILL(4, 1, 0, 1, 5) WON(1, 0), "done confirmed dirty b1/b1 0/0"},
        {"a later kill by another weapon", "KillLastSkurlWithWeapon = { Weapon = \"Shotgun\"; }",
         "2: i1|" KILL(3, 1, 0, 1, 5) KILL(4, 1, 0, 1, 6) WON(1, 0), "open unconfirmed clean b0/b1 0/0"},
        {"an unknown weapon name never matches", "KillLastSkurlWithWeapon = { Weapon = \"Spoon\"; }",
         "2: i1|" KILL(3, 1, 0, 1, 78) WON(1, 0), "open unconfirmed clean b0/b1 0/0"},
    });
}

TEST_F(MatchCriteriaTest, TheWonMatch)
{
    // The cell's tag matters as well as its value: i1 in the place of b1 leaves the building
    // criterion open. NoFriendlySkurlsDie has a target cell of false even when done (b1/b0), so
    // completion can't be worked out by comparing the two cells. For DestroyAllVehicles the target
    // is the number of vehicles in the match, 2, even when a type is named, so one drill boat
    // gives 1/2. In the row without a type the last cell is the destroying team: 0 and 2 count, 1
    // does not, which makes 2/2.
    RunTable({
        {"every building held", "FinishLevelWithAllBuildings = { }", "5: i1 i0 i1 i0 b1 f0 b0|",
         "done confirmed dirty b1/b1 0/0"},
        {"a held building count that is no bool", "FinishLevelWithAllBuildings = { }", "5: i1 i0 i1 i0 i1 f0 b0|",
         "open unconfirmed clean b0/b1 0/0"},
        {"no friendly creature died", "NoFriendlySkurlsDie = { }", "2: i1|" KILL(3, 1, 0, 1, 5) WON(1, 0),
         "done confirmed dirty b1/b0 0/0"},
        {"an own creature died", "NoFriendlySkurlsDie = { }", "2: i1|" KILL(0, 0, 1, 1, 5) WON(1, 0),
         "open unconfirmed clean b0/b0 0/0"},
        {"no computer creature left", "KillAllEnemySkurls = { }", WON(1, 0), "done confirmed dirty b1/b1 0/0"},
        {"one computer creature left", "KillAllEnemySkurls = { }", WON(1, 1), "open unconfirmed clean b0/b1 0/0"},
        {"Drill Boat counts only drill boats, against all the match's vehicles", "DestroyAllVehicles = { Vehicle = \"DRILL boat\"; }",
         "2: i1|23: i8 i0 i100 i0|23: i1 i1 i100 i0|" WON(1, 0), "open unconfirmed clean i1/i2 0/0"},
        {"any vehicle destroyed by a human team", "DestroyAllVehicles = { }",
         "2: i1|23: i8 i0 i100 i0|23: i1 i1 i100 i1|23: i1 i1 i100 i2|" WON(1, 0), "done confirmed dirty i2/i2 0/0"},
        {"the match's vehicles are not manned", "FinishLevelWithAllVehicles = { }", WON(1, 0),
         "open unconfirmed clean b0/b1 0/0"},
    });
}

TEST_F(MatchCriteriaTest, AMatchWithoutDriveableVehiclesHasThemAllManned)
{
    // Replaces the fixture's match before the criterion is made. The same definition and the same
    // win gave b0 in the table above; with nothing to drive, the demand for all vehicles is met by
    // an empty set.
    BuildMatch({4, 5});
    RunTable({{"only static guns", "FinishLevelWithAllVehicles = { }", WON(1, 0), "done confirmed dirty b1/b1 0/0"}});
}

TEST_F(MatchCriteriaTest, TheTypeAndArgumentCountsOfTheClasses)
{
    struct Case
    {
        const char* definition;
        int32_t type;
        uint32_t scalars;
    };
    // CurrentMission and MissionComplete share type 2, so the type alone does not tell which name
    // a criterion was defined with.
    for (const Case& c : {Case{"CrateCollected = { }", 0, 7}, Case{"CurrentMission = { }", 2, 7},
                          Case{"MissionComplete = { }", 2, 7}, Case{"KillSkurlLast = { }", 3, 5},
                          Case{"KillSkurlFirst = { }", 4, 5}, Case{"KillSkurlWithVehicle = { }", 5, 6},
                          Case{"KillLastSkurlWithWeapon = { }", 6, 7}, Case{"DestroyAllVehicles = { }", 10, 7},
                          Case{"KillVitalSkurlLast = { }", 11, 7}, Case{"FinishLevelWithAllVehicles = { }", 34, 7}})
    {
        std::unique_ptr<Criterion> criterion = Make(*criteria, c.definition);
        // An assert, not an expect, because the next lines use the pointer.
        ASSERT_NE(criterion, nullptr) << c.definition;
        EXPECT_EQ(criterion->GetType(), c.type) << c.definition;
        EXPECT_EQ(criterion->GetScalarArgCount(), c.scalars) << c.definition;
        EXPECT_EQ(criterion->GetStringArgCount(), 0u) << c.definition;
    }
    // Giving Time, even as 0, is what makes the criterion immediate; leaving it out makes a queued
    // one. An immediate criterion hears an event during the post itself, a queued one in a later
    // update.
    EXPECT_FALSE(Make(*criteria, "CrateCollected = { }")->IsImmediate());
    EXPECT_TRUE(Make(*criteria, "CrateCollected = { Time = 0; }")->IsImmediate());
}

// The campaign group of two trainings and a campaign mission, and a gamer who completed the
// campaign mission twice.
class MissionCompleteTest : public CatalogueTest
{
protected:
    // The base set-up runs first, then the mission list and the save data are put in place, since
    // a criterion reads its stored count as it loads. Tests must therefore make their criteria
    // after this has run.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        HuxRegisterClasses();
        groups = HuxPtr<ResourceGroupMan>(new ResourceGroupMan);
        // Mission ids start at 1, so element 11 is the mission that the definitions and events
        // call 12. Its type and its index 4, written with two digits, give the save name
        // Campaign04Completed.
        std::vector<CatalogueKit::Mission> missions(12);
        missions[11].type = "Campaign";
        missions[11].index = 4;
        CatalogueKit::AddMissions(*groups, missions);
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { CampaignInfo = { Campaign04Completed = 2; } }"), S_OK);
    }
    // Kept as a member so that the mission list lives as long as the test; the criteria are not
    // handed it directly.
    HuxPtr<ResourceGroupMan> groups;
};

TEST_F(MissionCompleteTest, TheStoredCountIsTakenAtLoadUnconfirmed)
{
    std::unique_ptr<Criterion> criterion = Make(*criteria, "MissionComplete = { MissionID = 12; }");
    // The flag asks for confirmation. A count taken from the save is enough for IsComplete(false),
    // but IsComplete(true) also wants an event heard since the load. The stored 2 is cut to the
    // target, hence 1/1 in the outcome.
    EXPECT_TRUE(criterion->IsComplete(false));
    EXPECT_FALSE(criterion->IsComplete(true));
    EXPECT_EQ(Outcome(*criterion), "done unconfirmed clean i1/i1 1/1");

    criterion = Make(*criteria, "MissionComplete = { MissionID = 12; Count = 3; }");
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed clean i2/i3 2/3");
    // A loss and a restart of mission 12 and a win of mission 11 all leave the count at 2. The win
    // of mission 12 that follows makes it 3, and being a heard event it also confirms the
    // criterion and marks it dirty.
    Play(*criterion, "4: i12 i1 i1 i-1 b0 f0 b0|6: i12 i1 i1 i-1 b0 f0 b0|5: i11 i0 i1 i-1 b0 f0 b0");
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed clean i2/i3 2/3");
    Play(*criterion, "5: i12 i0 i1 i-1 b0 f0 b0");
    EXPECT_EQ(Outcome(*criterion), "done confirmed dirty i3/i3 3/3");
}

TEST_F(MissionCompleteTest, LossesAndRestartsCountOnlyWhenAsked)
{
    // NeedSuccess = 0 with NeedCompletion = 1 lets the lost matches (event 4) count, and
    // NeedRestart = 1 does the same for event 6. In the last row the event's mission of -1 must
    // not be taken as equal to a MissionID that was left out.
    RunTable({
        {"a lost mission with NeedCompletion", "CurrentMission = { MissionID = 3; Count = 2; NeedCompletion = 1; NeedSuccess = 0; }",
         "4: i3 i1 i1 i-1 b0 f0 b0|5: i3 i1 i1 i-1 b0 f0 b0|4: i3 i1 i1 i-1 b0 f0 b0", "done confirmed dirty i2/i2 2/2"},
        {"a restart with NeedRestart", "MissionComplete = { MissionID = 3; NeedRestart = 1; }", "6: i3 i1 i1 i-1 b0 f0 b0",
         "done confirmed dirty i1/i1 1/1"},
        {"no mission named never counts a mission of -1", "MissionComplete = { }", "5: i-1 i0 i1 i-1 b0 f0 b0",
         "open unconfirmed clean i0/i1 0/1"},
    });
}

TEST_F(MissionCompleteTest, TheCountIsSavedAloneAndReadBack)
{
    std::unique_ptr<Criterion> criterion = Make(*criteria, "MissionComplete = { MissionID = 3; Count = 5; }");
    // Two wins of a mission other than the stored campaign mission, so the 2 found below can come
    // from this criterion's own saved datum alone.
    Play(*criterion, "5: i3 i0 i1 i-1 b0 f0 b0|5: i3 i0 i1 i-1 b0 f0 b0");
    criterion->Save();
    HuxPtr<HuxScript::Datum> saved = SaveData::GetProgressDatum(kGamer, "Milestones", "M", "MissionComplete1");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetChildCount(), 1u);
    EXPECT_STREQ(saved->GetChild(0u)->GetNameText(), "Count");
    EXPECT_STREQ(saved->GetChild(0u)->GetValueText(), "2");
    const std::string text(SaveDataKit::WriteText(kGamer));

    ASSERT_EQ(SaveDataKit::ReadText(kGamer, text.c_str()), S_OK);
    // A new criterion has to be made because the stored count is read at load; the old object
    // would show 2 from memory and prove nothing.
    criterion = Make(*criteria, "MissionComplete = { MissionID = 3; Count = 5; }");
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed clean i2/i5 2/5");
}

TEST_F(MissionCompleteTest, RefreshTakesTheStoredCountOnlyWhileTheCountIsZero)
{
    // Drops the count that SetUp stored and gives the gamer new save data, so that the criterion
    // loads with 0 and the refresh has something to fetch.
    SaveDataKit::Reset();
    CriteriaTestKit::GiveSaveData(kGamer);
    std::unique_ptr<Criterion> criterion = Make(*criteria, "MissionComplete = { MissionID = 12; Count = 4; }");
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed clean i0/i4 0/4");
    ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { CampaignInfo = { Campaign04Completed = 2; } }"), S_OK);
    criterion->RefreshProgress();
    // The refresh changes the current cell and sets the dirty flag, but the progress pair stays at
    // 0/4 and the criterion stays unconfirmed.
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed dirty i2/i4 0/4");
    // The save now says 3, but the count is already 2, so the second refresh leaves it alone.
    // Taking the stored value again could overwrite wins counted since.
    ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { CampaignInfo = { Campaign04Completed = 3; } }"), S_OK);
    criterion->RefreshProgress();
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed dirty i2/i4 0/4");
}
