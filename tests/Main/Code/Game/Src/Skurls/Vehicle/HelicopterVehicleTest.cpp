// The game's helicopter on the fixture land, made by its class id with its hover part: the
// thrust step's rules as a table (no sideways build-up on the ground, the landing brake, the
// world's edge), the speed clamp per component, the bumps, the full drive, resting into
// Landed and lifting off, the bank, the computer player's fly step as a table of inputs, the
// dust strength by height and the engine sound's "Thrust", and the two snapshot blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Vehicle/HelicopterVehicle.h"
#include "Skurls/Vehicle/HoverVehiclePart.h"
#include "TankWorld.h"

using TankWorld::Round;
using HP = HoverVehiclePart;
using MV = MobileVehicle;

namespace
{
// Rates of a second that give round steps a frame: x builds 1 and decays 0.5, y builds 2 and
// decays 1, the landing brake takes 2.
const std::string kHelicopter =
    "Helicopter = { Mass = 1.0; GravityResponse = 1.0; AirFriction = 1.0; BounceLevel = 0.0; "
    "FlyMaxThrust_X = 6.0; FlyMaxThrust_Y = 12.0; FlyThrustIncRate_X = 60.0; FlyThrustIncRate_Y = 120.0; "
    "FlyThrustDecRate_X = 30.0; FlyThrustDecRate_Y = 60.0; FlyThrustLandingDecRate_X = 120.0; FlyMaxSpeed = 20.0; "
    "CollsionThrustChangeLR = -0.5; CollsionThrustChangeUP = -0.5; LandTimeoutSecs = 0.25; BankMaxAngleDegs = 20.0; }";

// Holds a round of its own whose only vehicle definition is kHelicopter, so thrust, timers and
// blocks left by one test cannot reach the next.
struct HeliRound
{
    HeliRound() : r(VehicleWorld::Files{{"Helicopter", kHelicopter}}, false) {}
    HuxPtr<HelicopterVehicle> Make(const XVector2f& at)
    {
        HuxPtr<HelicopterVehicle> heli =
            r.Make<HelicopterVehicle>(CLSID_HelicopterVehicle, at, 1, VehicleMan::SlotOf(kVehicle_Helicopter, 0), kVehicle_Helicopter);
        // The pointer may be empty when the helicopter could not be made, so it is tested before
        // use and the tests then stop at their own ASSERT_TRUE.
        if (heli)
            heli->SetWeaponActive(true);
        return heli;
    }
    Round r;
};

// World y grows upwards while the fixture's floor is measured downwards, hence the minus sign:
// -(kFloorTop - 200) is 200 units above the floor.
const XVector2f kInTheAir{FixtureLand::kFloorX, -(FixtureLand::kFloorTop - 200.0f)};

TEST(HoverPart, IsMadeByItsClassIdWithItsTuningAndTheHelicoptersMask)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(heli->GetPartCount(), 1u);
    EXPECT_EQ(hover->GetPartBlock().maskId, int32_t(HelicopterVehicle::kMask_Helicopter));
    EXPECT_FALSE(hover->IsRigid());
    const HP::Tuning& t = hover->GetTuning();
    // Rates are stored per logic frame: 60 a second over 60 frames is 1, and the 120 a second of
    // the y rate and of the landing brake is 2. The maximum speed is stored squared, 20 * 20 =
    // 400.
    EXPECT_FLOAT_EQ(t.increase[0], 1.0f) << "a second's rate over the logic frames";
    EXPECT_FLOAT_EQ(t.increase[1], 2.0f);
    EXPECT_FLOAT_EQ(t.landingDecrease, 2.0f);
    EXPECT_EQ(t.maxSpeedSquared, 400.0f);
    EXPECT_EQ(t.collisionChange[1], -0.5f) << "read from the key spelt so";
    EXPECT_EQ(t.bounds.x, 100.0f) << "the game option";
    EXPECT_EQ(hover->GetHoverState(), HP::kHover_Falling);
    // A land timer of -1 means it is not running. A new part starts in the falling state, before
    // any contact has started the timer.
    EXPECT_EQ(hover->GetHoverBlock().landTimer, -1.0f);
}

// Each row writes a state and thrust, applies one drive input and runs a single step. It pins both
// the thrust arithmetic and the state changes that follow from it.
TEST(HoverPart, TheThrustStepFollowsItsRules)
{
    struct Row
    {
        const char* what;
        int32_t state;
        float tx, ty, ix, iy;
        int32_t stateAfter;
        float txAfter, tyAfter;
    };
    // Traced from the tuning: in the air with right held, (2, 4) becomes (2 + 1, 4 - 1) = (3, 3).
    // Near the limits, (5.5, 11) would reach (6.5, 13) and is held to (6, 12). With down held, (5,
    // 4) loses 2 on both axes. Decay stops at zero: 0.25 - 0.5 gives 0 and not -0.25, and with
    // both axes at zero the part is falling.
    const Row rows[] = {
        {"landed without input stays landed", HP::kHover_Landed, 0, 0, 0, 0, HP::kHover_Landed, 0, 0},
        {"up takes a landed part to taking off", HP::kHover_Landed, 0, 0, 0, 1, HP::kHover_TakingOff, 0, 2},
        {"sideways builds nothing while landed", HP::kHover_Landed, 0, 0, 1, 0, HP::kHover_Landed, 0, 0},
        {"sideways builds nothing while landing", HP::kHover_Landing, 0, 0, 1, 0, HP::kHover_Landing, 0, 0},
        {"sideways builds nothing while taking off", HP::kHover_TakingOff, 0, 4, 1, 1, HP::kHover_TakingOff, 0, 6},
        {"down on the ground pushes nothing", HP::kHover_Landed, 0, 0, 0, -1, HP::kHover_Landed, 0, 0},
        {"sideways builds in the air", HP::kHover_Flying, 2, 4, 1, 0, HP::kHover_Flying, 3, 3},
        {"held to the maximum", HP::kHover_Flying, 5.5f, 11, 1, 1, HP::kHover_Flying, 6, 12},
        {"down brakes at the landing rate", HP::kHover_Flying, 5, 4, 0, -1, HP::kHover_Flying, 3, 2},
        {"no input decays at the x rate", HP::kHover_Flying, 5, 0, 0, 0, HP::kHover_Flying, 4.5f, 0},
        {"the last of the thrust gone: falling", HP::kHover_Flying, 0.25f, 0.5f, 0, 0, HP::kHover_Falling, 0, 0},
        {"falling with thrust flies", HP::kHover_Falling, 0, 0, 0, 1, HP::kHover_Flying, 0, 2},
    };
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A reference into the part's own block: the row's values are written straight into it,
        // and the checks after the step read the results through the same reference.
        HP::HoverBlock& b = hover->MutableHoverBlock();
        b.state = row.state;
        b.thrust[0] = row.tx;
        b.thrust[1] = row.ty;
        // The step reads the input stored here, so it has to be set before StepThrust. It also
        // replaces the input of the row before, as the part is shared by all rows.
        hover->SetDriveInput(row.ix, row.iy);
        hover->StepThrust();
        // Comparing the names rather than the numbers makes a failure print both states in words.
        EXPECT_STREQ(hover->GetStateName(), HP::GetHoverStateName(row.stateAfter));
        EXPECT_FLOAT_EQ(b.thrust[0], row.txAfter);
        EXPECT_FLOAT_EQ(b.thrust[1], row.tyAfter);
    }
}

// Past the world's edge by the tuning's margin the step sets a strong thrust against the input, in
// place of the normal build-up.
TEST(HoverPart, BeyondTheWorldsEdgesAndTopTheThrustTurnsBack)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    const WS_Rect world = LandscapeMan::GetWorldBounds();
    // The rows are placed relative to these bounds, so an empty world would make them meaningless.
    // The test stops here in that case and prints the rectangle.
    ASSERT_LT(world.left, world.right) << world.left << " " << world.top << " " << world.right << " " << world.bottom;
    // The margins are read from the tuning and not repeated as numbers, so the rows stay on the
    // edge when the game option changes.
    const float mx = hover->GetTuning().bounds.x;
    const float my = hover->GetTuning().bounds.y;
    struct Row
    {
        XVector2f at;
        float ix;
        float tx, ty;
    };
    const float mid = (world.left + world.right) / 2.0f;
    const float low = (world.top + world.bottom) / 2.0f;
    // The first two rows mark the limit on the left: exactly at left - margin the leftward input
    // gives +25, while one unit further in it gives the ordinary -1 of one frame's build-up. The
    // 25 is above the maximum thrust of 6, so the turning back is not held to that maximum.
    const Row rows[] = {
        {{world.left - mx, low}, -1.0f, 25.0f, 0.0f},
        {{world.left - mx + 1.0f, low}, -1.0f, -1.0f, 0.0f},
        {{world.right + mx, low}, 1.0f, -25.0f, 0.0f},
        {{mid, world.top + my}, 0.0f, 0.0f, 5.0f},
    };
    for (const Row& row : rows)
    {
        HP::HoverBlock& b = hover->MutableHoverBlock();
        b.state = HP::kHover_Flying;
        // Both thrusts start from zero in each row, so what is checked comes from this one step
        // and not from the row before.
        b.thrust[0] = 0.0f;
        b.thrust[1] = 0.0f;
        // The part keeps two positions with opposite y directions. Both are set, so that they
        // describe the same place whichever one the step reads.
        hover->SetWorldPosition(row.at);
        hover->SetPosition({row.at.x, -row.at.y});
        hover->SetDriveInput(row.ix, 0.0f);
        hover->StepThrust();
        EXPECT_EQ(b.thrust[0], row.tx) << row.at.x;
        EXPECT_EQ(b.thrust[1], row.ty) << row.at.y;
    }
}

// The clamp is decided on the whole speed but applied to each component: 30 * 30 + 2 * 2 = 904 is
// above 400, so x is cut to 20, while y at 2 is already below 20 and stays.
TEST(HoverPart, ASpeedAboveTheMaximumIsClampedPerComponent)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    hover->SetDriveInput(0.0f, 0.0f);
    hover->SetVelocity({30.0f, 2.0f});
    hover->UpdatePart(0.0f);
    EXPECT_EQ(hover->GetVelocity().x, 20.0f);
    EXPECT_EQ(hover->GetVelocity().y, 2.0f) << "the slow component kept";
    // Here 12 * 12 + 12 * 12 = 288 is below 400, so no clamp applies.
    hover->SetVelocity({12.0f, 12.0f});
    hover->UpdatePart(0.0f);
    EXPECT_EQ(hover->GetVelocity().x, 12.0f) << "within the maximum's square: untouched";
}

// The bump handler is called directly with a side number, without a real contact: 1 is the
// ceiling, 2 a wall and 3 the floor. The collision factors of -0.5 both turn and halve a thrust.
TEST(HoverPart, BumpsBendTheThrustBySide)
{
    struct Row
    {
        const char* what;
        bool thisPart;
        int32_t side;
        int32_t state;
        float tx, ty;
        int32_t stateAfter;
        float txAfter, tyAfter;
    };
    // On the ceiling (4, 10) times -0.5 gives (-2, -5); on a wall only x is changed, giving (-2,
    // 10). The floor starts a landing only for a falling part with no thrust on either axis. A
    // contact of another part clears both thrusts, whatever the side would have done.
    const Row rows[] = {
        {"the ceiling reverses and halves both", true, 1, HP::kHover_Flying, 4, 10, HP::kHover_Flying, -2, -5},
        {"a wall reverses and halves the sideways thrust", true, 2, HP::kHover_Flying, 4, 10, HP::kHover_Flying, -2, 10},
        {"the floor without thrust lands", true, 3, HP::kHover_Falling, 0, 0, HP::kHover_Landing, 0, 0},
        {"the floor while pushing up changes nothing", true, 3, HP::kHover_Flying, 0, 3, HP::kHover_Flying, 0, 3},
        {"the floor while drifting changes nothing", true, 3, HP::kHover_Flying, 1, 0, HP::kHover_Flying, 1, 0},
        {"the floor while landed changes nothing", true, 3, HP::kHover_Landed, 0, 0, HP::kHover_Landed, 0, 0},
        {"another part's contact stops the thrust", false, 2, HP::kHover_Flying, 4, 10, HP::kHover_Flying, 0, 0},
    };
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        HP::HoverBlock& b = hover->MutableHoverBlock();
        b.state = row.state;
        b.thrust[0] = row.tx;
        b.thrust[1] = row.ty;
        // The timer is put back to not running for each row. Otherwise the 0.25 started by the
        // landing row would remain and fail the rows after it, which expect -1.
        b.landTimer = -1.0f;
        hover->OnPartCollide(row.thisPart, nullptr, row.side);
        EXPECT_EQ(b.state, row.stateAfter);
        EXPECT_EQ(b.thrust[0], row.txAfter);
        EXPECT_EQ(b.thrust[1], row.tyAfter);
        // The 0.25 is LandTimeoutSecs from the definition, in seconds and not in frames.
        EXPECT_EQ(b.landTimer, row.stateAfter == HP::kHover_Landing ? 0.25f : -1.0f) << "the land timer starts on landing";
    }
}

// Full drive takes only the sign of each input: -0.5 gives the whole -6 and not -3. An input of
// zero gives no thrust on that axis.
TEST(HoverPart, FullDriveIsTheMaximumByTheInputsSigns)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    hover->StartFullDrive({-0.5f, 1.0f});
    EXPECT_EQ(hover->GetHoverState(), HP::kHover_Flying);
    EXPECT_EQ(hover->GetHoverBlock().thrust[0], -6.0f);
    EXPECT_EQ(hover->GetHoverBlock().thrust[1], 12.0f);
    // The part still has the thrust (-6, 12) from above. The question of full drive is put for the
    // direction of the current input, so the same thrust answers yes for left and no for right.
    hover->SetDriveInput(-1.0f, 0.0f);
    EXPECT_TRUE(hover->IsAtFullDrive());
    hover->SetDriveInput(1.0f, 0.0f);
    EXPECT_FALSE(hover->IsAtFullDrive()) << "full the other way";
    // A full drive without direction leaves no thrust, so holding up afterwards does not count as
    // being at full drive.
    hover->StartFullDrive({0.0f, 0.0f});
    hover->SetDriveInput(0.0f, 1.0f);
    EXPECT_FALSE(hover->IsAtFullDrive());
}

// Dropped onto the floor it lands and rests; the land timer runs out, and with eleven frames
// at rest it is Landed. Up lifts it off: TakingOff for a frame, then Flying, and it rises.
TEST(HoverPart, AHelicopterDroppedOnTheFloorRestsIntoLandedAndLiftsOffOnUp)
{
    // It starts only 30 units above the floor: high enough that the first frame is still a fall,
    // low enough to come down well inside the 120 frames allowed.
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make({FixtureLand::kFloorX, -(FixtureLand::kFloorTop - 30.0f)});
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    std::vector<int32_t> states;
    for (int i = 0; i < 120 && hover->GetHoverState() != HP::kHover_Landed; ++i)
    {
        h.r.Frames(1);
        states.push_back(hover->GetHoverState());
    }
    ASSERT_EQ(hover->GetHoverState(), HP::kHover_Landed) << hover->GetStateName();
    // The touch-down (Landing) and the rest that lands it may fall in one frame.
    EXPECT_EQ(states.front(), int32_t(HP::kHover_Falling)) << "it came down first";
    // At rest the vehicle pins its part, which lands it as eleven frames at rest would.
    EXPECT_TRUE(hover->GetHoverBlock().restCount >= HP::kRestFramesToLand || hover->IsPartPinned());
    EXPECT_TRUE(heli->IsSettled());
    // Twenty frames are longer than the 15 frames of the 0.25 second land timer, so a timer
    // running out after the landing would show here as a return to falling.
    h.r.Frames(20);
    EXPECT_EQ(hover->GetHoverState(), HP::kHover_Landed) << "at rest without input it stays";
    const float y = heli->GetWorldPosition().y;
    // The input is set once and not released, so it stays held over all the frames that follow.
    heli->SetInput(MV::kInput_Up, 1.0f);
    // The drive input the frame makes is the part's in the next.
    h.r.Frames(2);
    EXPECT_EQ(hover->GetHoverState(), HP::kHover_Flying) << "taking off becomes flying in the same update";
    h.r.Frames(30);
    EXPECT_EQ(hover->GetHoverState(), HP::kHover_Flying);
    EXPECT_GT(heli->GetWorldPosition().y, y + 5.0f) << "up";
}

// A pushing explosion knocks a landed part back into falling, with a forced ground probe; a
// blast without push leaves it landed.
TEST(HoverPart, APushingExplosionUnlandsIt)
{
    // Both cases use the same shock damage and differ only in the push, so a change of state can
    // come from the push alone.
    for (const bool push : {false, true})
    {
        SCOPED_TRACE(push ? "push" : "no push");
        HeliRound h;
        HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
        ASSERT_TRUE(heli);
        HP* hover = heli->GetHoverPart();
        HP::HoverBlock& b = hover->MutableHoverBlock();
        // The landed state is written by hand in mid-air. That holds because no frame runs:
        // ApplyExplosion is called directly and its effect is read at once.
        b.state = HP::kHover_Landed;
        b.restCount = 20;
        // The blast sits on the part's own position, so the part is at distance zero and inside
        // each range that is not empty.
        ExplosionDesc blast(hover->GetPosition());
        blast.SetSimulationIndex(-1);
        blast.shockRangeMin = 0.0f;
        blast.shockRangeMax = 40.0f;
        blast.shockDamageNear = blast.shockDamageFar = 5.0f;
        blast.pushRangeMin = 0.0f;
        blast.pushRangeMax = push ? 40.0f : 0.0f;
        blast.pushForceNear = blast.pushForceFar = push ? 3.0f : 0.0f;
        // The radius is worked out from the ranges, so this call has to come after they are set.
        blast.ComputeRadius();
        hover->ApplyExplosion(blast);
        EXPECT_EQ(b.state, push ? HP::kHover_Falling : HP::kHover_Landed);
        EXPECT_EQ(b.forceGroundProbe, push ? 1 : 0);
        // The rest count goes back to zero with the push. Left at 20 it would already meet the
        // count needed for landing.
        EXPECT_EQ(b.restCount, push ? 0 : 20);
    }
}

// The body leans by the share of the maximum sideways thrust, with the sign turned: a thrust of 3
// out of 6 to the right gives minus half the maximum bank angle.
TEST(Helicopter, BanksAgainstTheSidewaysThrust)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    heli->SetInput(MV::kInput_Up, 1.0f);
    heli->SetInput(MV::kInput_Right, 1.0f);
    h.r.Frames(3);
    const float tx = heli->GetHoverPart()->GetHoverBlock().thrust[0];
    // Without any sideways thrust the angle check below would compare zero with zero and prove
    // nothing, so the test insists on thrust first.
    ASSERT_GT(tx, 0.0f);
    EXPECT_FLOAT_EQ(heli->GetBodyAngle(), heli->GetBankMaxAngle() * -(tx / 6.0f));
    EXPECT_EQ(heli->GetEngineSoundParamName(), std::string("Thrust"));
}

// Each axis is measured against its own maximum without its sign, and the larger share wins: -3 of
// 6 is 0.5 and 3 of 12 is 0.25, so the value is 0.5. With y at -12 the share is 12 of 12, which
// gives 1.
TEST(Helicopter, TheEngineSoundsThrustIsTheLargerShareOfTheMaximum)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP::HoverBlock& b = heli->GetHoverPart()->MutableHoverBlock();
    b.thrust[0] = -3.0f;
    b.thrust[1] = 3.0f;
    EXPECT_FLOAT_EQ(heli->GetEngineSoundParamValue(), 0.5f);
    b.thrust[1] = -12.0f;
    EXPECT_FLOAT_EQ(heli->GetEngineSoundParamValue(), 1.0f);
}

// Each row gives the target's offset, the body's tilt and whether it is firing, and expects the
// exact inputs. The inputs that should be zero are checked too, so one left pressed by the row
// before is caught.
TEST(Helicopter, TheAIFlyStepTurnsTheOffsetTheTiltAndTheFireIntoInputs)
{
    struct Row
    {
        const char* what;
        float dx, dy, tiltDegrees;
        bool fire;
        float left, right, up;
    };
    // A positive tilt is countered with right, because thrust to the right banks the body towards
    // negative angles. Far away the tilt matters only while firing; near the target it matters
    // above 10 degrees, so 10 still steers at the target and 12 does not. An offset of exactly
    // zero in x steers left, as the row with 80 in height shows.
    const Row rows[] = {
        {"far to the right, level", 300, 0, 0, false, 0, 1, 0},
        {"far to the left, steeply tilted: flown at", -300, 0, 20, false, 1, 0, 0},
        {"far while firing and tilted: the tilt is countered", 300, 0, 20, true, 0, 1, 0},
        {"far while firing, tilted the other way", 300, 0, -20, true, 1, 0, 0},
        {"near and level: towards the target", -100, 0, 3, false, 1, 0, 0},
        {"near, at the tilt limit: still level", -100, 0, 10, false, 1, 0, 0},
        {"near and tilted: the tilt is countered, not the target", -100, 0, 12, false, 0, 1, 0},
        {"near, tilted the other way", 100, 0, -12, false, 1, 0, 0},
        {"near and level while firing: towards the target", -100, 0, 0, true, 1, 0, 0},
        {"above by more than half the height tolerance: up", 0, 80, 0, false, 1, 0, 1},
        {"above by less: no up", 10, 70, 0, false, 0, 1, 0},
    };
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const XVector2f at = heli->GetWorldPosition();
        // The target is set relative to where the helicopter is now, so the offset the step sees
        // is the row's own.
        heli->StartAIFly({at.x + row.dx, at.y + row.dy});
        // The body angle is in radians, while the rows are written in degrees.
        heli->SetBodyAngle(row.tiltDegrees * 3.14159265f / 180.0f);
        // A firing row needs both this gadget flag and the weapon-ready bit below. Both are
        // written in each row, so that they are also cleared for the rows that do not fire.
        heli->GetControlState().SetGadgetFlag(6, row.fire);
        heli->SetStateBit(BaseVehicle::kBit_WeaponReady, row.fire);
        // The step is called directly and not through a frame, because a frame cancels the mode
        // for a helicopter without a driver, as the next test shows.
        heli->StepAIFly();
        const MV::MobileBlock& m = heli->GetMobileBlock();
        EXPECT_EQ(m.values[MV::kInput_Left], row.left);
        EXPECT_EQ(m.values[MV::kInput_Right], row.right);
        EXPECT_EQ(m.values[MV::kInput_Up], row.up);
    }
    // The last row left the right input at 1, so the zero checked below shows that stopping lets
    // go of the inputs.
    heli->StopAIFly();
    EXPECT_FALSE(heli->IsAIFlying());
    EXPECT_EQ(heli->GetMobileBlock().values[MV::kInput_Right], 0.0f) << "released";
}

TEST(Helicopter, TheAIFlyModeIsCancelledForADriverlessHelicopter)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    heli->StartAIFly({0.0f, 0.0f});
    // Checked before the frame, so that the mode is known to have been on and the frame is what
    // ended it.
    ASSERT_TRUE(heli->IsAIFlying());
    h.r.Frames(1);
    EXPECT_FALSE(heli->IsAIFlying()) << "no occupant of a computer team";
}

// The dust's strength by the height over the ground the ray found: full at 250, half at 450,
// none at 700; the strength follows by 2/60 a frame.
TEST(Helicopter, TheDustFollowsTheHeightOverTheGround)
{
    struct Row
    {
        float height;
        float afterOne;
        float settled;
    };
    // At 2/60 a frame the full strength takes 30 frames and half strength 15, so the 40 frames run
    // below are enough to settle. The first frame gives the same 2/60 at 250 and 450, since both
    // targets are further away than one step.
    const Row rows[] = {{250.0f, 2.0f / 60.0f, 1.0f}, {450.0f, 2.0f / 60.0f, 0.5f}, {700.0f, 0.0f, 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.height);
        HeliRound h;
        HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
        ASSERT_TRUE(heli);
        HelicopterVehicle::HelicopterBlock& b = heli->MutableHelicopterBlock();
        const XVector2f at = heli->GetWorldPosition();
        // The ground point is written in place of a ray's hit: straight below the helicopter,
        // lower by the row's height in a world whose y grows upwards.
        b.groundPoint[0] = at.x;
        b.groundPoint[1] = at.y - row.height;
        for (int frame = 0; frame < 40; ++frame)
        {
            // The flag is set again before each update, so that each of them works with a valid
            // ground point even if an update drops the flag.
            b.flags |= HelicopterVehicle::kHeli_RayValid;
            heli->UpdateParticles(0.0f);
            if (frame == 0)
            {
                EXPECT_FLOAT_EQ(b.dustIntensity, row.afterOne);
            }
        }
        EXPECT_FLOAT_EQ(b.dustIntensity, row.settled);
        // The complement is computed as an int, so the result is cast back to the eight bits of
        // the flags. Only the ray bit is cleared.
        b.flags = uint8_t(b.flags & ~HelicopterVehicle::kHeli_RayValid);
        for (int frame = 0; frame < 40; ++frame)
            heli->UpdateParticles(0.0f);
        EXPECT_EQ(b.dustIntensity, 0.0f) << "no ground in reach: the dust dies away";
        // An effect of -1 stands for none, so the effect has ended along with the strength.
        EXPECT_EQ(b.dustEffect, -1);
    }
}

TEST(Helicopter, TheHoverAndHelicopterBlocksLeadTheirSnapshots)
{
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    // The qualified call asks the base class for its own size, without virtual dispatch. The
    // difference of 24 bytes is therefore what the hover block adds; the helicopter's block adds
    // 28 in the same way.
    EXPECT_EQ(hover->GetSnapshotSize(0), 24u + hover->VehiclePart::GetSnapshotSize(0));
    EXPECT_EQ(heli->GetSnapshotSize(0), 28u + heli->MobileVehicle::GetSnapshotSize(0));
    EXPECT_NE(hover->GetSnapshotChecksum(), hover->VehiclePart::GetSnapshotChecksum()) << "the hover block counts";
    // The hover block is saved first, then the part's.
    std::vector<uint8_t> bytes(hover->GetSnapshotSize(0));
    hover->MutableHoverBlock().state = HP::kHover_Flying;
    hover->MutableHoverBlock().thrust[0] = 3.5f;
    ASSERT_EQ(hover->SaveSnapshot(bytes.data()), bytes.size());
    int32_t state = -1;
    float tx = 0.0f;
    // The values are copied out with memcpy because the buffer holds plain bytes. The layout is
    // fixed here: the state at offset 0, the x thrust at offset 4.
    std::memcpy(&state, bytes.data(), 4);
    std::memcpy(&tx, bytes.data() + 4, 4);
    EXPECT_EQ(state, HP::kHover_Flying);
    EXPECT_EQ(tx, 3.5f);
    std::vector<uint8_t> heliBytes(heli->GetSnapshotSize(0));
    heli->MutableHelicopterBlock().aiTarget[1] = 77.0f;
    ASSERT_EQ(heli->SaveSnapshot(heliBytes.data()), heliBytes.size());
    float targetY = 0.0f;
    // Offset 24 is the last float of the 28-byte helicopter block, so this checks its far end and
    // that it lies ahead of the base class's data.
    std::memcpy(&targetY, heliBytes.data() + 24, 4);
    EXPECT_EQ(targetY, 77.0f);
}
} // namespace

// A touch-down rests into Landed after eleven frames at rest, long before a slow land timer runs
// out; the timer is only the way back to falling for a part that never comes to rest.
TEST(HoverPart, ATouchDownRestsIntoLandedBeforeALongLandTimeout)
{
    std::string slow = kHelicopter;
    // The text searched for has to match kHelicopter letter for letter. If the definition is
    // reworded, find returns npos and replace throws std::out_of_range.
    slow.replace(slow.find("LandTimeoutSecs = 0.25"), std::strlen("LandTimeoutSecs = 0.25"), "LandTimeoutSecs = 10.0");
    Round r(VehicleWorld::Files{{"Helicopter", slow}}, false);
    // Made directly on a Round, because HeliRound is tied to the definition with the short timer.
    HuxPtr<HelicopterVehicle> heli = r.Make<HelicopterVehicle>(CLSID_HelicopterVehicle,
                                                               {FixtureLand::kFloorX, -(FixtureLand::kFloorTop - 30.0f)}, 1,
                                                               VehicleMan::SlotOf(kVehicle_Helicopter, 0), kVehicle_Helicopter);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    // Ten seconds are 600 frames; coming down and resting take far fewer.
    for (int frame = 0; frame < 200 && hover->GetHoverState() != HP::kHover_Landed; ++frame)
        r.Frames(1);
    EXPECT_EQ(hover->GetHoverState(), HP::kHover_Landed) << "landed at rest, not by the timer: " << hover->GetStateName();
}

// Where the land timer never starts (a simulated part) the rest alone lands it.
TEST(HoverPart, ALandingPartWithoutATimerLandsAtRest)
{
    // The whole situation is written by hand: landing, no timer, enough frames at rest and the
    // part pinned in mid-air. One update is then enough to land it, with no floor contact needed.
    HeliRound h;
    HuxPtr<HelicopterVehicle> heli = h.Make(kInTheAir);
    ASSERT_TRUE(heli);
    HP* hover = heli->GetHoverPart();
    HP::HoverBlock& b = hover->MutableHoverBlock();
    b.state = HP::kHover_Landing;
    b.landTimer = -1.0f;
    b.restCount = HP::kRestFramesToLand;
    hover->Pin(hover->GetWorldPosition());
    hover->UpdatePart(0.0f);
    EXPECT_EQ(b.state, HP::kHover_Landed) << hover->GetStateName();
}
