// The traversal trial on the fixture land: a walk against the wall runs out of steps, a walk off
// the ledge ends in the water, a move that cannot start leaves the job idle, and a trial in a
// vehicle takes one step a run.
#include <gtest/gtest.h>

#include "AIMoveSearchKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AINodeSearchJob.h"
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
} // namespace
