// The super sheep: it takes off straight up on its gadget's fire button, turns one forty-fifth of
// a turn a frame while a direction is held, collects a crate it flies into and stays that frame,
// slows and changes what it meets under water, ignores the drop button while sinking, keeps a
// third of its speed when dropped and explodes at the first contact, drops and explodes when the
// fuse ends in flight, and withdraws its owner's moves only while it flies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "../../Physics/FixtureLand.h"
#include "AnimalTestKit.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/Animals/SuperSheepPayload.h"

using namespace AnimalTestKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
// Drives one super sheep through a test round and reads its state block, velocity, collision
// groups and sounds between frames. Most tests build a Flight, which opens the round, launches the
// sheep and lets it settle, then call TakeOff to send the fire button. From there they steer by
// button, write the block's heading directly or call Drop, run whole frames and check the result.
// The crate test sets up its own round because the owner's turn and the crate counter must be in
// place before the launch.
constexpr const char* kFire = "SkurlFireWeapon";
const XVector2f kOnFloor = {FixtureLand::kFloorX, 90.0f};
// The pieces join into one string whose keys all end in a semicolon and a space, so more keys can
// be put straight after it. The diving test needs the flying and in-water sounds named here, as it
// asks both whether they are playing.
constexpr const char* kSounds = "FlyingSound = \"Skurls/Weapons/SuperSheepFly\"; "
                                "EnterWaterSound = \"Skurls/Weapons/SuperSheepEnterWater\"; "
                                "InWaterSound = \"Skurls/Weapons/SuperSheepInWater\"; "
                                "FanfareSound = \"Skurls/Weapons/SuperSheepFanfare\"; PayloadInterest = \"High\"; ";

// Walk speed is zero so that the sheep does not wander off before the button, and a test can count
// on the x it released it at.
std::string Row(const std::string& extra = "")
{
    WalkKeys keys;
    keys.walkSpeed = 0;
    return WalkDefinition(keys, std::string(kSounds) + extra);
}

struct Flight
{
    // The default place is on the floor. Tests that need air pass y = -200, since y grows
    // downwards, and those that need water pass the gap's x. The launch result is stored
    // unchecked, so a test asserts that sheep is not null before using it.
    explicit Flight(const std::string& extra = "", XVector2f at = kOnFloor, float facing = 1.0f)
        : r({{"SuperSheep", Row(extra)}}), buttons(r.round)
    {
        r.round.Open();
        sheep = r.Launch<SuperSheepPayload>(Release(kPayload_SuperSheep, at, facing));
        r.Frames(3);
    }
    // Takes two frames: one runs with the button down, one with it up. Leaving the button up
    // matters because the same button drops a flying sheep, and a later Press has to count as a
    // new one. On return the sheep has already been flying for a moment.
    void TakeOff()
    {
        buttons.Press(kFire);
        r.Frames(1);
        buttons.Release(kFire);
        r.Frames(1);
    }
    uint32_t Mode() const { return sheep->GetSuperSheepBlock().mode; }

    // Must stay declared before buttons, which is built from r.round: members are made in the
    // order they are declared and destroyed in reverse.
    MissileRound r;
    Buttons buttons;
    SuperSheepPayload* sheep = nullptr;
};

TEST(SuperSheepPayloadTest, TakeOffIsStraightUpWhateverTheFacing)
{
    for (const float facing : {1.0f, -1.0f})
    {
        SCOPED_TRACE(facing > 0.0f ? "facing right" : "facing left");
        Flight f("", kOnFloor, facing);
        ASSERT_NE(f.sheep, nullptr);
        EXPECT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Walking));
        f.TakeOff();
        ASSERT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Flying));
        // Headings are counted in turns from straight up: 0 is up, 0.25 right, 0.5 down, and left
        // is negative. A take-off that used the facing would show here as a heading other than 0.
        EXPECT_EQ(f.sheep->GetSuperSheepBlock().heading, 0.0f);
        EXPECT_TRUE(f.sheep->IsPinned());
        const XVector2f before = f.sheep->GetLandscapePosition();
        f.r.Frames(1);
        const XVector2f after = f.sheep->GetLandscapePosition();
        EXPECT_EQ(after.x, before.x) << "no sideways drift";
        EXPECT_EQ(after.y, before.y - 8.0f) << "eight pixels a frame upwards";
        EXPECT_EQ(f.sheep->GetVelocity().y, -8.0f);
        // In the air it still meets the same groups as a walking animal; only diving swaps them.
        EXPECT_EQ(f.sheep->GetCollideWithGroups(), AnimalPayload::kAnimalGroups);
        EXPECT_EQ(f.r.explosions(), 0);
    }
}

TEST(SuperSheepPayloadTest, LeftHeldFortyFiveFramesTurnsTheHeadingOneFullTurn)
{
    // Released high up because the turn needs room: 45 steps of 8 pixels make a loop 360 pixels
    // round, about 57 in radius, which must not touch the floor.
    Flight f("", {FixtureLand::kFloorX, -200.0f});
    ASSERT_NE(f.sheep, nullptr);
    f.TakeOff();
    ASSERT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Flying));
    f.buttons.Press("SkurlLeft");
    int turning = 0;
    float last = 0.0f;
    // Up to 60 frames are allowed for 45 steps, so a few frames may pass before the press takes
    // hold. If the heading stops changing, the loop still ends and the count below fails.
    for (int frame = 0; frame < 60 && turning < 45; ++frame)
    {
        f.r.Frames(1);
        const float heading = f.sheep->GetSuperSheepBlock().heading;
        if (heading != last)
        {
            EXPECT_NEAR(heading - last, -1.0f / 45.0f, 1e-6f) << "one step a frame, never more";
            ++turning;
        }
        last = heading;
    }
    ASSERT_EQ(turning, 45);
    // The heading runs on past a full turn instead of wrapping: 45 steps of -1/45 end near -1, not
    // 0. The tolerance covers the rounding summed over the steps.
    EXPECT_NEAR(last, -1.0f, 1e-5f) << "a full turn to the left";
    EXPECT_EQ(f.sheep->GetSuperSheepBlock().steering, 0.0f) << "each step used up";
    // The release reaches the latch before the frame's update: the heading stays from then on.
    f.buttons.Release("SkurlLeft");
    f.r.Frames(4);
    EXPECT_EQ(f.sheep->GetSuperSheepBlock().heading, last);
    EXPECT_TRUE(IsAlive(f.sheep));
}

TEST(SuperSheepPayloadTest, ACrateMetInFlightIsCollectedForTheOwnerAndTheSheepStaysThatFrame)
{
    MissileRound r({{"SuperSheep", Row()}});
    r.round.Open();
    BeginOwnersTurn(r.round);
    CountingCratesIn crates(r.round);
    Buttons buttons(r.round);
    // The crate hangs 60 pixels above the release point, in the line of the vertical take-off. At
    // 8 pixels a frame the sheep needs fewer than 8 frames to get there, well within the 30
    // allowed below.
    HuxPtr<PhysicsTestKit::TestCrate> crate = r.Body(kGroup_Crate, {kOnFloor.x, kOnFloor.y - 60.0f});
    SuperSheepPayload* sheep = r.Launch<SuperSheepPayload>(Release(kPayload_SuperSheep, kOnFloor, 1.0f));
    ASSERT_NE(sheep, nullptr);
    r.Frames(3);
    buttons.Press(kFire);
    // Stops at the first collection, so the checks that follow start with the sheep right at the
    // crate.
    for (int frame = 0; frame < 30 && crates.crates->collected.empty(); ++frame)
        r.Frames(1);
    ASSERT_FALSE(crates.crates->collected.empty()) << "the sheep reached the crate";
    EXPECT_EQ(crates.crates->collected[0].second, crate.Get());
    EXPECT_EQ(static_cast<BaseEntity*>(crates.crates->collected[0].first), Owner());
    // The crate (a pinned box that no collection takes away) blocks each flight step from now on.
    for (int frame = 0; frame < 3; ++frame)
    {
        const XVector2f before = sheep->GetLandscapePosition();
        const size_t collected = crates.crates->collected.size();
        r.Frames(1);
        EXPECT_EQ(sheep->GetLandscapePosition().y, before.y) << "it stayed where it was";
        EXPECT_GT(crates.crates->collected.size(), collected) << "and collected the crate it met";
    }
    EXPECT_TRUE(IsAlive(sheep));
    EXPECT_EQ(r.explosions(), 0) << "a crate is no target";
}

TEST(SuperSheepPayloadTest, DivingHalvesTheSpeedAndMeetsOnlyTheOceanAndVehiclesUntilItSurfaces)
{
    // Over the gap there is no floor between the sheep and the water, which is set 100 pixels
    // below the release point.
    Flight f("", {MissileTestKit::kGapX, 200.0f});
    ASSERT_NE(f.sheep, nullptr);
    FixtureLand::Scene::SetWater(300.0f);
    f.TakeOff();
    ASSERT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Flying));
    // Straight down into the water.
    f.sheep->SuperSheepBlock().heading = 0.5f;
    int frame = 0;
    // Some 100 pixels at 8 a frame take about 13 frames, so 60 is only a stop for a sheep that
    // never dives. The alive check ends the loop early if it blows up on the way.
    while (f.sheep->GetSuperSheepBlock().underWater == 0 && frame < 60 && IsAlive(f.sheep))
    {
        f.r.Frames(1);
        ++frame;
    }
    ASSERT_TRUE(IsAlive(f.sheep));
    ASSERT_EQ(f.sheep->GetSuperSheepBlock().underWater, 1u);
    EXPECT_GT(f.sheep->GetLandscapePosition().y, BaseTurnStats::GetWaterLevel(true));
    // Half of the 8 pixels a frame flown in air, and positive because it is heading down.
    EXPECT_NEAR(f.sheep->GetVelocity().y, 4.0f, 1e-5f);
    EXPECT_EQ(f.sheep->GetCollideWithGroups(), SuperSheepPayload::kUnderwaterGroups);
    EXPECT_EQ(f.sheep->GetState(), int32_t(AnimalPayload::kState_FlyAqua));
    ASSERT_NE(f.sheep->GetInWaterSound(), nullptr);
    EXPECT_TRUE(f.sheep->GetInWaterSound()->IsPlaying());
    EXPECT_FALSE(f.sheep->GetFlyingSound()->IsPlaying()) << "the flight's loop stops on diving";
    // Back up and out.
    f.sheep->SuperSheepBlock().heading = 0.0f;
    frame = 0;
    while (f.sheep->GetSuperSheepBlock().underWater != 0 && frame < 60 && IsAlive(f.sheep))
    {
        f.r.Frames(1);
        ++frame;
    }
    ASSERT_TRUE(IsAlive(f.sheep));
    EXPECT_EQ(f.sheep->GetSuperSheepBlock().underWater, 0u);
    // The frame that cleared underWater began under water, so full speed and the usual groups are
    // checked after one more frame that starts in the air.
    f.r.Frames(1);
    EXPECT_EQ(f.sheep->GetVelocity().y, -8.0f);
    EXPECT_EQ(f.sheep->GetCollideWithGroups(), AnimalPayload::kAnimalGroups);
    EXPECT_FALSE(f.sheep->GetInWaterSound()->IsPlaying()) << "the under-water loop ends on surfacing";
    EXPECT_TRUE(f.sheep->GetFlyingSound()->IsPlaying());
    EXPECT_EQ(f.sheep->GetState(), int32_t(AnimalPayload::kState_FlySuper));
}

TEST(SuperSheepPayloadTest, TheDroppedSheepFallsAsItselfUntilItGoesOff)
{
    Flight f("", {FixtureLand::kFloorX, -200.0f});
    ASSERT_NE(f.sheep, nullptr);
    f.TakeOff();
    f.r.Frames(2);
    f.sheep->Drop();
    // From this height the sheep is still far above the floor after five frames, so no contact can
    // cut the fall short.
    for (int frame = 0; frame < 5; ++frame)
    {
        f.r.Frames(1);
        ASSERT_TRUE(IsAlive(f.sheep));
        EXPECT_EQ(f.sheep->GetState(), int32_t(AnimalPayload::kState_FallSuper)) << "frame " << frame;
    }
    EXPECT_EQ(f.sheep->GetAnimalBlock().shownState, int32_t(AnimalPayload::kState_FallSuper))
        << "the fall is what the mesh shows, not a walker's jump";
}

TEST(SuperSheepPayloadTest, APressWhileSinkingInFlightDoesNotDrop)
{
    Flight f("", {FixtureLand::kFloorX, -200.0f});
    ASSERT_NE(f.sheep, nullptr);
    f.TakeOff();
    // The flag is set by hand while the sheep is high in the air, so nothing but the flag can be
    // what holds back the drop.
    f.sheep->SetSinking(true);
    f.buttons.Press(kFire);
    f.r.Frames(1);
    EXPECT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Flying));
}

TEST(SuperSheepPayloadTest, TheDroppedSheepKeepsAThirdOfItsVelocityAndExplodesAtItsFirstContact)
{
    Flight f("", {FixtureLand::kFloorX, -200.0f});
    ASSERT_NE(f.sheep, nullptr);
    f.TakeOff();
    // Three eighths of a turn points down and to the right, giving about 5.7 pixels a frame on
    // both axes. With neither part zero, the division by three is tested on x and y alike, to
    // about 1.9 each.
    f.sheep->SuperSheepBlock().heading = 0.375f;
    f.r.Frames(2);
    // Has to be read before Drop, which changes the velocity at once.
    const XVector2f v = f.sheep->GetVelocity();
    f.sheep->Drop();
    EXPECT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Dropped));
    EXPECT_EQ(f.sheep->GetVelocity().x, v.x / 3.0f);
    EXPECT_EQ(f.sheep->GetVelocity().y, v.y / 3.0f);
    // Flight pins the sheep and moves it by its heading; the drop has to unpin it, or it would not
    // fall to the floor.
    EXPECT_FALSE(f.sheep->IsPinned());
    EXPECT_EQ(f.sheep->GetMeshFacing(), 1u) << "three eighths of a turn faces right";
    const int frames = f.r.FramesUntilGone(f.sheep, 300);
    EXPECT_LT(frames, 300) << "it fell onto the floor and went off";
    EXPECT_EQ(f.r.explosions(), 1);
}

TEST(SuperSheepPayloadTest, TheFusesEndInFlightDropsTheSheepAndSetsItOff)
{
    // Half a second is about 30 frames at 60 a second: long enough for the take-off to come first,
    // and well short of the 120 allowed.
    Flight f("FuseTimeSecs = 0.5;", {FixtureLand::kFloorX, -200.0f});
    ASSERT_NE(f.sheep, nullptr);
    f.TakeOff();
    ASSERT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Flying));
    const int frames = f.r.FramesUntilGone(f.sheep, 120);
    EXPECT_LT(frames, 120);
    // The block can still be read once the sheep is gone and holds the mode it ended in, which
    // shows that the drop came before the blast.
    EXPECT_EQ(f.Mode(), uint32_t(SuperSheepPayload::kMode_Dropped)) << "dropped before the blast";
    EXPECT_FALSE(f.sheep->IsPinned());
    EXPECT_EQ(f.r.explosions(), 1);
}

TEST(SuperSheepPayloadTest, TheOwnerKeepsItsMovesWhileTheSheepWalksAndWhenDroppedButNotWhileItFlies)
{
    Flight f("", {FixtureLand::kFloorX, -200.0f});
    ASSERT_NE(f.sheep, nullptr);
    BaseGadget* gadget = nullptr;
    // Takes the first kind for which the round has a gadget; which one it is does not matter to
    // the test.
    for (uint32_t kind = 0; gadget == nullptr && kind < GadgetMan::kKindCount; ++kind)
        gadget = f.r.round.gadgets->GetGadget(kind);
    ASSERT_NE(gadget, nullptr);
    // Starts from a new control state with the three bits on and lets the gadget clear what the
    // payload forbids. So "111" means nothing was withdrawn, and no result carries over from an
    // earlier call.
    const auto bits = [&] {
        ControlState control{};
        for (uint32_t bit = 23; bit <= 25; ++bit)
            control.SetMode(bit, true);
        gadget->UpdatePayloadControlFlags(control);
        return std::to_string(control.TestMode(23)) + std::to_string(control.TestMode(24)) +
               std::to_string(control.TestMode(25));
    };
    EXPECT_EQ(bits(), "111") << "walking";
    f.TakeOff();
    EXPECT_EQ(bits(), "000") << "flying";
    f.sheep->Drop();
    EXPECT_EQ(bits(), "111") << "dropped";
}
} // namespace

namespace
{
// A block loaded from a hostile save: a heading or steering that is no number, a mode or input
// slot past the known ones, effect handles never made. The flight still ends by the fuse.
TEST(SuperSheepPayloadTest, AHostileLoadedFlightStillEndsInTheFusesBlast)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Hides the file's Row function within this test; Flight was defined outside it and still
    // calls the function.
    struct Row
    {
        const char* what;
        std::function<void(SuperSheepPayload::Block&)> poke;
    };
    // A case spoils one thing at a time, so the trace message tells which field broke the flight.
    const Row rows[] = {
        {"heading nan", [&](SuperSheepPayload::Block& b) { b.heading = kNaN; }},
        {"heading inf", [&](SuperSheepPayload::Block& b) { b.heading = kInf; }},
        {"heading huge", [&](SuperSheepPayload::Block& b) { b.heading = 3e38f; }},
        {"steering nan", [&](SuperSheepPayload::Block& b) { b.steering = kNaN; }},
        {"mode 7", [&](SuperSheepPayload::Block& b) { b.mode = 7; }},
        {"slot", [&](SuperSheepPayload::Block& b) { b.inputSlot = 0xFFFFFFFFu; }},
        {"effects", [&](SuperSheepPayload::Block& b) { b.aquaTrailEffect = 0x7FFFFFFF; b.bubbleEffect = -7; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Flight f("FuseTimeSecs = 2.0;", {MissileTestKit::kGapX, 200.0f});
        FixtureLand::Scene::SetWater(300.0f);
        f.TakeOff();
        // Set before the poke, so that a case about the heading overwrites it, while the others
        // dive and take the spoiled field under water too.
        f.sheep->SuperSheepBlock().heading = 0.5f;
        row.poke(f.sheep->SuperSheepBlock());
        // Called by hand to stand in for a load, and only after the poke, so that it sees the
        // spoiled values.
        f.sheep->PostSnapshotLoad();
        // Holding left makes the flight use its steering and input slot instead of merely carrying
        // them.
        f.buttons.Press("SkurlLeft");
        // The fuse of 2 seconds is about 120 frames, so 300 leaves ample room. Reaching 300 would
        // mean the spoiled block kept the sheep from going off.
        EXPECT_LT(f.r.FramesUntilGone(f.sheep, 300), 300);
        EXPECT_EQ(f.r.explosions(), 1);
    }
}
} // namespace
