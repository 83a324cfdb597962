// The drill boat's drill driven as the boat drives it, one control step a frame: its gouges on
// the first drilling frame and every fourth, what its box hits, spares and collects, the cut
// behind a standing boat, the digging delay, the blade's target and turning, and the finish.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

#include "../../Payload/Objects/ObjectsTestKit.h"
#include "MeleeFixture.h"
#include "Skurls/Gadgets/Melee/VehicleDrillGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
using namespace MeleeTesting;
using D = VehicleDrillGadget;

// Level, facing right: the blade 20 ahead, its tip and gouges 10 apart, the box around the
// blade, the land test from 20 to 50 ahead.
constexpr const char* kDrill =
    "Duration = 1; GougeDistance = 10; BladeOffset = { x = 20; y = 0; } TargetSize = { x = 30; y = 20; } "
    "TargetOffset = { x = 20; y = 0; } LerpSpeed = 4; SuckExplosionOffset = 5; GibletFrequencyScale = 1; "
    "GibletVelocityScale = 1; GibletSpawnInterval = 0; ForwardsAngle = 0; MaxUpwardsAngle = 30; "
    "MaxDownwardsAngle = 30; GougeTestTopLeft = { x = 20; y = -10; } GougeTestBottomRight = { x = 50; y = 10; } "
    "NoLongerDiggingDelay = 0.5; DrillSound = \"Drill\"; ReleaseSound = \"Release\"; SawLoadSound = \"Saw\"; "
    "LandGougeRadius = 10; ShockRangeMax = 20; ShockDamageMin = 5; ShockDamageMax = 5; OnCompletion = \"Nothing\"; ";

struct DrillRig
{
    // High above the fixture floor unless told otherwise, moving unless standing.
    explicit DrillRig(const std::string& keys = "", float height = 200.0f, bool moving = true)
    {
        // The test's own keys go in front of kDrill, so a key can stand twice in the text. The
        // tests that replace ForwardsAngle (0 by 10) or LerpSpeed (4 by 300) rest on the earlier
        // entry winning; appending them instead would change what those tests measure.
        gadget = HuxPtr<D>(static_cast<D*>(round.Make(CLSID_VehicleDrillGadget, keys + kDrill).Get()));
        control = GadgetTesting::GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = FixtureLand::kFloorX;
        // Landscape y grows downwards, so taking the height off the floor's top puts the boat
        // above it.
        control.position[1] = FixtureLand::kFloorTop - height;
        // The speed matters to the gouging: a boat with no velocity gets an extra cut behind its
        // blade, which would upset the tests that count four cuts a gouge frame.
        control.velocity[0] = moving ? 0.5f : 0.0f;
        control.SetStatus(8, true);
        gadget->Equip(&control);
    }
    void Frame()
    {
        round.harness.Frame();
        // A sixtieth of a second a frame ties the frame counts below to the definition's seconds:
        // Duration 1 is about 60 frames, NoLongerDiggingDelay 0.5 about 30.
        control.time += 1.0f / 60.0f;
        gadget->UpdateControl(control);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Leaves the drill started but not yet drilling, so the caller's next Frame is the first
    // drilling frame, the one that gouges. The ASSERT returns from this helper alone: after a
    // failed start the calling test still runs on, with that failure recorded.
    void Start()
    {
        MeleeRound::Press(*gadget);
        Frame();
        ASSERT_EQ(gadget->GetDrillBlock().state, D::kDrill_Started);
    }
    // Repeats BladeOffset by hand, and holds just for a level boat facing right. Change it
    // together with kDrill.
    XVector2f Blade() const { return {control.position[0] + 20.0f, control.position[1]}; }

    MeleeRound round;
    HuxPtr<D> gadget;
    ControlState control;
};

TEST(VehicleDrillGadgetTest, TheFirstDrillingFrameAndEveryFourthCutFourTimesGougeDistanceApartAheadOfTheBlade)
{
    DrillRig rig;
    rig.Start();
    std::vector<size_t> perFrame;
    // Nine frames take in three gouge frames, counted from 0: frames 0, 4 and 8.
    for (int frame = 0; frame < 9; ++frame)
    {
        const size_t before = rig.round.explosions->cuts.size();
        rig.Frame();
        perFrame.push_back(rig.round.explosions->cuts.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{4, 0, 0, 0, 4, 0, 0, 0, 4}));
    EXPECT_EQ(rig.gadget->GetDrillBlock().state, D::kDrill_Drilling);
    const std::vector<XVector2f>& cuts = rig.round.explosions->cuts;
    for (int i = 0; i < 4; ++i)
    {
        // Points run from one GougeDistance ahead of the blade, not from the blade itself: with
        // the boat at x, the blade is at x + 20 and the cuts at x + 30, 40, 50 and 60.
        EXPECT_NEAR(cuts[i].x, rig.Blade().x + 10.0f * float(i + 1), 1e-3f) << i;
        EXPECT_NEAR(cuts[i].y, rig.Blade().y, 1e-3f) << i << " (landscape)";
    }
    EXPECT_TRUE(rig.control.TestGadgetFlag(6)) << "the boat fires while it drills";
    EXPECT_FALSE(rig.control.TestMode(1) || rig.control.TestMode(2) || rig.control.TestMode(3))
        << "no driving, jumping or turning of its own";
}

TEST(VehicleDrillGadgetTest, AnEntityInTheBoxIsHitOncePerGougePointAndTheOwnersOnlyWithCanPunchSelf)
{
    for (const bool self : {false, true})
    {
        DrillRig rig(std::string("CanPunchSelf = ") + (self ? "true;" : "false;"));
        // The box's centre lies TargetOffset ahead of the blade, which is 40 ahead of the boat.
        const XVector2f centre{rig.Blade().x + 20.0f, rig.Blade().y};
        HuxPtr<MeleeBody> drum = rig.round.Body(kGroup_OilDrum, centre);
        // 38 to the side of the centre, clear of TargetSize's 30.
        HuxPtr<MeleeBody> outside = rig.round.Body(kGroup_OilDrum, {centre.x + 31.0f + 7.0f, centre.y});
        HuxPtr<MeleeBody> occupant = rig.round.Body(kGroup_Skurl, {centre.x - 5.0f, centre.y});
        // The drill knows its occupant by this id, so sharing it is what makes the body the owner;
        // the other creature gets the next id to be sure it differs.
        occupant->skurl = rig.gadget->GetSkurlId();
        HuxPtr<MeleeBody> other = rig.round.Body(kGroup_Skurl, {centre.x + 5.0f, centre.y});
        other->skurl = occupant->skurl + 1;
        for (MeleeBody* body : {drum.Get(), outside.Get(), occupant.Get(), other.Get()})
            ObjectsTestKit::Hold(body);
        rig.Start();
        rig.Frame();
        EXPECT_EQ(drum->explosions, 4) << "one blast per gouge point, self " << self;
        EXPECT_EQ(outside->explosions, 0) << "beyond the box's half width";
        EXPECT_EQ(other->explosions, 4) << "another creature is sucked in at every point";
        EXPECT_EQ(occupant->explosions, self ? 4 : 0) << "CanPunchSelf " << self;
        ASSERT_FALSE(other->blasts.empty());
        // SuckExplosionOffset shifts the blast away from the creature it hits. With the boat at x,
        // the centre is x + 40, the creature x + 45 and its blast x + 50.
        EXPECT_NEAR(other->blasts[0].x, centre.x + 5.0f + 5.0f, 1e-3f) << "the suck blast moved along the axis";
        // These are drilling frames two to four; the next gouge would fall on the fifth, so the
        // count has to stay at 4.
        rig.Frames(3);
        EXPECT_EQ(drum->explosions, 4) << "nothing between gouge frames";
    }
}

TEST(VehicleDrillGadgetTest, ACrateInTheBoxIsCollectedForTheOccupantNotBlasted)
{
    DrillRig rig("", 20.0f);
    const XVector2f centre{rig.Blade().x + 20.0f, rig.Blade().y};
    // A real creature at the boat's place is needed here, since the test reads the collected crate
    // from its event block.
    HuxPtr<Skurl> owner = rig.round.Owner({rig.control.position[0], rig.control.position[1]});
    BaseCrate* crate = rig.round.Crate(centre);
    ASSERT_NE(crate, nullptr);
    ASSERT_TRUE(crate->IsActive());
    // A crate destroyed by a blast would be inactive too. Unchanged health is what tells
    // collecting from damage.
    const float health = crate->GetHealth();
    rig.Start();
    rig.Frame();
    EXPECT_FALSE(crate->IsActive()) << "collected";
    EXPECT_EQ(crate->GetHealth(), health) << "not damaged";
    EXPECT_EQ(owner->GetSkurlBlock().events.crateKind, int32_t(BaseCrate::kCrate_Weapon));
}

TEST(VehicleDrillGadgetTest, AStandingBoatCutsOnceBehindItsBladeEachStop)
{
    DrillRig rig("", 200.0f, false);
    rig.Start();
    std::vector<size_t> perGougeFrame;
    for (int stop = 0; stop < 4; ++stop)
    {
        // Moving on the third gouge frame, standing again on the fourth.
        rig.control.velocity[0] = stop == 2 ? 0.5f : 0.0f;
        const size_t before = rig.round.explosions->cuts.size();
        // Four frames starting at a gouge frame contain exactly one, so each entry counts the cuts
        // of a single gouge.
        rig.Frames(4);
        perGougeFrame.push_back(rig.round.explosions->cuts.size() - before);
    }
    // The fifth cut is made once per stop. The first gouge finds the boat standing and makes it,
    // the second finds the same stop and leaves it out, the third finds the boat moving, which
    // readies it again, and the fourth is a new stop: 5, 4, 4, 5.
    EXPECT_EQ(perGougeFrame, (std::vector<size_t>{5, 4, 4, 5}));
    // Index 4 is the fifth cut of the first gouge frame, made after the four ahead of the blade.
    const XVector2f behind = rig.round.explosions->cuts[4];
    EXPECT_NEAR(behind.x, rig.Blade().x - 20.0f, 1e-3f) << "20 behind the blade";
    EXPECT_NEAR(behind.y, rig.Blade().y, 1e-3f);
}

TEST(VehicleDrillGadgetTest, DiggingStopsOnlyOnceTheLandTestHasFailedForTheDelay)
{
    // The test rectangle reaches into the floor the landscape's rays find.
    DrillRig rig("", 5.0f);
    HuxPtr<LandscapeMan> land = rig.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    ASSERT_TRUE(land);
    rig.Start();
    rig.Frame();
    ASSERT_EQ(rig.gadget->GetDrillBlock().digging, 1) << "land in front of the blade";
    // Lifts the test rectangle far off the floor, so the land test fails from the next frame on
    // while digging is still 1.
    rig.control.position[1] = FixtureLand::kFloorTop - 300.0f;
    int frames = 0;
    // The frame limit and the active check end the loop if digging never drops, so such a failure
    // shows in the count below instead of hanging.
    while (rig.gadget->GetDrillBlock().digging != 0 && frames < 60 && rig.gadget->IsActive())
    {
        rig.Frame();
        ++frames;
    }
    // Half a second at 60 frames a second is 30 frames. One frame either way leaves room for
    // rounding when sixtieths are summed in floats.
    EXPECT_NEAR(frames, 30, 1) << "half a second of failing tests";
}

TEST(VehicleDrillGadgetTest, TheAimPicksTheBladesTargetAndAWedgeMinBeyondMaxUpwardsKeepsTheDefault)
{
    DrillRig rig("ForwardsAngle = 10;");
    // The half circle's wedge: Min 0, Max 180; F 10, U 30, D 30.
    struct Case
    {
        // 1 faces right and 0 left, with the sign of the target mirrored: aim 0 gives -40 facing
        // right and 40 facing left. Any other facing, such as 2, gives 0.
        int32_t facing;
        // Degrees on the half circle. Facing right, 90 picks the forward target -F = -10, 0 picks
        // -(F + 30) = -40 and 180 picks -F + 30 = 20.
        float aim;
        // The outer targets are given up once the body already leans more than 30 degrees the same
        // way: 30 still yields -40, while 31 falls back to the forward -10.
        float bodyDegrees;
        // Even a slight vertical speed, 0.01, makes an aim of 0 fall back to the forward target.
        float verticalVelocity;
        float target;
    } cases[] = {
        {1, 90.0f, 0.0f, 0.0f, -10.0f},   {1, 0.0f, 0.0f, 0.0f, -40.0f},  {1, 0.0f, 30.0f, 0.0f, -40.0f},
        {1, 0.0f, 31.0f, 0.0f, -10.0f},   {1, 0.0f, 0.0f, 0.01f, -10.0f}, {1, 180.0f, 0.0f, 0.0f, 20.0f},
        {1, 180.0f, -31.0f, 0.0f, -10.0f}, {0, 0.0f, 0.0f, 0.0f, 40.0f},  {0, 180.0f, 0.0f, 0.0f, -20.0f},
        {2, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.gadget->PickTargetAngle(c.facing, c.aim, c.bodyDegrees, c.verticalVelocity), c.target)
            << c.facing << " " << c.aim << " " << c.bodyDegrees << " " << c.verticalVelocity;
}

TEST(VehicleDrillGadgetTest, AFastLerpSpeedReachesTheTargetInsteadOfOvershootingWithoutEnd)
{
    for (const float speed : {4.0f, 300.0f})
    {
        DrillRig rig("LerpSpeed = " + std::to_string(speed) + ";");
        D::DrillBlock& d = rig.gadget->MutableDrillBlock();
        d.currentAngle = d.targetAngle = 0.0f;
        // FLT_MAX in lerpFactor marks a blade at rest on its target. A value from 0 up means a
        // turn is under way, so the loop below waits for FLT_MAX to return.
        d.lerpFactor = FLT_MAX;
        // This call just takes the new target and sets the factor to 0; the turning itself is
        // counted from the next call.
        rig.gadget->StepTurning(-40.0f);
        EXPECT_EQ(d.targetAngle, -40.0f) << "a new target on target restarts the turn";
        EXPECT_EQ(d.lerpFactor, 0.0f);
        int steps = 0;
        float widest = 0.0f;
        while (d.lerpFactor != FLT_MAX && steps < 600)
        {
            rig.gadget->StepTurning(-40.0f);
            // The turn starts at 0 and ends at -40, so a magnitude above 40 can only be an
            // overshoot, or a swing the wrong way by more than the whole turn.
            widest = std::max(widest, std::fabs(d.currentAngle));
            ++steps;
        }
        EXPECT_EQ(d.currentAngle, -40.0f) << "speed " << speed;
        EXPECT_EQ(d.lerpFactor, FLT_MAX) << "no longer turning";
        EXPECT_LE(widest, 40.0f) << "never past the target, speed " << speed;
        if (speed == 300.0f)
        {
            EXPECT_LE(steps, 2) << "one step to it, one to snap";
        }
    }
}

TEST(VehicleDrillGadgetTest, TheDurationEndsTheDrillWithAnAttackMadeAndDamageOnlyAfterAHit)
{
    for (const bool hit : {false, true})
    {
        DrillRig rig;
        BaseTurnStats* stats = BaseTurnStats::GetInstance();
        ASSERT_NE(stats, nullptr);
        if (hit)
            ObjectsTestKit::Hold(rig.round.Body(kGroup_OilDrum, {rig.Blade().x + 20.0f, rig.Blade().y}).Get());
        rig.Start();
        EXPECT_FALSE(stats->IsTurnClockRunning()) << "the clock stops while drilling";
        rig.Frame();
        // Checked here as well as at the end: since the flag is down now, finding it up later
        // proves that the finish set it.
        EXPECT_FALSE(stats->IsAttackMade()) << "the first drilling frame clears it";
        // Starts at 1 because the first drilling frame has already run above.
        int frames = 1;
        while (rig.gadget->IsActive() && frames < 120)
        {
            rig.Frame();
            ++frames;
        }
        EXPECT_EQ(rig.gadget->GetDrillBlock().state, D::kDrill_Finished);
        EXPECT_NEAR(frames, 61, 1) << "a second";
        EXPECT_TRUE(stats->IsAttackMade());
        EXPECT_TRUE(stats->IsTurnClockRunning());
        EXPECT_EQ(stats->WasDamageDealt(), hit) << "hit " << hit;
        EXPECT_EQ(rig.gadget->GetDrillBlock().hit, hit ? 1 : 0);
    }
}

TEST(VehicleDrillGadgetTest, DebugLinesAreDrawnOnTheForegroundOnlyWhenAsked)
{
    for (const bool debug : {false, true})
    {
        DrillRig rig(std::string("DebugLines = ") + (debug ? "true;" : "false;"));
        ASSERT_EQ(XMetalRenderManager::GetInstance(), nullptr) << "a manager of another test is still alive";
        HuxPtr<ObjectsTestKit::DebugLineRecorder> renderer(new ObjectsTestKit::DebugLineRecorder);
        rig.Start();
        // Drops whatever was drawn during the start, so the check covers one drilling frame.
        renderer->lines.clear();
        rig.Frame();
        EXPECT_EQ(renderer->lines.empty(), !debug);
        for (const ObjectsTestKit::DebugLineRecorder::Drawn& line : renderer->lines)
            EXPECT_EQ(line.layer, "FWDP_Transparent:WS_LandscapeFG");
    }
}

// A loaded block is outside input: a frame counter at its largest value steps on (and gouges on
// its fourth frames) rather than overflowing, and a state no drill has does nothing.
TEST(VehicleDrillGadgetTest, ALoadedBlockWithTheLargestFrameCountOrAnUnknownStateStepsSafely)
{
    DrillRig rig;
    rig.Start();
    rig.gadget->MutableDrillBlock().frameCounter = INT32_MAX;
    for (int frame = 0; frame < 6; ++frame)
        rig.Frame();
    EXPECT_TRUE(rig.gadget->IsActive());
    rig.gadget->MutableDrillBlock().state = 7;
    // Taken after the counter frames, which may cut as normal; from here on the count must not
    // move.
    const size_t cuts = rig.round.explosions->cuts.size();
    rig.Frames(4);
    EXPECT_FALSE(rig.gadget->IsActive());
    EXPECT_EQ(rig.round.explosions->cuts.size(), cuts) << "an unknown state drills nothing";
}

// The tip keeps its clearance off the water: within it, it is lifted by what it lacks, above or
// below the surface; farther off it stays on the blade's line.
TEST(VehicleDrillGadgetTest, ATipNearTheWaterIsLiftedToItsClearance)
{
    struct Case
    {
        // Landscape units, negative when the surface is above the tip.
        float waterBelowTip;
        // The cases show a clearance of 8. Water 3 below lacks 8 - 3 = 5. Water 3 above is also
        // lifted by 5, which leaves the tip 2 above the surface. Water at the tip needs the full
        // 8, and water 20 away needs nothing.
        float lift;
    } cases[] = {{3.0f, 5.0f}, {-3.0f, 5.0f}, {0.0f, 8.0f}, {20.0f, 0.0f}};
    for (const Case& c : cases)
    {
        DrillRig rig;
        // The water level is passed with its sign turned, opposite to landscape y. It is set
        // before the start so the first gouge already meets it.
        BaseTurnStats::SetWaterLevel(false, -(rig.Blade().y + c.waterBelowTip));
        rig.Start();
        rig.Frame();
        const std::vector<XVector2f>& cuts = rig.round.explosions->cuts;
        // Without this count the loop below would pass on an empty list.
        ASSERT_EQ(cuts.size(), size_t(4));
        for (const XVector2f& cut : cuts)
            EXPECT_NEAR(cut.y, rig.Blade().y - c.lift, 1e-3f) << "water " << c.waterBelowTip << " below the tip";
    }
}

// A turning input held past a quarter second while drilling asks the boat to face that way;
// both held, or one held shorter, ask nothing.
TEST(VehicleDrillGadgetTest, ATurnInputHeldPastAQuarterSecondRequestsThatFacing)
{
    struct Case
    {
        bool left;
        bool right;
        // 20 frames are a third of a second, past the quarter second (15 frames); 10 frames are a
        // sixth, short of it.
        int frames;
        bool requested;
        int32_t facing;
    } cases[] = {
        {true, false, 20, true, 0},
        {false, true, 20, true, 1},
        {true, true, 20, false, -1},
        {true, false, 10, false, -1},
    };
    for (const Case& c : cases)
    {
        DrillRig rig;
        // Neither left (0) nor right (1), so the facing compared below must have been written by
        // the request.
        rig.control.facing = -1;
        rig.Start();
        bool requested = false;
        for (int frame = 0; frame < c.frames; ++frame)
        {
            rig.gadget->SetInputValue(BaseGadget::kInput_Left, c.left ? 1.0f : 0.0f);
            rig.gadget->SetInputValue(BaseGadget::kInput_Right, c.right ? 1.0f : 0.0f);
            rig.Frame();
            // Overwritten every frame, so what counts is whether the request stands on the last
            // frame of the hold.
            requested = rig.control.TestRequest(3);
        }
        EXPECT_EQ(requested, c.requested) << c.left << c.right << " " << c.frames;
        if (c.requested)
        {
            EXPECT_EQ(rig.control.facing, c.facing) << c.left << c.right;
        }
    }
}

// Taken away or ended by the turn while it drills, the drill finishes as the duration ends it:
// the turn clock runs again and the attack counts; once finished it stays so.
TEST(VehicleDrillGadgetTest, UnequippedOrSignalledAtTurnEndWhileDrillingItFinishes)
{
    for (const bool unequip : {true, false})
    {
        DrillRig rig;
        BaseTurnStats* stats = BaseTurnStats::GetInstance();
        ASSERT_NE(stats, nullptr);
        rig.Start();
        rig.Frames(2);
        // The clock has to be stopped at this point, or finding it running afterwards would prove
        // nothing.
        ASSERT_FALSE(stats->IsTurnClockRunning());
        if (unequip)
            rig.gadget->Unequip(&rig.control);
        else
            rig.gadget->OnTurnEndSignalled();
        EXPECT_EQ(rig.gadget->GetDrillBlock().state, D::kDrill_Finished) << "unequip " << unequip;
        EXPECT_TRUE(stats->IsTurnClockRunning()) << "unequip " << unequip;
        EXPECT_TRUE(stats->IsAttackMade()) << "unequip " << unequip;
        EXPECT_FALSE(rig.gadget->IsActive());
    }
}

// A loaded lerp factor below 0 holds the blade where it is until the factor has grown past 0,
// never driving it away from its target.
TEST(VehicleDrillGadgetTest, ALoadedNegativeLerpFactorNeverTurnsTheBladeAwayFromItsTarget)
{
    DrillRig rig;
    rig.Start();
    D::DrillBlock& d = rig.gadget->MutableDrillBlock();
    d.currentAngle = 0.0f;
    d.targetAngle = -40.0f;
    d.lerpFactor = -2.0f;
    for (int step = 0; step < 120; ++step)
    {
        // The same target as the one stored, so the call carries on the loaded turn rather than
        // restarting its factor at 0.
        rig.gadget->StepTurning(-40.0f);
        // Checked on every step, as extrapolating with a negative factor would swing the blade to
        // the positive side and could still end on target.
        ASSERT_LE(d.currentAngle, 0.0f) << "step " << step;
        ASSERT_GE(d.currentAngle, -40.0f) << "step " << step;
    }
    EXPECT_EQ(d.currentAngle, -40.0f) << "reached once the factor grew past 0";
}
} // namespace
