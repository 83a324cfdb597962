// The traversal trial on the fixture land: a walk against the wall runs out of steps, a walk off
// the ledge ends in the water, a move that cannot start leaves the job idle, and a trial in a
// vehicle takes one step a run, a pass over a target within a slam's reach records the slam, and
// a tumbling trial is watched for its full count of steps.
#include <gtest/gtest.h>

#include "../Match/Harness/ClassSwap.h"
#include "AIMoveSearchKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AINodeSearchJob.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
using AIMoveSearchKit::Rig;

// Runs the job's trial to its end; the runs taken.
int Finish(AINodeSearchJob& job)
{
    int runs = 0;
    while (!job.IsFinished() && runs < 10000)
    {
        job.UpdateTest();
        ++runs;
    }
    return runs;
}

TEST(AINodeSearchJob, AWalkIntoTheWallRunsOutOfStepsAndMarksItsDirection)
{
    Rig rig({FixtureLand::kWallX - 14.0f, 100.0f});
    rig.Prepare();
    const XVector2f at = rig.real->GetWorldPosition();
    rig.search->Start(-1, -1, at.x, at.y, 0.0f, -1.0f);
    AINodeSearchJob& job = *rig.search->GetJob(0);
    ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_WalkRight));
    EXPECT_EQ(job.GetStepsPerRun(), 10);
    Finish(job);
    EXPECT_EQ(job.GetResult().failedDirections, 2u) << "right";
    EXPECT_EQ(job.GetResult().ready, 0);
    EXPECT_EQ(job.GetStepCounter(), AIMoveSearch::GetStepLimit(false, true) + 1);
}

TEST(AINodeSearchJob, AWalkOffTheLedgeEndsUnderTheWaterLine)
{
    Rig rig({FixtureLand::kLedgeX + 40.0f, FixtureLand::kLedgeTop});
    // The water a little below the ledge.
    BaseTurnStats::SetWaterLevel(false, -FixtureLand::kLedgeTop - 25.0f);
    rig.Prepare();
    const XVector2f at = rig.real->GetWorldPosition();
    rig.search->Start(-1, -1, at.x, at.y, 0.0f, -1.0f);
    AINodeSearchJob& job = *rig.search->GetJob(0);
    ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_WalkRight));
    // The walk is let go of in the air; the creature falls to the water.
    Finish(job);
    EXPECT_TRUE(job.IsFinished());
    EXPECT_EQ(job.GetResult().dangerBits & AINodeSearchJob::kDanger_Drowned, 1u)
        << "ended at " << job.GetResult().position[0] << "," << job.GetResult().position[1] << " after "
        << job.GetStepCounter() << " steps, failed " << job.GetResult().failedDirections;
    EXPECT_EQ(job.GetResult().ready, 0);
}

TEST(AINodeSearchJob, AMoveThatCannotStartLeavesTheJobIdle)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    const XVector2f at = rig.real->GetWorldPosition();
    rig.search->Start(-1, -1, at.x, at.y, 0.0f, -1.0f);
    AINodeSearchJob& job = *rig.search->GetJob(0);
    for (uint32_t kind : {uint32_t(kAIMove_EnterVehicle), uint32_t(kAIMove_FlyLanding), 24u})
    {
        EXPECT_TRUE(job.StartTraversal(0, 0, kind)) << kind;
        EXPECT_TRUE(job.IsFinished());
        EXPECT_EQ(job.GetWorld(), -1);
        EXPECT_EQ(job.GetStartNode(), -1);
    }
    EXPECT_TRUE(job.StartTraversal(0, 7, kAIMove_WalkLeft)) << "no such node";
    // A trial from the start that the search's deadline has passed.
    rig.search->Start(-1, -1, at.x, at.y, 0.0f, 0.0f);
    EXPECT_FALSE(job.StartTraversal(0, 0, kAIMove_WalkLeft)) << "a limit of 0 is no deadline passed";
    job.GetResult().vehicleEntered = 3;
    EXPECT_EQ(job.GetStepsPerRun(), 1) << "one step a run in a vehicle";
    job.Reset();
    EXPECT_EQ(job.GetStepsPerRun(), 10);
}
// A tumble is watched to its end: a walk on the floor, which gives up its direction at its 60
// steps, keeps going while its tumble bit is set and ends after 300 steps without a result and
// without blaming the direction.
TEST(AINodeSearchJob, ATumblingTrialRunsThreeHundredStepsAndGivesNoPlace)
{
    struct Case
    {
        const char* name;
        bool tumbled;
        uint32_t steps;
        uint32_t failed;
    };
    const Case cases[] = {
        {"upright: the walk's own limit", false, AIMoveSearch::GetStepLimit(false, true) + 1, 2u},
        {"tumbled: watched to the end", true, AINodeSearchJob::kTumbleSteps + 1, 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig({FixtureLand::kFloorX, 100.0f});
        rig.Prepare();
        const XVector2f at = rig.real->GetWorldPosition();
        rig.search->Start(-1, -1, at.x, at.y, 0.0f, -1.0f);
        AINodeSearchJob& job = *rig.search->GetJob(0);
        ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_WalkRight));
        if (c.tumbled)
            job.GetResult().dangerBits |= AINodeSearchJob::kDanger_Tumbled;
        job.UpdateTest();
        EXPECT_EQ(job.GetIterationCount(), 10u) << "ten steps a run on foot";
        Finish(job);
        ASSERT_TRUE(job.IsFinished());
        EXPECT_EQ(job.GetResult().ready, 0);
        EXPECT_EQ(job.GetResult().failedDirections, c.failed);
        EXPECT_EQ(job.GetStepCounter(), c.steps);
        EXPECT_EQ(job.GetResult().dangerBits & AINodeSearchJob::kDanger_Tumbled, c.tumbled ? 4u : 0u);
    }
}

// The helicopter gun's spread, 200 each side and 150 up and down: clear of the fixture floor
// (x -1000..-600, top 100) only when the box around the place misses it.
TEST(AINodeSearchJob, TheHelicopterGunsSpreadIsClearOnlyWhereItMeetsNoLand)
{
    Rig rig({FixtureLand::kStepX, 100.0f}); // the creature away from the boxes
    struct Case
    {
        XVector2f at;
        bool clear;
    };
    const float top = -FixtureLand::kFloorTop;
    const Case cases[] = {
        {{FixtureLand::kFloorX, top + 140.0f}, false}, // the floor 140 below
        {{FixtureLand::kFloorX, top + 160.0f}, true},
        {{-1190.0f, top + 10.0f}, false}, // the floor's edge 190 to the right
        {{-1210.0f, top + 10.0f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AINodeSearchJob::IsClearOfLand(c.at), c.clear) << c.at.x << "," << c.at.y;
}

// A mech's slam: a step that passes over one of the shot tester's targets, within the band of
// its height and the slam's reach, gives that record the trial time and it and the records
// after it the place and the landing on the floor below.
TEST(AINodeSearchJob, APassOverATargetWithinTheSlamsReachRecordsTheSlam)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<LandscapeMan> land;
    {
        MatchHarness::ClassSwap real(LandscapeMan::GetStaticClass(), LandscapeMan::GetStaticClass());
        land = rig.world.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    }
    rig.Prepare();
    const XVector2f start = rig.real->GetWorldPosition();
    rig.search->Start(-1, -1, start.x, start.y, 0.0f, -1.0f);
    AINodeSearchJob& job = *rig.search->GetJob(0);
    ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_WalkRight));
    Skurl* phantom = rig.manager->GetCurrentSkurl(0);
    ASSERT_NE(phantom, nullptr);
    const float half = phantom->GetCollisionExtents().y;
    const float floor = -FixtureLand::kFloorTop;
    AIShotMan tester(rig.manager.Get());
    tester.BuildTargetList();
    const XVector2f target{FixtureLand::kFloorX + 50.0f, floor + 10.0f};
    tester.AddTarget(nullptr, target);
    struct Row
    {
        const char* name;
        float reach;
        int32_t facing; // the record's direction
        float beforeX;
        XVector2f at;
        bool recorded;
    };
    const Row rows[] = {
        {"over it from the left", 150.0f, 2, target.x - 6.0f, {target.x + 4.0f, target.y + 20.0f}, true},
        {"over it from the right", 150.0f, 2, target.x + 6.0f, {target.x - 4.0f, target.y + 20.0f}, true},
        {"the record's own way", 150.0f, 1, target.x - 6.0f, {target.x + 4.0f, target.y + 20.0f}, true},
        {"against the record's way", 150.0f, 0, target.x - 6.0f, {target.x + 4.0f, target.y + 20.0f}, false},
        {"short of it", 150.0f, 2, target.x - 16.0f, {target.x - 6.0f, target.y + 20.0f}, false},
        {"above the band", 150.0f, 2, target.x - 6.0f, {target.x + 4.0f, target.y + half + 5.0f + 2.0f}, false},
        {"beyond the reach", 15.0f, 2, target.x - 6.0f, {target.x + 4.0f, target.y + 20.0f}, false},
        {"no reach", 0.0f, 2, target.x - 6.0f, {target.x + 4.0f, target.y + 20.0f}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
            rig.search->GetCharacterRecord(level).values[kAIChar_MechSlamMaxDist] = row.reach;
        TraversalResult& result = job.GetResult();
        result.Reset();
        result.trialTime = 0.5f;
        result.options[0].facing = row.facing;
        job.RecordSlamTargets(phantom, {row.beforeX, row.at.y}, row.at);
        if (!row.recorded)
        {
            EXPECT_EQ(result.options[0].value, -1.0f);
            for (const AIEquipOption& option : result.options)
                EXPECT_EQ(option.count, 0);
            continue;
        }
        EXPECT_EQ(result.options[0].value, 0.5f);
        EXPECT_EQ(result.options[0].target, 0);
        EXPECT_EQ(result.options[1].value, -1.0f) << "one target, one time";
        for (const AIEquipOption& option : result.options)
        {
            EXPECT_EQ(option.count, 1);
            EXPECT_EQ(option.equip, uint32_t(phantom->GetCurrentEquip()));
            EXPECT_EQ(option.from[0], row.at.x);
            EXPECT_EQ(option.from[1], row.at.y);
            EXPECT_EQ(option.landing[0], row.at.x);
            EXPECT_NEAR(option.landing[1], floor + 8.0f + half, 1.0f) << "on the floor below";
            EXPECT_EQ(option.landingInReach, 0) << "no slam gadget held";
        }
    }
    // The landing query alone: none with no ground within reach.
    XVector2f landing{0.0f, 0.0f};
    EXPECT_TRUE(MechSlamGadget::FindSlamLanding({FixtureLand::kFloorX, floor + 100.0f}, 150.0f, half, &landing));
    EXPECT_NEAR(landing.y, floor + 8.0f + half, 1.0f);
    EXPECT_FALSE(MechSlamGadget::FindSlamLanding({FixtureLand::kFloorX, floor + 200.0f}, 150.0f, half, &landing));
    EXPECT_FALSE(MechSlamGadget::FindSlamLanding({-550.0f, floor}, 150.0f, half, &landing))
        << "nothing below the gap";
}
} // namespace
