// A small world drawn on the Vulkan back end through the game geometry handlers and read back:
// three landscape cells (darker below the water line) under two girders, one lit by its
// texture and one flat, against a golden PNG.
#include <gtest/gtest.h>

#include <vector>

#include "../primitives/metal/MetalPrimitiveTestKit.h"
#include "WorldSetTestKit.h"
#include "XRender/world/XGirderSetDraw.h"
#include "XRender/world/XLandscapeSetDraw.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

namespace
{
class WorldSetsVulkanTest : public MetalDeviceTest::VulkanDeviceTest
{
};
} // namespace

TEST_F(WorldSetsVulkanTest, LandscapeAndGirdersMatchTheGolden)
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
    EXPECT_EQ(pass.Finish(), 0u);

    // Rows from the top: layer y = 32 - row.
    EXPECT_EQ(pass.Pixel(10, 32), std::vector<uint8_t>({200, 40, 40, 255}));
    EXPECT_EQ(pass.Pixel(30, 32), std::vector<uint8_t>({40, 200, 40, 255}));
    // Below the water line (y = -15): four fifths as bright.
    EXPECT_EQ(pass.Pixel(50, 50), std::vector<uint8_t>({32, 32, 160, 255}));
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
    MetalPrimitiveTest::ExpectGoldenPng(rgba, 64, 64, "world/data/landscape_and_girders.png");
}
