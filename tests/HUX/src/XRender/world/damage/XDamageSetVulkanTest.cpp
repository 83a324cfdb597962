// The damage set drawn on the Vulkan back end and read back: each explosion's block lies 56 bytes
// after the one before in the ring, and every one of them carves its own hole.
#include <gtest/gtest.h>

#include <vector>

#include "../WorldSetTestKit.h"
#include "XRender/metal/HMetalDevice.h"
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
