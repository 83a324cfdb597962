// The damage set drawn on the Vulkan back end and read back: each explosion's block lies 56 bytes
// after the one before in the ring, and every one of them carves its own hole; in the occluder
// pass a damage shape's occluders fill their trapezoids of the one-channel target.
#include <gtest/gtest.h>

#include <vector>

#include "../WorldSetTestKit.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/world/damage/XDamageSetDraw.h"
#include "XS/gamegeometry/XDamageGeomSet.h"

using WorldSetTest::Resize;

namespace
{
class DamageSetVulkanTest : public MetalDeviceTest::VulkanDeviceTest
{
};
} // namespace

TEST_F(DamageSetVulkanTest, EveryExplosionOfTheRingCarvesItsOwnHole)
{
    HuxPtr<XDamageGeomSet> set = DrawTest::Make<XDamageGeomSet>();
    set->m_uniformRing = device->CreateBuffer(nullptr, 4194304, 0);
    set->m_worldSize[0] = 8192;
    set->m_worldSize[1] = 4096;
    const float xs[3] = {-20, 0, 20};
    XDamageExplosion* explosions = Resize<XDamageExplosion>(set->m_submissionQueueBLAST, 3);
    XDamageSubmission* queue = Resize<XDamageSubmission>(set->m_submissionQueue, 3);
    for (uint32_t i = 0; i < 3; ++i)
    {
        explosions[i].x = xs[i];
        explosions[i].y = 10.0f * float(i) - 10.0f;
        explosions[i].radius = 4;
        explosions[i].cutOut = 1; // all of the disc
        queue[i] = {XDamageSubmission::kExplosion, i};
    }
    set->m_submissionQueueCount = set->m_submissionQueueCountBLAST = 3;

    const float land[4] = {0, 0, 0, 1};
    DrawTest::OffscreenPass pass(false, land);
    WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
    record.BindShapeUniforms(pass.GetEncoder());
    ASSERT_EQ(XMetalDrawDamageSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_EQ(set->m_submissionQueueCount, 0u);
    // Rows from the top: layer y = 32 - row. A hole takes the land's alpha away.
    for (uint32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const uint32_t column = uint32_t(32 + int32_t(xs[i]));
        const uint32_t row = uint32_t(32 - (10 * int32_t(i) - 10));
        EXPECT_EQ(pass.Pixel(column, row), std::vector<uint8_t>({255, 255, 255, 0}));
        // Beside the hole the land is whole.
        EXPECT_EQ(pass.Pixel(column, row + 8), std::vector<uint8_t>({0, 0, 0, 255}));
    }
}

TEST_F(DamageSetVulkanTest, TheOccluderPassFillsEachOccludersTrapezoid)
{
    WorldSetTest::ShippedScript script;
    const ScenePass* occluderPass = script.OccluderPass();
    ASSERT_NE(occluderPass, nullptr);

    HuxPtr<XDamageGeomSet> set = DrawTest::Make<XDamageGeomSet>();
    set->m_uniformRing = device->CreateBuffer(nullptr, 4096, 0);
    XDamageShape* shape = Resize<XDamageShape>(set->m_submissionQueueOMG, 1);
    // Two occluders: one upright, 32 wide at its foot and 8 at its head; one turned half a turn,
    // so its narrow head points down.
    shape->occluderCount = 2;
    shape->occluders[0] = {-12, 0, 0, 16, 8, 0};
    shape->occluders[1] = {16, 0, 0, 12, 8, 3.1415927f};
    *Resize<XDamageSubmission>(set->m_submissionQueue, 1) = {XDamageSubmission::kDamageShape, 0};
    set->m_submissionQueueCount = set->m_submissionQueueCountOMG = 1;

    WorldSetTest::FormatPass pass(2); // R8Unorm, cleared to 0
    WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
    record.BindShapeUniforms(pass.GetEncoder());
    XWorldDrawContext context = record.Context(pass.GetEncoder());
    context.passCode = int32_t(*occluderPass->GetCode());
    ASSERT_EQ(XMetalDrawDamageSet(context, set.Get()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_EQ(set->m_submissionQueueCount, 1u);
    // Rows from the top: layer y = 32 - row. Near the foot (y = -6) the first spans x -28 to 4,
    // near its head (y = 6) only about -15.5 to -8.5.
    struct Probe
    {
        int32_t x, y;
        uint8_t value;
    };
    const Probe probes[] = {{-12, 0, 255},
                            {-26, -6, 255},
                            {2, -6, 255},
                            {-12, 6, 255},
                            {-22, 6, 0},
                            {-2, 6, 0},
                            {-12, 10, 0},
                            // Turned: wide at the top, narrow at the bottom.
                            {16, 6, 255},
                            {8, 6, 255},
                            {24, 6, 255},
                            {16, -6, 255},
                            {8, -6, 0},
                            {24, -6, 0}};
    for (const Probe& p : probes)
        EXPECT_EQ(pass.Byte(uint32_t(32 + p.x), uint32_t(32 - p.y)), p.value) << p.x << ", " << p.y;
}

// Outside the occluder pass a damage shape takes away only the land its occluders left uncovered
// in the one-channel occluder surface: none under a covered surface, all under a bare one.
TEST_F(DamageSetVulkanTest, ADamageShapeCarvesOnlyWhereTheOccluderSurfaceIsBare)
{
    struct Case
    {
        uint8_t occluder;
        std::vector<uint8_t> shown;
    };
    const Case cases[] = {{255, {0, 0, 0, 255}}, {0, {255, 255, 255, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.occluder));
        TextureDesc desc;
        desc.pixelFormat = 2; // R8Unorm
        desc.width = desc.height = 4;
        HMetalTexture* surface = device->CreateTexture(nullptr, desc);
        ASSERT_NE(surface, nullptr);
        const std::vector<uint8_t> texels(16, c.occluder);
        surface->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 4);

        HuxPtr<XDamageGeomSet> set = DrawTest::Make<XDamageGeomSet>();
        set->m_uniformRing = device->CreateBuffer(nullptr, 4096, 0);
        set->m_occluderSurfaceTexture = surface;
        XDamageShape* shape = Resize<XDamageShape>(set->m_submissionQueueOMG, 1);
        // Its triangle: (20, -20), (-20, -20) and (0, 0).
        shape->header = {0, 0, 0, 40, 40, 0};
        *Resize<XDamageSubmission>(set->m_submissionQueue, 1) = {XDamageSubmission::kDamageShape, 0};
        set->m_submissionQueueCount = set->m_submissionQueueCountOMG = 1;

        const float land[4] = {0, 0, 0, 1};
        DrawTest::OffscreenPass pass(false, land);
        WorldSetTest::Record record("WSDamage", "WSDamage", WorldSetTest::ScreenMatrix64());
        record.BindShapeUniforms(pass.GetEncoder());
        ASSERT_EQ(XMetalDrawDamageSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
        EXPECT_EQ(pass.Finish(), 0u);
        // Layer (0, -10), inside the triangle; rows from the top.
        EXPECT_EQ(pass.Pixel(32, 42), c.shown);
        device->ReleaseTexture(surface);
    }
}
