// A small world drawn on the Vulkan back end through the game geometry handlers and read back:
// three landscape cells (darker below the water line) under two girders, one lit by its
// texture and one flat, and the sea in front fading out towards its level, against a golden
// PNG.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../primitives/metal/MetalPrimitiveTestKit.h"
#include "WorldSetTestKit.h"
#include "XRender/world/XGirderSetDraw.h"
#include "XRender/world/XLandscapeSetDraw.h"
#include "XRender/world/XWaterSetDraw.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/progeometry/XPsShape.h"

namespace
{
class WorldSetsVulkanTest : public MetalDeviceTest::VulkanDeviceTest
{
};
} // namespace

namespace
{
// The sea from the bottom edge up to y = -21: opaque below its front level (-30), clear at its
// level (-22), in its diffuse colour (its textures are left unbound and read zeros).
HuxPtr<XWaterGeomSet> Sea()
{
    HuxPtr<XWaterGeomSet> water = DrawTest::Make<XWaterGeomSet>();
    const float positions[4][3] = {{-32, -32, 0}, {32, -32, 0}, {32, -21, 0}, {-32, -21, 0}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(WorldSetTest::Resize(water->m_vertexData, sizeof(positions)), positions, sizeof(positions));
    std::memcpy(WorldSetTest::Resize(water->m_indexData, sizeof(indices)), indices, sizeof(indices));
    water->m_numVertices = 4;
    water->m_numIndices = 6;
    water->m_diffuseColor = {0.0f, 0.4f, 0.8f};
    water->m_waterLevel = -22;
    water->m_waterFrontLevel = -30;
    return water;
}
} // namespace

TEST_F(WorldSetsVulkanTest, LandscapeGirdersAndWaterMatchTheGolden)
{
    const uint8_t red[4] = {200, 40, 40, 255};
    const uint8_t green[4] = {40, 200, 40, 255};
    const uint8_t blue[4] = {40, 40, 200, 255};
    const uint8_t orange[4] = {250, 150, 20, 255};
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(3, WorldSetTest::SolidTexture(4, 4, red));
    land->m_cellData.GetData()[1].colour = WorldSetTest::SolidTexture(4, 4, green);
    land->m_cellData.GetData()[2].colour = WorldSetTest::SolidTexture(4, 4, blue);
    HuxPtr<XGirderGeomSet> girders = WorldSetTest::Girders(2, WorldSetTest::SolidTexture(4, 4, orange));
    girders->m_girderData.GetData()[1].x = 14;
    girders->m_girderData.GetData()[1].flag = 1; // flat: the colour value alone

    const float clear[4] = {0.1f, 0.1f, 0.2f, 1};
    DrawTest::OffscreenPass pass(true, clear);
    WorldSetTest::Record landRecord("WSLandscape", "WSLandscape", WorldSetTest::ScreenMatrix64());
    WorldSetTest::Record girderRecord("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    ASSERT_EQ(XMetalDrawLandscapeSet(landRecord.Context(pass.GetEncoder()), land.Get()), S_OK);
    girderRecord.BindShapeUniforms(pass.GetEncoder());
    ASSERT_EQ(XMetalDrawGirderSet(girderRecord.Context(pass.GetEncoder()), girders.Get()), S_OK);
    // The shape's uniform handlers give the water its view-projection at 64.
    HuxPtr<XWaterGeomSet> water = Sea();
    WorldSetTest::Record waterRecord("WSWaterLow", "WSWaterLow", WorldSetTest::ScreenMatrix64());
    const XMatrix4f screen = WorldSetTest::ScreenMatrix64();
    std::memcpy(
        static_cast<uint8_t*>(static_cast<HMetalBuffer*>(waterRecord.shape->m_uniformBuffer)->GetContents()) +
            64,
        &screen, sizeof(screen));
    ASSERT_EQ(XMetalDrawWaterSet(waterRecord.Context(pass.GetEncoder()), water.Get()), S_OK);
    EXPECT_EQ(pass.Finish(), 0u);

    // Rows from the top: layer y = 32 - row.
    EXPECT_EQ(pass.Pixel(10, 32), std::vector<uint8_t>({200, 40, 40, 255}));
    EXPECT_EQ(pass.Pixel(30, 32), std::vector<uint8_t>({40, 200, 40, 255}));
    // Below the landscape's water line (y = -15): four fifths as bright.
    EXPECT_EQ(pass.Pixel(50, 50), std::vector<uint8_t>({32, 32, 160, 255}));
    // Below the sea's front level: the sea alone.
    EXPECT_EQ(pass.Pixel(40, 63), std::vector<uint8_t>({0, 102, 204, 255}));
    // Between the cells: the clear colour.
    EXPECT_EQ(pass.Pixel(20, 32), std::vector<uint8_t>({26, 26, 51, 255}));
    // The girders' centres: the texture, and the flat grey of colour value 0.5.
    EXPECT_EQ(pass.Pixel(12, 12), std::vector<uint8_t>({250, 150, 20, 255}));
    const std::vector<uint8_t> flat = pass.Pixel(46, 12);
    EXPECT_NEAR(flat[0], 128, 1);
    EXPECT_NEAR(flat[1], 128, 1);

    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < DrawTest::OffscreenPass::kSize; ++y)
        for (uint32_t x = 0; x < DrawTest::OffscreenPass::kSize; ++x)
        {
            const std::vector<uint8_t> p = pass.Pixel(x, y);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    MetalPrimitiveTest::ExpectGoldenPng(rgba, 64, 64, "world/data/landscape_girders_water.png");
}

// Seventeen girder sets drawn in one pass: each draw of the frame keeps the blocks it wrote,
// though the GPU reads them only once the pass is committed after the last draw.
TEST_F(WorldSetsVulkanTest, SeventeenGirderSetsInOnePassEachKeepTheirOwnBlocks)
{
    constexpr uint32_t kSets = 17;
    const uint8_t white[4] = {255, 255, 255, 255};
    HMetalTexture* texture = WorldSetTest::SolidTexture(4, 4, white);
    std::vector<HuxPtr<XGirderGeomSet>> sets;
    const float clear[4] = {0, 0, 0, 1};
    DrawTest::OffscreenPass pass(true, clear);
    WorldSetTest::Record record("WSGirder", "WSGirder", WorldSetTest::ScreenMatrix64());
    record.BindShapeUniforms(pass.GetEncoder());
    for (uint32_t i = 0; i < kSets; ++i)
    {
        // One flat square a set, its grey its own: colour value (i + 1) / 20.
        HuxPtr<XGirderGeomSet> set = WorldSetTest::Girders(1, texture);
        XGirderRecord& girder = set->m_girderData.GetData()[0];
        girder.x = -28.0f + 8.0f * float(i % 8);
        girder.y = 24.0f - 16.0f * float(i / 8);
        girder.width = 2;
        girder.height = 2;
        girder.angleDegrees = 0;
        girder.flag = 1;
        girder.colourValue = float(i + 1) / 20.0f;
        ASSERT_EQ(XMetalDrawGirderSet(record.Context(pass.GetEncoder()), set.Get()), S_OK) << i;
        sets.push_back(set);
    }
    EXPECT_EQ(pass.Finish(), 0u);
    for (uint32_t i = 0; i < kSets; ++i)
    {
        const XGirderRecord& girder = sets[i]->m_girderData.GetData()[0];
        const std::vector<uint8_t> centre = pass.Pixel(uint32_t(girder.x + 32), uint32_t(32 - girder.y));
        EXPECT_NEAR(centre[0], (i + 1) * 255.0 / 20.0, 1.5) << "set " << i << " at its own place, in its grey";
    }
}
