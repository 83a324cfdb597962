// Particle sets: the atlas rectangle of a frame, and the quad each particle becomes
// (orientation, stretch, sideways offset, colour rule, indices).
#include <gtest/gtest.h>

#include <vector>

#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "HUX/src/XS/XSPsTestSupport.h"

namespace
{
using namespace XSTest;

// The frame is truncated, held at 0 or above and split into column = frame % width and row = frame
// / width. Rows count from the top while v grows upwards, so v0 = 1 - (row + 1) x frameHeight:
// frame 5 at width 4 is column 1, row 1, with v from 0.5 to 0.75. Without an atlas width the strip
// lies at v from -frameHeight to 0.
TEST(XSPsParticleSet, FramesPickTheirAtlasRectangle)
{
    struct Case
    {
        float frame;
        uint16_t pageFrameWidth;
        float frameWidth, frameHeight;
        XPsParticleFrameRect expected;
    };
    const Case cases[] = {
        {5.0f, 4, 0.25f, 0.25f, {0.25f, 0.5f, 0.5f, 0.75f}}, // column 1 of row 1, rows from the top
        {0.0f, 4, 0.25f, 0.25f, {0.0f, 0.75f, 0.25f, 1.0f}},
        {15.0f, 4, 0.25f, 0.25f, {0.75f, 0.0f, 1.0f, 0.25f}},
        {5.9f, 4, 0.25f, 0.25f, {0.25f, 0.5f, 0.5f, 0.75f}},   // truncated to a whole frame
        {2.0f, 0, 0.125f, 0.5f, {0.25f, -0.5f, 0.375f, 0.0f}}, // no atlas width: one strip
        {-3.0f, 4, 0.25f, 0.25f, {0.0f, 0.75f, 0.25f, 1.0f}},  // negative frames count as 0
    };
    for (const Case& c : cases)
    {
        HuxPtr<XPsParticleSet> set = Make<XPsParticleSet>();
        set->m_pageFrameWidth = c.pageFrameWidth;
        set->m_frameWidth = c.frameWidth;
        set->m_frameHeight = c.frameHeight;
        const XPsParticleFrameRect rect = set->GetFrameRect(c.frame);
        SCOPED_TRACE(c.frame);
        EXPECT_FLOAT_EQ(rect.u0, c.expected.u0);
        EXPECT_FLOAT_EQ(rect.v0, c.expected.v0);
        EXPECT_FLOAT_EQ(rect.u1, c.expected.u1);
        EXPECT_FLOAT_EQ(rect.v1, c.expected.v1);
    }
}

struct Quad
{
    std::vector<XPsParticleVertex> vertices = std::vector<XPsParticleVertex>(4);
    std::vector<uint32_t> indices = std::vector<uint32_t>(6);
};

// The capacities are exact for one particle, so the set must hold just one. The status check does
// not end the test: after a failure the caller goes on to compare whatever the buffers hold.
Quad BuildOne(XPsParticleSet* set, uint32_t baseVertex = 0)
{
    Quad quad;
    EXPECT_EQ(set->BuildQuads(quad.vertices.data(), 4, quad.indices.data(), 6, baseVertex), S_OK);
    return quad;
}

// Positions come out of axis arithmetic and need an absolute tolerance, which also works where 0
// is expected.
void ExpectCorner(const XPsParticleVertex& vertex, float x, float y, float u, float v)
{
    EXPECT_NEAR(vertex.x, x, 1e-5f);
    EXPECT_NEAR(vertex.y, y, 1e-5f);
    EXPECT_FLOAT_EQ(vertex.u, u);
    EXPECT_FLOAT_EQ(vertex.v, v);
}

// The xyz of positionSize is the centre and w is half the side length. Without a Frame array the
// quad shows frame 0, u from 0 to 0.25 and v from 0.75 to 1.
HuxPtr<XPsParticleSet> OneParticle(XCoord4f positionSize)
{
    HuxPtr<XPsParticleSet> set = Make<XPsParticleSet>();
    FillArray<XCoord4f>(set, "PositionSize", {positionSize});
    set->m_stretchMul = 1.0f;
    set->m_pageFrameWidth = 4;
    set->m_frameWidth = 0.25f;
    set->m_frameHeight = 0.25f;
    return set;
}

TEST(XSPsParticleSet, AnUprightParticleSpansItsSizeAroundItsCentre)
{
    HuxPtr<XPsParticleSet> set = OneParticle({1.0f, 2.0f, 3.0f, 2.0f});
    FillArray<float>(set, "Frame", {5.0f});
    const Quad quad = BuildOne(set, 8);
    // Long axis up (0, 1), cross axis (-1, 0); in the order +a+b, -a+b, -a-b, +a-b.
    ExpectCorner(quad.vertices[0], -1.0f, 4.0f, 0.25f, 0.75f);
    ExpectCorner(quad.vertices[1], -1.0f, 0.0f, 0.25f, 0.5f);
    ExpectCorner(quad.vertices[2], 3.0f, 0.0f, 0.5f, 0.5f);
    ExpectCorner(quad.vertices[3], 3.0f, 4.0f, 0.5f, 0.75f);
    for (const XPsParticleVertex& vertex : quad.vertices)
    {
        // The quad stays flat at the particle's z, and the vertex w is 1 although PositionSize
        // carries the size 2 in its w.
        EXPECT_EQ(vertex.z, 3.0f);
        EXPECT_EQ(vertex.w, 1.0f);
    }
    // Triangles 0 1 2 and 0 2 3 share the diagonal between corners 0 and 2; each index is raised
    // by the base vertex 8.
    EXPECT_EQ(quad.indices, (std::vector<uint32_t>{8, 9, 10, 8, 10, 11}));
}

TEST(XSPsParticleSet, VelocityLockStretchAndOffsetMoveTheCorners)
{
    // Locked to a velocity along x: the long axis is (1, 0), the cross axis (0, 1).
    HuxPtr<XPsParticleSet> set = OneParticle({0.0f, 0.0f, 0.0f, 1.0f});
    set->m_rotationLockMode = RLM_VELOCITY;
    // Only x and y count for the speed, 8 here; with z it would be about 9.4 and the stretch would
    // no longer be 4.
    FillArray<XVector3f>(set, "Velocity", {{8.0f, 0.0f, 5.0f}});
    set->m_velocityStretchEnabled = true;
    set->m_stretchMul = 2.0f;
    set->m_initialSpeed = 4.0f;                // stretch 2 / 4 x 8 = 4
    FillArray<float>(set, "Rotation", {1.0f}); // ignored while velocity stretch is on
    FillArray<XVector3f>(set, "Offsets", {{0.5f, 0.0f, 0.0f}});
    const Quad quad = BuildOne(set);
    // Centre moved by 0.5 against the cross axis: (0, -0.5).
    ExpectCorner(quad.vertices[0], 4.0f, 0.5f, 0.0f, 1.0f);
    // Half length 1 x 4 and half width 1 around (0, -0.5): -a-b gives (-4, -1.5).
    ExpectCorner(quad.vertices[2], -4.0f, -1.5f, 0.25f, 0.75f);

    // A zero velocity under the lock faces up.
    FillArray<XVector3f>(set, "Velocity", {{0.0f, 0.0f, 0.0f}});
    set->m_velocityStretchEnabled = false;
    set->m_stretchMul = 1.0f;
    // Has to be emptied, because a rotation is no longer ignored once velocity stretch is off.
    FillArray<float>(set, "Rotation", {});
    FillArray<XVector3f>(set, "Offsets", {});
    ExpectCorner(BuildOne(set).vertices[0], -1.0f, 1.0f, 0.0f, 1.0f);
}

// Alpha, when present, replaces the colour's own a. Alpha alone gives white rgb, while neither
// array gives all zeros rather than white.
TEST(XSPsParticleSet, ColourComesFromColourAndAlphaAsPresent)
{
    struct Case
    {
        // At most one element, for the one particle; an empty vector leaves the set's array empty.
        std::vector<XColor4f> color;
        std::vector<float> alpha;
        XColor4f expected;
    };
    const Case cases[] = {
        {{{0.1f, 0.2f, 0.3f, 0.4f}}, {0.9f}, {0.1f, 0.2f, 0.3f, 0.9f}},
        {{{0.1f, 0.2f, 0.3f, 0.4f}}, {}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {{}, {0.6f}, {1.0f, 1.0f, 1.0f, 0.6f}},
        {{}, {}, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        HuxPtr<XPsParticleSet> set = OneParticle({0.0f, 0.0f, 0.0f, 1.0f});
        FillArray<XColor4f>(set, "Color", c.color);
        FillArray<float>(set, "Alpha", c.alpha);
        for (const XPsParticleVertex& vertex : BuildOne(set).vertices)
        {
            EXPECT_EQ(vertex.r, c.expected.r);
            EXPECT_EQ(vertex.g, c.expected.g);
            EXPECT_EQ(vertex.b, c.expected.b);
            EXPECT_EQ(vertex.a, c.expected.a);
        }
    }
}

TEST(XSPsParticleSet, ShortCapacitiesAreRefusedAndEmptySetsDrawNothing)
{
    HuxPtr<XPsParticleSet> set = OneParticle({0.0f, 0.0f, 0.0f, 1.0f});
    XPsParticleVertex vertices[4] = {};
    uint32_t indices[6] = {};
    // One particle needs 4 vertices and 6 indices, so each buffer in turn is one element short;
    // the exact fit below is accepted.
    EXPECT_EQ(set->BuildQuads(vertices, 3, indices, 6), E_INVALIDARG);
    EXPECT_EQ(set->BuildQuads(vertices, 4, indices, 5), E_INVALIDARG);
    EXPECT_EQ(set->BuildQuads(vertices, 4, indices, 6), S_OK);

    HuxPtr<XPsParticleSet> empty = Make<XPsParticleSet>();
    EXPECT_EQ(empty->GetParticleCount(), 0u);
    // No particles need no room, so null buffers with zero capacities are accepted.
    EXPECT_EQ(empty->BuildQuads(nullptr, 0, nullptr, 0), S_OK);
}
} // namespace
