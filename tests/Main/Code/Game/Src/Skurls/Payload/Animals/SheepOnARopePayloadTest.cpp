// The sheep on a rope: a direction counts only past its dead zone, a held fire button fires once,
// the attached sheep ignores every contact while the released one explodes at its first, a slow
// bounce off the land with a swing boost pending doubles the speed of a sheep of mass 1, sinking
// takes the rope away, and the rope's graphics style is the pool's limit class.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include <string>

#include "../../Physics/FixtureLand.h"
#include "RopeSheepKit.h"

using namespace AnimalTestKit;
using namespace RopeSheepKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
constexpr const char* kFire = "SkurlFireWeapon";

// The four direction fields are flags, not amounts: 0.5001 and 1.0 both give 1, while a value
// equal to the dead zone gives 0, so the comparison is strict.
TEST(SheepOnARopePayloadTest, ADirectionCountsOnlyWhenItsValueIsPastItsDeadZone)
{
    struct Case
    {
        const char* action;
        float value;
        uint32_t left, right, up, down;
    };
    const Case cases[] = {
        {"SkurlLeft", 0.5f, 0, 0, 0, 0},  {"SkurlLeft", 0.5001f, 1, 0, 0, 0}, {"SkurlRight", 0.5f, 0, 0, 0, 0},
        {"SkurlRight", 1.0f, 0, 1, 0, 0}, {"SkurlUp", 0.75f, 0, 0, 1, 0},     {"SkurlDown", 0.5f, 0, 0, 0, 0},
        {"SkurlDown", 0.6f, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.action) + " at " + std::to_string(c.value));
        // A new round for each case, so that no direction flag is left over from the case before.
        RopeRound rope("", 0.5f);
        ASSERT_NE(rope.sheep, nullptr);
        // An exact comparison works here because 0.5 survives being written into the game
        // variables as text and read back.
        EXPECT_EQ(rope.sheep->GetDeadZones()[0], 0.5f) << "read from the game variables";
        // Kind 13 reports a changed value without a press, so the flag has to come from comparing
        // the value with the dead zone.
        rope.r.round.EndInputFrames([&] { InputKit::Send(kNode_Payload, 13, c.action, c.value); });
        rope.r.Frames(2);
        const SheepOnARopePayload::Block& b = rope.sheep->GetRopeSheepBlock();
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.right, c.right);
        EXPECT_EQ(b.up, c.up);
        EXPECT_EQ(b.down, c.down);
    }
}

TEST(SheepOnARopePayloadTest, AHeldFireButtonFiresOnceAndTheNextPressLetsGo)
{
    RopeRound rope;
    ASSERT_NE(rope.sheep, nullptr);
    EXPECT_EQ(rope.RopeState(), NinjaRopePhysics::kState_Aiming);
    rope.buttons.Press(kFire);
    // The wait ends as soon as the rope is swinging. The rest of the test needs an attached rope,
    // hence the assert.
    ASSERT_TRUE(rope.FramesUntilRope(NinjaRopePhysics::kState_Swinging, 30)) << "the rope reached the roof";
    // y grows downwards, so an anchor above 61 lies up at the roof, well clear of the sheep
    // released at 90.
    EXPECT_LT(rope.sheep->GetRope()->GetAnchor().y, 61.0f);
    rope.r.Frames(40);
    EXPECT_EQ(rope.RopeState(), NinjaRopePhysics::kState_Swinging) << "holding the button fired only once";
    // The button is still down here, yet the stored fire value is already zero: the press has been
    // used up, so later frames find nothing to fire or let go with.
    EXPECT_EQ(rope.sheep->GetRopeSheepBlock().input.values[SheepOnARopePayload::kAction_Fire], 0.0f);
    // Letting the button up must not let go of the rope; only the next press does, which the tap
    // below sends.
    rope.buttons.Release(kFire);
    rope.r.Frames(2);
    EXPECT_EQ(rope.RopeState(), NinjaRopePhysics::kState_Swinging);
    rope.Tap(kFire);
    EXPECT_EQ(rope.sheep->GetRopeSheepBlock().ropeState, SheepOnARopePayload::kRope_LetGo);
    EXPECT_FALSE(rope.sheep->IsOnRope());
}

TEST(SheepOnARopePayloadTest, AttachedItNeverExplodesOnContactButLetGoItExplodesAtTheFirst)
{
    // Released under the roof, the rope fired before the sheep reaches the floor: it hangs.
    RopeRound rope("", 0.2f, "kRopeGraphics_NinjaRope", kUnderRoof);
    ASSERT_NE(rope.sheep, nullptr);
    rope.Tap(kFire);
    ASSERT_TRUE(rope.FramesUntilRope(NinjaRopePhysics::kState_Swinging, 30));
    // Right is held for 60 frames so that the sheep moves about on the rope, and still no contact
    // may set it off.
    rope.buttons.Press("SkurlRight");
    rope.r.Frames(60);
    EXPECT_LT(rope.sheep->GetLandscapePosition().y, kInCave.y - 5.0f) << "hanging above the floor";
    EXPECT_EQ(rope.r.explosions(), 0);
    EXPECT_TRUE(IsAlive(rope.sheep));
    // The contact handler is called directly, so the answer is checked even if the swing itself
    // touched nothing.
    EXPECT_EQ(rope.sheep->OnCollide(nullptr, 0), false) << "contacts while roping are ignored";
    rope.buttons.Release("SkurlRight");
    rope.r.Frames(1);
    rope.Tap(kFire);
    ASSERT_EQ(rope.sheep->GetRopeSheepBlock().ropeState, SheepOnARopePayload::kRope_LetGo);
    // The count equals the limit of 200 when the sheep never goes, so anything below it means that
    // it went off.
    const int frames = rope.r.FramesUntilGone(rope.sheep, 200);
    EXPECT_LT(frames, 200) << "it fell onto the cave's floor and went off";
    // The block can still be read after the blast, because the sheep object stays in its pool when
    // its payload dies.
    EXPECT_EQ(rope.sheep->GetRopeSheepBlock().letGo, 1u);
    EXPECT_EQ(rope.r.explosions(), 1);
}

// Roped from the cave's floor, up held reels the rope in and lifts the sheep off the floor.
TEST(SheepOnARopePayloadTest, RopedOnTheFloorReelingInLiftsTheSheep)
{
    RopeRound rope;
    ASSERT_NE(rope.sheep, nullptr);
    // Taken after the round's settling frames, so it is the height at rest that the lifted sheep
    // is compared with.
    const float floorY = rope.sheep->GetLandscapePosition().y;
    rope.Tap(kFire);
    ASSERT_TRUE(rope.FramesUntilRope(NinjaRopePhysics::kState_Swinging, 30));
    // Measured once the rope has attached; before that its length would not show what reeling in
    // does.
    const float length = rope.sheep->GetRopeLength();
    rope.buttons.Press("SkurlUp");
    rope.r.Frames(60);
    ASSERT_TRUE(rope.sheep->IsOnRope());
    EXPECT_LT(rope.sheep->GetRopeLength(), length) << "reeled in";
    EXPECT_LT(rope.sheep->GetLandscapePosition().y, floorY - 4.0f) << "off the floor";
}

// The bounce turns both velocity components round and scales them by 0.5. Slow: (3, -2) becomes
// (-1.5, 1), which the boost doubles to (-3, 2). Fast: (80, 0) becomes (-40, 0) with no boost, and
// the boost stays pending for a later bounce.
TEST(SheepOnARopePayloadTest, ASlowBounceWithABoostPendingDoublesTheVelocityAndAFastOneGetsNothing)
{
    struct Case
    {
        const char* what;
        XVector2f velocity;
        bool boosted;
    };
    const Case cases[] = {{"slow", {3.0f, -2.0f}, true}, {"fast", {80.0f, 0.0f}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RopeRound rope;
        ASSERT_NE(rope.sheep, nullptr);
        // The expected factor of two holds for a mass of 1, so the row's mass is checked before
        // anything else.
        ASSERT_EQ(rope.sheep->GetMass(), 1.0f);
        // No frame runs between these setters and the bounce, so nothing but the bounce can change
        // the velocity.
        rope.sheep->SetRopeBounce(0.5f);
        rope.sheep->SetVelocity(c.velocity);
        rope.sheep->SetSwingBoostPending(true);
        rope.sheep->RopeBounce(nullptr);
        const XVector2f bounced = {-0.5f * c.velocity.x, -0.5f * c.velocity.y};
        const float times = c.boosted ? 2.0f : 1.0f;
        // Exact equality is possible because factors of 0.5 and 2 do not round these values.
        EXPECT_EQ(rope.sheep->GetVelocity().x, times * bounced.x);
        EXPECT_EQ(rope.sheep->GetVelocity().y, times * bounced.y);
        EXPECT_EQ(rope.sheep->GetSwingBoostPending(), !c.boosted) << "a boost is used once";
    }
}

TEST(SheepOnARopePayloadTest, SinkingTakesTheRopeAway)
{
    RopeRound rope;
    ASSERT_NE(rope.sheep, nullptr);
    rope.Tap(kFire);
    ASSERT_TRUE(rope.FramesUntilRope(NinjaRopePhysics::kState_Swinging, 30));
    ASSERT_TRUE(rope.sheep->IsOnRope());
    // The water rises over the cave's floor.
    FixtureLand::Scene::SetWater(80.0f);
    // The loop stops at the first sinking frame, or after 30 frames so that a sheep that never
    // sinks fails the assert instead of hanging the test.
    for (int frame = 0; frame < 30 && !rope.sheep->IsSinkingNow(); ++frame)
        rope.r.Frames(1);
    ASSERT_TRUE(rope.sheep->IsSinkingNow());
    rope.r.Frames(2);
    EXPECT_FALSE(rope.sheep->IsOnRope());
    // Any state but swinging will do, including the -1 that the helper gives when the sheep has no
    // rope at all.
    EXPECT_NE(rope.RopeState(), NinjaRopePhysics::kState_Swinging);
}

TEST(SheepOnARopePayloadTest, TheLimitClassIsTheRopesGraphicsStyle)
{
    struct Case
    {
        const char* graphics;
        int32_t limitClass;
    };
    const Case cases[] = {{"kRopeGraphics_NinjaRope", 0}, {"kRopeGraphics_NinjaRopePro", 1},
                          {"kRopeGraphics_NinjaRopeEasy", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.graphics);
        // The style goes in through the definition's NinjaRopeGraphics key, so each style needs a
        // round of its own.
        RopeRound rope("", 0.2f, c.graphics);
        ASSERT_NE(rope.sheep, nullptr);
        EXPECT_EQ(rope.sheep->GetLimitClass(), c.limitClass);
        // A limited class still recycles its one sheep for a deployment of another id.
        PayloadSpawnDesc second = Release(kPayload_SheepOnARope, kInCave, 1.0f);
        second.DeploymentId = 2;
        // Getting the same pointer back shows that the sheep was reused and no second one was
        // made.
        EXPECT_EQ(rope.r.Launch<SheepOnARopePayload>(second), rope.sheep);
    }
}

TEST(SheepOnARopePayloadTest, TheSheepListensOnThePayloadNodeFromDeploymentToDeathAndNotAfterItsRound)
{
    // Kept outside the inner block, because the id is still needed after the round and its sheep
    // are destroyed, when the sheep itself may no longer be read.
    int32_t id = 0;
    {
        RopeRound rope;
        ASSERT_NE(rope.sheep, nullptr);
        EXPECT_EQ(rope.sheep->GetSourceEquip(), 30u);
        id = int32_t(rope.sheep->GetRopeSheepBlock().handlerId);
        EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepOnARopePayload", id));
        // No frame runs between the kill and the check: the handler must leave the node at once,
        // not on a later update.
        rope.sheep->Kill();
        EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepOnARopePayload", id));
        // The reused sheep must register again under the same id, since its death took the handler
        // off the node.
        ASSERT_EQ(rope.r.Launch<SheepOnARopePayload>(Release(kPayload_SheepOnARope, kInCave, 1.0f)), rope.sheep);
        EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepOnARopePayload", id));
    }
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SheepOnARopePayload", id));
    // A press and an end of pass are sent after the round is gone. Nothing is expected of them but
    // that they return: a handler still on the node would be called on a destroyed sheep.
    LogicalGuiInput::DeliverToNode(kNode_Payload, 14, 0, 1.0f);
    LogicalGuiInput::DeliverToNode(kNode_Payload, -1, -1, 0.0f);
}
} // namespace

namespace
{
// A swinging sheep's state from a hostile save: its own block, its rope's and the body's rope
// fields with states, counts, indices and floats no run makes. The sheep still goes off, once.
TEST(SheepOnARopePayloadTest, AHostileLoadedSwingStillEndsInOneBlast)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    using Sheep = SheepOnARopePayload;
    struct Row
    {
        const char* what;
        // A std::function, because the lambdas written with [&] do not convert to a plain function
        // pointer.
        std::function<void(Sheep&)> poke;
    };
    // Each row spoils one part of the state. Some also set a state or flag such as shooting or
    // swishSoundPending, so that the bad value meets the matching mode.
    const Row rows[] = {
        {"rope state", [](Sheep& s) { s.RopeSheepBlock().ropeState = 99; }},
        {"rope state neg", [](Sheep& s) { s.RopeSheepBlock().ropeState = -99; }},
        {"rope's state", [](Sheep& s) { s.GetRope()->BlockForTest().state = 1234; }},
        {"rope's aim", [&](Sheep& s) { s.GetRope()->BlockForTest().aim = kNaN; s.GetRope()->BlockForTest().shooting = 1; }},
        {"rope's extension", [&](Sheep& s) { s.GetRope()->BlockForTest().extensionExact = kInf; s.GetRope()->BlockForTest().shooting = 1; }},
        {"rope's extension int", [&](Sheep& s) { s.GetRope()->BlockForTest().extension = INT32_MAX; s.GetRope()->BlockForTest().shooting = 1; }},
        {"rope's anchor", [&](Sheep& s) { s.GetRope()->BlockForTest().anchor[0] = kNaN; s.GetRope()->BlockForTest().anchor[1] = kInf; }},
        {"swings", [](Sheep& s) { s.GetRope()->BlockForTest().swingsLeft = -5; }},
        {"segments huge", [](Sheep& s) { s.PhysicsBlock().ropeSegments = 100000; }},
        {"segments neg", [](Sheep& s) { s.PhysicsBlock().ropeSegments = -100000; }},
        {"length nan", [&](Sheep& s) { s.PhysicsBlock().ropeLength = kNaN; }},
        {"length inf", [&](Sheep& s) { s.PhysicsBlock().ropeLength = kInf; }},
        {"rope anchor nan", [&](Sheep& s) { s.PhysicsBlock().ropeAnchor[0] = kNaN; }},
        {"segment angle nan", [&](Sheep& s) { s.RopeSheepBlock().rope.segments.segments[0].angle = kNaN; }},
        {"wrap marks", [&](Sheep& s) { for (auto& seg : s.RopeSheepBlock().rope.segments.segments) seg.wrapMark = kInf; }},
        {"free index", [](Sheep& s) { s.RopeSheepBlock().rope.geometry.freeIndex = 1 << 30; s.RopeSheepBlock().rope.geometry.freeLength = 1e30f; }},
        {"tumble", [&](Sheep& s) { s.RopeSheepBlock().tumbleSpin = kNaN; s.RopeSheepBlock().ropeState = 3; }},
        {"sound pos", [&](Sheep& s) { s.RopeSheepBlock().soundPosition[0] = kNaN; s.RopeSheepBlock().swishSoundPending = 1; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The fuse gives the sheep an end that needs neither a button nor a contact, which a
        // spoiled rope might never bring about.
        RopeRound rope("FuseTimeSecs = 3.0;", 0.2f, "kRopeGraphics_NinjaRope", kUnderRoof);
        ASSERT_NE(rope.sheep, nullptr);
        rope.Tap(kFire);
        ASSERT_TRUE(rope.FramesUntilRope(NinjaRopePhysics::kState_Swinging, 30));
        rope.buttons.Press("SkurlRight");
        rope.r.Frames(10);
        // The spoiling comes after ten frames of real swinging and before the load hook, the order
        // a loaded save has: fields first, then PostSnapshotLoad. Spoiling them after the hook
        // would leave its handling of such values untested.
        row.poke(*rope.sheep);
        rope.sheep->PostSnapshotLoad();
        EXPECT_LT(rope.r.FramesUntilGone(rope.sheep, 400), 400);
        // Exactly one blast: the bad state may neither stop the sheep from going off nor set it
        // off twice.
        EXPECT_EQ(rope.r.explosions(), 1);
    }
}
} // namespace
