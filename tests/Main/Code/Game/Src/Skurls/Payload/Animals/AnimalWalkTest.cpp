// The walk on the fixture land: the step per frame from the walking speed and the facing, the
// drop that is walked down or is a cliff by the cliff height, the turn, the jump or the blast at
// walls by the clearing angle and at cliffs by the jump-down angle, the roof that stops a
// clearing jump, the water line that asks for one; the jump's strength; and the owner's controls
// a walking animal withdraws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../Physics/FixtureLand.h"
#include "AnimalTestKit.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/BaseGadget.h"

using namespace AnimalTestKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
// A value outside the steps the table expects, which run from -1 to 2. Zero could not mark a case
// that does not look, since one case expects a step of exactly 0.
constexpr int kNoSpeed = 999;

// One row of the walk table. Jumps, explodes and falls are checked in every case, so a row must
// state all three; only the speed and the end facing can be left out.
struct Case
{
    const char* what;
    WalkKeys keys;
    // In landscape pixels, where y grows downwards. The fall is measured from this height.
    XVector2f start;
    // 1 right, -1 left, 0 a facing of none.
    int facing;
    float water;
    // Pixels a frame once walking (frames 20 to 30); kNoSpeed when the case does not look.
    int perFrame;
    // Set when any frame shows an upward speed above half a pixel.
    bool jumps;
    // Needs both signs: the sheep no longer alive and an explosion counted in the round.
    bool explodes;
    // Set when the sheep gets more than 40 pixels below its start.
    bool falls;
    // The facing at the end: 1 right, 0 left, -1 not looked at.
    int endFacing;
};

// The jump speeds, the steep distance and the crate size keep the WalkKeys defaults. For both
// angles the sign picks the outcome: negative explodes, zero makes no jump of that kind, positive
// jumps.
WalkKeys Keys(int speed, int height, int cliff, int clear, int down, float roof = 10.0f)
{
    WalkKeys k;
    k.walkSpeed = speed;
    k.walkHeight = height;
    k.cliffHeight = cliff;
    k.jumpClearAngle = clear;
    k.jumpDownAngle = down;
    k.roofProximity = roof;
    return k;
}

TEST(AnimalWalkTest, TheWalkOnTheFixtureLandFollowsItsKeys)
{
    const XVector2f floor = {FixtureLand::kFloorX, 80.0f};
    // The one-pixel step lies between x -40 and 40: walking left from here it is a drop, and
    // walking right from -40 it is a rise.
    const XVector2f step = {40.0f, 80.0f};
    const XVector2f wall = {FixtureLand::kWallX - 20.0f, 80.0f};
    const XVector2f ledge = {590.0f, 30.0f};
    // Twenty pixels before the edge at x 2100 of the floor filled in below, ten steps at full
    // speed.
    const XVector2f roofed = {2080.0f, 80.0f};
    const float dry = 400.0f;
    // Neighbouring rows on the same ground mostly differ in one key, so a failure points at that
    // key. Where the walk down is no subject, the cliff height of 4 keeps the one-pixel step from
    // counting as a cliff.
    const Case cases[] = {
        {"floor: speed 100 walks 2 px a frame", Keys(100, 4, 4, 0, 0), floor, 1, dry, 2, false, false, false, 1},
        {"floor: speed 50 facing left walks 1 px a frame", Keys(50, 4, 4, 0, 0), floor, -1, dry, -1, false, false,
         false, 0},
        {"floor: a facing of none steps 0", Keys(100, 4, 4, 0, 0), floor, 0, dry, 0, false, false, false, -1},
        {"step: cliff height 1 makes the one-pixel drop a cliff", Keys(100, 4, 1, 0, -1), step, -1, dry, kNoSpeed,
         false, true, false, -1},
        {"step: cliff height 2 walks the drop down", Keys(100, 4, 2, 0, -1), step, -1, dry, kNoSpeed, false, false,
         false, 0},
        {"step: walk height 1 climbs the one-pixel rise and walks off the far end", Keys(100, 1, 4, -1, 0),
         {-40.0f, 80.0f}, 1, dry, kNoSpeed, false, false, true, 1},
        {"step: walk height 0 makes the one-pixel rise a wall", Keys(100, 0, 4, -1, 0), {-40.0f, 80.0f}, 1, dry,
         kNoSpeed, false, true, false, -1},
        {"wall: clear angle 0 turns back, never jumps and walks off the floor's left end", Keys(100, 4, 4, 0, 0),
         wall, 1, dry, kNoSpeed, false, false, true, 0},
        {"wall: a negative clear angle explodes at it", Keys(100, 4, 4, -1, 0), wall, 1, dry, kNoSpeed, false, true,
         false, -1},
        {"wall: a positive clear angle jumps", Keys(100, 4, 4, 30, 0), wall, 1, dry, kNoSpeed, true, false, false, -1},
        {"ledge: a negative down angle explodes at the edge", Keys(100, 4, 4, 0, -1), ledge, 1, dry, kNoSpeed, false,
         true, false, -1},
        {"ledge: down angle 0 walks off and falls", Keys(100, 4, 4, 0, 0), ledge, 1, dry, kNoSpeed, false, false, true,
         1},
        {"ledge: a positive down angle jumps down", Keys(100, 4, 4, 0, 45), ledge, 1, dry, kNoSpeed, true, false, true,
         -1},
        {"ledge: down angle 0 takes the clearing jump with the sky free", Keys(100, 4, 4, 30, 0), ledge, 1, dry,
         kNoSpeed, true, false, true, -1},
        {"roofed edge: the roof within reach stops the clearing jump", Keys(100, 4, 4, 30, 0, 40.0f), roofed, 1, dry,
         kNoSpeed, false, false, true, 1},
        {"roofed edge: the roof out of reach lets it jump", Keys(100, 4, 4, 30, 0, 10.0f), roofed, 1, dry, kNoSpeed,
         true, false, true, -1},
        {"floor: the water line at its feet asks for a jump", Keys(100, 4, 4, 30, 0), floor, 1, 94.0f, kNoSpeed, true,
         false, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The water line is set through a static call and outlives the round, so each case sets
        // its own.
        FixtureLand::Scene::SetWater(c.water);
        MissileRound r({{"Sheep", WalkDefinition(c.keys)}});
        // A floor whose right edge lies under a roof that reaches on past it, its underside 34
        // pixels above the walker.
        FixtureLand::Fill(2000, 100, 2100, 120);
        // The roof ends at y 60 and a sheep on this floor rests at about 94, which leaves the gap
        // of 34: a RoofProximityDist of 40 reaches the roof, one of 10 does not.
        FixtureLand::Fill(2000, 20, 2200, 60);
        SheepPayload* sheep =
            r.Launch<SheepPayload>(Release(kPayload_Sheep, c.start, c.facing < 0 ? -1.0f : 1.0f));
        ASSERT_NE(sheep, nullptr);
        // Release can only describe left or right, so the facing of none, 2, has to be set after
        // the launch.
        if (c.facing == 0)
            sheep->SetMeshFacing(2);
        bool jumped = false;
        float x20 = 0.0f;
        float x30 = 0.0f;
        float lowest = c.start.y;
        for (int frame = 1; frame <= 120 && IsAlive(sheep); ++frame)
        {
            r.round.Frame();
            // Up is negative y. A full-speed jump starts with at least 5 pixels a frame along its
            // angle, so even at 45 degrees about 3.5 of it points up, far past this threshold.
            jumped = jumped || sheep->GetVelocity().y < -0.5f;
            // The lowest point is the greatest y.
            lowest = std::max(lowest, sheep->GetPosition().y);
            if (frame == 20)
                x20 = sheep->GetPosition().x;
            if (frame == 30)
                x30 = sheep->GetPosition().x;
        }
        if (c.perFrame != kNoSpeed)
        {
            // By frame 20 the sheep has dropped from 80 to the floor and walks evenly. At speed
            // 100 it covers 20 pixels in the ten frames, which gives 2.
            EXPECT_FLOAT_EQ((x30 - x20) / 10.0f, float(c.perFrame));
        }
        EXPECT_EQ(jumped, c.jumps);
        EXPECT_EQ(!IsAlive(sheep), c.explodes);
        EXPECT_EQ(r.explosions() > 0, c.explodes);
        // Landing from a start at 80 takes only about 14 pixels, so 40 separates a real fall from
        // settling on the floor.
        EXPECT_EQ(lowest > c.start.y + 40.0f, c.falls);
        if (c.endFacing != -1)
        {
            EXPECT_EQ(sheep->GetMeshFacing(), uint32_t(c.endFacing));
        }
    }
    // Puts the dry line back, so the 94 of the last case does not reach later tests.
    FixtureLand::Scene::SetWater(400.0f);
}

// Calls Jump directly and runs no frame in between, so neither gravity nor the walk alters the
// velocity it reads.
TEST(AnimalWalkTest, AJumpsStrengthIsFiveToSevenPixelsAFrameAtFullSpeedAndItsAngleTurnsItFromStraightUp)
{
    MissileRound r({{"Sheep", WalkDefinition(WalkKeys())}});
    SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, {FixtureLand::kFloorX, 80.0f}, 1.0f));
    ASSERT_NE(sheep, nullptr);
    struct Jump
    {
        uint32_t facing;
        // Degrees from straight up towards the facing: 0 is up, 90 is level.
        int32_t angle;
        int32_t speed;
        float dirX;
        float dirY;
        // The share of the 5 to 7 range that is left. With no facing the sideways part drops out,
        // so 30 degrees keeps cos 30, or 0.866; speed 50 halves it to 2.5 to 3.5.
        float scale;
    };
    const Jump jumps[] = {{1, 90, 100, 1.0f, 0.0f, 1.0f},
                          {0, 90, 100, -1.0f, 0.0f, 1.0f},
                          {2, 30, 100, 0.0f, -1.0f, 0.8660254f},
                          {1, 0, 100, 0.0f, -1.0f, 1.0f},
                          {1, 90, 50, 1.0f, 0.0f, 0.5f}};
    for (const Jump& j : jumps)
    {
        SCOPED_TRACE(testing::Message() << "facing " << j.facing << " angle " << j.angle << " speed " << j.speed);
        sheep->SetMeshFacing(j.facing);
        // Clears the previous jump, so the velocity read below comes from this one alone.
        sheep->SetVelocityXY(0.0f, 0.0f);
        sheep->Jump(j.angle, j.speed);
        const XVector2f push = {sheep->GetVelocity().x * sheep->GetMass(), sheep->GetVelocity().y * sheep->GetMass()};
        // The dot product gives the strength along the expected direction; a jump the opposite way
        // comes out negative and fails the lower bound.
        const float along = push.x * j.dirX + push.y * j.dirY;
        EXPECT_GE(along, 5.0f * j.scale);
        EXPECT_LE(along, 7.0f * j.scale);
        // The cross product is zero only when the push lies on the expected line, which the
        // strength along it cannot show.
        EXPECT_NEAR(push.x * j.dirY - push.y * j.dirX, 0.0f, 1e-3f) << "nothing across the angle";
        if (j.facing == 2)
        {
            EXPECT_EQ(push.x, 0.0f) << "a facing of none jumps straight up";
        }
        EXPECT_EQ(sheep->GetState(), int32_t(AnimalPayload::kState_Jump));
    }
}

TEST(AnimalWalkTest, AWalkingAnimalWithdrawsItsOwnersMovesUnlessItMayMoveWhenDeployed)
{
    for (const bool mayMove : {false, true})
    {
        SCOPED_TRACE(mayMove ? "CanMoveWhenDeployed" : "without CanMoveWhenDeployed");
        WalkKeys keys;
        keys.canMoveWhenDeployed = mayMove;
        MissileRound r({{"Sheep", WalkDefinition(keys)}});
        r.round.Open();
        // Any gadget will do, so the first kind the manager holds is taken.
        BaseGadget* gadget = nullptr;
        for (uint32_t kind = 0; gadget == nullptr && kind < GadgetMan::kKindCount; ++kind)
            gadget = r.round.gadgets->GetGadget(kind);
        ASSERT_NE(gadget, nullptr);
        ControlState control{};
        // The bits start set because the test watches for them being withdrawn; the same control
        // state then goes through both calls.
        for (uint32_t bit = 23; bit <= 25; ++bit)
            control.SetMode(bit, true);
        gadget->UpdatePayloadControlFlags(control);
        for (uint32_t bit = 23; bit <= 25; ++bit)
            EXPECT_TRUE(control.TestMode(bit)) << "no animal yet, bit " << bit;
        PayloadSpawnDesc released = Release(kPayload_Sheep, {FixtureLand::kFloorX, 80.0f}, 1.0f);
        ASSERT_NE(r.Launch<SheepPayload>(released), nullptr);
        r.Frames(2);
        gadget->UpdatePayloadControlFlags(control);
        for (uint32_t bit = 23; bit <= 25; ++bit)
            EXPECT_EQ(control.TestMode(bit), mayMove) << "bit " << bit;
    }
}

TEST(AnimalWalkTest, ACrateWithinTheCollectSizeIsCollectedForTheOwnerWithoutTouchingIt)
{
    WalkKeys keys;
    // Standing still keeps the distances to the crates at 25 and 60 pixels, on either side of the
    // collect size of 30.
    keys.walkSpeed = 0;
    keys.crateCollect = 30.0f;
    MissileRound r({{"Sheep", WalkDefinition(keys)}});
    r.round.Open();
    BeginOwnersTurn(r.round);
    // Attached before the launch, so the sheep's first request already reaches the counting
    // manager.
    CountingCratesIn crates(r.round);
    HuxPtr<PhysicsTestKit::TestCrate> nearby = r.Body(kGroup_Crate, {FixtureLand::kFloorX + 25.0f, 90.0f});
    HuxPtr<PhysicsTestKit::TestCrate> far = r.Body(kGroup_Crate, {FixtureLand::kFloorX + 60.0f, 90.0f});
    ASSERT_NE(r.Launch<SheepPayload>(Release(kPayload_Sheep, {FixtureLand::kFloorX, 90.0f}, 1.0f)), nullptr);
    r.Frames(3);
    // Without an entry the loop below would check nothing and pass.
    ASSERT_FALSE(crates.crates->collected.empty());
    // The counting manager leaves the crate in place, so the same crate may be recorded in several
    // frames; each entry is checked rather than their number.
    for (const auto& [collector, crate] : crates.crates->collected)
    {
        EXPECT_EQ(crate, nearby.Get()) << "only the crate within reach";
        EXPECT_EQ(static_cast<BaseEntity*>(collector), Owner()) << "for the owner";
    }
}
} // namespace
