// Particle quads as the CPU writes them into the effects batch: corners, texture frames and
// colours of a few particles as numbers, the quantised rotation, and the batch's add rule.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "../WorldSetTestKit.h"
#include "HUX/src/XRender/effects/TransPfxTestKit.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/world/particles/XParticleSetDraw.h"
#include "XRender/world/particles/XParticleVertices.h"
#include "XS/progeometry/XPsParticleSet.h"

using WorldSetTest::Resize;

namespace
{
struct Corner
{
    float x, y, u, v;
};

struct QuadCase
{
    const char* name;
    void (*fill)(XPsParticleSet& set);
    Corner corners[4];
    float colour[4];
};

void Expect(const XPsParticleVertex* v, const QuadCase& c, float z)
{
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].x, c.corners[i].x);
        EXPECT_FLOAT_EQ(v[i].y, c.corners[i].y);
        EXPECT_EQ(v[i].z, z);
        EXPECT_EQ(v[i].w, 1.0f);
        EXPECT_FLOAT_EQ(v[i].u, c.corners[i].u);
        EXPECT_FLOAT_EQ(v[i].v, c.corners[i].v);
        EXPECT_EQ(v[i].r, c.colour[0]);
        EXPECT_EQ(v[i].g, c.colour[1]);
        EXPECT_EQ(v[i].b, c.colour[2]);
        EXPECT_EQ(v[i].a, c.colour[3]);
    }
}

void Particle(XPsParticleSet& set, float x, float y, float size)
{
    *Resize<XCoord4f>(set.m_positionSize, 1) = {x, y, 0.5f, size};
    set.m_stretchMul = 1.0f;
}

const QuadCase kQuads[] = {
    // Frame 5 of a page four frames across: column 1, r = 3. No colour or alpha: all zero.
    {"FramedWithoutColour",
     [](XPsParticleSet& set)
     {
         Particle(set, 10, 20, 2);
         *Resize<float>(set.m_frame, 1) = 5.7f;
         set.m_pageFrameWidth = 4;
         set.m_frameWidth = 0.25f;
         set.m_frameHeight = 0.125f;
     },
     {{8, 22, 0.25f, 0.375f}, {8, 18, 0.25f, 0.25f}, {12, 18, 0.5f, 0.25f}, {12, 22, 0.5f, 0.375f}},
     {0, 0, 0, 0}},
    // Stretched along the velocity by 2 / 4 x 5; the rotation is ignored; Color with Alpha.
    {"VelocityStretch",
     [](XPsParticleSet& set)
     {
         Particle(set, 0, 0, 1);
         set.m_velocityStretchEnabled = true;
         set.m_stretchMul = 2.0f;
         set.m_initialSpeed = 4.0f;
         *Resize<XVector3f>(set.m_velocity, 1) = {3, 4, 0};
         *Resize<float>(set.m_rotation, 1) = 1.0f;
         *Resize<XColor4f>(set.m_color, 1) = {1, 0.5f, 0.25f, 0.9f};
         *Resize<float>(set.m_alpha, 1) = 0.3f;
     },
     {{-1, 2.5f, 0, 0}, {-1, -2.5f, 0, 0}, {1, -2.5f, 0, 0}, {1, 2.5f, 0, 0}},
     {1, 0.5f, 0.25f, 0.3f}},
    // Following a velocity along +x, pushed sideways by its offset of 3; only Alpha.
    {"FollowsVelocityWithOffset",
     [](XPsParticleSet& set)
     {
         Particle(set, 0, 0, 1);
         set.m_rotationLockMode = RLM_VELOCITY;
         *Resize<XVector3f>(set.m_velocity, 1) = {5, 0, 0};
         *Resize<XVector3f>(set.m_offsets, 1) = {3, 0, 0};
         *Resize<float>(set.m_alpha, 1) = 0.5f;
     },
     {{1, -2, 0, 0}, {-1, -2, 0, 0}, {-1, -4, 0, 0}, {1, -4, 0, 0}},
     {1, 1, 1, 0.5f}},
    // Following a zero velocity keeps the direction (0, 1); only Color.
    {"ZeroVelocityFacesUp",
     [](XPsParticleSet& set)
     {
         Particle(set, 0, 0, 1);
         set.m_rotationLockMode = RLM_VELOCITY;
         Resize<XVector3f>(set.m_velocity, 1);
         *Resize<XColor4f>(set.m_color, 1) = {0.1f, 0.2f, 0.3f, 0.4f};
     },
     {{-1, 1, 0, 0}, {-1, -1, 0, 0}, {1, -1, 0, 0}, {1, 1, 0, 0}},
     {0.1f, 0.2f, 0.3f, 0.4f}},
};

class ParticleQuads : public ::testing::TestWithParam<QuadCase>
{
};
} // namespace

TEST_P(ParticleQuads, CornersFramesAndColours)
{
    HuxPtr<XPsParticleSet> set = DrawTest::Make<XPsParticleSet>();
    ASSERT_NE(set.Get(), nullptr);
    GetParam().fill(*set);
    XPsParticleVertex vertices[4] = {};
    XParticleWriteVertices(*set, vertices);
    Expect(vertices, GetParam(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleQuads, ::testing::ValuesIn(kQuads),
                         [](const ::testing::TestParamInfo<QuadCase>& info) { return info.param.name; });

TEST(ParticleRotation, QuantisedAngleAndPolynomials)
{
    // A rotation of 0 lands on step 512, N = 0.00168: not exactly (0, 1).
    float s = 0, c = 0;
    XParticleSinCos(0.0f, &s, &c);
    EXPECT_NEAR(s, 0.00168f, 2e-6f);
    EXPECT_NE(s, 0.0f);
    EXPECT_NEAR(c, 0.9999986f, 2e-7f);
    EXPECT_NE(c, 1.0f);
    // 1.0 lands on step 675, N = 1.0025.
    XParticleSinCos(1.0f, &s, &c);
    EXPECT_NEAR(s, 0.8412f, 1e-4f);
    // Step 1024 wraps to step 0: 3.142 turns as -3.142 does, bit for bit.
    float s0 = 0, c0 = 0;
    XParticleSinCos(-3.142f, &s0, &c0);
    XParticleSinCos(3.142f, &s, &c);
    EXPECT_EQ(std::bit_cast<uint32_t>(s), std::bit_cast<uint32_t>(s0));
    EXPECT_EQ(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(c0));
    // Past what a step count holds, and not a number: step 0 too.
    XParticleSinCos(1e30f, &s, &c);
    EXPECT_EQ(std::bit_cast<uint32_t>(s), std::bit_cast<uint32_t>(s0));
    XParticleSinCos(std::bit_cast<float>(0x7FC00000u), &s, &c);
    EXPECT_EQ(std::bit_cast<uint32_t>(s), std::bit_cast<uint32_t>(s0));
}

TEST(ParticleRotation, TurnsTheQuad)
{
    HuxPtr<XPsParticleSet> set = DrawTest::Make<XPsParticleSet>();
    Particle(*set, 0, 0, 1);
    *Resize<float>(set->m_rotation, 1) = 1.0f;
    XPsParticleVertex v[4] = {};
    XParticleWriteVertices(*set, v);
    float s = 0, c = 0;
    XParticleSinCos(1.0f, &s, &c);
    // (W, Y) = (s, c); V0 = Fw + Sd = (s - c, c + s).
    EXPECT_FLOAT_EQ(v[0].x, s - c);
    EXPECT_FLOAT_EQ(v[0].y, c + s);
    EXPECT_FLOAT_EQ(v[2].x, c - s);
    EXPECT_FLOAT_EQ(v[2].y, -c - s);
}

TEST(ParticleVertices, ShortArraysGiveDefaultsPastTheirEnd)
{
    HuxPtr<XPsParticleSet> set = DrawTest::Make<XPsParticleSet>();
    XCoord4f* particles = Resize<XCoord4f>(set->m_positionSize, 3);
    for (int i = 0; i < 3; ++i)
        particles[i] = {float(10 * i), 0, 0, 1};
    set->m_stretchMul = 1.0f;
    *Resize<XColor4f>(set->m_color, 1) = {0.5f, 0.5f, 0.5f, 1};
    *Resize<XVector3f>(set->m_offsets, 1) = {2, 0, 0};
    std::vector<XPsParticleVertex> v(12);
    XParticleWriteVertices(*set, v.data());
    // The second particle has no colour of its own: it keeps the first's.
    EXPECT_EQ(v[4].r, 0.5f);
    EXPECT_EQ(v[8].a, 1.0f);
    // Only the first is pushed sideways (along +x, facing up).
    EXPECT_FLOAT_EQ(v[0].x, 2 - 1);
    EXPECT_FLOAT_EQ(v[4].x, 10 - 1);
    EXPECT_FLOAT_EQ(v[8].x, 20 - 1);
}

namespace
{
class ParticleBatchTest : public TransPfxTest::RecordedBatchTest
{
protected:
    XMatrix4f transform = WorldSetTest::ScreenMatrix64();
};
} // namespace

TEST_F(ParticleBatchTest, TheHandlerWritesTheQuadsOncePerFrame)
{
    HuxPtr<XPsParticleSet> set = DrawTest::Make<XPsParticleSet>();
    Particle(*set, 10, 20, 2);
    set->m_blendMode = kParticleBlendModeAdditive;
    WorldSetTest::Record record("Root|SecondaryShaders|Trans_PFX", "Trans_PFX", transform);
    XWorldDrawContext context = record.Context(nullptr, true);
    // Preparing only gives the record the batch's buffer.
    EXPECT_EQ(XMetalDrawParticleSet(context, set.Get()), S_OK);
    EXPECT_EQ(record.vertexBuffer, batch->GetVertexBuffer());
    EXPECT_EQ(batch->GetCount(), 0u);
    context.preparing = false;
    EXPECT_EQ(XMetalDrawParticleSet(context, set.Get()), S_OK);
    ASSERT_EQ(batch->GetCount(), 1u);
    EXPECT_EQ(batch->GetEntry(0).pipeline, batch->GetAdditivePipeline());
    EXPECT_EQ(batch->GetEntry(0).indexCount, 6u);
    EXPECT_EQ(std::memcmp(batch->GetEntry(0).constants->GetContents(), &transform, 64), 0);
    const auto* v = static_cast<const XPsParticleVertex*>(batch->GetVertexBuffer()->GetContents());
    EXPECT_EQ(v[0].x, 8.0f);
    EXPECT_EQ(v[0].y, 22.0f);
    EXPECT_EQ(v[3].x, 12.0f);
    // Without a record: refused.
    EXPECT_EQ(XMetalDrawParticleSet(XWorldDrawContext{}, set.Get()), E_FAIL);
}
