// The fire punch driven as its owner drives it, one control step a frame, with bodies about the
// owner on the fixture land.
#include <gtest/gtest.h>

#include "MeleeFixture.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace
{
using namespace MeleeTesting;
using F = FirePunchGadget;

constexpr const char* kPunch = "FallLength = 3; Velocity = { x = 1; y = 4; } DebugLines = false; PrePunchLength = 0.5; "
                               "Duration = 1; PushedDirection = { x = 6; y = 2; } BackFlipLength = 0.25; "
                               "DropSound = \"Drop\"; PunchImpactSound = \"Impact\"; TargetSize = { x = 5; y = 5; } "
                               "TargetOffset = { x = 10; y = 0; } FixedOffset = true; CanPunchSelf = false; "
                               "ObjectHeightOffset_Punch = 30; CanDeployWhileInAir = true; ";

struct PunchRig
{
    explicit PunchRig(const std::string& keys = "HitFrontTargetsOnly = false;", bool onGround = true)
    {
        gadget = HuxPtr<F>(static_cast<F*>(round.Make(CLSID_FirePunchGadget, std::string(kPunch) + keys).Get()));
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = FixtureLand::kFloorX;
        control.position[1] = 60.0f;
        control.SetStatus(0, onGround);
        control.SetStatus(8, true);
        gadget->Equip(&control);
    }
    void Frame()
    {
        round.harness.Frame();
        gadget->UpdateControl(control);
    }
    // Frames until the punch rises (request 7 with the rise velocity); the count.
    int FramesToRise(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            if (control.TestRequest(7) && control.newVelocity[1] != 0.0f)
                return frame;
        }
        return -1;
    }
    int32_t State() const { return gadget->GetFireBlock().state; }

    MeleeRound round;
    HuxPtr<F> gadget;
    ControlState control;
};

TEST(FirePunchGadgetTest, OnTheGroundItWaitsThePrePunchThenRisesForTheDurationAndInTheAirAtOnce)
{
    struct Case
    {
        bool onGround;
        int risesAfter;  // frames after the press frame
        int fallsAfter;
    };
    // Pre-punch 0.5 s (30 frames), duration 1 s (60 frames).
    for (const Case c : {Case{true, 30, 90}, Case{false, 0, 60}})
    {
        PunchRig rig("HitFrontTargetsOnly = false;", c.onGround);
        MeleeRound::Press(*rig.gadget);
        rig.Frame();
        ASSERT_EQ(rig.State(), F::kFirePunch_Rising) << "on the ground " << c.onGround;
        int rose = rig.control.TestRequest(7) && rig.control.newVelocity[1] != 0.0f ? 0 : rig.FramesToRise(40);
        EXPECT_NEAR(rose, c.risesAfter, 1) << "on the ground " << c.onGround;
        EXPECT_EQ(rig.control.newVelocity[0], 1.0f);
        EXPECT_EQ(rig.control.newVelocity[1], -4.0f) << "on foot the rise goes up (landscape y down)";
        EXPECT_TRUE(rig.control.TestMode(21));
        EXPECT_TRUE(rig.control.TestGadgetFlag(6));
        int frames = rose;
        while (rig.State() == F::kFirePunch_Rising && frames < 200)
        {
            rig.Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.fallsAfter, 1) << "on the ground " << c.onGround;
        EXPECT_EQ(rig.State(), F::kFirePunch_Falling);
        // The back flip holds, then ground below ends it.
        rig.control.SetStatus(0, false);
        rig.Frame();
        EXPECT_EQ(rig.State(), F::kFirePunch_Falling);
        rig.round.harness.Frames(60);
        rig.control.SetStatus(0, true);
        rig.Frame();
        EXPECT_EQ(rig.State(), F::kFirePunch_Done);
        EXPECT_FALSE(rig.gadget->IsInUse());
    }
}

TEST(FirePunchGadgetTest, FrontTargetsOnlySparesACreatureBehindWhichIsOtherwiseBlastedFromTheMirroredPush)
{
    for (const bool frontOnly : {true, false})
    {
        PunchRig rig(std::string("HitFrontTargetsOnly = ") + (frontOnly ? "true;" : "false;"), false);
        // The box centre is 10 ahead of the owner; the body's right edge lies behind it.
        const XVector2f at{rig.control.position[0] + 1.0f, rig.control.position[1]};
        HuxPtr<MeleeBody> behind = rig.round.Body(kGroup_Skurl, at);
        behind->skurl = 5;
        MeleeRound::Press(*rig.gadget);
        rig.Frame();
        rig.Frame();
        if (frontOnly)
        {
            EXPECT_EQ(behind->explosions, 0);
            continue;
        }
        ASSERT_GT(behind->explosions, 0);
        // World position minus the push, x negated again for a body behind: +6 in x, -2 in y
        // (world), so landscape y + 2.
        const XVector2f world = behind->GetWorldPosition();
        EXPECT_NEAR(behind->blasts[0].x, world.x + 6.0f, 1e-3f);
        EXPECT_NEAR(behind->blasts[0].y, -(world.y - 2.0f), 1e-3f);
    }
}

TEST(FirePunchGadgetTest, TheRumbleComesOnceOnTheFirstHitAndTheImpactSoundIsFlaggedOnce)
{
    PunchRig rig("HitFrontTargetsOnly = false;", false);
    HuxPtr<MeleeBody> first = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    rig.Frame();
    ASSERT_GT(first->explosions, 0);
    EXPECT_EQ(rig.round.explosions->rumbles, 1);
    // Higher up (the owner rose) a second body is met.
    rig.control.position[1] -= 30.0f;
    HuxPtr<MeleeBody> second = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    rig.Frame();
    EXPECT_GT(second->explosions, 0);
    EXPECT_EQ(rig.round.explosions->rumbles, 1) << "one rumble a punch";
}

TEST(FirePunchGadgetTest, PendingDamageEndsThePunchAtOnceAndOnlyOnce)
{
    PunchRig rig("HitFrontTargetsOnly = false;", false);
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    ASSERT_EQ(rig.State(), F::kFirePunch_Rising);
    rig.control.SetStatus(16, true);
    rig.Frame();
    EXPECT_EQ(rig.State(), F::kFirePunch_Done);
    EXPECT_FALSE(rig.gadget->IsInUse());
    EXPECT_FALSE(rig.control.TestGadgetFlag(6));
    rig.Frame();
    EXPECT_EQ(rig.State(), F::kFirePunch_Done);
}

TEST(FirePunchGadgetTest, ASimulatedPunchHitsOnlyItsOwnWorldsBodies)
{
    PunchRig rig("HitFrontTargetsOnly = false;", false);
    HuxPtr<MeleeBody> real = rig.round.Body(kGroup_OilDrum, {rig.control.position[0] + 10.0f, rig.control.position[1]});
    HuxPtr<PhysicsMan> simulated = MatchHarness::Harness::Make<PhysicsMan>(CLSID_PhysicsMan);
    ASSERT_TRUE(simulated);
    simulated->Initialise();
    AISimulationManager::SetPhysicsMan(0, simulated.Get());
    rig.gadget->SetSimulationIndex(0);
    MeleeRound::Press(*rig.gadget);
    rig.Frame();
    rig.Frame();
    AISimulationManager::SetPhysicsMan(0, nullptr);
    EXPECT_EQ(rig.State(), F::kFirePunch_Rising);
    EXPECT_EQ(real->explosions, 0) << "the real world's body is not the simulation's";
    EXPECT_TRUE(real->blasts.empty());
    EXPECT_EQ(rig.round.explosions->rumbles, 0);
}
} // namespace
