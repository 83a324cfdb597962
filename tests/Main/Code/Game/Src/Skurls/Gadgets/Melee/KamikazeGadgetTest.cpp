// The kamikaze driven as its owner drives it, one control step a frame, over the fixture land:
// the launch, the flight's cuts and hits between two centres, what ends the flight, and the
// owner's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MeleeFixture.h"
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
using namespace MeleeTesting;
using K = KamikazeGadget;

// 10 pixels a frame; a blast of radius 8 cuts every 4 pixels, a box of half size 6 tests every 3.
constexpr const char* kFlight = "PrePunchLength = 0.25; Duration = 0.5; BurnSpeed = 600; VehicleStopAngle = 30; "
                                "TargetSize = { x = 6; y = 6; } TargetOffset = { x = 0; y = 0; } FixedOffset = true; "
                                "CanPunchSelf = false; ShockRangeMax = 8; ShockDamageMin = 10; ShockDamageMax = 10; "
                                "LandGougeRadius = 8; OnCompletion = \"EndOfTurn\";";

// The owner in the air at (kFloorX, 40), aiming level to its facing side.
struct FlightRig
{
    // The test's keys go ahead of kFlight in the definition, and where a key is given twice the
    // first one holds. A test can so override a single value, such as VehicleStopAngle, and keep
    // the rest of the flight.
    explicit FlightRig(const std::string& keys = "", int32_t facing = 1, bool onGround = false)
    {
        // Make builds the definition from aimSection, so this has to be set before it. Set later,
        // the gadget would keep the unmirrored half circle.
        round.aimSection = kFacingHalfCircle;
        HuxPtr<PunchGadget> made = round.Make(CLSID_KamikazeGadget, keys + " " + kFlight);
        gadget = HuxPtr<K>(static_cast<K*>(made.Get()));
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = facing;
        control.position[0] = FixtureLand::kFloorX;
        control.position[1] = 40.0f;
        control.SetStatus(0, onGround);
        control.SetStatus(8, true);
        gadget->Equip(&control);
        // Level is 90 for a right-facing owner and -90 for a left-facing one, so both launches run
        // along the x axis.
        round.aim->SetAimAngle(facing, facing == 1 ? 90.0f : -90.0f);
    }
    // One frame; the owner then stands where the flight put it.
    void Frame()
    {
        // The harness frame comes first because it moves the game time on; the control record
        // stamped below must carry the new time when the gadget compares it with its wind-up and
        // burn ends.
        round.harness.Frame();
        // The owner stamps its record with the frame's game time before its gadget runs.
        control.time = TaskMan::GetInstance()->GetGameTime();
        gadget->UpdateControl(control);
        // Request 8 is the gadget asking for its owner to be moved. The rig obeys by copying
        // targetPosition, since no real owner does it here; without the copy each frame would
        // start again from the launch point.
        if (control.TestRequest(8))
        {
            control.position[0] = control.targetPosition[0];
            control.position[1] = control.targetPosition[1];
        }
    }
    void Launch()
    {
        // The press only sets the fire input; the frame that follows is what lets the gadget see
        // it, so Launch costs one frame of game time.
        MeleeRound::Press(*gadget);
        Frame();
    }
    uint32_t State() const { return gadget->GetFlightBlock().state; }
    // Frames until the flight ends (at most limit); -1 never.
    int FramesToEnd(int limit = 200)
    {
        // The count starts at 1 because a frame is run before the state is looked at. The
        // comparison is "at least Exploding", so a flight that is already past that state also
        // counts as ended.
        for (int frame = 1; frame <= limit; ++frame)
        {
            Frame();
            if (State() >= K::kKamikaze_Exploding)
                return frame;
        }
        return -1;
    }

    MeleeRound round;
    HuxPtr<K> gadget;
    ControlState control;
};

TEST(KamikazeGadgetTest, EachFacingCutsOnlyBetweenThePreviousCentreAndTheCentre)
{
    for (const int32_t facing : {1, 0})
    {
        FlightRig rig("", facing);
        rig.Launch();
        ASSERT_EQ(rig.State(), K::kKamikaze_Flying);
        rig.Frame(); // the first flying frame burns where the launch's centre was
        const float sign = facing == 1 ? 1.0f : -1.0f;
        for (int frame = 0; frame < 6; ++frame)
        {
            // previousCentre is read before and after the frame, so the two values bound the
            // segment this frame covered: 600 pixels a second at 60 frames a second gives 10.
            const float previous = rig.gadget->GetFlightBlock().previousCentre[0];
            const size_t before = rig.round.explosions->cuts.size();
            rig.Frame();
            const float centre = rig.gadget->GetFlightBlock().previousCentre[0];
            ASSERT_NEAR(centre - previous, sign * 10.0f, 1e-3f) << "facing " << facing;
            // The splits are 10 / 4 = 2.5 cut down to 2, so the points lie 5 pixels apart, and the
            // centre is cut once more on top of them.
            const size_t made = rig.round.explosions->cuts.size() - before;
            EXPECT_EQ(made, 3u) << "10 / 4 splits the segment in 2: the centre, the half way, the centre again";
            // Starting at the count taken before the frame leaves out the cuts of the launch and
            // of earlier frames, which lie outside this segment.
            for (size_t i = before; i < rig.round.explosions->cuts.size(); ++i)
            {
                const float x = rig.round.explosions->cuts[i].x;
                // Flying left, the new centre is the smaller x, so the bounds are sorted with min
                // and max. The 1e-3 allows for float rounding at the ends.
                EXPECT_GE(x, std::min(previous, centre) - 1e-3f) << "facing " << facing;
                EXPECT_LE(x, std::max(previous, centre) + 1e-3f)
                    << "facing " << facing << ": no cut ahead of the centre";
            }
        }
    }
}

TEST(KamikazeGadgetTest, ABlastAndABoxOfNoSizeCutOnceAFrameAndSplitNothing)
{
    // A spacing of zero means no splits, not a division by zero.
    EXPECT_EQ(K::CountSplits(10.0f, 0.0f), 0u);
    // 1e30 / 0.5 is far beyond what a uint32_t can hold, so the cap has to decide the result
    // whatever the length.
    EXPECT_EQ(K::CountSplits(1.0e30f, 0.5f), K::kMaxSplits) << "capped";
    EXPECT_EQ(K::CountSplits(10.0f, 4.0f), 2u);
    // The land gouge radius keeps its 8 from kFlight, so a single cut a frame also shows that this
    // radius does not set the spacing.
    FlightRig rig("ShockRangeMax = 0; PushRangeMax = 0; TargetSize = { x = 0; y = 0; }");
    rig.Launch();
    // Counted after the launch, so that any cut made in the launch frame stays out of the four.
    const size_t before = rig.round.explosions->cuts.size();
    for (int frame = 0; frame < 4; ++frame)
        rig.Frame();
    EXPECT_EQ(rig.round.explosions->cuts.size() - before, 4u) << "the centre only";
}

TEST(KamikazeGadgetTest, FromTheGroundTheFlightWaitsTheWindUpAndBurnsAsMuchLonger)
{
    for (const bool onGround : {true, false})
    {
        FlightRig rig("", 1, onGround);
        const float start = rig.control.position[0];
        rig.Launch();
        // The block is held by reference: the checks after the ten frames read its current values,
        // not those of the launch.
        const K::FlightBlock& f = rig.gadget->GetFlightBlock();
        EXPECT_EQ(f.waiting, onGround ? 1 : 0);
        // On the ground the burn lasts the whole Duration of 0.5 s after the wind-up; in the air
        // the wind-up's 0.25 s is taken out of it, leaving 0.5 - 0.25 = 0.25.
        EXPECT_NEAR(f.burnEnd - f.windUpEnd, onGround ? 0.5f : 0.25f, 1e-4f);
        EXPECT_EQ(rig.control.TestMode(22), !onGround) << "airborne it stops colliding at once";
        // Ten frames are about 0.17 s, short of the 0.25 s wind-up, so the grounded owner must
        // still be waiting when the checks run.
        for (int frame = 0; frame < 10; ++frame)
            rig.Frame();
        // An exact comparison is right here: a waiting owner is not moved at all, so its x keeps
        // the very value it had.
        EXPECT_EQ(rig.control.position[0] == start, onGround) << "on the ground " << onGround;
        EXPECT_EQ(f.frameCounter == 0, onGround) << "the frames count from the end of the wait";
    }
}

TEST(KamikazeGadgetTest, WhatTheFlightMeets)
{
    struct Case
    {
        const char* what;
        std::string keys;
        int32_t group;
        XVector2f offset; // from the owner's start, landscape
        bool stops;       // the flight ends at once on meeting it
        bool blasted;
    };
    // Seen from the start, the vehicle beside the path is about 2.9 degrees off it (3 up over 60
    // along). That is inside kFlight's 30 degrees, so its case needs a narrower angle of its own.
    const Case cases[] = {
        {"a vehicle ahead stops the flight", "", kGroup_Vehicle, {40.0f, 0.0f}, true, false},
        {"a static gun ahead stops the flight", "", kGroup_StaticGun, {40.0f, 0.0f}, true, false},
        // Off the path by more than a stop angle of a hundredth of a degree.
        {"a vehicle beside the path is blasted and passed", "VehicleStopAngle = 0.01;", kGroup_Vehicle,
         {60.0f, -3.0f}, false, true},
        {"an oil drum on the path is blasted", "", kGroup_OilDrum, {40.0f, 0.0f}, false, true},
        {"a body of no melee group is passed untouched", "", kGroup_SkurlInVehicle, {40.0f, 0.0f}, false, false},
    };
    for (const Case& c : cases)
    {
        FlightRig rig(c.keys);
        HuxPtr<MeleeBody> body =
            rig.round.Body(c.group, {rig.control.position[0] + c.offset.x, rig.control.position[1] + c.offset.y});
        // The body gets a frame in the world before the launch, so the flight meets one that has
        // been updated at its place.
        rig.round.harness.Frame();
        rig.Launch();
        int met = -1;
        // Twelve frames cover 120 pixels, past the farthest body at 60, yet end well before the
        // 0.5 s burn does. A change of state within them therefore comes from the body and not
        // from the flight running out.
        for (int frame = 1; frame <= 12 && met == -1; ++frame)
        {
            rig.Frame();
            if (body->explosions > 0 || rig.State() != K::kKamikaze_Flying)
                met = frame;
        }
        EXPECT_EQ(rig.State() != K::kKamikaze_Flying, c.stops) << c.what;
        EXPECT_EQ(body->explosions > 0, c.blasted) << c.what;
        if (body->explosions > 0)
        {
            // The push always has an upward part: the epicentre below the body (landscape).
            const XVector2f at = body->GetLandscapePosition();
            // Landscape y grows downwards, so a larger y is a lower point.
            EXPECT_GT(body->blasts[0].y, at.y) << c.what;
        }
    }
}

TEST(KamikazeGadgetTest, AFlightLeavingTheWorldAfterItsDurationEndsThere)
{
    FlightRig rig("", 1);
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // At 10 pixels a frame the owner crosses the edge at about frame 10, while the burn runs to
    // about frame 30; the gap shows which of the two ends the flight.
    rig.control.position[0] = bounds.right - 100.0f;
    rig.Launch();
    const int frames = rig.FramesToEnd();
    ASSERT_NE(frames, -1);
    EXPECT_GT(rig.control.position[0], bounds.right) << "past the edge";
    EXPECT_NEAR(frames, 30, 2) << "outside since frame 10, ended once the 0.5 s had passed";
}

TEST(KamikazeGadgetTest, TheOwnerDiesOnceByItsOwnWeaponAndTheTurnEnds)
{
    FlightRig rig;
    HuxPtr<Skurl> owner = rig.round.Owner({rig.control.position[0], rig.control.position[1]});
    // The turn's weapon is marked as used beforehand, so the death below has to come about in
    // spite of it.
    rig.round.turn->SetUsedWeapon(true);
    owner->SetIsCurrent(true);
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    rig.control.position[0] = bounds.right - 60.0f;
    rig.Launch();
    ASSERT_NE(rig.FramesToEnd(), -1);
    // FramesToEnd stops at the first exploding frame, and the death and the end of the turn are
    // checked after one frame more.
    rig.Frame();
    EXPECT_EQ(rig.State(), K::kKamikaze_Done);
    EXPECT_TRUE(rig.round.ender->HasResult(kFlowResult_Over)) << "the turn ends";
    EXPECT_EQ(owner->GetSkurlBlock().events.deathReason, 5);
    EXPECT_NE(owner->GetSkurlBlock().flagsA & Skurl::kA_Dead, 0) << "dead though the turn's weapon was used";
    EXPECT_EQ(owner->GetHealth(), 0);
    EXPECT_FALSE(rig.gadget->IsInUse());
    // This is a copy, not a reference, so the later comparison sets the events at death against
    // those two frames on. A second death that changed any of them would show in the bytes.
    const auto events = owner->GetSkurlBlock().events;
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(std::memcmp(&events, &owner->GetSkurlBlock().events, sizeof(events)), 0) << "once";
}
} // namespace
