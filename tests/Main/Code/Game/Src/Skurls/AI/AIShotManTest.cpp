// The shot tester as a driver and keeper of the turn's lists: its character read with the
// middle level as fallback, one job per shot world, the refill of done jobs while new tests are
// wanted (SkipGo always wants them), the budget a spawned payload may lower, the target
// list's limit, and the nearest and reachable target finds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "AITestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIShotCharacter.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
// Scope guard for the datum system. The tests declare it ahead of their datum pointers, so C++'s
// reverse order of destruction releases the documents before ShutdownDatums runs.
struct Datums
{
    Datums() { HuxScript::InitialiseDatums(); }
    ~Datums() { HuxScript::ShutdownDatums(); }
};

HuxPtr<HuxScript::Datum> Doc(const std::string& text)
{
    // Load takes a begin and an end pointer, so the text's length sets the range and the
    // terminator stays outside it.
    return HuxScript::Datum::Load("fixture", text.data(), text.data() + text.size());
}

// The Shot count of 3 is what gives the tester three shot worlds, and so three jobs, in the tests
// that use these variables.
constexpr const char* kThreeShotWorlds =
    "GameVars = { AIHotSeatTimeOut = 2.0; AIEquipSwapDelay = 0.5; AIMaxSimulations = { Shot = 3; } }";

// A tester whose generator hands out a fixed number of candidates of a start-only equipment
// (each finishes in its start step) and which notes every score.
struct ScriptedShots : AIShotMan
{
    explicit ScriptedShots(AISimulationManager* simulation) : AIShotMan(simulation) {}
    // The result is inverted from what one might expect: true means no candidate was found, false
    // means a test was set up. The world is noted before the check, so a refused request shows up
    // in asked too.
    bool StartNextTest(AIShotTestJob& job, uint32_t equip) override
    {
        asked.push_back(job.GetWorldIndex());
        if (left == 0)
            return true;
        --left;
        AIShot& shot = job.GetShot();
        shot.equip = equip;
        shot.launchNode = 0;
        return false;
    }
    void ScoreShot(AIShotSimData& data, AIShot& shot) override
    {
        // The driver may offer the same shot again on a later pass. The scored flag lets each shot
        // be noted once, so a world that appears twice in scored held two different shots.
        if (shot.scored != 0 || !shot.IsValid())
            return;
        shot.scored = 1;
        scored.push_back(data.world);
    }
    // Candidates still to hand out, shared by all jobs; a test sets it before starting anything,
    // and at 0 each further request is refused.
    uint32_t left = 0;
    std::vector<uint32_t> asked;
    std::vector<uint32_t> scored;
};
} // namespace

TEST(AIShotCharacter, ALevelLackingAKeyReadsTheMiddleLevelsAndNoneKeepsItsValue)
{
    // L2 is the middle level that the others fall back to. L1 and L3 are left empty on purpose,
    // while L0 and L4 each define some keys and lack others.
    const char* text = "Levels = { L0 = { NearMissScore = 1.5; } L1 = { } "
                       "L2 = { NearMissScore = 5.0; TimeOutSecsLeft = 7.0; "
                       "ShotErrors = { Default = { MaxPowerError = 0.25; } } } L3 = { } "
                       "L4 = { TimeOutSecsLeft = 2.0; ShotErrors = { Default = { MaxPowerError = 0.5; } } } }";
    AIShotCharacter levels[AIShotCharacter::kLevels];
    for (AIShotCharacter& level : levels)
        level.Reset();
    // No level in the text has this key, so the 9 set here must still stand after the load.
    levels[3].values[kAIShotChar_MaxGunAimError] = 9.0f;
    {
        Datums datums;
        HuxPtr<HuxScript::Datum> root = Doc(text);
        ASSERT_TRUE(root);
        AIShotCharacter::LoadFrom(root.Get(), levels);
    }
    // Level 0 has its own 1.5, which wins over the middle level's 5.0; level 1 has no entry and
    // reads 5.0.
    EXPECT_EQ(levels[0].Get(kAIShotChar_NearMissScore), 1.5f);
    EXPECT_EQ(levels[1].Get(kAIShotChar_NearMissScore), 5.0f);
    EXPECT_EQ(levels[0].Get(kAIShotChar_TimeOutSecsLeft), 7.0f);
    EXPECT_EQ(levels[4].Get(kAIShotChar_TimeOutSecsLeft), 2.0f);
    EXPECT_EQ(levels[3].Get(kAIShotChar_DefaultMaxPowerError), 0.25f) << "a nested key falls back too";
    EXPECT_EQ(levels[4].Get(kAIShotChar_DefaultMaxPowerError), 0.5f);
    EXPECT_EQ(levels[3].Get(kAIShotChar_MaxGunAimError), 9.0f) << "found nowhere: kept";
    // A nested key is named by its dotted path through the sections. The count of keys is one past
    // the last valid key and has no name.
    EXPECT_EQ(AIShotCharacter::GetKeyName(kAIShotChar_DefaultMaxPowerError),
              std::string("ShotErrors.Default.MaxPowerError"));
    EXPECT_EQ(AIShotCharacter::GetKeyName(kAIShotCharacterValues), nullptr);
}

TEST(AIShotCharacter, TheShippedFileGivesEveryLevelEveryShotKey)
{
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    AIShotCharacter levels[AIShotCharacter::kLevels];
    // Fill each value with a marker first. Since a key found nowhere keeps its old value, a marker
    // left after the load points to a key that neither the level nor the middle level supplies.
    for (AIShotCharacter& level : levels)
        for (float& value : level.values)
            value = -12345.0f;
    AIShotCharacter::LoadAll(levels, "scripts:/Scripts/AI/CpuCharacter.txt");
    for (uint32_t level = 0; level < AIShotCharacter::kLevels; ++level)
        for (uint32_t key = 0; key < kAIShotCharacterValues; ++key)
            EXPECT_NE(levels[level].values[key], -12345.0f) << level << " " << AIShotCharacter::GetKeyName(key);
    // The marker check would also pass if the load wrote zeros throughout, so one range is
    // required to be positive.
    EXPECT_GT(levels[2].Get(kAIShotChar_AccurateGunShotRange), 0.0f);
}

TEST(AIShotMan, TheTurnProcessorHoldsThePublishedTesterWithOneJobPerShotWorld)
{
    AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), kThreeShotWorlds);
    AIShotMan& shots = rig.processor().GetShots();
    EXPECT_EQ(AIShotMan::GetInstance(), &shots);
    ASSERT_EQ(shots.GetJobCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(shots.GetJob(i)->GetWorldIndex(), i);
        EXPECT_EQ(shots.GetJob(i)->GetUpdateBudget(), -1) << "unset";
        EXPECT_TRUE(shots.GetJob(i)->IsFinished());
    }
    EXPECT_EQ(shots.GetJob(3), nullptr);
    // World -1 reads as hit, while a world beyond the last job reads as not hit; the two kinds of
    // missing world give opposite answers.
    EXPECT_TRUE(shots.WasShooterHit(-1));
    EXPECT_FALSE(shots.WasShooterHit(0));
    EXPECT_FALSE(shots.WasShooterHit(7)) << "no such world";
}

TEST(AIShotMan, StartingNewTestsRefillsDoneJobsUntilOneFindsNothingThenOnlyScores)
{
    AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), kThreeShotWorlds);
    ScriptedShots shots(&rig.simulation);
    const uint32_t teleport = GetEquipIndex("Teleport");
    // Four candidates for three jobs: the begin uses three and leaves one for the update to hand
    // out.
    shots.left = 4;
    EXPECT_FALSE(shots.BeginShotTests(teleport)) << "three jobs started";
    EXPECT_EQ(shots.asked, (std::vector<uint32_t>{0, 1, 2}));
    // The three tests the begin started are not in this count; it covers the refills of the passes
    // that follow.
    EXPECT_EQ(shots.GetTestsStarted(), 0u);
    EXPECT_EQ(shots.GetCursor(0), -1);
    EXPECT_EQ(shots.GetCursor(3), -1);

    // Job 0 takes the last candidate; job 1 finds nothing, so job 2 is only scored.
    shots.asked.clear();
    // Teleport tests finish in their start step, so all three jobs are done when this pass begins.
    // The result is false because job 0's new test has yet to be scored.
    EXPECT_FALSE(shots.UpdateShotTests(teleport, true));
    EXPECT_EQ(shots.asked, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(shots.scored, (std::vector<uint32_t>{0, 1, 2}));
    // Two requests were made and one was refused: 2 - 1 = 1.
    EXPECT_EQ(shots.GetTestsStarted(), 1u) << "the start that found nothing is taken back";

    // Nothing new is asked for: the last test is scored and the driver is done.
    shots.asked.clear();
    EXPECT_TRUE(shots.UpdateShotTests(teleport, false));
    EXPECT_TRUE(shots.asked.empty());
    // The second 0 is job 0's refill, which brings the scores to four for the four candidates.
    EXPECT_EQ(shots.scored, (std::vector<uint32_t>{0, 1, 2, 0}));
}

TEST(AIShotMan, SkipGoAlwaysAsksForANewTestWhenAJobIsDone)
{
    AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), kThreeShotWorlds);
    ScriptedShots shots(&rig.simulation);
    shots.left = 3;
    ASSERT_FALSE(shots.BeginShotTests(kEquip_SkipGo));
    shots.asked.clear();
    // One more candidate after the begin used up its three: job 0 gets it and job 1's refusal ends
    // the asking, as with startNew set.
    shots.left = 1;
    EXPECT_FALSE(shots.UpdateShotTests(kEquip_SkipGo, false)) << "asked although startNew is clear";
    EXPECT_EQ(shots.asked, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(shots.GetTestsStarted(), 1u);
}

TEST(AIShotMan, WithNoCandidateAtAllTheBeginReportsNothingStarted)
{
    AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), kThreeShotWorlds);
    ScriptedShots shots(&rig.simulation);
    // With left at 0 the first request is refused, so no job holds a valid shot and the following
    // update has nothing to wait for.
    EXPECT_TRUE(shots.BeginShotTests(kEquip_Bazooka));
    EXPECT_TRUE(shots.UpdateShotTests(kEquip_Bazooka, false));
    EXPECT_TRUE(shots.scored.empty()) << "empty shots score nothing";
}

TEST(AIShotMan, APayloadWithFewerUpdatesLowersTheJobsBudgetAndOneWithMoreDoesNot)
{
    AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), kThreeShotWorlds);
    {
        Datums datums;
        HuxPtr<HuxScript::Datum> w = Doc("Weights = { }");
        // Girder is listed with 0 and Uzi is not listed at all, so the rows can show that both
        // leave the budget alone.
        HuxPtr<HuxScript::Datum> s =
            Doc("Settings = { NumberOfSimUpdatesPerWeapon = { Bazooka = 300; Grenade = 120; Shotgun = 600; "
                "Girder = 0; } }");
        rig.processor().GetWeaponTuning().LoadFrom(w.Get(), s.Get());
    }
    AIShotMan& shots = rig.processor().GetShots();
    AIShotTestJob& job = *shots.GetJob(1);
    struct Row
    {
        const char* name;
        int32_t budget;
        const char* equip;
        int32_t expected;
    };
    // A count above 0 replaces the budget if the budget is 0 or less, or if the count is smaller.
    // So 120 replaces 300, 600 does not replace 120, and 600 does replace 0.
    const Row rows[] = {
        {"unset takes any", -1, "Grenade", 120},
        {"fewer lowers", 300, "Grenade", 120},
        {"more does not raise", 120, "Shotgun", 120},
        {"a count of 0 is none", 300, "Girder", 300},
        {"a missing count is none", 300, "Uzi", 300},
        {"zero budget takes any", 0, "Shotgun", 600},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows share one job, so the budget is set afresh each time; otherwise one row's
        // result would be the next row's start.
        job.SetUpdateBudget(row.budget);
        shots.OnPayloadSpawned(1, GetEquipIndex(row.equip));
        EXPECT_EQ(job.GetUpdateBudget(), row.expected);
    }
    // Neither 9 nor -1 names a world with a job. Nothing is compared afterwards; the calls just
    // have to return.
    shots.OnPayloadSpawned(9, kEquip_Grenade);
    shots.OnPayloadSpawned(-1, kEquip_Grenade);
}

TEST(AIShotMan, TheTargetListHoldsLivingEnemiesOnlyAndAtMostTwentySix)
{
    AITestKit::Rig rig;
    AIShotMan& shots = rig.processor().GetShots();
    // The -1 is a marker: a find that fails must leave the caller's distance as it was.
    float distance = -1.0f;
    EXPECT_FALSE(shots.FindNearestTarget(&distance, 0.0f, 0.0f, 1e9f)) << "an empty list";
    EXPECT_EQ(distance, -1.0f);
    EXPECT_FALSE(shots.FindReachableTarget(&distance, 0.0f, 0.0f, 1e9f));
    EXPECT_EQ(shots.GetTargetExtent(0), 0.0f);

    // Thirty targets are offered at x = 100, 110 and so on up to 390, four more than the list
    // holds.
    for (int i = 0; i < 30; ++i)
        shots.AddTarget(nullptr, {float(100 + i * 10), 0.0f});
    EXPECT_EQ(shots.GetTargetCount(), AIShotMan::kMaxTargets);
    // From x = 125 the targets at 120 and 130 are both 5 away, so the expected distance does not
    // depend on which one wins the tie.
    ASSERT_TRUE(shots.FindNearestTarget(&distance, 125.0f, 0.0f, 1e9f));
    EXPECT_EQ(distance, 5.0f);
    // The nearest target from the origin is the first one, at 100, just past the limit of 99. With
    // a limit of 150 below it is found, which also shows that the full list kept its first entry.
    EXPECT_FALSE(shots.FindNearestTarget(&distance, 0.0f, 0.0f, 99.0f)) << "beyond the distance asked";
    EXPECT_TRUE(shots.FindReachableTarget(&distance, 0.0f, 0.0f, 150.0f)) << "no land in the way";
    EXPECT_EQ(distance, 100.0f);
    EXPECT_FALSE(shots.BuildTargetList()) << "the rig's one creature has no enemy";
    EXPECT_EQ(shots.GetTargetCount(), 0u) << "the list is emptied first";
}

// On the pool a test's first step is its job's: the start leaves it to the job's first run,
// which takes it before its own steps, so the record ends as an inline start and run leave
// it. A test that ends at its start, or draws its volley's spread from the computer player's
// generator, still steps at once.
TEST(AIShotMan, OnThePoolATestsFirstStepWaitsForTheJobsRunUnlessItEndsOrDrawsAtItsStart)
{
    struct Row
    {
        const char* name;
        const char* equip;
        bool threaded;
        bool pending;
    };
    const Row rows[] = {
        {"a shell on the pool", "Bazooka", true, true},
        {"a shell inline", "Bazooka", false, false},
        {"a start-only test on the pool", "Teleport", true, false},
        {"a helicopter volley on the pool", "HelicopterGun", true, false},
    };
    // Slot 0 is the pool's run and slot 1 the inline run, each holding the raw bits of the elapsed
    // time.
    uint32_t shellElapsed[2] = {};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string vars = std::string("GameVars = { AIHotSeatTimeOut = 2.0; AIEquipSwapDelay = 0.5; "
                                             "AIMaxSimulations = { Shot = 1; } AIThreadedSimEnabled = { Shot = ") +
                                 (row.threaded ? "true" : "false") + "; } }";
        AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), vars.c_str());
        {
            Datums datums;
            HuxPtr<HuxScript::Datum> w = Doc("Weights = { }");
            HuxPtr<HuxScript::Datum> s = Doc("Settings = { NumberOfSimUpdatesPerWeapon = { Bazooka = 20; "
                                             "Teleport = 20; HelicopterGun = 20; } }");
            rig.processor().GetWeaponTuning().LoadFrom(w.Get(), s.Get());
        }
        ScriptedShots shots(&rig.simulation);
        shots.left = 1;
        AIShotTestJob& job = *shots.GetJob(0);
        const uint32_t equip = GetEquipIndex(row.equip);
        // Start is called on the job itself rather than through BeginShotTests, because the
        // driver's begin takes the first step as well and the pending state could not be seen.
        ASSERT_FALSE(job.Start(equip)) << "a test started";
        EXPECT_EQ(job.IsFirstStepPending(), row.pending);
        if (equip == kEquip_Bazooka)
        {
            EXPECT_EQ(job.GetSimData().spawned, row.pending ? 0 : 1) << "the launch step fired its shell";
        }
        // The run takes a waiting first step before its own steps, so from here on the pool and
        // inline rows should agree.
        job.UpdateTest();
        EXPECT_FALSE(job.IsFirstStepPending());
        if (equip != kEquip_Bazooka)
            continue;
        EXPECT_EQ(job.GetSimData().spawned, 1);
        // Copying the bits makes the later comparison exact, with no float tolerance to hide a
        // small difference in the steps taken.
        std::memcpy(&shellElapsed[row.threaded ? 0 : 1], &job.GetSimData().elapsed, sizeof(uint32_t));
        // Reset drops a first step that never ran.
        shots.left = 1;
        ASSERT_FALSE(job.Start(equip));
        job.Reset();
        EXPECT_FALSE(job.IsFirstStepPending());
        EXPECT_TRUE(job.IsFinished());
    }
    EXPECT_EQ(shellElapsed[0], shellElapsed[1]) << "the same steps both ways";
    // Two runs that never advanced would also compare equal, so the time must not be zero.
    EXPECT_NE(shellElapsed[0], 0u);
}

// The driver's start leaves each test past its first step on the pool as inline, so the passes
// that follow see the same states and the tests end in the same pass.
TEST(AIShotMan, AfterTheBeginEveryTestStandsPastItsFirstStepOnThePoolAsInline)
{
    struct Outcome
    {
        int passes = 0;
        uint32_t elapsed[2] = {};
    };
    Outcome outcomes[2];
    for (const bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "on the pool" : "inline");
        const std::string vars = std::string("GameVars = { AIHotSeatTimeOut = 2.0; AIEquipSwapDelay = 0.5; "
                                             "AIMaxSimulations = { Shot = 2; } AIThreadedSimEnabled = { Shot = ") +
                                 (threaded ? "true" : "false") + "; } }";
        AITestKit::Rig rig(AITestKit::Rig::DefaultSetup(), vars.c_str());
        {
            Datums datums;
            HuxPtr<HuxScript::Datum> w = Doc("Weights = { }");
            HuxPtr<HuxScript::Datum> s = Doc("Settings = { NumberOfSimUpdatesPerWeapon = { Bazooka = 20; } }");
            rig.processor().GetWeaponTuning().LoadFrom(w.Get(), s.Get());
        }
        ScriptedShots shots(&rig.simulation);
        // Three candidates for two jobs: two go out at the begin and the third is a refill during
        // the passes, so a restarted job is compared as well.
        shots.left = 3;
        ASSERT_FALSE(shots.BeginShotTests(kEquip_Bazooka));
        for (uint32_t j = 0; j < 2; ++j)
        {
            AIShotTestJob& job = *shots.GetJob(j);
            EXPECT_FALSE(job.IsFirstStepPending()) << "job " << j;
            EXPECT_EQ(job.GetSimData().spawned, 1) << "job " << j << ": the launch step fired its shell";
        }
        Outcome& outcome = outcomes[threaded ? 0 : 1];
        bool done = false;
        // The limit keeps a driver that never finishes from hanging the test; done then stays
        // false and the check after the loop fails.
        while (!done && outcome.passes < 5000)
        {
            ++outcome.passes;
            // New tests are wanted while a candidate remains. Once the third is handed out, the
            // passes just run and score what is left.
            done = shots.UpdateShotTests(kEquip_Bazooka, shots.left != 0);
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(shots.scored.size(), 3u);
        for (uint32_t j = 0; j < 2; ++j)
            std::memcpy(&outcome.elapsed[j], &shots.GetJob(j)->GetSimData().elapsed, sizeof(uint32_t));
    }
    // Equal pass counts matter beyond the final times: a first step taken one pass late on the
    // pool could reach the same elapsed time and still end later.
    EXPECT_EQ(outcomes[0].passes, outcomes[1].passes) << "the tests end in the same pass";
    EXPECT_EQ(outcomes[0].elapsed[0], outcomes[1].elapsed[0]);
    EXPECT_EQ(outcomes[0].elapsed[1], outcomes[1].elapsed[1]);
}
