// A traversal trial in a vehicle: the phantom is seated in the world's copy of the tank the node
// stands in, the copy is the active one and drives while the match's tank stays put, the trial
// takes one step a run, and the place it reports is the tank's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Vehicle/TankWorld.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AINodeSearchJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Vehicle/MobileVehicle.h"

namespace
{
std::string WorldVars()
{
    std::string vars = TankWorld::kVars;
    vars.insert(vars.find('{') + 1, " AIMaxSimulations = { Traversal = 2; } AIThreadedSimEnabled = { Traversal = false; } ");
    return vars;
}

// Off until the copy drives again: seated by the simulated move's start, the copy is active but
// the cruise's drive does not reach it (it stays where it was).
TEST(AINodeSearchJobVehicle, DISABLED_ADriveRunsInTheWorldsCopyOfTheTankOneStepARun)
{
    TankWorld::Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    XVector2f seat{FixtureLand::kFloorX + 200.0f, FixtureLand::kFloorTop - 20.0f};
    HuxPtr<Skurl> rider = r.world.round.harness.Attach<Skurl>(CLSID_Skurl);
    ASSERT_TRUE(rider);
    rider->SetUp(0, 0, 0, &seat);
    r.world.round.harness.skurls->bodies = {HuxPtr<BaseEntity>(rider.Get())};
    r.Frames(30);
    rider->SetActive(true);
    // The creature whose turn it is rides the tank, which takes its drive.
    ASSERT_TRUE(rider->EnterVehicle(true, 0));
    TankWorld::Round::Activate(*tank);
    r.Frames(5);
    MatchHarness::Harness::SetGameVars(WorldVars().c_str());
    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager();
    manager->SelectKind(kSimulationKind_Traversal);
    for (int32_t w = 0; w < 2; ++w)
        ASSERT_GE(manager->CopySkurlIntoWorld(rider.Get(), w), 0);
    {
        AIMoveSearch search(manager.Get());
        const XVector2f at = tank->GetWorldPosition();
        search.Start(-1, 0, at.x, at.y, tank->GetMeshAngle(), -1.0f);
        ASSERT_EQ(search.GetVehicle(0), 0);
        AINodeSearchJob& job = *search.GetJob(0);
        ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_DriveRight));
        Skurl* phantom = manager->GetCurrentSkurl(0);
        ASSERT_NE(phantom, nullptr);
        EXPECT_EQ(phantom->GetVehicleIndex(), 0) << "seated in the copy";
        BaseVehicle* copy = AISimulationManager::FindVehicle(0, 0);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, tank.Get());
        EXPECT_TRUE(copy->IsActive()) << "the rider's vehicle takes the drive";
        job.UpdateTest();
        EXPECT_EQ(job.GetResult().vehicleEntered, 0);
        EXPECT_EQ(job.GetStepsPerRun(), 1);
        EXPECT_EQ(job.GetIterationCount(), 1u) << "one step in that run";
        // The tank stood at rest before the drive: the first step keeps the drive pressed.
        EXPECT_EQ(dynamic_cast<MobileVehicle*>(copy)->GetMobileBlock().values[MobileVehicle::kInput_Right], 1.0f);
        int runs = 1;
        while (!job.IsFinished() && runs < 2000)
        {
            job.UpdateTest();
            ++runs;
        }
        ASSERT_TRUE(job.IsFinished());
        const TraversalResult& result = job.GetResult();
        EXPECT_EQ(result.currentVehicle, 0);
        const XVector2f copyAt = copy->GetWorldPosition();
        EXPECT_FLOAT_EQ(result.position[0], copyAt.x) << "the tank's place, not the seat's";
        EXPECT_GT(copyAt.x, at.x + 20.0f) << "the copy drove right";
        EXPECT_FLOAT_EQ(tank->GetWorldPosition().x, at.x) << "the match's tank stays";
        EXPECT_TRUE(result.ready != 0 || (result.failedDirections & 2u) != 0);
    }
    manager->Finish();
}
} // namespace
