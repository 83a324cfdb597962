// The rope state at its edges: lengths that are no length, an explosion just past the rope's
// end, and a rope reeled in past the land it bent round.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "RopeWorld.h"
#include "Skurls/Explosion/ExplosionDesc.h"

using namespace RopeTestKit;

TEST(PhysicsRopeReviewProbeTest, ALengthThatIsNoLengthHangsOnNoRope)
{
    // -17 gives a count of 0 and -100 one of -5: neither may clear pairs of the store.
    const float lengths[] = {-5.0f,  -17.0f, -100.0f, -1e30f, -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float length : lengths)
    {
        SCOPED_TRACE(length);
        RopeWorld rope;
        HuxPtr<TestRoper> roper = rope.Roper(kAnchorX, -100.0f);
        roper->segments->segments[0] = {0.25f, 0.125f};
        EXPECT_FALSE(roper->AttachRope(kAnchorX, kCeiling, length, 0.5f));
        EXPECT_FALSE(roper->IsOnRope());
        EXPECT_EQ(roper->GetRopeAnchor().y, kCeiling) << "the anchor is stored all the same";
        EXPECT_EQ(roper->segments->segments[0].angle, 0.125f) << "the store is left alone";
        EXPECT_EQ(roper->segments->segments[0].wrapMark, 0.25f);
    }
}

TEST(PhysicsRopeReviewProbeTest, AnExplosionPastTheRopesEndMissesTheRope)
{
    RopeWorld rope;
    // 100 pixels straight down: joints every 16 pixels to 96, the body at 100.
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    ExplosionDesc description;
    description.epicentre[0] = kAnchorX;
    description.epicentre[1] = kCeiling + 120.0f;
    // 20 from the body, 24 from the last joint; only 8 from a point 16 past the last joint.
    description.radius = 9.0f;
    EXPECT_FALSE(roper->IsRopeWithinRadius(description));
    description.radius = 20.5f;
    EXPECT_TRUE(roper->IsRopeWithinRadius(description)) << "the body still counts";
}

TEST(PhysicsRopeReviewProbeTest, ReelingInPastABendLeavesTheBendBehind)
{
    RopeWorld rope;
    HuxPtr<TestRoper> roper = rope.WrappedRoundThePeg();
    ASSERT_NE(roper->segments->segments[2].wrapMark, 0.0f);
    // 33 pixels end short of the bend at 48: the rope runs straight from the anchor.
    ASSERT_TRUE(roper->SetRopeLength(33.0f));
    ASSERT_TRUE(roper->RebuildRopeGeometry());
    EXPECT_EQ(roper->geometry->freeIndex, 0);
    EXPECT_EQ(roper->geometry->freeLength, 33.0f);
    // The peg no longer holds the rope: blowing it away drops nothing.
    RopeWorld::ClearPeg();
    EXPECT_TRUE(roper->IsRopeSupported());
    rope.Physics()->StepEntity(roper.Get());
    EXPECT_TRUE(roper->IsOnRope());
}
