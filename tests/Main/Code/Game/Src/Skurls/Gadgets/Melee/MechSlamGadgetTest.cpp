// The mech's slam driven as the mech drives it, one control step a frame: the charge, the drop
// from the air, the slam's forced punch and the completion however the use ends.
#include <gtest/gtest.h>

#include <string>

#include "MeleeFixture.h"
#include "Skurls/Gadgets/Melee/MechSlamGadget.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using namespace MeleeTesting;
using M = MechSlamGadget;

// At 60 frames a second the drop hold of 0.5 s is 30 frames and the punch hold of 0.25 s is 15;
// the frame counts expected below come from these.
constexpr const char* kSlam = "DropHoldTime = 0.5; PunchHoldTime = 0.25; SlamDropForce = { x = 3; y = 20; } "
                              "TargetSize = { x = 30; y = 10; } FixedOffset = true; NumOfPunches = 1; "
                              "CanDeployWhileInAir = true; CanDeployWhileFalling = true; "
                              "ShockRangeMax = 20; ShockDamageMin = 10; ShockDamageMax = 10; OnCompletion = \"Nothing\";";

struct SlamRig
{
    explicit SlamRig(bool onGround, int32_t facing = 1)
    {
        HuxPtr<PunchGadget> made = round.Make(CLSID_MechSlamGadget, kSlam);
        gadget = HuxPtr<M>(static_cast<M*>(made.Get()));
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = facing;
        control.position[0] = FixtureLand::kFloorX;
        control.position[1] = 40.0f;
        // Status 0 tells the gadget whether its owner stands on the ground. The rig sets it by
        // hand and nothing here moves the owner, so an airborne mech stays airborne until a test
        // says it has landed.
        control.SetStatus(0, onGround);
        control.SetStatus(8, true);
        gadget->Equip(&control);
        // Something in the world for the slam to find (or miss).
        round.Body(kGroup_OilDrum, {control.position[0] + 300.0f, control.position[1]});
    }
    void Frame()
    {
        round.harness.Frame();
        // The owner stamps its record with the frame's game time before its gadget runs.
        control.time = TaskMan::GetInstance()->GetGameTime();
        gadget->UpdateControl(control);
    }
    uint32_t State() const { return gadget->GetSlamBlock().state; }
    // A frame is run before the state is looked at, so a state the gadget is already in costs at
    // least one more frame. -1 means the limit ran out.
    int FramesTo(uint32_t state, int limit = 120)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            if (State() == state)
                return frame;
        }
        return -1;
    }
    void Fire()
    {
        MeleeRound::Press(*gadget);
        Frame();
    }

    MeleeRound round;
    HuxPtr<M> gadget;
    ControlState control;
};

TEST(MechSlamGadgetTest, OnTheGroundTheChargeGoesStraightToTheSlamWithoutTheDrop)
{
    SlamRig rig(true);
    rig.Fire();
    ASSERT_EQ(rig.State(), M::kSlam_Charging);
    EXPECT_TRUE(rig.control.TestRequest(7)) << "the mech is stopped";
    EXPECT_EQ(rig.control.gadgetValue40, int32_t(M::kSlam_Charging));
    bool braced = false;
    bool impulse = false;
    int frames = 0;
    // The limit of 60 lets a charge that never ends fail the checks below instead of hanging the
    // test.
    while (rig.State() == M::kSlam_Charging && frames < 60)
    {
        rig.Frame();
        // Requests are gathered over the frames because each may be up in just some of them. The
        // last pass is the frame that enters the slam, so a drop impulse given there would be
        // caught too.
        braced = braced || rig.control.TestRequest(30);
        impulse = impulse || rig.control.TestRequest(5);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "the drop hold";
    EXPECT_EQ(rig.State(), M::kSlam_Slamming);
    EXPECT_TRUE(braced) << "within 0.15 s of the end on the ground";
    EXPECT_FALSE(impulse) << "no drop from the ground";
    // The count is taken after the slam state is entered: the punch itself comes in the next
    // frame.
    const int rumbles = rig.round.explosions->rumbles;
    rig.Frame();
    EXPECT_EQ(rig.round.explosions->rumbles, rumbles + 1) << "the slam is a forced punch: its impact plays on a miss";
    EXPECT_EQ(rig.gadget->GetPunchBlock().punchCount, 1u);
    // The hold is 15 frames and one of them was spent on the punch above, which leaves 14.
    EXPECT_NEAR(rig.FramesTo(M::kSlam_Done), 14, 2) << "the punch hold";
    EXPECT_FALSE(rig.gadget->IsInUse());
    rig.Frame();
    EXPECT_EQ(rig.gadget->GetPunchBlock().punchCount, 1u) << "one slam";
}

TEST(MechSlamGadgetTest, AirborneTheChargeEndsInTheDropImpulseMirroredForTheFacingAndLandingSlams)
{
    for (const int32_t facing : {1, 0})
    {
        SlamRig rig(false, facing);
        rig.Fire();
        ASSERT_EQ(rig.State(), M::kSlam_Charging);
        ASSERT_NE(rig.FramesTo(M::kSlam_Dropping), -1);
        EXPECT_TRUE(rig.control.TestRequest(5));
        // Only the x of SlamDropForce is mirrored; the y of 20 is the same for both facings.
        EXPECT_EQ(rig.control.impulseA[0], facing == 1 ? 3.0f : -3.0f) << "facing " << facing;
        EXPECT_EQ(rig.control.impulseA[1], 20.0f);
        EXPECT_TRUE(rig.control.TestGadgetFlag(7));
        // Without ground contact the drop goes on, so the slam two lines further down is owed to
        // the landing and not to time passing.
        rig.Frame();
        EXPECT_EQ(rig.State(), M::kSlam_Dropping) << "still in the air";
        rig.control.SetStatus(0, true);
        rig.Frame();
        EXPECT_EQ(rig.State(), M::kSlam_Slamming) << "landed";
        EXPECT_TRUE(rig.control.TestMode(7) && rig.control.TestMode(2) && rig.control.TestMode(17));
        EXPECT_NE(rig.FramesTo(M::kSlam_Done), -1);
    }
}

TEST(MechSlamGadgetTest, SinkingDuringTheDropCompletesTheUse)
{
    SlamRig rig(false);
    rig.Fire();
    ASSERT_NE(rig.FramesTo(M::kSlam_Dropping), -1);
    // Status 9 is the owner sinking. It is set in mid drop, before any punch was made, so the
    // punch count must still be zero afterwards.
    rig.control.SetStatus(9, true);
    rig.Frame();
    EXPECT_EQ(rig.State(), M::kSlam_Done);
    EXPECT_FALSE(rig.gadget->IsInUse());
    EXPECT_EQ(rig.gadget->GetPunchBlock().punchCount, 0u) << "no slam in the water";
}

TEST(MechSlamGadgetTest, PuttingItAwayMidUseCompletesTheUse)
{
    struct Case
    {
        bool onGround;
        uint32_t state;
    };
    // The drop is reached from the air alone, as a charge on the ground goes straight to the slam;
    // hence the start that goes with each state.
    for (const Case c : {Case{true, M::kSlam_Charging}, Case{false, M::kSlam_Dropping}, Case{true, M::kSlam_Slamming}})
    {
        SlamRig rig(c.onGround);
        rig.Fire();
        // Fire already leaves the gadget charging, so that case needs no further frame.
        if (rig.State() != c.state)
        {
            ASSERT_NE(rig.FramesTo(c.state), -1) << c.state;
        }
        // Being in use beforehand is what gives the later check its meaning.
        ASSERT_TRUE(rig.gadget->IsInUse()) << c.state;
        rig.gadget->Unequip(&rig.control);
        // No frame is run after Unequip, so the use must be completed within that call.
        EXPECT_EQ(rig.State(), M::kSlam_Done) << c.state;
        EXPECT_FALSE(rig.gadget->IsInUse()) << c.state;
        // A slam left pending could still strike once the gadget is taken up again.
        EXPECT_EQ(rig.gadget->GetSlamBlock().slamPending, 0) << c.state;
    }
}
} // namespace
