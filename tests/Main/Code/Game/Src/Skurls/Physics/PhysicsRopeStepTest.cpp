// The rope branch of the step: still and fast swings, wrapping round the peg and unwrapping on
// the way back, a rope whose anchor is blown away, a corrupt velocity, and the spin and rise
// damping after the iterations.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <vector>

#include "RopeWorld.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"
#include "Skurls/Physics/RopeMath.h"
#include "XMath/XMathFunctions.h"

using namespace RopeTestKit;

namespace
{
[[maybe_unused]] uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}
} // namespace

TEST(PhysicsRopeStepTest, ABodyHangingStillStopsAtOnce)
{
    RopeWorld rope;
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    ASSERT_TRUE(roper->RebuildRopeGeometry());
    rope.ClearQueries();
    float f = 1.0f;
    EXPECT_EQ(roper->RunRopeIteration(&f, 12.0f), nullptr);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(rope.Queries(), 0u) << "no sub-step was tried";
    // Through the step: gravity's pull along a rope hanging straight down is no swing.
    rope.Physics()->StepEntity(roper.Get());
    EXPECT_EQ(roper->GetVelocity().x, 0.0f);
    EXPECT_EQ(roper->GetVelocity().y, 0.0f);
    EXPECT_EQ(roper->GetPosition().x, kAnchorX);
    EXPECT_EQ(roper->GetPosition().y, kCeiling + 100.0f);
    EXPECT_TRUE(roper->IsOnRope());
    EXPECT_EQ(Bits(roper->GetSpinAngle()), Bits(0.0f)) << "the spin follows the rope: frac(0.5 + 0.5)";
}

TEST(PhysicsRopeStepTest, AFastSwingTakesOneSubStepPerPixelOfClampedSpeedAndATenthOfATurn)
{
    RopeWorld rope;
    HuxPtr<TestRoper> roper = rope.Hanging(30.0f);
    // Straight down, a velocity to the left is a swing of w = 50 towards larger angles.
    roper->SetVelocity({-50.0f, 0.0f});
    ASSERT_TRUE(roper->RebuildRopeGeometry());
    rope.ClearQueries();
    float f = 1.0f;
    EXPECT_EQ(roper->RunRopeIteration(&f, 20.0f), nullptr);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(rope.Queries(), 21u) << "int(20) + 1 end points tried";
    // 20 / (2 pi 30) is above a tenth of a turn, so the whole swing is 0.1 turn.
    const float t = 0.5f + 0.1f * 21.0f / 21.0f;
    EXPECT_EQ(Bits(roper->segments->segments[0].angle), Bits(t));
    const float a = RopeMath::kTwoPi * t;
    EXPECT_EQ(Bits(roper->GetVelocity().x), Bits(20.0f * XMath::Cos(a)));
    EXPECT_EQ(Bits(roper->GetVelocity().y), Bits(20.0f * XMath::Sin(a)));
    EXPECT_EQ(Bits(roper->GetPosition().x), Bits(kAnchorX + XMath::Sin(a) * 30.0f));
    EXPECT_EQ(Bits(roper->GetPosition().y), Bits(kCeiling + -XMath::Cos(a) * 30.0f));
}

TEST(PhysicsRopeStepTest, AnEndThatMeetsAnObstacleIsAnsweredAndBouncedByTheStep)
{
    RopeWorld rope;
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    roper->SetVelocity({3.0f, 0.0f});
    ASSERT_TRUE(roper->RebuildRopeGeometry());
    // The fake manager answers the body itself in the way of its next query.
    rope.world.round.harness.physics->hits = 1;
    float f = 1.0f;
    EXPECT_EQ(roper->RunRopeIteration(&f, 20.0f), roper.Get());
    EXPECT_EQ(f, 1.0f) << "blocked at the first sub-step: nothing of the frame was used";
    EXPECT_EQ(roper->GetPosition().x, kAnchorX);
    EXPECT_EQ(roper->segments->segments[0].angle, 0.5f);

    // In the step the obstacle turns the swing back by the rope bounce, and the next
    // iteration swings the other way.
    rope.world.round.harness.physics->hits = 1;
    rope.Physics()->StepEntity(roper.Get());
    EXPECT_LT(roper->GetPosition().x, kAnchorX);
    EXPECT_LT(roper->GetVelocity().x, 0.0f);
    EXPECT_GT(roper->GetVelocity().x, -3.0f * roper->GetRopeBounce() * 1.01f);
}

TEST(PhysicsRopeStepTest, ASwingWrapsRoundThePegAndUnwrapsOnTheWayBack)
{
    RopeWorld rope;
    HuxPtr<NinjaRopeGraphicsMan> graphics =
        rope.world.round.harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    // To the right, towards smaller angles: the rope sweeps into the peg 48 pixels down.
    roper->SetVelocity({4.0f, 0.0f});
    int wrapped = -1;
    int unwrapped = -1;
    for (int frame = 0; frame < 120 && unwrapped < 0; ++frame)
    {
        rope.Physics()->StepEntity(roper.Get());
        ASSERT_TRUE(roper->IsOnRope()) << frame;
        const RopeGeometry& g = *roper->geometry;
        const RopeSegment* s = roper->segments->segments;
        if (wrapped < 0 && s[2].wrapMark != 0.0f)
        {
            wrapped = frame;
            EXPECT_LT(s[2].wrapMark, 0.0f) << "marked with the swing's sign";
            for (int i : {0, 1, 3, 4, 5, 6})
                EXPECT_EQ(s[i].wrapMark, 0.0f) << i;
            EXPECT_EQ(g.freeIndex, 3);
            EXPECT_EQ(g.freeLength, 52.0f);
            EXPECT_TRUE(roper->IsRopeSupported());
            // The land the rope bent round: 48 pixels from the anchor along the angle plus the mark.
            const XVector2f d = RopeMath::SegmentDirection(g.joints[2].angle + s[2].wrapMark);
            const float bx = kAnchorX + d.x * 48.0f;
            const float by = kCeiling + d.y * 48.0f;
            EXPECT_TRUE(bx >= 2020.0f && bx < 2028.0f && by >= -160.0f && by < -152.0f) << bx << " " << by;
            // The body swings round the bend, 52 pixels from it.
            const float ex = roper->GetPosition().x - g.joints[3].start[0];
            const float ey = roper->GetPosition().y - g.joints[3].start[1];
            EXPECT_NEAR(ex * ex + ey * ey, 52.0f * 52.0f, 0.05f);
            // Drawn as the anchor, the bend and the body.
            roper->BuildRopeDrawingPoints(0);
            const RopeLineRecord* record = graphics->GetRopeSlot(0, 0);
            ASSERT_EQ(record->count, 3u);
            EXPECT_EQ(record->points[0][0], kAnchorX);
            EXPECT_EQ(record->points[1][0], g.joints[3].start[0]);
            EXPECT_EQ(record->points[1][1], g.joints[3].start[1]);
            EXPECT_EQ(record->points[2][0], roper->GetPosition().x);
        }
        if (wrapped >= 0 && s[2].wrapMark == 0.0f)
        {
            unwrapped = frame;
            EXPECT_EQ(g.freeIndex, 0);
            EXPECT_EQ(g.freeLength, 100.0f);
            EXPECT_EQ(s[3].angle, 0.0f) << "the turn at the joint went with it";
            EXPECT_GT(roper->GetVelocity().x, -4.0f);
            EXPECT_LT(roper->GetVelocity().x, 0.0f) << "on the way back";
        }
    }
    EXPECT_GE(wrapped, 0);
    EXPECT_GT(unwrapped, wrapped);
}

TEST(PhysicsRopeStepTest, ClearingTheAnchorPixelDropsTheRoperInTheNextStep)
{
    RopeWorld rope;
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    roper->SetVelocity({1.0f, 0.0f});
    rope.Physics()->StepEntity(roper.Get());
    ASSERT_TRUE(roper->IsOnRope());
    FixtureLand::Clear(int32_t(kAnchorX), int32_t(kCeiling), int32_t(kAnchorX), int32_t(kCeiling));
    const XVector2f before = roper->GetPosition();
    rope.Physics()->StepEntity(roper.Get());
    EXPECT_FALSE(roper->IsOnRope());
    EXPECT_EQ(roper->GetRopeSegmentCount(), 0);
    EXPECT_EQ(roper->GetPosition().x, before.x) << "let go: no swing this step";
    rope.Physics()->StepEntity(roper.Get());
    EXPECT_GT(roper->GetPosition().y, before.y) << "and falls";

    // A rope with a start point of its own needs no support.
    HuxPtr<TestRoper> held = rope.Hanging(100.0f);
    held->SetRopeStart({kAnchorX, kCeiling});
    held->SetVelocity({1.0f, 0.0f});
    rope.Physics()->StepEntity(held.Get());
    EXPECT_TRUE(held->IsOnRope());
}

TEST(PhysicsRopeStepTest, AWrapPointBlownAwayDropsTheRoper)
{
    RopeWorld rope;
    HuxPtr<TestRoper> roper = rope.WrappedRoundThePeg();
    ASSERT_NE(roper->segments->segments[2].wrapMark, 0.0f);
    ASSERT_TRUE(roper->IsRopeSupported());
    RopeWorld::ClearPeg();
    EXPECT_FALSE(roper->IsRopeSupported());
    rope.Physics()->StepEntity(roper.Get());
    EXPECT_FALSE(roper->IsOnRope());
}

TEST(PhysicsRopeStepTest, ACorruptVelocityStopsTheSwing)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        RopeWorld rope;
        HuxPtr<TestRoper> roper = rope.Hanging(60.0f);
        roper->SetVelocity({bad, 1.0f});
        ASSERT_TRUE(roper->RebuildRopeGeometry());
        float f = 1.0f;
        EXPECT_EQ(roper->RunRopeIteration(&f, 12.0f), nullptr);
        EXPECT_EQ(f, 0.0f);
        EXPECT_EQ(roper->GetVelocity().x, 0.0f);
        EXPECT_EQ(roper->GetVelocity().y, 0.0f);
        EXPECT_EQ(roper->GetPosition().y, kCeiling + 60.0f);
    }
}

TEST(PhysicsRopeStepTest, RisingNearTheTopInsideTheLimitLosesAFifthOfATenth)
{
    // A limit of 36 degrees: 0.2 turn either side of straight up.
    RopeWorld rope("GameVars = { NinjaRopeLimitDegs = 36.0; NinjaRopeLimitDegsRoping = 54.0; }");
    struct Case
    {
        float angle;
        float towardsLarger;
        bool damped;
    };
    const Case cases[] = {
        {0.1f, -1.0f, true}, {0.1f, 1.0f, false},  {0.3f, -1.0f, false},
        {0.9f, 1.0f, true},  {0.9f, -1.0f, false}, {0.55f, -1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        HuxPtr<TestRoper> roper = rope.Hanging(60.0f);
        roper->UseRopeLimit();
        ASSERT_EQ(Bits(roper->GetRopeAngleLimit()), Bits(36.0f / 180.0f));
        roper->segments->segments[0].angle = c.angle;
        const float a = RopeMath::kTwoPi * c.angle;
        const XVector2f v{c.towardsLarger * 2.0f * XMath::Cos(a), c.towardsLarger * 2.0f * XMath::Sin(a)};
        roper->SetVelocity(v);
        roper->FinishRopeStep();
        const float k = c.damped ? 0.95f : 1.0f;
        EXPECT_EQ(Bits(roper->GetVelocity().x), Bits(v.x * k));
        EXPECT_EQ(Bits(roper->GetVelocity().y), Bits(v.y * k));
        EXPECT_EQ(Bits(roper->GetSpinAngle()), Bits(RopeMath::Frac(c.angle + 0.5f)));
        EXPECT_EQ(roper->GetSpinSpeed(), 0.0f);
    }
}

TEST(PhysicsRopeStepTest, TheSameSwingGivesTheSameBitsTwice)
{
    auto run = [] {
        RopeWorld rope;
        HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
        roper->SetVelocity({4.0f, 0.0f});
        std::vector<uint8_t> trace;
        for (int frame = 0; frame < 90; ++frame)
        {
            rope.Physics()->StepEntity(roper.Get());
            const auto* block = reinterpret_cast<const uint8_t*>(&roper->GetPhysicsBlock());
            trace.insert(trace.end(), block + 548, block + 600);
            const auto* store = reinterpret_cast<const uint8_t*>(roper->segments.get());
            trace.insert(trace.end(), store, store + 8 * 8);
        }
        return trace;
    };
    const std::vector<uint8_t> first = run();
    EXPECT_EQ(run(), first);
}
