// The rope strip: the golden vertices of a short rope, coincident points, folds where the rope
// doubles back, the point limit, and the shared index set.
#include "Skurls/Render/RopeStrip.h"

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace
{
uint32_t Bits(float v)
{
    // Comparing bits leaves no tolerance and tells 0.0 from -0.0, which == does not. Expected
    // values therefore have to be computed in float with the same rounding, as in 1.44f - 10.0f.
    return std::bit_cast<uint32_t>(v);
}

struct Strip
{
    // Both arrays start at zero, so a vertex that was not written can be recognised by its zeros.
    std::vector<float> positions = std::vector<float>(RopeStrip::kVertices * 3, 0.0f);
    std::vector<float> texCoords = std::vector<float>(RopeStrip::kVertices * 2, 0.0f);
    RopeStrip::Output Out() { return {positions.data(), texCoords.data()}; }
    // A count of ~0 stands for the number of points given, so a test cannot pass that value itself
    // as a count. Any other count goes through unchanged, even when it is larger than the list.
    RopeStrip::Result Write(const std::vector<std::array<float, 2>>& points, uint64_t count = ~0ull)
    {
        // The buffer has the full kMaxPoints slots, so a count above the list's size still reads
        // valid memory. Being static, it keeps earlier ropes' points behind the ones copied now.
        static float buffer[RopeStrip::kMaxPoints][2];
        for (size_t i = 0; i < points.size() && i < RopeStrip::kMaxPoints; ++i)
        {
            buffer[i][0] = points[i][0];
            buffer[i][1] = points[i][1];
        }
        return RopeStrip::Write(buffer, count == ~0ull ? points.size() : count, Out());
    }
    void ExpectVertex(uint32_t v, float x, float y, float z, float s, float t) const
    {
        SCOPED_TRACE(v);
        EXPECT_EQ(Bits(positions[v * 3 + 0]), Bits(x)) << positions[v * 3 + 0];
        EXPECT_EQ(Bits(positions[v * 3 + 1]), Bits(y)) << positions[v * 3 + 1];
        EXPECT_EQ(Bits(positions[v * 3 + 2]), Bits(z)) << positions[v * 3 + 2];
        EXPECT_EQ(Bits(texCoords[v * 2 + 0]), Bits(s));
        EXPECT_EQ(Bits(texCoords[v * 2 + 1]), Bits(t)) << texCoords[v * 2 + 1];
    }
};
} // namespace

TEST(RopeStripTest, TwoPointsTwentyApartMakeOneQuadWhoseTextureRunsToAHalf)
{
    Strip strip;
    // Landscape y runs down: the world strip is mirrored in y.
    const RopeStrip::Result result = strip.Write({{{0.0f, 0.0f}}, {{20.0f, 0.0f}}});
    EXPECT_EQ(result.quads, 1u);
    EXPECT_EQ(result.folds, 0u);
    // Depth climbs from -10 at the first point to 1.44 - 10 = -8.56 at the last.
    const float zEnd = 1.44f - 10.0f;
    // Each quad has a near pair and a far pair of vertices, 5 to either side of the rope, with s
    // at 1 and 0. The t coordinate is 0.025 per unit of length, so 20 units end at 0.5.
    strip.ExpectVertex(0, 0.0f, -5.0f, -10.0f, 1.0f, 0.0f);
    strip.ExpectVertex(1, 0.0f, 5.0f, -10.0f, 0.0f, 0.0f);
    strip.ExpectVertex(2, 20.0f, -5.0f, zEnd, 1.0f, 0.5f);
    strip.ExpectVertex(3, 20.0f, 5.0f, zEnd, 0.0f, 0.5f);
    EXPECT_TRUE(result.grapple);
    EXPECT_EQ(result.grappleX, 0.0f);
    EXPECT_EQ(result.grappleY, 0.0f);
    // A rope along +x gives a quarter turn; the angle is 0 for a rope straight down, as the next
    // test shows.
    EXPECT_FLOAT_EQ(result.grappleAngle, 1.5707964f);
}

TEST(RopeStripTest, ARopeDownwardsTurnsTheGrappleAndSpansItsWidthAcross)
{
    Strip strip;
    // Straight down the landscape: world direction (0, -1).
    const RopeStrip::Result result = strip.Write({{{10.0f, 10.0f}}, {{10.0f, 50.0f}}});
    EXPECT_EQ(result.quads, 1u);
    // Landscape y 10 becomes world y -10, and the width now lies along x, from 10 - 5 to 10 + 5.
    // The length of 40 brings t to 40 * 0.025 = 1 at the far end.
    strip.ExpectVertex(0, 5.0f, -10.0f, -10.0f, 1.0f, 0.0f);
    strip.ExpectVertex(1, 15.0f, -10.0f, -10.0f, 0.0f, 0.0f);
    strip.ExpectVertex(2, 5.0f, -50.0f, 1.44f - 10.0f, 1.0f, 1.0f);
    EXPECT_EQ(result.grappleY, -10.0f);
    EXPECT_FLOAT_EQ(result.grappleAngle, 0.0f);
}

TEST(RopeStripTest, PointsBelowTwoOrAllOnOnePlaceMakeNoQuad)
{
    const std::vector<std::vector<std::array<float, 2>>> ropes = {
        {},
        {{{3.0f, 4.0f}}},
        {{{3.0f, 4.0f}}, {{3.0f, 4.0f}}},
        {{{3.0f, 4.0f}}, {{3.0f, 4.0f}}, {{3.0f, 4.0f}}},
    };
    for (const auto& rope : ropes)
    {
        SCOPED_TRACE(rope.size());
        Strip strip;
        const RopeStrip::Result result = strip.Write(rope);
        EXPECT_EQ(result.quads, 0u);
        EXPECT_FALSE(result.grapple);
        // Vertex 0 still holds the zeros it started with, so a rope without quads leaves it
        // unwritten.
        strip.ExpectVertex(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

TEST(RopeStripTest, CoincidentPointsAreSkippedWithoutQuads)
{
    Strip strip;
    const RopeStrip::Result result =
        strip.Write({{{0.0f, 0.0f}}, {{0.0f, 0.0f}}, {{10.0f, 0.0f}}, {{10.0f, 0.0f}}, {{30.0f, 0.0f}}});
    // Five points leave three distinct places, 0, 10 and 30, hence two quads.
    EXPECT_EQ(result.quads, 2u);
    // The anchors are points 0 and 2: the second quad starts at (10, 0) with its depth.
    const float z2 = 1.44f * (2.0f / 4.0f) - 10.0f;
    // Depth follows the point's index, not its distance: point 2 of 0 to 4 gives 1.44 * 0.5 - 10 =
    // -9.28, though it lies only a third of the way along. Quads share no vertices, so vertex 4
    // repeats vertex 2. Skipped points add no length: t is 0.25 at 10 and 0.75 at 30.
    strip.ExpectVertex(2, 10.0f, -5.0f, z2, 1.0f, 0.25f);
    strip.ExpectVertex(4, 10.0f, -5.0f, z2, 1.0f, 0.25f);
    strip.ExpectVertex(6, 30.0f, -5.0f, 1.44f - 10.0f, 1.0f, 0.75f);
}

TEST(RopeStripTest, OnlyTheFirstFiveReversalsFold)
{
    struct Case
    {
        uint32_t segments;
        uint32_t folds;
    };
    // Back and forth along x: every joint is a reversal.
    for (const Case c : {Case{2, 1}, Case{6, 5}, Case{7, 5}, Case{9, 5}})
    {
        SCOPED_TRACE(c.segments);
        std::vector<std::array<float, 2>> rope;
        // One more point than segments. Seven segments have six reversing joints, of which five
        // fold.
        for (uint32_t i = 0; i <= c.segments; ++i)
            rope.push_back({{i % 2 == 0 ? 0.0f : 10.0f, 0.0f}});
        Strip strip;
        const RopeStrip::Result result = strip.Write(rope);
        EXPECT_EQ(result.folds, c.folds);
        // A fold costs one extra quad, so seven segments with five folds make 12 quads. Their far
        // pair starts at vertex 4 * 12 - 2 = 46, where t is 0.025 * 70 = 1.75.
        EXPECT_EQ(result.quads, c.segments + c.folds);
        // A fold adds no texture length: the strip's end reads the rope's length.
        const uint32_t end = 4 * result.quads - 2;
        EXPECT_FLOAT_EQ(strip.texCoords[end * 2 + 1], 0.025f * 10.0f * float(c.segments));
    }
}

TEST(RopeStripTest, ACountPastTheSlotReadsTheFirst129Points)
{
    std::vector<std::array<float, 2>> rope;
    for (uint32_t i = 0; i < RopeStrip::kMaxPoints; ++i)
        rope.push_back({{float(i), 0.0f}});
    // 129 fills the slot exactly, and the larger counts must be cut to it. The last one is one
    // below the maximum because Strip::Write takes the maximum itself as its default.
    for (const uint64_t count : {uint64_t(129), uint64_t(300), ~uint64_t(0) - 1})
    {
        SCOPED_TRACE(count);
        Strip strip;
        const RopeStrip::Result result = strip.Write(rope, count);
        EXPECT_EQ(result.quads, 128u);
        const uint32_t end = 4 * result.quads - 2;
        // Points lie one unit apart from x = 0, so the end of quad 128 is point 128, the last one
        // in the slot.
        EXPECT_EQ(strip.positions[end * 3], 128.0f);
        // The middle anchor sits at its share of the depth span.
        EXPECT_EQ(Bits(strip.positions[(4 * 64) * 3 + 2]), Bits(1.44f * 0.5f - 10.0f));
    }
}

TEST(RopeStripTest, TheIndexSetDrawsEveryQuadAsTwoTrianglesAndTheCornersStartAtTheirPlaces)
{
    std::vector<uint16_t> indices(RopeStrip::kIndices);
    RopeStrip::FillIndices(indices.data());
    // Room for 257 quads: 257 * 6 indices and 257 * 4 vertices.
    EXPECT_EQ(RopeStrip::kIndices, 1542u);
    EXPECT_EQ(RopeStrip::kVertices, 1028u);
    // Both triangles wind the same way; swapping two indices in one of them would turn it over and
    // make it subject to back-face culling.
    const uint16_t first[6] = {0, 1, 2, 1, 3, 2};
    for (uint32_t k = 0; k < 6; ++k)
    {
        EXPECT_EQ(indices[k], first[k]);
        // The last quad, number 256, starts at vertex 256 * 4 = 1024, so the highest index is
        // 1027, which fits 16 bits.
        EXPECT_EQ(indices[256 * 6 + k], first[k] + 1024);
    }
    std::vector<float> texCoords(RopeStrip::kVertices * 2);
    RopeStrip::FillTexCoords(texCoords.data());
    // Pairs of s and t for one quad. The s values match those Write produces, but t starts at 1
    // and falls to 0 here, whereas a written strip starts at 0.
    const float corners[8] = {1, 1, 0, 1, 1, 0, 0, 0};
    for (uint32_t k = 0; k < 8; ++k)
        EXPECT_EQ(texCoords[256 * 8 + k], corners[k]);
}
