/*
 * Drives single career criteria with scripted match events and compares the state they end in.
 * Each table row gives a title, a definition text, a script and the expected outcome. A script is
 * a chain of "number: cells" events split by "|", each cell tagged i, f or b, and an outcome ends
 * in count/target. Some criteria judge from events alone, while others ask a service found through
 * its GetInstance. Tests of the second kind must therefore create that service, or assert that it
 * is absent, before playing a script.
 */
#include <gtest/gtest.h>

#include "../../Catalogue/CatalogueKit.h"
#include "CatalogueTestKit.h"
#include "../../Profile/SaveDataTestKit.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace CatalogueTestKit;

namespace
{
// A kill: victim, victim's team, killer's team, amount, turn, equipment, hit source.
#define KILLH(victim, vteam, kteam, equip, hit) "7: i" #victim " i" #vteam " i" #kteam " i0 i1 i" #equip " i" #hit "|"
// Fixes the equipment at 5, the weapon the definitions call Shotgun, and the hit source at 0.
// KILL(3, 1, 0) gives "7: i3 i1 i0 i0 i1 i5 i0|". The closing bar lets neighbouring literals join
// into one script, so an event written after a KILL needs no separator of its own.
#define KILL(victim, vteam, kteam) KILLH(victim, vteam, kteam, 5, 0)
// A won match on mission 1 in a time of 10, with the closing flag for creatures in buildings off.
// Rows that need another mission, time or flag spell out event 5 themselves.
#define WON "5: i1 i0 i1 i0 b0 f10 b0|"
} // namespace

using CareerCriteriaTest = CatalogueTest;

// Team 1 is the computer's here, while teams 0 and 2 are human and allied, so a kill of creature 6
// of team 2 by team 0 is an allied kill.
TEST_F(CareerCriteriaTest, KillsOfTheMatch)
{
    // Event 2 starts a match and drops what was crafted before it, which is why the same craft
    // counts after it and not before. Event 17 starts a turn: in the two-turn row every kill still
    // carries turn cell 1, so only the 17 between them splits the three kills into 2 and 1. Except
    // for the Instant row, the verdict waits for the win at the end of the script.
    RunTable({
        {"a computer creature killed by a weapon a human team crafted", "KillSkurlsWithCraftedWeapon = { Count = 1; }",
         "2: i1|20: i5 i2 i0|" KILL(3, 1, 0) WON, "done confirmed dirty b1/b1 0/0"},
        {"crafted by the computer, or a human creature killed", "KillSkurlsWithCraftedWeapon = { Count = 1; }",
         "2: i1|20: i5 i1 i1|" KILL(3, 1, 0) "20: i6 i0 i0|" KILLH(0, 0, 1, 6, 0) WON, "open unconfirmed clean b0/b1 0/0"},
        {"crafted in an earlier match", "KillSkurlsWithCraftedWeapon = { Count = 1; }",
         "20: i5 i0 i0|2: i1|" KILL(3, 1, 0) WON, "open unconfirmed clean b0/b1 0/0"},
        {"an oil barrel's hit source 21", "KillSkurlWithOilDrum = { }", "2: i1|" KILLH(3, 1, 0, 5, 21) WON,
         "done confirmed dirty b1/b1 0/0"},
        {"an oil barrel's hit source 22 from an earlier hit this turn", "KillSkurlWithOilDrum = { }",
         "2: i1|9: i3 i1 i0 i10 i1 i5 i22|" KILLH(3, 1, 0, 5, 22) WON, "done confirmed dirty b1/b1 0/0"},
        {"the same kill credited to a computer team", "KillSkurlWithOilDrum = { }", "2: i1|" KILLH(6, 2, 1, 5, 21) WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"three kills in one turn", "KillSkurlsInATurn = { Count = 3; }",
         "2: i1|17: i1 i0|" KILL(3, 1, 0) KILL(4, 1, 0) KILL(5, 1, 0) WON, "done confirmed dirty b1/b1 0/0"},
        {"three kills across two turns", "KillSkurlsInATurn = { Count = 3; }",
         "2: i1|17: i1 i0|" KILL(3, 1, 0) KILL(4, 1, 0) "17: i2 i0|" KILL(5, 1, 0) WON, "open unconfirmed clean b0/b1 0/0"},
        {"allied kills do not count", "KillSkurlsInATurn = { Count = 2; }",
         "2: i1|17: i1 i0|" KILL(3, 1, 0) KILL(6, 2, 0) WON, "open unconfirmed clean b0/b1 0/0"},
        {"Instant judges at the third kill", "KillSkurlsInATurn = { Count = 3; Instant = 1; }",
         "2: i1|17: i1 i0|" KILL(3, 1, 0) KILL(4, 1, 0) KILL(5, 1, 0), "done confirmed dirty b1/b1 0/0"},
        {"a computer creature drowned by a human team", "DrownSkurls = { Count = 1; }", "2: i1|8: i3 i1 i0 i0 i1 i5 i0|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"without Count never", "DrownSkurls = { }", "2: i1|8: i3 i1 i0 i0 i1 i5 i0|" WON, "open unconfirmed clean b0/b1 0/0"},
    });
}

// Health is judged at the win, from what the match's damage, death and heal events left behind.
TEST_F(CareerCriteriaTest, HealthAtTheEnd)
{
    // A hit of 40 leaves the named creature 60 of its 100, short of the 80 asked. A heal of 50
    // after a death does not bring the creature back into the reckoning. The last two rows bracket
    // the count: four is met and five is not, so the match has four human creatures at 90 or more.
    // A required count of 0 is met even when no creature qualifies.
    RunTable({
        {"no creature and the default health never", "FinishWithSkurlHealth = { }", "2: i1|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"any human creature alive with health 1", "FinishWithSkurlHealth = { RequiredHealth = 1; }", "2: i1|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"the named creature died and was healed", "FinishWithSkurlHealth = { RequiredHealth = 1; SkurlID = 0; }",
         "2: i1|" KILL(0, 0, 1) "10: i0 i50|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"the named creature damaged to 60 of a needed 80", "FinishWithSkurlHealth = { RequiredHealth = 80; SkurlID = 0; }",
         "2: i1|9: i0 i0 i1 i40 i1 i5 i0|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"a creature and a count of 0", "FinishWithSkurlHealth = { SkurlID = 1; UseRequiredSkurlCount = true; RequiredSkurlCount = 0; }",
         "2: i1|" WON, "done confirmed dirty b1/b1 0/0"},
        {"a creature and a count of 1", "FinishWithSkurlHealth = { SkurlID = 1; UseRequiredSkurlCount = true; RequiredSkurlCount = 1; }",
         "2: i1|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"a count asked for but not given is 0", "FinishWithSkurlHealth = { SkurlID = 1; UseRequiredSkurlCount = true; }",
         "2: i1|" WON, "done confirmed dirty b1/b1 0/0"},
        {"five human creatures of 90 or more", "FinishWithSkurlHealth = { RequiredHealth = 90; UseRequiredSkurlCount = true; RequiredSkurlCount = 5; }",
         "2: i1|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"four human creatures of 90 or more", "FinishWithSkurlHealth = { RequiredHealth = 90; UseRequiredSkurlCount = true; RequiredSkurlCount = 4; }",
         "2: i1|" WON, "done confirmed dirty b1/b1 0/0"},
    });
}

// These criteria complete at the event that fills them, so no row here ends with a win, and the
// kill totals do without a match start too.
TEST_F(CareerCriteriaTest, TotalsAndCraftedSets)
{
    // A target of 0 ends at 1/0 because the kill is added before the count is compared with the
    // target. Crafted weapons are ticked off entry by entry: one Shotgun craft fills one of two
    // Shotgun entries and leaves the criterion open but dirty, since there is progress to save.
    // Crafts by team 2 tick nothing off. In the last row the team cell is a float 0, which is not
    // taken for team 0.
    RunTable({
        {"the kill total counts the gamer's kills", "KillTotalNumSkurls = { NumKills = 2; }",
         KILL(3, 1, 0) KILL(4, 1, 2) KILL(6, 2, 0) KILL(5, 1, 0), "done confirmed dirty b1/b1 2/2"},
        {"a target of 0 completes at the first counted kill", "KillTotalNumSkurls = { }", KILL(3, 1, 0),
         "done confirmed dirty b1/b1 1/0"},
        {"a weapon listed twice is crafted twice", "CraftSelectedWeapons = { Wep = \"Shotgun\"; Wep = \"Shotgun\"; Wep = \"Spoon\"; }",
         "2: i1|20: i5 i0 i0|", "open unconfirmed dirty b0/b1 0/0"},
        {"... and then done", "CraftSelectedWeapons = { Wep = \"Shotgun\"; Wep = \"Shotgun\"; }",
         "2: i1|20: i5 i0 i0|20: i6 i2 i0|20: i5 i0 i0|", "done confirmed dirty b1/b1 0/0"},
        {"an empty list at the first craft of the own team", "CraftSelectedWeapons = { }", "2: i1|20: i6 i2 i0|20: i6 i0 i0|",
         "done confirmed dirty b1/b1 0/0"},
        {"the own team's cell of another tag", "CraftSelectedWeapons = { }", "2: i1|20: i6 f0 i0|",
         "open unconfirmed clean b0/b1 0/0"},
    });
}

// Covers both directions: criteria that an entry spoils, and criteria that need an entry or a use
// to complete.
TEST_F(CareerCriteriaTest, VehiclesAndWeaponsOfTheMatch)
{
    // "tank" does not match the type "Tank", so that entry spoils nothing and the win completes
    // the row. One used weapon out of the list is enough for UseWeapon, and a use before event 2
    // belongs to an earlier match. A list naming only types absent from the match stays open
    // instead of counting as trivially fulfilled. The buildings rows differ from WON only in the
    // last cell, b1.
    RunTable({
        {"a listed vehicle type entered", "DontEnterVehicle = { Vehicle = \"Tank\"; }", "2: i1|12: i0 i3 i0 i1|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"entered by the computer, or of another letter case", "DontEnterVehicle = { Vehicle = \"tank\"; }",
         "2: i1|12: i0 i3 i0 i1|12: i3 i4 i1 i1|" WON, "done confirmed dirty b1/b1 0/0"},
        {"a listed weapon used", "UseWeapon = { Weapon = \"Uzi\"; weapon = \"Shotgun\"; }", "2: i1|11: i0 i5 i0|" WON,
         "done confirmed dirty b1/b1 0/0"},
        {"used in an earlier match", "UseWeapon = { weapon = \"Shotgun\"; }", "11: i0 i5 i0|2: i1|" WON,
         "open unconfirmed clean b0/b1 0/0"},
        {"every drill boat entered, one twice", "EnterAllVehiclesOfType = { Vehicle = \"drillboat\"; Vehicle = \"Hovercraft\"; }",
         "2: i1|12: i0 i3 i0 i8|12: i0 i3 i0 i8|12: i0 i7 i0 i1|" WON, "done confirmed dirty b1/b1 0/0"},
        {"only types the match does not have", "EnterAllVehiclesOfType = { Vehicle = \"Mech\"; }",
         "2: i1|12: i0 i3 i0 i3|" WON, "open unconfirmed clean b0/b1 0/0"},
        {"all creatures in buildings", "WinWithAllSkurlsInBuilding = { }", "5: i1 i0 i1 i0 b0 f10 b1|",
         "done confirmed dirty b1/b1 0/0"},
        {"online only without a lobby", "WinWithAllSkurlsInBuilding = { OnlineOnly = 1; }", "5: i1 i0 i1 i0 b0 f10 b1|",
         "open unconfirmed clean b0/b1 0/0"},
    });
}

// The services the career criteria read are absent: each ignores its event.
TEST_F(CareerCriteriaTest, MissingServicesLeaveTheCareerCriteriaOpen)
{
    // The services are process-wide instances, so one left alive by another test would make the
    // rows below test something else. The asserts stop the test before that can happen.
    ASSERT_EQ(RewardsMan::GetInstance(), nullptr);
    ASSERT_EQ(RankInfoMan::GetInstance(), nullptr);
    ASSERT_EQ(ResourceGroupMan::GetInstance(), nullptr);
    // CompleteNumMissions with a Count of 0 completes at a win once the groups exist, as the
    // training tests below show. Staying open here means the missing service ends the handling
    // before the count is compared.
    RunTable({
        {"rank", "GetRank = { TierName = \"Gold\"; }", "24: i3", "open unconfirmed clean b0/b1 0/0"},
        {"missions", "CompleteNumMissions = { Type = \"Training\"; Count = 0; }", WON, "open unconfirmed clean b0/b1 0/0"},
        {"subgoals", "CompleteNumSubgoals = { }", "3: i1 i0 i1 i0 b0 f10 b0", "open unconfirmed clean b0/b1 0/0"},
        {"customisations", "UnlockAllCustomisations = { }", "26: i1", "open unconfirmed clean b0/b1 0/0"},
        {"customised teams", "FullyCustomiseSkurls = { }", "27: i0", "open unconfirmed clean b0/b1 0/0"},
        {"game types", "PlayGameType = { Type = \"Local\"; Count = 0; }", WON, "open unconfirmed clean b0/b1 0/0"},
        {"training medals", "GetGoldOnAllTrainingLevels = { }", WON, "open unconfirmed clean b0/b1 0/0"},
    });
}

// Event 25 carries the id of the opened lock, so the scripts are built at run time from the hashed
// names.
TEST_F(CareerCriteriaTest, ObjectivesCountListedLocksOnce)
{
    const uint32_t a = ProgressLockIdFromText("ObjectiveA");
    const uint32_t other = ProgressLockIdFromText("ObjectiveOther");
    // Lock names are matched with their letter case: this is another lock.
    EXPECT_NE(ProgressLockIdFromText("objectivea"), a);
    // The same lock is listed under two keys. The first event sends a lock outside the list and
    // must leave the criterion clean, and the second sends ObjectiveA and reaches the count of 1.
    std::unique_ptr<Criterion> criterion =
        Make(*criteria, "CompleteObjective = { Count = 1; Objectives = { o1 = \"ObjectiveA\"; o2 = \"ObjectiveA\"; } }");
    Play(*criterion, "25: i" + std::to_string(other));
    EXPECT_EQ(Outcome(*criterion), "open unconfirmed clean b0/b1 0/0");
    Play(*criterion, "25: i" + std::to_string(a));
    EXPECT_EQ(Outcome(*criterion), "done confirmed dirty b1/b1 0/0");

    // A count already at its target completes at any lock, then unconfirmed.
    criterion = Make(*criteria, "CompleteObjective = { Count = 0; }");
    Play(*criterion, "25: i" + std::to_string(other));
    EXPECT_EQ(Outcome(*criterion), "done unconfirmed dirty b1/b1 0/0");
}

// The criterion gets a tier name and the event a tier index, and both are resolved through the
// rank service's tables.
TEST_F(CareerCriteriaTest, RankTiersComparedByThreshold)
{
    HuxRegisterClasses();
    HuxPtr<RankInfoMan> ranks(new RankInfoMan);
    const uint16_t ranking = g_XIDTypeNumbers.GAME_RANKING;
    // The two lists run in parallel: entry 2 is threshold 500 and the name "Silver". Entry 0, with
    // an empty name and an empty id, is what a failed lookup gives back, so a real tier must not
    // be placed there.
    ranks->SetTables({{0, XID()}, {100, XID(ranking, 1)}, {500, XID(ranking, 2)}, {900, XID(ranking, 3)}},
                     {{""}, {"Bronze"}, {"Silver"}, {"Gold"}});
    EXPECT_EQ(ranks->GetTierIdByName("Silver").GetIndex(), 2u);
    // Index 0 stands for an unknown name. That is why the Platinum row below stays open even when
    // the gamer reaches Gold.
    EXPECT_EQ(ranks->GetTierIdByName("Platinum").GetIndex(), 0u);
    // A negative result ranks the first tier below the second, so an id outside the tables loses
    // even to Bronze.
    EXPECT_LT(ranks->CompareTiers(XID(ranking, 9), XID(ranking, 1)), 0) << "an id past the tables";
    // Against Silver's 500, tier 3 with 900 and tier 2 with 500 pass, and tier 1 with 100 fails.
    // The third row plays four events in a single script, and none of them may complete it: the
    // last holds a 3 in a float cell, which is not read as tier 3.
    RunTable({
        {"a higher tier", "GetRank = { TierName = \"Silver\"; }", "24: i3", "done confirmed dirty b1/b1 0/0"},
        {"the same tier", "GetRank = { TierName = \"Silver\"; }", "24: i2", "done confirmed dirty b1/b1 0/0"},
        {"a lower tier, a tier past the tables and a negative one", "GetRank = { TierName = \"Silver\"; }",
         "24: i1|24: i40|24: i-2|24: f3", "open unconfirmed clean b0/b1 0/0"},
        {"an unknown tier name never", "GetRank = { TierName = \"Platinum\"; }", "24: i3", "open unconfirmed clean b0/b1 0/0"},
    });
}

// Ten trainings with gold medals; mission 11 is a campaign mission.
class TrainingMedalsTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        HuxRegisterClasses();
        groups = HuxPtr<ResourceGroupMan>(new ResourceGroupMan);
        std::vector<CatalogueKit::Mission> missions(11);
        // Mission numbers in the events start at 1: event cell i2 means missions[1], and i11 means
        // missions[10], the campaign entry filled in after this loop.
        for (uint32_t i = 0; i < 10; ++i)
        {
            missions[i].type = "Training";
            missions[i].index = i + 1;
            missions[i].gold = 60;
        }
        missions[10].type = "Campaign";
        CatalogueKit::AddMissions(*groups, missions);
        std::string text = "MainData = { TrainingInfo = { ";
        for (uint32_t i = 1; i <= 10; ++i)
            text += "Training" + std::to_string(i) + " = { Completed = 1; MedalTime = " + (i == 10 ? "60" : "45.5") + "; } ";
        // Trainings 1 to 9 are saved at 45.5 and training 10 at 60, exactly the gold time, so
        // every test that expects ten golds also holds the limit to be inclusive. A failed read
        // ends the set-up here, and the test body does not run.
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, (text + "} }").c_str()), S_OK);
    }
    // Keeps the group service alive for the whole test, because the criteria look it up while
    // events are played.
    HuxPtr<ResourceGroupMan> groups;
};

TEST_F(TrainingMedalsTest, TenGoldMedalsCompleteAtATrainingWinConfirmedWithinItsGoldTime)
{
    // The saved medals decide whether the criterion is done, and the time in the event decides
    // whether it is confirmed: 59 is within mission 2's gold time of 60, and 61 is not. A campaign
    // win, or a mission number of 0 or -1, is no training win and is ignored despite the ten
    // medals.
    RunTable({
        {"within the gold time", "GetGoldOnAllTrainingLevels = { }", "5: i2 i0 i1 i0 b0 f59 b0",
         "done confirmed dirty b1/b1 0/0"},
        {"past the gold time", "GetGoldOnAllTrainingLevels = { }", "5: i2 i0 i1 i0 b0 f61 b0",
         "done unconfirmed dirty b1/b1 0/0"},
        {"a campaign mission's win", "GetGoldOnAllTrainingLevels = { }", "5: i11 i0 i1 i0 b0 f10 b0",
         "open unconfirmed clean b0/b1 0/0"},
        {"no mission", "GetGoldOnAllTrainingLevels = { }", "5: i0 i0 i1 i0 b0 f10 b0|5: i-1 i0 i1 i0 b0 f10 b0",
         "open unconfirmed clean b0/b1 0/0"},
    });
    // A time of 1 would be gold by itself, so only the Completed flag of 0 can keep this training
    // from counting. The script is the one that completed and confirmed above.
    ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { TrainingInfo = { Training1 = { Completed = 0; MedalTime = 1; } } }"),
              S_OK);
    RunTable({{"one entry never completed", "GetGoldOnAllTrainingLevels = { }", "5: i2 i0 i1 i0 b0 f59 b0",
               "open unconfirmed clean b0/b1 0/0"}});
}

TEST_F(TrainingMedalsTest, MissionsCountOnlyTheirMatchKind)
{
    // Builds a match of the kind the type "Training" accepts, as the completed row with a target
    // of 0 shows. For a type of another kind the win is passed over before any count is compared.
    BuildMatch({8, 1}, 1);
    // The win itself adds nothing: the count is taken from the open locks, so it reads 0/5 after a
    // won match and the criterion stays clean.
    RunTable({
        {"no lock is open yet: counted none of five", "CompleteNumMissions = { Type = \"Training\"; Count = 5; }", WON,
         "open unconfirmed clean b0/b1 0/5"},
        {"a target of 0 completes", "CompleteNumMissions = { Type = \"Training\"; Count = 0; }", WON,
         "done confirmed dirty b1/b1 0/0"},
        {"another letter case is another type, of kind 5", "CompleteNumMissions = { Type = \"training\"; Count = 0; }", WON,
         "open unconfirmed clean b0/b1 0/0"},
    });
}

// The locks the missions name, opened through the gamer's tracker as a won mission opens them:
// "TrainingMission03" counts for the training type, and only for that letter case.
TEST_F(TrainingMedalsTest, OpenTrainingLocksCountTowardsTheMissions)
{
    BuildMatch({8, 1}, 1);
    // The tracking is reached through static calls and is not owned by the fixture, so it is shut
    // down before this test sets it up and again at the end, to keep its locks out of other tests.
    ProgressTracking::Shutdown();
    groups->CreateControllers();
    HuxPtr<HuxScript::Datum> locks =
        CriteriaTestKit::Definition("Locks = { Objective = { Name = \"TrainingMission03\"; } }");
    ASSERT_EQ(groups->AddEntry(ProgressTracking::kProgressLockGroup, locks.Get()), S_OK);
    // Two locks are opened but only the first may count. The second differs in letter case from
    // the names the training type looks for, so the rows below see a count of 1, not 2.
    ProgressTracking::Unlock(CriteriaTestKit::Gamer(kGamer), ProgressLockIdFromText("TrainingMission03"));
    ProgressTracking::Unlock(CriteriaTestKit::Gamer(kGamer), ProgressLockIdFromText("trainingmission04"));
    RunTable({
        {"one open lock of two asked", "CompleteNumMissions = { Type = \"Training\"; Count = 2; }", WON,
         "open unconfirmed dirty b0/b1 1/2"},
        {"one open lock of one asked", "CompleteNumMissions = { Type = \"Training\"; Count = 1; }", WON,
         "done confirmed dirty b1/b1 1/1"},
    });
    ProgressTracking::Shutdown();
}

// A lobby whose match session runs, of the game type given.
class FakeLobby : public NetSetup
{
public:
    // Answers from a plain flag, so a row can put the lobby in or out of a session without any
    // network.
    bool IsConfabConnected() const override { return connected; }
    bool connected = true;
};

TEST_F(CareerCriteriaTest, OnlineGameTypesCountThroughTheLobby)
{
    HuxRegisterClasses();
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    // Constructing the lobby makes it the current NetSetup, which is where the criteria ask for
    // the game type and the connection.
    ASSERT_EQ(NetSetup::GetInstance(), lobby.Get());
    const char* online = "PlayGameType = { Type = \"Online\"; Count = 2; }";
    const char* wins = "PlayGameType = { Type = \"Online\"; Count = 2; NeedsWin = 1; LossResetsCount = 1; }";
    const char* sudden = "PlayGameType = { Type = \"Online\"; Count = 1; SuddenDeath = 1; }";
    // Without NeedsWin a loss is a played match too, so a win and a loss give 2/2. With it the
    // loss adds nothing and the count stays at 1/2. Type 5 is not an online type, and type 4 is
    // played here without a connection, so both stay at 0/2. For SuddenDeath the first win does
    // not count, and the second does because event 19 came before it, giving 1/1.
    const struct
    {
        uint32_t gameType;
        bool connected;
        const char* definition;
        const char* script;
        const char* outcome;
    } rows[] = {
        {1, true, online, "2: i1|" WON "2: i1|4: i1 i1 i1 i-1 b0 f0 b0", "done confirmed dirty b1/b1 2/2"},
        {5, true, online, "2: i1|" WON "2: i1|" WON, "open unconfirmed clean b0/b1 0/2"},
        {4, false, online, "2: i1|" WON, "open unconfirmed clean b0/b1 0/2"},
        {3, true, wins, "2: i1|" WON "2: i1|4: i1 i1 i1 i-1 b0 f0 b0", "open unconfirmed dirty b0/b1 1/2"},
        {2, true, sudden, "2: i1|" WON "2: i1|19: i9 i0|" WON, "done confirmed dirty b1/b1 1/1"},
    };
    for (const auto& row : rows)
    {
        // The lobby is set before the script is played, since its state is read while the events
        // are handled. A new criterion for each row keeps one row's count out of the next.
        lobby->SetGameType(row.gameType);
        lobby->connected = row.connected;
        std::unique_ptr<Criterion> criterion = Make(*criteria, row.definition);
        Play(*criterion, row.script);
        EXPECT_EQ(Outcome(*criterion), row.outcome) << row.definition << " game type " << row.gameType;
    }
    // The loop leaves the lobby connected but on the last row's game type, so the type is set
    // again. The same script stayed open in the vehicles test, where there was no lobby.
    lobby->SetGameType(1);
    std::unique_ptr<Criterion> criterion = Make(*criteria, "WinWithAllSkurlsInBuilding = { OnlineOnly = 1; }");
    Play(*criterion, "5: i1 i0 i1 i0 b0 f10 b1");
    EXPECT_TRUE(criterion->IsComplete(true));
}

// On the real reward service: the criterion's target is the catalogue's customisations without
// a tier unlock, and it completes at the event after the last of them is unlocked, not before.
TEST_F(CareerCriteriaTest, AllCustomisationsCountedByTheRealRewardService)
{
    XID_TypeIDSystem::GetInstance();
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&CLSID_RewardsMan);
    // The instance comes back as a bare IXUnknown, so it is first cast down to IXSerializable and
    // from there checked by dynamic_cast. A failed creation or another class gives null, which the
    // assert below reports.
    HuxPtr<RewardsMan> rewards(made != nullptr ? dynamic_cast<RewardsMan*>(static_cast<IXSerializable*>(made)) : nullptr);
    ASSERT_TRUE(rewards);
    // Empties the catalogue, so that the target is worked out from the five entries below and
    // nothing else.
    rewards->Clear();
    // Of the five entries three are wanted: H1, H2 and G1. T1 drops out through its TierUnlock,
    // and X1 because XP is not a customisation.
    HuxPtr<HuxScript::Datum> file = CriteriaTestKit::Definition(
        "Rewards = { Rewards = { H1 = { Type = \"Hat\"; Unlocked = false; } H2 = { Type = \"Hat\"; Unlocked = false; } "
        "T1 = { Type = \"Mouth\"; Unlocked = false; TierUnlock = \"Gold\"; } "
        "G1 = { Type = \"Gravestone\"; Unlocked = false; } X1 = { Type = \"XP\"; Unlocked = false; } } }");
    rewards->ReadCatalogue(file.Get());
    const std::vector<const char*> wanted = {"H1", "H2", "G1"};
    for (const char* name : wanted)
        ASSERT_GE(rewards->FindReward(name), 0) << name;
    std::unique_ptr<Criterion> criterion = Make(*criteria, "UnlockAllCustomisations = { }");
    // The event is sent before each unlock, so the criterion is asked with 0, 1 and 2 of the three
    // unlocked and must stay open each time. The third unlock comes after the last check in the
    // loop, and the event after the loop is the first to find all three.
    for (const char* name : wanted)
    {
        Play(*criterion, "26: i1");
        EXPECT_EQ(Outcome(*criterion), "open unconfirmed clean b0/b1 0/0") << "before " << name;
        rewards->UnlockReward(rewards->FindReward(name), "All");
    }
    Play(*criterion, "26: i1");
    EXPECT_EQ(Outcome(*criterion), "done confirmed dirty b1/b1 0/0");
    // T1 is still locked although the criterion is done, which shows that it was left out of the
    // target rather than unlocked along the way.
    EXPECT_FALSE(rewards->IsRewardUnlocked(rewards->FindReward("T1"))) << "a tier reward is not wanted";
}
