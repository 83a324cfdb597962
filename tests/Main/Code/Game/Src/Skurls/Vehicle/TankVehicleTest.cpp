// The game's tank on the fixture land: its walking part driven frame by frame (speeding up,
// stopping after the decel time, held at a wall, jumping and one double jump a flight), the
// drive limits of 0, the computer player's placement by move kind, the tilt's rules (the one
// radian over an edge, the settling sign change, the level tank at 0), the probe offsets
// from the shipped masks, a huge land seek held to the world, and the four snapshot blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Vehicle/MechVehiclePart.h"
#include "TankWorld.h"

using TankWorld::Round;
using MV = MobileVehicle;
using WP = WalkingVehiclePart;

namespace
{
// Frames of the round with the right input held (or nothing), the walk state after each.
std::vector<int32_t> DriveFrames(Round& r, TankVehicle& tank, int frames, float right)
{
    // Entry i holds the state after i + 1 frames, since each one is read once its frame has run.
    std::vector<int32_t> states;
    for (int i = 0; i < frames; ++i)
    {
        // The input is sent again before each frame. A right of 0 releases the input instead of
        // setting it to 0, so the same helper drives the tank and lets it roll out.
        if (right != 0.0f)
            tank.SetInput(MV::kInput_Right, right);
        else
            tank.ReleaseInput(MV::kInput_Right);
        r.Frames(1);
        states.push_back(Round::Walker(tank)->GetWalkState());
    }
    return states;
}

// Gives the walk tests a tank at rest: activated first, then run for 40 frames so that it stands
// before any input arrives. The pointer is null when no tank was made, so callers assert it before
// use.
HuxPtr<TankVehicle> SettledOnFloor(Round& r, float x = FixtureLand::kFloorX)
{
    HuxPtr<TankVehicle> tank = r.Tank(TankWorld::OnFloor(x));
    if (tank)
    {
        Round::Activate(*tank);
        r.Frames(40);
    }
    return tank;
}

// Runs past each limit with a margin. At 60 frames a second the one-second speed-up takes 60 of
// the 70 frames, and the half-second stop takes 30 of the 34, so small rounding differences don't
// decide the result.
TEST(TankWalk, TheWalkReachesTopSpeedAfterTheAccelTimeAndStopsAfterTheDecelTime)
{
    Round r;
    HuxPtr<TankVehicle> tank = SettledOnFloor(r);
    ASSERT_TRUE(tank);
    WP* walker = Round::Walker(*tank);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->GetWalkState(), WP::kState_Standing) << walker->GetStateName();
    const float startX = tank->GetWorldPosition().x;
    DriveFrames(r, *tank, 70, 1.0f);
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Walking);
    // Exact equality holds only if the speed is capped at 1, because the ten spare frames would
    // otherwise carry it further.
    EXPECT_EQ(walker->GetWalkBlock().walkSpeed, 1.0f) << "a second to the top speed of 1";
    EXPECT_GT(tank->GetWorldPosition().x, startX + 30.0f);
    EXPECT_TRUE(tank->IsDriving());
    // Half a second at 1/0.5 a second: 30 frames to a stop, not one more.
    const std::vector<int32_t> states = DriveFrames(r, *tank, 34, 0.0f);
    EXPECT_EQ(walker->GetWalkBlock().walkSpeed, 0.0f);
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Standing);
    // Index 25 is the 26th frame after the release. At 1/30 lost a frame, about 0.13 of the speed
    // is left, so the state must still be Walking.
    EXPECT_EQ(states[25], WP::kState_Walking) << "still rolling before the decel time";
    // Ten idle frames would show a slowdown that overshoots 0 and starts to roll the tank
    // backwards.
    r.Frames(10);
    EXPECT_EQ(walker->GetWalkBlock().walkSpeed, 0.0f) << "and stays stopped";
    EXPECT_FALSE(tank->IsDriving());
}

// The walk changes its speed at 1 over the limit per second, so a limit of 0 used directly would
// divide by zero. The expected result is an almost immediate change: full speed within 10 frames
// and a stop within 3.
TEST(TankWalk, DriveLimitsOfZeroOnTheVehicleStillGiveAFiniteWalk)
{
    Round r;
    HuxPtr<TankVehicle> tank = SettledOnFloor(r);
    ASSERT_TRUE(tank);
    // As the drill boat switches them, without the floor the definition reader keeps.
    tank->SetCurrentAccel(0.0f);
    tank->SetCurrentDecel(0.0f);
    DriveFrames(r, *tank, 10, 1.0f);
    const float speed = Round::Walker(*tank)->GetWalkBlock().walkSpeed;
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_EQ(speed, 1.0f);
    DriveFrames(r, *tank, 3, 0.0f);
    EXPECT_EQ(Round::Walker(*tank)->GetWalkBlock().walkSpeed, 0.0f);
    // The position is checked as well as the speed, because one infinite or NaN step would stay in
    // it for good, even after the speed is back at 0.
    EXPECT_TRUE(std::isfinite(tank->GetWorldPosition().x));
}

TEST(TankWalk, AWallHigherThanTheDriveHeightStopsTheWalkAsStanding)
{
    Round r;
    // Starts 60 units short of the wall, so the tank first has to cover at least 20 of them to
    // pass the lower bound below.
    HuxPtr<TankVehicle> tank = SettledOnFloor(r, FixtureLand::kWallX - 60.0f);
    ASSERT_TRUE(tank);
    const std::vector<int32_t> states = DriveFrames(r, *tank, 150, 1.0f);
    const float x = tank->GetWorldPosition().x;
    EXPECT_LT(x, FixtureLand::kWallX - 15.0f) << "the middle track stays out of the wall";
    EXPECT_GT(x, FixtureLand::kWallX - 40.0f);
    EXPECT_NE(states.back(), WP::kState_WalkBlocked) << "no entity there: not blocked";
    // Looks at all 150 frames, not just the last, so a brief WalkBlocked on first touching the
    // wall fails too.
    EXPECT_EQ(std::count(states.begin(), states.end(), WP::kState_WalkBlocked), 0);
}

TEST(TankWalk, AJumpLaunchesAfterThePreJumpAndDoubleJumpsOnceAFlight)
{
    Round r;
    HuxPtr<TankVehicle> tank = SettledOnFloor(r);
    ASSERT_TRUE(tank);
    WP* walker = Round::Walker(*tank);
    const float groundY = tank->GetWorldPosition().y;
    tank->SetInput(MV::kInput_JumpPrimary, 1.0f);
    r.Frames(1);
    // As the end of the program's input frame does: the press is an edge of one frame.
    tank->ReleaseInput(MV::kInput_JumpPrimary);
    tank->ClearInputEdges();
    EXPECT_EQ(tank->GetMobileBlock().jumpPhase, MV::kPhase_PreJump);
    int launched = -1;
    // The launch comes some frames after the press, so the loop waits for the first Jumping frame,
    // at most 10. A launched of -1 means that it didn't come.
    for (int i = 0; i < 10 && launched == -1; ++i)
    {
        r.Frames(1);
        if (walker->GetWalkState() == WP::kState_Jumping)
            launched = i;
    }
    ASSERT_NE(launched, -1) << walker->GetStateName();
    r.Frames(5);
    // World y grows upwards, so a higher tank has the larger value.
    EXPECT_GT(tank->GetWorldPosition().y, groundY + 5.0f) << "in the air";
    // Up held in the air: the double jump.
    tank->SetInput(MV::kInput_Up, 1.0f);
    r.Frames(1);
    EXPECT_EQ(walker->GetWalkState(), WP::kState_DoubleJumping);
    // The state changes on the first frame with Up held; the spent double jump is read one frame
    // later.
    r.Frames(1);
    EXPECT_EQ(walker->GetWalkBlock().doubleJumpAvailable, 0);
    // Let go for longer than 1/12 s: back to Jumping; a second push does nothing.
    tank->ReleaseInput(MV::kInput_Up);
    // Seven frames are about 0.117 s, past the 1/12 s (five frames) that the push must be let go.
    r.Frames(7);
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Jumping);
    tank->SetInput(MV::kInput_Up, 1.0f);
    r.Frames(1);
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Jumping) << "one double jump a flight";
    tank->ReleaseInput(MV::kInput_Up);
    // Long enough to come down from the flight. Landing is what gives the double jump back, as the
    // last check shows.
    r.Frames(200);
    EXPECT_TRUE(walker->GetWalkState() == WP::kState_Standing || walker->GetWalkState() == WP::kState_Walking)
        << walker->GetStateName();
    EXPECT_EQ(walker->GetWalkBlock().doubleJumpAvailable, 1) << "back on the ground";
}

// The names are compared by number from 0 to 7, so reordering the states breaks this test. 8 and
// -1 probe just past both ends of the table.
TEST(TankWalk, TheStateNamesAndALoadedStateOutsideTheTableRestartAtFalling)
{
    const char* names[] = {"Standing", "Walking", "WalkBlocked", "PreJump",
                           "Jumping",  "DoubleJumping", "Falling", "Landing"};
    for (int32_t s = 0; s < 8; ++s)
        EXPECT_STREQ(WP::GetWalkStateName(s), names[s]);
    EXPECT_STREQ(WP::GetWalkStateName(8), "INVALID");
    EXPECT_STREQ(WP::GetWalkStateName(-1), "INVALID");
    Round r;
    HuxPtr<TankVehicle> tank = SettledOnFloor(r);
    ASSERT_TRUE(tank);
    WP* walker = Round::Walker(*tank);
    // Writes 9 straight into the block, as a damaged snapshot would, and then runs the step that
    // follows a load. That step has to replace the state before a frame uses it.
    walker->MutableWalkBlock().state = 9;
    walker->PostSnapshotLoad();
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Falling);
    r.Frames(40);
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Standing) << "and drives again";
}

// Calls the jump methods directly, with no frame in between, so each row sees just what the call
// itself changes.
TEST(TankWalk, JumpCallsFollowTheTransitionTable)
{
    struct Row
    {
        int32_t from;
        // Picks the method: JumpStraightUp when true, otherwise Jump.
        bool straightUp;
        // True for pushing the jump input, false for letting it go.
        bool pressed;
        bool available;
        // What the call returns. It is true exactly in the rows where the state changes, a release
        // that ends a double jump included.
        bool answer;
        int32_t to;
    };
    // On the ground a press leads to PreJump. In the air, Jump from Jumping needs the double jump
    // still available, while Falling refuses even with it available. A straight-up jump is refused
    // in the air and while blocked.
    const Row rows[] = {
        {WP::kState_Standing, false, true, true, true, WP::kState_PreJump},
        {WP::kState_Walking, true, true, true, true, WP::kState_PreJump},
        {WP::kState_Jumping, false, true, true, true, WP::kState_DoubleJumping},
        {WP::kState_Jumping, false, true, false, false, WP::kState_Jumping},
        {WP::kState_DoubleJumping, false, false, true, true, WP::kState_Jumping},
        {WP::kState_Jumping, false, false, true, false, WP::kState_Jumping},
        {WP::kState_Falling, false, true, true, false, WP::kState_Falling},
        {WP::kState_Jumping, true, true, true, false, WP::kState_Jumping},
        {WP::kState_WalkBlocked, true, true, true, false, WP::kState_WalkBlocked},
    };
    Round r;
    HuxPtr<TankVehicle> tank = SettledOnFloor(r);
    ASSERT_TRUE(tank);
    WP* walker = Round::Walker(*tank);
    for (const Row& row : rows)
    {
        // State and double jump are both set anew for each row, so no row depends on what the one
        // before left behind.
        walker->MutableWalkBlock().state = row.from;
        walker->MutableWalkBlock().doubleJumpAvailable = row.available ? 1 : 0;
        const bool answer = row.straightUp ? walker->JumpStraightUp(row.pressed) : walker->Jump(row.pressed, 1);
        EXPECT_EQ(answer, row.answer) << WP::GetWalkStateName(row.from) << " straight up " << row.straightUp;
        EXPECT_EQ(walker->GetWalkState(), row.to) << WP::GetWalkStateName(row.from);
    }
    walker->MutableWalkBlock().state = WP::kState_Walking;
    walker->Jump(true, 0);
    EXPECT_EQ(walker->GetWalkBlock().jumpVector[0], -2.0f) << "ahead is to the left when not facing right";
    EXPECT_EQ(walker->GetWalkBlock().jumpVector[1], 8.0f);
    // Goes to Jumping at once, without waiting for frames to pass.
    walker->EnterAirborneState();
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Jumping);
    // A full push to the left sets the speed to -1 directly, with no speeding up. The half push
    // below doesn't count as full drive: it stops the tank, clearing the -1 instead of leaving it
    // at 0.5.
    walker->StartFullDrive({-1.0f, 0.0f});
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Walking);
    EXPECT_EQ(walker->GetWalkBlock().walkSpeed, -1.0f);
    walker->StartFullDrive({0.5f, 0.0f});
    EXPECT_EQ(walker->GetWalkState(), WP::kState_Standing);
    EXPECT_EQ(walker->GetWalkBlock().walkSpeed, 0.0f);
}

// The values are read right after Teleport with no frame run, so they are what the call itself
// sets. Kinds 13 and 12 go on walking right and left at full speed, while 2 and 24 leave no drive.
TEST(TankTeleport, TheMoveKindDecidesHowTheWalkingPartGoesOn)
{
    const struct
    {
        int32_t kind;
        int32_t state;
        float speed;
        int32_t moveDirection;
    } rows[] = {{13, WP::kState_Walking, 1.0f, 1}, {12, WP::kState_Walking, -1.0f, 0},
                {2, WP::kState_Jumping, 0.0f, MV::kMoveNone}, {24, WP::kState_Standing, 0.0f, MV::kMoveNone}};
    for (const auto& row : rows)
    {
        // A fresh round for each kind, so the state and speed left by one teleport can't pass for
        // the result of the next.
        Round r(TankWorld::TankText("FaceDrivingDirection = true;"));
        HuxPtr<TankVehicle> tank = SettledOnFloor(r);
        ASSERT_TRUE(tank);
        tank->Teleport(TankWorld::OnFloor(FixtureLand::kFloorX + 40.0f), {0.0f, 0.0f}, row.kind, 2);
        EXPECT_EQ(Round::Walker(*tank)->GetWalkState(), row.state) << row.kind;
        EXPECT_EQ(Round::Walker(*tank)->GetWalkBlock().walkSpeed, row.speed) << row.kind;
        EXPECT_EQ(tank->GetMobileBlock().moveDirection, row.moveDirection) << row.kind;
        EXPECT_EQ(tank->GetDriveOutput().x, row.kind == 13 || row.kind == 12 ? row.speed : 0.0f) << row.kind;
    }
}

// ---- the tilt ----

TEST(TankTilt, TheProbeOffsetsComeFromTheMiddleTrackAndHalfBodyMasks)
{
    // The probes sit half a half-body width in from the middle track's ends, and below its centre
    // by half of both heights. For example, with a track 40 wide and a half body 20 wide they
    // would be at x -10 and 10.
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    const CollisionMask* m = r.world.scene.masks->GetMask(7);
    const CollisionMask* h = r.world.scene.masks->GetMask(9);
    ASSERT_TRUE(m != nullptr && h != nullptr);
    const float mw = float(m->GetWidth()), mh = float(m->GetHeight());
    const float hw = float(h->GetWidth()), hh = float(h->GetHeight());
    ASSERT_GT(mw, hw / 2.0f);
    const TankVehicle::TankBlock& t = tank->GetTankBlock();
    EXPECT_EQ(t.leftProbe[0], -mw / 2.0f + hw / 2.0f);
    EXPECT_EQ(t.leftProbe[1], mh / 2.0f + hh / 2.0f);
    EXPECT_EQ(t.rightProbe[0], mw / 2.0f - hw / 2.0f);
    EXPECT_EQ(t.rightProbe[1], mh / 2.0f + hh / 2.0f);
    // The parts are made once; making them again only resets them.
    ASSERT_EQ(tank->GetPartCount(), 4u);
    VehiclePart* main = tank->GetMainPart();
    // Plants wrong offsets first, so the check after CreateParts passes only if they are computed
    // again.
    tank->SetProbeOffsets({1.0f, 2.0f}, {3.0f, 4.0f});
    tank->CreateParts();
    EXPECT_EQ(tank->GetPartCount(), 4u);
    EXPECT_EQ(tank->GetMainPart(), main);
    EXPECT_EQ(tank->GetTankBlock().rightProbe[0], mw / 2.0f - hw / 2.0f) << "recomputed";
    EXPECT_EQ(tank->GetPart(0)->GetPartBlock().maskId, 6);
    EXPECT_EQ(tank->GetPart(1)->GetPartBlock().maskId, 7);
    EXPECT_EQ(tank->GetPart(2)->GetPartBlock().maskId, 6);
    EXPECT_EQ(tank->GetPart(3)->GetPartBlock().maskId, 8);
    EXPECT_FALSE(tank->GetPart(1)->IsRigid());
}

TEST(TankTilt, AHugeLandSeekIsHeldToTheWorldSoTheSeekEnds)
{
    // Both values are finite floats, but adding 1 to either changes nothing, so a search counting
    // up to them in small steps wouldn't end. Doubling 3e38 also overflows to infinity.
    for (const char* seek : {"1e30", "3e38"})
    {
        Round r(TankWorld::TankText("", "1.0", "0.5", seek));
        // Between the ledge and the cave: air all the way down.
        HuxPtr<TankVehicle> tank = r.Tank({650.0f, -20.0f});
        ASSERT_TRUE(tank);
        const float max = tank->GetTiltTuning().landSeekMax;
        EXPECT_TRUE(std::isfinite(max)) << seek;
        EXPECT_LE(max, 4096.0f) << seek;
        bool noGround = false;
        // With nothing below, the distance is 0, which alone could be read as touching the ground.
        // The flag tells the two cases apart.
        EXPECT_EQ(tank->SeekLand(tank->GetPart(TankVehicle::kPart_Right), &noGround, false), 0.0f);
        EXPECT_TRUE(noGround) << seek;
    }
}

// A tank facing left just above the ledge's right edge, its left end put into the ledge and its
// right end past the edge over nothing.
HuxPtr<TankVehicle> OverTheEdge(Round& r)
{
    // The tank's place is in world coordinates, with y upwards, hence the minus sign. Its parts
    // use land coordinates, with y downwards. With a ledge top of 300, the tank would be at world
    // y -290, ten above it, and the left end at land y 302, two inside it.
    const XVector2f at{FixtureLand::kLedgeX + 62.0f, -(FixtureLand::kLedgeTop - 10.0f)};
    HuxPtr<TankVehicle> tank = r.Tank(at, 0);
    if (!tank)
        return tank;
    VehiclePart* left = tank->GetPart(TankVehicle::kPart_Left);
    left->SetPosition({at.x - 24.0f, FixtureLand::kLedgeTop + 2.0f});
    // Stored after the move, so that the previous state matches the new place and not the one the
    // part was made at.
    left->StorePreviousState();
    // A settled tank skips the tilt, so StepTilt would do nothing without this.
    tank->MutableTankBlock().settled = 0;
    return tank;
}

TEST(TankTilt, AFrontInTheGroundWithNoGroundBehindTurnsByOneRadian)
{
    Round r;
    HuxPtr<TankVehicle> tank = OverTheEdge(r);
    ASSERT_TRUE(tank);
    bool noGround = false;
    EXPECT_LT(tank->SeekLand(tank->GetPart(TankVehicle::kPart_Left), &noGround, false), 0.0f) << "in the ground";
    EXPECT_GT(tank->SeekLand(tank->GetPart(TankVehicle::kPart_Right), &noGround, false), -1.0f);
    EXPECT_TRUE(noGround) << "nothing within the land seek";
    // Called directly instead of running frames, so nothing else moves the parts out of the pose
    // set up above.
    tank->StepTilt();
    EXPECT_EQ(tank->GetBodyAngle(), -1.0f);
    EXPECT_EQ(tank->GetTankBlock().lastTiltChange, -1.0f);
    EXPECT_EQ(tank->GetTankBlock().settled, 0);
    // Once more: held to a quarter turn in all.
    tank->StepTilt();
    // Two turns of -1 would make -2, so the limit of a quarter turn cuts the second one short.
    EXPECT_EQ(tank->GetBodyAngle(), -1.5707964f);
}

TEST(TankTilt, TheThirdSignChangeSettlesWithoutMovingTheAngleAndALevelTankEndsAtZero)
{
    for (const float start : {0.2f, 0.005f})
    {
        Round r;
        HuxPtr<TankVehicle> tank = OverTheEdge(r);
        ASSERT_TRUE(tank);
        tank->SetBodyAngle(start);
        TankVehicle::TankBlock& t = tank->MutableTankBlock();
        // The last change is positive and this pose turns the tank the negative way, so the next
        // step is a sign change. With two already counted it is the third, which settles the tank
        // in place of turning it.
        t.lastTiltChange = 0.25f;
        t.oscillationCount = 2;
        tank->StepTilt();
        EXPECT_EQ(t.settled, 1) << start;
        EXPECT_EQ(t.oscillationCount, 0);
        EXPECT_EQ(tank->GetBodyAngle(), start < 0.01f ? 0.0f : start) << "level ends at exactly 0";
        tank->StepTilt();
        EXPECT_EQ(tank->GetBodyAngle(), start < 0.01f ? 0.0f : start) << "settled: no more tilt";
    }
}

TEST(TankTilt, TheAngleParameterFollowsTheBodyWhileDriving)
{
    Round r;
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    EXPECT_STREQ(tank->GetEngineSoundParamName(), "Angle");
    // Without drive the value is 0, not the 0.5 of a level tank that is driving.
    EXPECT_EQ(tank->GetEngineSoundParamValue(), 0.0f) << "standing still";
    tank->MutableMobileBlock().driveOutput[0] = 1.0f;
    tank->SetBodyAngle(0.0f);
    EXPECT_EQ(tank->GetEngineSoundParamValue(), 0.5f);
    tank->SetBodyAngle(3.0f);
    EXPECT_EQ(tank->GetEngineSoundParamValue(), 1.0f);
    // Facing left mirrors the scale: the same angle that gave 1 now gives 0.
    tank->SetFacing(0);
    EXPECT_EQ(tank->GetEngineSoundParamValue(), 0.0f);
    EXPECT_EQ(tank->GetEffectAttachMode(), 1);
    tank->SetFacing(1);
    EXPECT_EQ(tank->GetEffectAttachMode(), 0);
}

// ---- the blocks ----

TEST(TankBlocks, EachClassAddsItsOwnBlockAndDescribesItFirst)
{
    // Both glide values are given as 0 on purpose. The part made below must read them back as 0.1
    // and 1, the least it accepts in place of 0.
    Round r(TankWorld::TankText("GlideGravityFactor = 0.0; LandAngleUpdatePeriodSecs = 0.0;"));
    HuxPtr<TankVehicle> tank = r.Tank();
    ASSERT_TRUE(tank);
    // The qualified call skips the override and gives the base's size, so the difference is the
    // bytes this class adds. A field added to a block changes its number here.
    EXPECT_EQ(tank->GetSnapshotSize(0) - tank->MobileVehicle::GetSnapshotSize(0), 36u);
    EXPECT_EQ(tank->MobileVehicle::GetSnapshotSize(0) - tank->BaseVehicle::GetSnapshotSize(0), 124u);
    WP* walker = Round::Walker(*tank);
    EXPECT_EQ(walker->GetSnapshotSize(0) - walker->VehiclePart::GetSnapshotSize(0), 44u);
    HuxPtr<MechVehiclePart> mech = MatchHarness::Harness::Make<MechVehiclePart>(CLSID_MechVehiclePart);
    ASSERT_TRUE(mech);
    EXPECT_EQ(mech->GetSnapshotSize(0) - mech->WalkingVehiclePart::GetSnapshotSize(0), 16u);
    // The owner has to be set before the reset, since the part is made on its own and reaches the
    // tank's definition through it.
    mech->SetOwner(tank.Get());
    mech->ResetDamageState();
    EXPECT_EQ(mech->GetGlideTuning().gravityFactor, 0.1f);
    EXPECT_EQ(mech->GetGlideTuning().landAnglePeriod, 1.0f);
    EXPECT_FALSE(mech->ConsumesDoubleJump());
    EXPECT_EQ(mech->GetMechBlock().landAngleTimer, -1.0f);
    mech->SetOwner(nullptr);
    for (const std::string& text : {std::string(tank->DescribeSnapshot()), std::string(walker->DescribeSnapshot())})
    {
        // Stops the test before the fixed positions below are read from a text that is too short.
        ASSERT_GE(text.size(), 20u);
        // A class writes ten characters of its own, a space, eight characters and a space.
        // Position 10 is then the leading space of the base's text.
        EXPECT_EQ(text[0], ' ');
        EXPECT_EQ(text[9], ' ');
        EXPECT_EQ(text[10], ' ') << "the base's text follows";
    }
    const uint32_t before = tank->GetSnapshotChecksum();
    tank->MutableTankBlock().oscillationCount += 1;
    EXPECT_NE(tank->GetSnapshotChecksum(), before);
    // Changes the base's block and then undoes the tank's own change, so a checksum that still
    // differs must come from the base's block.
    tank->MutableMobileBlock().jumpKind += 1;
    tank->MutableTankBlock().oscillationCount -= 1;
    EXPECT_NE(tank->GetSnapshotChecksum(), before);
}
} // namespace
