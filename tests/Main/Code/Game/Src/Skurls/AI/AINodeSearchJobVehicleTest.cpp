// A traversal trial in a vehicle: the phantom is seated in the world's copy of the tank the node
// stands in, the copy is the active one and drives while the match's tank stays put, the trial
// takes one step a run, and the place it reports is the tank's. A walk in a vehicle that gets
// nowhere runs the vehicle's longer step limit before it gives up its direction. A trial that
// leaves the tank starts on foot beside it, comes to rest there, or is given up after its own watch.
#include <gtest/gtest.h>

#include <cmath>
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
// The rider's keys; extra keys first, which win over the same keys after them.
std::string RiderVars(const std::string& extra)
{
    std::string vars = TankWorld::RiderVars();
    vars.insert(vars.find('{') + 1, " " + extra);
    return vars;
}

std::string WorldVars(const std::string& extra)
{
    std::string vars = RiderVars(extra);
    vars.insert(vars.find('{') + 1, " AIMaxSimulations = { Traversal = 2; } AIThreadedSimEnabled = { Traversal = false; } ");
    return vars;
}

// The round's creature whose turn it is rides the tank, which takes its drive; the simulation
// manager has two Traversal worlds with the rider copied into each.
struct RiderRound
{
    explicit RiderRound(float tankX = FixtureLand::kFloorX, const std::string& extra = "")
    {
        tank = r.Tank(TankWorld::OnFloor(tankX));
        if (!tank)
            return;
        XVector2f seat{tankX + 200.0f, FixtureLand::kFloorTop - 20.0f};
        MatchHarness::Harness::SetGameVars(RiderVars(extra).c_str());
        rider = r.world.round.harness.Attach<Skurl>(CLSID_Skurl);
        if (!rider)
            return;
        rider->SetUp(0, 0, 0, &seat);
        r.world.round.harness.skurls->bodies = {HuxPtr<BaseEntity>(rider.Get())};
        r.Frames(30);
        rider->SetActive(true);
        seated = rider->EnterVehicle(true, 0);
        TankWorld::Round::Activate(*tank);
        r.Frames(5);
        MatchHarness::Harness::SetGameVars(WorldVars(extra).c_str());
        manager = AISimulationKit::MakeManager();
        manager->SelectKind(kSimulationKind_Traversal);
        for (int32_t w = 0; w < 2; ++w)
            copied = manager->CopySkurlIntoWorld(rider.Get(), w) >= 0 && copied;
    }
    ~RiderRound()
    {
        if (manager)
            manager->Finish();
    }
    bool Ready() const { return tank && rider && seated && copied && manager; }

    TankWorld::Round r;
    HuxPtr<TankVehicle> tank;
    HuxPtr<Skurl> rider;
    HuxPtr<AISimulationManager> manager;
    bool seated = false;
    bool copied = true;
};

TEST(AINodeSearchJobVehicle, ADriveRunsInTheWorldsCopyOfTheTankOneStepARun)
{
    RiderRound round;
    ASSERT_TRUE(round.Ready());
    TankVehicle* tank = round.tank.Get();
    AISimulationManager* manager = round.manager.Get();
    {
        AIMoveSearch search(manager);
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
        EXPECT_NE(copy, tank);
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
}

// A walk in the tank pressed against the wall or the pillar stays where it began: it keeps
// pushing past the 60 steps of a walk on foot, and after the 80 of a vehicle gives up its
// direction, no result.
TEST(AINodeSearchJobVehicle, AWalkInAVehicleThatGetsNowhereFailsItsDirectionAfterEightySteps)
{
    struct Case
    {
        const char* name;
        float tankX;
        uint32_t kind;
        uint32_t failed;
    };
    const Case cases[] = {
        {"right, against the wall", FixtureLand::kWallX - 35.0f, kAIMove_WalkRight, 2u},
        {"left, against the pillar's right face", FixtureLand::kPillarX + 40.0f, kAIMove_WalkLeft, 1u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RiderRound round(c.tankX);
        ASSERT_TRUE(round.Ready());
        AIMoveSearch search(round.manager.Get());
        const XVector2f at = round.tank->GetWorldPosition();
        search.Start(-1, 0, at.x, at.y, round.tank->GetMeshAngle(), -1.0f);
        AINodeSearchJob& job = *search.GetJob(0);
        ASSERT_FALSE(job.StartTraversal(0, 0, c.kind));
        uint32_t stepsAtRunEnd = 0;
        int runs = 0;
        while (!job.IsFinished() && runs < 2000)
        {
            job.UpdateTest();
            ++runs;
            if (runs == 61)
                stepsAtRunEnd = job.GetStepCounter();
        }
        ASSERT_TRUE(job.IsFinished());
        const TraversalResult& result = job.GetResult();
        EXPECT_EQ(result.currentVehicle, 0) << "still in the tank";
        EXPECT_EQ(stepsAtRunEnd, 61u) << "past a walk on foot's limit and still going";
        EXPECT_EQ(job.GetStepCounter(), AIMoveSearch::GetStepLimit(true, true) + 1);
        EXPECT_EQ(result.failedDirections, c.failed);
        EXPECT_EQ(result.ready, 0);
        EXPECT_LT(std::fabs(result.position[0] - at.x), 30.0f) << "it got nowhere";
    }
}

// Runs the job to its end; the runs taken.
int Finish(AINodeSearchJob& job)
{
    int runs = 0;
    while (!job.IsFinished() && runs < 2000)
    {
        job.UpdateTest();
        ++runs;
    }
    return runs;
}

// Leaving the tank: the phantom is put on foot where the exit puts a creature, clear of the
// tank's body it would otherwise be held in, and comes to rest beside the tank; the match's
// tank keeps its place and its rider.
TEST(AINodeSearchJobVehicle, AnExitTrialFromTheTankEndsOnFootBesideIt)
{
    RiderRound round;
    ASSERT_TRUE(round.Ready());
    TankVehicle* tank = round.tank.Get();
    AISimulationManager* manager = round.manager.Get();
    AIMoveSearch search(manager);
    const XVector2f at = tank->GetWorldPosition();
    search.Start(-1, 0, at.x, at.y, tank->GetMeshAngle(), -1.0f);
    AINodeSearchJob& job = *search.GetJob(0);
    ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_ExitVehicle));
    Skurl* phantom = manager->GetCurrentSkurl(0);
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->GetVehicleIndex(), -1) << "the exit is not pressed: it would climb back in";
    EXPECT_EQ(job.GetStepsPerRun(), 10) << "a trial on foot";
    Finish(job);
    ASSERT_TRUE(job.IsFinished());
    const TraversalResult& result = job.GetResult();
    EXPECT_EQ(result.ready, 1) << "an exit gives a place";
    EXPECT_EQ(result.currentVehicle, -1);
    EXPECT_EQ(phantom->GetVehicleIndex(), -1);
    EXPECT_EQ(phantom->GetState(), kSkurlState_Standing);
    EXPECT_EQ(result.dangerBits, 0u) << "no tumble";
    EXPECT_LE(job.GetStepCounter(), AINodeSearchJob::kExitSteps);
    const float half = tank->GetCollisionExtents().x * 0.5f;
    const float apart = std::fabs(result.position[0] - at.x);
    EXPECT_GT(apart, half) << "clear of the tank's body";
    EXPECT_LT(apart, half + 30.0f) << "beside it";
    EXPECT_LT(result.position[0], at.x) << "on the seat's side, behind the tank";
    EXPECT_LT(std::fabs(result.position[1] - round.rider->GetWorldPosition().y), 20.0f) << "on the floor";
    EXPECT_FLOAT_EQ(tank->GetWorldPosition().x, at.x) << "the match's tank stays";
    EXPECT_FLOAT_EQ(tank->GetWorldPosition().y, at.y);
    EXPECT_EQ(tank->GetOccupantIndex(), 0) << "and keeps its rider";
    EXPECT_EQ(round.rider->GetVehicleIndex(), 0);
}

// The exit's start: the phantom stands on foot behind the tank, clear of its body and of the
// floor, and stays out of it through the start's steps (the enter-or-exit button is not pressed,
// which would seat it again); a trial in the tank is still seated in the world's copy.
TEST(AINodeSearchJobVehicle, AnExitTrialStartsOnFootClearOfTheTank)
{
    RiderRound round;
    ASSERT_TRUE(round.Ready());
    TankVehicle* tank = round.tank.Get();
    AISimulationManager* manager = round.manager.Get();
    AIMoveSearch search(manager);
    const XVector2f at = tank->GetWorldPosition();
    search.Start(-1, 0, at.x, at.y, tank->GetMeshAngle(), -1.0f);
    AINodeSearchJob& job = *search.GetJob(0);
    ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_ExitVehicle));
    Skurl* phantom = manager->GetCurrentSkurl(0);
    ASSERT_NE(phantom, nullptr);
    EXPECT_EQ(phantom->GetVehicleIndex(), -1);
    EXPECT_EQ(job.GetResult().startVehicle, -1);
    EXPECT_EQ(job.GetStepsPerRun(), 10);
    const XVector2f place = phantom->GetWorldPosition();
    const float reach = (tank->GetCollisionExtents().x + phantom->GetCollisionExtents().x) * 0.5f;
    EXPECT_LT(place.x, at.x - reach) << "behind the tank, clear of its body";
    EXPECT_GT(place.x, at.x - reach - 10.0f) << "and beside it";
    EXPECT_GT(place.y, at.y + tank->GetSkurlOffset().y - 1.0f) << "not below the seat";
    for (int run = 0; run < 5 && !job.IsFinished(); ++run)
        job.UpdateTest();
    EXPECT_EQ(phantom->GetVehicleIndex(), -1) << "not climbed back in";
    EXPECT_EQ(job.GetResult().currentVehicle, -1);
    EXPECT_FLOAT_EQ(tank->GetWorldPosition().x, at.x) << "the match's tank stays";
    EXPECT_EQ(tank->GetOccupantIndex(), 0) << "with its rider";
    // A move in the tank from the same node is seated in the copy as before.
    AINodeSearchJob& drive = *search.GetJob(1);
    ASSERT_FALSE(drive.StartTraversal(1, 0, kAIMove_DriveLeft));
    EXPECT_EQ(manager->GetCurrentSkurl(1)->GetVehicleIndex(), 0);
}
// An exit that never comes to rest is given up after its own watch of 300 steps: a phantom held
// in the air (no air to fall through) stays Falling, neither rests nor tumbles, and the trial
// ends just past the watch with no place.
TEST(AINodeSearchJobVehicle, AnExitThatNeverRestsEndsAfterItsWatchWithNoPlace)
{
    RiderRound round(FixtureLand::kFloorX, "SkurlAirDrag = 0.0;");
    ASSERT_TRUE(round.Ready());
    AISimulationManager* manager = round.manager.Get();
    AIMoveSearch search(manager);
    const XVector2f at = round.tank->GetWorldPosition();
    search.Start(-1, 0, at.x, at.y, round.tank->GetMeshAngle(), -1.0f);
    AINodeSearchJob& job = *search.GetJob(0);
    ASSERT_FALSE(job.StartTraversal(0, 0, kAIMove_ExitVehicle));
    Skurl* phantom = manager->GetCurrentSkurl(0);
    ASSERT_NE(phantom, nullptr);
    const XVector2f start = phantom->GetWorldPosition();
    Finish(job);
    ASSERT_TRUE(job.IsFinished());
    const TraversalResult& result = job.GetResult();
    EXPECT_EQ(phantom->GetState(), kSkurlState_Falling) << "held where it was put";
    EXPECT_FLOAT_EQ(phantom->GetWorldPosition().y, start.y);
    EXPECT_EQ(job.GetStepCounter(), AINodeSearchJob::kExitSteps + 1) << "the exit's watch, run out";
    EXPECT_EQ(result.ready, 0) << "no place";
    EXPECT_EQ(result.dangerBits, 0u) << "not the tumble watch";
}
} // namespace
