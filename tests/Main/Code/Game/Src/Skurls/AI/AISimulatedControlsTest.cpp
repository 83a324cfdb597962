// The computer player's hands in a simulation world: a move started by kind, the creature it
// moves standing for a real one that stays put, the steering in the air and the knock-back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Creature/SkurlTestKit.h"
#include "../Vehicle/TankWorld.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Vehicle/MobileVehicle.h"

namespace
{
struct Trial : SkurlTestKit::CreatureWorld
{
    Trial() : SkurlTestKit::CreatureWorld(false, "AIMaxSimulations = { Traversal = 2; Shot = 1; }")
    {
        manager->Initialise();
        real = Creature(0, {FixtureLand::kFloorX, 100.0f});
        Frames(30);
        real->SetActive(true);
        manager->SelectKind(kSimulationKind_Traversal);
        manager->CopySkurlIntoWorld(real.Get(), 0);
        test.world = 0;
        test.startPosition = real->GetWorldPosition();
        test.startFacing = 1;
    }
    ~Trial() { manager->Finish(); }
    Skurl* Phantom() { return manager->GetCurrentSkurl(0); }
    std::vector<uint8_t> RealBytes()
    {
        std::vector<uint8_t> bytes(real->GetSnapshotSize(0));
        real->SaveSnapshot(bytes.data());
        return bytes;
    }

    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
    HuxPtr<Skurl> real;
    AIMoveTest test;
};

TEST(AISimulatedControls, EachKindStartsOrFailsAsItsRowSays)
{
    struct Case
    {
        int32_t kind;
        bool starts;
    };
    const Case cases[] = {
        {kAIMove_WalkLeft, true},  {kAIMove_WalkRight, true}, {kAIMove_JumpLeft, true},
        {kAIMove_FlipRight, true}, {kAIMove_GlideLeft, true}, {kAIMove_EnterVehicle, false},
        {kAIMove_ExitVehicle, true}, {kAIMove_FlyUp, false},  {kAIMove_FlyStart, false},
        {kAIMove_FlyLanding, false}, {kAIMove_None, false},   {-1, false},
    };
    for (const Case& c : cases)
    {
        Trial t;
        ASSERT_NE(t.Phantom(), nullptr);
        EXPECT_EQ(AISkurlMan::StartSimulatedMove(t.test, c.kind), c.starts) << c.kind;
        if (c.kind == kAIMove_FlyUp)
        {
            EXPECT_EQ(t.test.started, 0) << "no jet pack for the team";
        }
    }
}

// The phantom walks for 120 steps; the creature it stands for does not move, and the match's
// table keeps the creature.
TEST(AISimulatedControls, APhantomWalksWhileTheCreatureStands)
{
    Trial t;
    const std::vector<uint8_t> before = t.RealBytes();
    const uint32_t checksum = t.real->GetSnapshotChecksum();
    const float startX = t.Phantom()->GetWorldPosition().x;
    ASSERT_TRUE(AISkurlMan::StartSimulatedMove(t.test, kAIMove_WalkRight));
    for (int step = 0; step < 120; ++step)
    {
        t.manager->BeginWorld(0);
        AISkurlMan::StepSimulation(t.test);
        t.manager->EndWorld(0);
    }
    EXPECT_GT(t.Phantom()->GetWorldPosition().x, startX + 10.0f) << "walked right";
    EXPECT_NEAR(t.test.simulatedTime, 122.0f / 60.0f, 1e-4f);
    EXPECT_EQ(t.RealBytes(), before) << "the match's creature untouched";
    EXPECT_EQ(t.real->GetSnapshotChecksum(), checksum);
    EXPECT_EQ(t.Physics()->GetEntity(t.real->GetPhysicsBlock().physicsIndex), t.real.Get());
    AISkurlMan::ReleaseSimulatedControls(t.test);
}

// Every leap goes the way its kind names, whichever way the creature faced when the trial
// began: a flip is a backflip made facing the other way.
TEST(AISimulatedControls, EachLeapGoesTheWayItsKindNames)
{
    struct Case
    {
        int32_t kind;
        float way;
    };
    const Case cases[] = {
        {kAIMove_JumpLeft, -1.0f},  {kAIMove_JumpRight, 1.0f}, {kAIMove_FlipLeft, -1.0f},
        {kAIMove_FlipRight, 1.0f},  {kAIMove_GlideLeft, -1.0f}, {kAIMove_GlideRight, 1.0f},
    };
    for (const int32_t startFacing : {0, 1})
        for (const Case& c : cases)
        {
            Trial t;
            t.test.startFacing = startFacing;
            const float startX = t.Phantom()->GetWorldPosition().x;
            ASSERT_TRUE(AISkurlMan::StartSimulatedMove(t.test, c.kind)) << c.kind;
            for (int step = 0; step < 40; ++step)
            {
                t.manager->BeginWorld(0);
                AISkurlMan::StepSimulation(t.test);
                t.manager->EndWorld(0);
            }
            const float moved = t.Phantom()->GetWorldPosition().x - startX;
            EXPECT_GT(moved * c.way, 2.0f) << "kind " << c.kind << " facing " << startFacing << " moved " << moved;
        }
}

TEST(AISimulatedControls, AirSteeringPressesTheKindsSide)
{
    struct Case
    {
        int32_t kind;
        bool glide;
        bool pressed;
    };
    const Case cases[] = {
        {4, false, true},  {7, false, true}, {5, false, true}, {6, false, true}, {2, false, false},
        {3, true, false},  {8, true, true},  {8, false, false}, {15, true, true}, {15, false, false},
        {12, false, false}, {20, true, false},
    };
    Trial t;
    for (const Case& c : cases)
        EXPECT_EQ(AISkurlMan::SetSimulatedAirControls(t.test, c.kind, c.glide), c.pressed) << c.kind << " " << c.glide;
    t.test.world = 5;
    EXPECT_FALSE(AISkurlMan::SetSimulatedAirControls(t.test, 4, false)) << "no such world";
}

// A knock-back ends when the creature is ready again, in the water, or after three seconds.
TEST(AISimulatedControls, AKnockbackEndsReadyOrInTheWaterOrAfterThreeSeconds)
{
    {
        Trial t;
        t.test.knockSkurl = 0;
        t.test.knockImpulse = {0.0f, 0.0f};
        ASSERT_TRUE(AISkurlMan::StartSimulatedKnockback(t.test));
        int steps = 0;
        while (!AISkurlMan::StepSimulatedKnockback(t.test) && steps < 1000)
            ++steps;
        EXPECT_LE(t.test.simulatedTime, AISkurlMan::kKnockbackSecs + 1.0f / 60.0f) << "never past 3 s";
        EXPECT_LT(steps, 1000);
    }
    {
        Trial t;
        t.test.knockSkurl = 7;
        EXPECT_FALSE(AISkurlMan::StartSimulatedKnockback(t.test)) << "no copy of that creature";
        EXPECT_TRUE(AISkurlMan::StepSimulatedKnockback(t.test));
    }
    {
        // Thrown far up but drowning (its explosion suppressed): over at the first step.
        Trial t;
        t.test.knockSkurl = 0;
        t.test.knockImpulse = {0.0f, 40.0f};
        ASSERT_TRUE(AISkurlMan::StartSimulatedKnockback(t.test));
        t.Phantom()->SetState(kSkurlState_Drowning);
        EXPECT_TRUE(AISkurlMan::StepSimulatedKnockback(t.test));
        EXPECT_NEAR(t.test.simulatedTime, 1.0f / 60.0f, 1e-6f);
    }
    {
        // Thrown far up, the fall takes longer than the limit: it ends at 3 s.
        Trial t;
        t.test.knockSkurl = 0;
        t.test.knockImpulse = {0.0f, 40.0f};
        ASSERT_TRUE(AISkurlMan::StartSimulatedKnockback(t.test));
        while (!AISkurlMan::StepSimulatedKnockback(t.test))
        {
        }
        EXPECT_GT(t.test.simulatedTime, AISkurlMan::kKnockbackSecs);
        EXPECT_LT(t.test.simulatedTime, AISkurlMan::kKnockbackSecs + 2.0f / 60.0f);
    }
}
} // namespace

namespace
{
// A creature beside the match's tank on the fixture floor, the tank copied into traversal world
// 0 and the creature's phantom the world's current creature.
struct VehicleTrial
{
    VehicleTrial()
    {
        tank = r.Tank();
        r.Frames(30);
        std::string vars = TankWorld::kVars;
        vars.insert(vars.find('{') + 1, " AIMaxSimulations = { Traversal = 1; } ");
        MatchHarness::Harness::SetGameVars(vars.c_str());
        manager = AISimulationKit::MakeManager();
        XVector2f at{FixtureLand::kFloorX + 80.0f, 100.0f};
        real = r.world.round.harness.Attach<Skurl>(CLSID_Skurl);
        real->SetUp(1, 0, 0, &at);
        real->SetActive(true);
        manager->SelectKind(kSimulationKind_Traversal);
        manager->CopySkurlIntoWorld(real.Get(), 0);
        manager->CopyVehicleIntoWorld(tank.Get(), 0);
        test.world = 0;
        test.vehicleIndex = tank->GetVehicleIndex();
        test.startPosition = tank->GetWorldPosition();
        test.startFacing = 1;
    }
    ~VehicleTrial() { manager->Finish(); }
    std::vector<uint8_t> TankBytes()
    {
        std::vector<uint8_t> bytes(tank->GetSnapshotSize(0));
        tank->SaveSnapshot(bytes.data());
        return bytes;
    }
    BaseVehicle* Copy() { return manager->GetWorld(0)->GetVehicleCopy(kVehicle_Tank); }

    TankWorld::Round r;
    HuxPtr<TankVehicle> tank;
    HuxPtr<AISimulationManager> manager;
    HuxPtr<Skurl> real;
    AIMoveTest test;
};
} // namespace

// In a vehicle the phantom sits in the world's copy, which the record then drives: the kind's
// direction on its inputs, flips and jumps turned the way the kind names. The match's tank is
// never touched.
TEST(AISimulatedControls, InAVehicleTheWorldsCopyIsDrivenAndTurnedAndTheMatchsIsNot)
{
    struct Case
    {
        int32_t kind;
        uint32_t input;
        int32_t facing; // 2: as placed
    };
    const Case cases[] = {
        {kAIMove_DriveLeft, 2, 2}, {kAIMove_DriveRight, 3, 2}, {kAIMove_FlipLeft, 5, 0},
        {kAIMove_FlipRight, 5, 1}, {kAIMove_JumpLeft, 4, 0},  {kAIMove_JumpRight, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        VehicleTrial t;
        ASSERT_NE(t.Copy(), nullptr);
        ASSERT_EQ(t.manager->GetWorld(0)->GetCurrentVehicle(), t.Copy());
        const std::vector<uint8_t> before = t.TankBytes();
        ASSERT_TRUE(AISkurlMan::StartSimulatedMove(t.test, c.kind));
        EXPECT_EQ(t.test.vehicle, t.Copy()) << "the record drives the world's copy";
        EXPECT_EQ(t.test.equip, 50u) << "no computer player here allows the tank's weapon";
        Skurl* phantom = t.manager->GetCurrentSkurl(0);
        ASSERT_NE(phantom, nullptr);
        EXPECT_EQ(phantom->GetVehicle(), t.Copy());
        auto* copy = dynamic_cast<MobileVehicle*>(t.Copy());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetMobileBlock().values[c.input], 1.0f);
        if (c.facing != 2)
        {
            EXPECT_EQ(copy->GetFacing(), c.facing);
        }
        for (int step = 0; step < 20; ++step)
            AISkurlMan::StepSimulation(t.test);
        EXPECT_EQ(t.TankBytes(), before) << "the match's tank untouched";
        EXPECT_FALSE(t.tank->HasOccupant());
    }
}

// Without the world's copy of the vehicle the phantom would sit in the match's: not simulated.
TEST(AISimulatedControls, AVehicleTheWorldHasNoCopyOfIsNotSimulated)
{
    VehicleTrial t;
    t.manager->ReleaseKind(false);
    t.manager->SelectKind(kSimulationKind_Traversal);
    t.manager->CopySkurlIntoWorld(t.real.Get(), 0);
    ASSERT_EQ(t.manager->GetWorld(0)->GetCurrentVehicle(), nullptr);
    const std::vector<uint8_t> before = t.TankBytes();
    EXPECT_FALSE(AISkurlMan::StartSimulatedMove(t.test, kAIMove_DriveRight));
    EXPECT_EQ(t.test.vehicle, nullptr);
    EXPECT_EQ(t.TankBytes(), before);
    EXPECT_FALSE(t.tank->HasOccupant());
}
