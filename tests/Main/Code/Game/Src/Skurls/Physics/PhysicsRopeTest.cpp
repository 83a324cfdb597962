// A body's rope state: fastening (the segment count and the store's limit), reeling, the
// explosion reach of the rope, the drawing points, and counts from a loaded block that the
// store cannot hold.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "RopeWorld.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"

using namespace RopeTestKit;

namespace
{
// Comparing bit patterns makes the float checks exact: unlike ==, it tells 0.0 from -0.0, and a
// NaN equals itself when its bits match.
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}
} // namespace

TEST(PhysicsRopeTest, AttachStoresTheRopeAndGoesOnItOnlyWhenTheStoreHoldsIt)
{
    struct Case
    {
        float length;
        float angle;
        bool attaches;
        int32_t count;
    };
    // The expected count is int(length / 16) + 1. 2047 gives 127 + 1 = 128, which still attaches,
    // and 2048 gives 129, which does not. 15.9 and 16 sit either side of the step from one segment
    // to two. 1e30 is beyond int32_t, so its count must stop at INT32_MAX instead of wrapping
    // round to something that looks small enough.
    const Case cases[] = {
        {2047.0f, 0.5f, true, 128}, {2048.0f, 0.5f, false, 129},     {15.9f, 0.75f, true, 1},
        {16.0f, 0.9f, true, 2},     {1e30f, 0.5f, false, INT32_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        RopeWorld rope;
        HuxPtr<TestRoper> roper = rope.Roper(kAnchorX, -100.0f);
        // Pair 3 starts non-zero so that clearing shows. It lies inside the rope of 128 segments
        // but outside those of one and two.
        roper->segments->segments[3] = {1.0f, 1.0f};
        roper->PhysicsBlock().restState = 1;
        EXPECT_EQ(roper->AttachRope(kAnchorX, kCeiling, c.length, c.angle), c.attaches);
        const PhysicsEntity::Block& b = roper->GetPhysicsBlock();
        // Anchor, length and count are stored before the verdict matters, so these checks hold for
        // refused ropes as well. What tells the two outcomes apart is the on-rope state, the rest
        // state and the store.
        EXPECT_EQ(b.ropeAnchor[0], kAnchorX);
        EXPECT_EQ(b.ropeAnchor[1], kCeiling);
        EXPECT_EQ(Bits(b.ropeLength), Bits(c.length));
        EXPECT_EQ(b.ropeSegments, c.count);
        EXPECT_EQ(roper->IsOnRope(), c.attaches);
        if (!c.attaches)
        {
            EXPECT_EQ(b.restState, 1) << "a refused rope wakes nothing";
            EXPECT_EQ(roper->segments->segments[3].angle, 1.0f) << "nor clears the store";
            continue;
        }
        EXPECT_EQ(b.restState, 0);
        EXPECT_EQ(Bits(roper->segments->segments[0].angle), Bits(c.angle));
        // The spin is the rope angle plus half a turn, brought back below one: 0.75 gives 1.25 - 1
        // = 0.25. Subtracting a plain 1 is enough because the attaching cases all have angles of
        // at least 0.5.
        EXPECT_EQ(Bits(b.spinAngle), Bits(c.angle + 0.5f - 1.0f));
        if (c.count > 3)
        {
            EXPECT_EQ(roper->segments->segments[3].wrapMark, 0.0f);
        }
        else
        {
            EXPECT_EQ(roper->segments->segments[3].angle, 1.0f) << "only the rope's own pairs are cleared";
        }
    }
}

TEST(PhysicsRopeTest, ABodyWithoutAStoreHangsOnNoRope)
{
    LandWorld world;
    HuxPtr<PhysicsTestKit::TestCrate> crate = world.Box(kAnchorX, -100.0f);
    // 100 pixels need only 7 segments, so attaching succeeds on the length alone. The missing
    // store shows up later, when the geometry has to be built from it.
    EXPECT_TRUE(crate->AttachRope(kAnchorX, kCeiling, 100.0f, 0.5f));
    EXPECT_FALSE(crate->RebuildRopeGeometry());
    EXPECT_FALSE(crate->IsRopeSupported());
    float f = 1.0f;
    EXPECT_EQ(crate->RunRopeIteration(&f, 12.0f), nullptr);
    // The iteration uses up the whole frame although it moved nothing; a remainder left in f would
    // tell the caller that there is still time to swing.
    EXPECT_EQ(f, 0.0f);
    world.round.physics->StepEntity(crate.Get());
    EXPECT_FALSE(crate->IsOnRope()) << "the step lets go of a rope nothing holds";
}

TEST(PhysicsRopeTest, SetRopeLengthRefusesWhatCannotBeAndScalesTheSpeed)
{
    struct Case
    {
        const char* name;
        float from;
        float to;
        bool onRope;
        bool accepted;
    };
    // Ten is the shortest length taken and 2047 the longest, the latter because 2048 would need
    // 129 segments. NaN has to be refused too, although every ordered comparison with it is false.
    const Case cases[] = {
        {"off the rope", 100.0f, 50.0f, false, false},
        {"just under ten", 100.0f, 9.9f, true, false},
        {"ten, the end free", 100.0f, 10.0f, true, true},
        {"halved", 100.0f, 50.0f, true, true},
        {"doubled", 50.0f, 100.0f, true, true},
        {"to 2047", 100.0f, 2047.0f, true, true},
        {"past the store", 100.0f, 2048.0f, true, false},
        {"NaN", 100.0f, std::numeric_limits<float>::quiet_NaN(), true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RopeWorld rope;
        HuxPtr<TestRoper> roper = rope.Hanging(c.from);
        if (!c.onRope)
            roper->DetachRope();
        // A marker in a pair beyond the 7 segments of a 100 pixel rope. Only the case that grows
        // to 2047 takes pair 20 into the rope, and there the stale angle must be gone.
        roper->segments->segments[20] = {0.25f, 0.125f};
        roper->SetVelocity({2.0f, -1.0f});
        EXPECT_EQ(roper->SetRopeLength(c.to), c.accepted);
        const PhysicsEntity::Block& b = roper->GetPhysicsBlock();
        if (!c.accepted)
        {
            EXPECT_EQ(Bits(b.ropeLength), Bits(c.from));
            EXPECT_EQ(b.velocity[0], 2.0f);
            continue;
        }
        EXPECT_EQ(Bits(b.ropeLength), Bits(c.to));
        EXPECT_EQ(b.ropeSegments, int32_t(c.to / 16.0f) + 1);
        // Speed changes inversely with length: halving 100 to 50 turns (2, -1) into (4, -2). The
        // ratio is formed first and then multiplied, since another order could round differently
        // and fail the bit comparison.
        EXPECT_EQ(Bits(b.velocity[0]), Bits(2.0f * (c.from / c.to)));
        EXPECT_EQ(Bits(b.velocity[1]), Bits(-1.0f * (c.from / c.to)));
        const bool added = int32_t(c.to / 16.0f) + 1 > int32_t(c.from / 16.0f) + 1 &&
                           int32_t(c.from / 16.0f) + 1 <= 20 && 20 < int32_t(c.to / 16.0f) + 1;
        if (added)
        {
            EXPECT_EQ(roper->segments->segments[20].angle, 0.0f) << "a new segment starts straight";
        }
    }
}

TEST(PhysicsRopeTest, SetRopeLengthRefusesAnEndInsideLand)
{
    RopeWorld rope;
    // Straight down past the peg's right edge: at 50 the box's top rows reach into the peg.
    HuxPtr<TestRoper> roper = rope.Roper(2023.0f, kCeiling + 60.0f);
    ASSERT_TRUE(roper->AttachRope(2023.0f, kCeiling, 60.0f, 0.5f));
    EXPECT_FALSE(roper->SetRopeLength(50.0f));
    // The refusal keeps the old length, so the next call reels in from 60 again. At 55 the box is
    // low enough to clear the peg.
    EXPECT_EQ(roper->GetRopeLength(), 60.0f);
    EXPECT_TRUE(roper->SetRopeLength(55.0f));
}

TEST(PhysicsRopeTest, TheRopeReachesAnExplosionByManhattanDistanceBelowTheRadius)
{
    RopeWorld rope;
    // Straight down from the anchor: joints every 16 pixels, the body at 100 below.
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    auto reaches = [&](float x, float y, float radius)
    {
        ExplosionDesc description;
        description.epicentre[0] = x;
        description.epicentre[1] = y;
        description.radius = radius;
        return roper->IsRopeWithinRadius(description);
    };
    // 30 right and 30 up of the anchor: the anchor is the nearest point of the rope.
    EXPECT_TRUE(reaches(kAnchorX + 30.0f, kCeiling - 30.0f, 70.0f));
    // The distance is 30 + 30 = 60, which is not below 60. A straight-line distance would be about
    // 42.4 and would count as reached, so this check pins down the metric.
    EXPECT_FALSE(reaches(kAnchorX + 30.0f, kCeiling - 30.0f, 60.0f));
    // 25 right of the joint at 48 (the joint at 32 is 41 away).
    EXPECT_TRUE(reaches(kAnchorX + 25.0f, kCeiling + 48.0f, 25.5f));
    EXPECT_FALSE(reaches(kAnchorX + 25.0f, kCeiling + 48.0f, 25.0f)) << "below the radius, not at it";
    // Past the last joint (96, 24 away) the body's own position (20 away) counts.
    EXPECT_TRUE(reaches(kAnchorX + 20.0f, kCeiling + 100.0f, 20.5f));
    EXPECT_FALSE(reaches(kAnchorX + 20.0f, kCeiling + 100.0f, 20.0f));
    EXPECT_FALSE(reaches(kAnchorX + 30.0f, kCeiling - 30.0f, 0.0f)) << "no radius, no reach";
    roper->DetachRope();
    EXPECT_FALSE(reaches(kAnchorX, kCeiling, 70.0f)) << "off the rope";
}

TEST(PhysicsRopeTest, TheDrawingRecordHoldsTheAnchorTheBendsAndTheBody)
{
    RopeWorld rope;
    HuxPtr<NinjaRopeGraphicsMan> graphics =
        rope.world.round.harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    // A bend at the start of segment 3 (48 pixels down): a quarter turn to the right.
    roper->segments->segments[2].wrapMark = -1.0f;
    roper->segments->segments[3].angle = -0.25f;
    // Segment angles after the first are turns relative to the one before: 0.5 - 0.25 = 0.25,
    // which points right. The bend uses up 48 of the 100 pixels, so the body belongs 52 to the
    // right of it.
    roper->SetPosition({kAnchorX + 52.0f, kCeiling + 48.0f});
    roper->drawingIndex = 4;
    roper->BuildRopeDrawingPoints(1);
    const RopeLineRecord* record = graphics->GetRopeSlot(1, 4);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->count, 3u);
    EXPECT_EQ(record->points[0][0], kAnchorX);
    EXPECT_EQ(record->points[0][1], kCeiling);
    // The walk's own sums: three segments straight down.
    EXPECT_NEAR(record->points[1][0], kAnchorX, 1e-4);
    EXPECT_NEAR(record->points[1][1], kCeiling + 48.0f, 1e-4);
    EXPECT_EQ(record->points[2][0], kAnchorX + 52.0f);
    EXPECT_EQ(record->points[2][1], kCeiling + 48.0f);

    // A start point of its own goes first; the body on the last bend is not written twice.
    roper->SetRopeStart({kAnchorX - 10.0f, kCeiling + 5.0f});
    // The position is copied from the record so that body and bend match exactly; a computed 48
    // pixels could differ by rounding and add a fourth point. It must be read before the next
    // build, which rewrites the same slot.
    roper->SetPosition({record->points[1][0], record->points[1][1]});
    roper->BuildRopeDrawingPoints(1);
    ASSERT_EQ(record->count, 3u);
    EXPECT_EQ(record->points[0][0], kAnchorX - 10.0f);
    EXPECT_EQ(record->points[1][0], kAnchorX);
    // A start point on the anchor is the anchor.
    roper->SetRopeStart({kAnchorX, kCeiling});
    roper->BuildRopeDrawingPoints(1);
    // What remains is the anchor and the bend, as the body still sits on that bend.
    EXPECT_EQ(record->count, 2u);

    // No slot for the style and index, or off the rope: nothing written.
    roper->drawingIndex = 6;
    roper->BuildRopeDrawingPoints(2);
    EXPECT_EQ(graphics->GetRopeSlot(2, 6), nullptr);
    roper->drawingIndex = 4;
    roper->DetachRope();
    roper->BuildRopeDrawingPoints(0);
    // Style 0 is asked for because this test has not drawn into that slot before; the style 1 slot
    // still holds its two points.
    EXPECT_EQ(graphics->GetRopeSlot(0, 4)->count, 0u);
}

TEST(PhysicsRopeTest, ARecordTakesAtMost129PointsOfARopeBentAtEverySegment)
{
    RopeWorld rope;
    HuxPtr<NinjaRopeGraphicsMan> graphics =
        rope.world.round.harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
    HuxPtr<TestRoper> roper = rope.Hanging(2047.0f);
    roper->SetRopeStart({kAnchorX - 10.0f, kCeiling});
    // Every joint from 1 to 127 gets a turn, with alternating signs so that the rope stays nearly
    // straight. With start, anchor and body those 127 bends would make 130 points, one more than
    // the record takes.
    for (int32_t i = 1; i < RopeSegmentStore::kCapacity; ++i)
        roper->segments->segments[i].angle = (i % 2 == 0) ? 0.01f : -0.01f;
    roper->BuildRopeDrawingPoints(0);
    const RopeLineRecord* record = graphics->GetRopeSlot(0, 0);
    EXPECT_EQ(record->count, 129u) << "the start, the anchor, 126 bends and the body";
}

TEST(PhysicsRopeTest, ALoadedCountPastTheStoreIsWalkedOnlyOverTheStore)
{
    RopeWorld rope;
    HuxPtr<NinjaRopeGraphicsMan> graphics =
        rope.world.round.harness.Attach<NinjaRopeGraphicsMan>(CLSID_NinjaRopeGraphicsMan);
    HuxPtr<TestRoper> roper = rope.Hanging(100.0f);
    for (int32_t count : {129, 5000, INT32_MAX, -3})
    {
        SCOPED_TRACE(count);
        // As a block from a file or a peer may hold it.
        roper->PhysicsBlock().ropeSegments = count;
        // Set by hand along with the count, because off the rope the drawing and the reach test
        // would stop before walking any segments.
        roper->PhysicsBlock().onRope = 1;
        roper->BuildRopeDrawingPoints(0);
        EXPECT_LE(graphics->GetRopeSlot(0, 0)->count, 129u);
        ExplosionDesc description;
        description.epicentre[0] = 0.0f;
        description.epicentre[1] = 0.0f;
        description.radius = 1.0f;
        // The world origin with a radius of 1 is far from the rope, so no early hit can cut the
        // walk over the segments short.
        EXPECT_FALSE(roper->IsRopeWithinRadius(description));
        // The results of this and the following calls are ignored on purpose: what matters is that
        // they get through with a count the store cannot hold.
        roper->RebuildRopeGeometry();
        roper->IsRopeSupported();
        float f = 1.0f;
        roper->SetVelocity({3.0f, 0.0f});
        roper->RunRopeIteration(&f, 12.0f);
        roper->FinishRopeStep();
        // SetRopeLength stands first so that it runs for the negative count too, where either
        // answer is accepted. For the counts that are too large it must succeed.
        EXPECT_TRUE(roper->SetRopeLength(60.0f) || count < 0);
        // An accepted call leaves the length at 60, so it is put back for the next round to start
        // from 100; the count is overwritten at the top of the loop.
        roper->PhysicsBlock().ropeLength = 100.0f;
    }
}
