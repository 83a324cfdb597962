// Geometry that draws itself, through the render manager's threaded frame: a layer holding a
// landscape and a particle set. Each is drawn once a frame, on the frame its record is first
// prepared and on later ones (pixels on the Vulkan back end, half-transparent so that a second
// draw would show), and the recording back end shows the sets' own draws where a record's
// indexed draw would be.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/effects/TransPfxTestKit.h"
#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/world/WorldSetTestKit.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/uniforms/XUniformInstance.h"

using namespace DrawTest;
using namespace FrameTest;

namespace
{
const char* const kWorld = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'World' Using Canvas 'C_Main' Clear Colour(0,0,0,255) Clear Depth
{
    'Ground'
}
)";

// Partly covering over the black clear (coverage level 4 of 7 in the alpha's low bits): one
// draw gives about 146, two about 208.
const uint8_t kLandColour[4] = {255, 0, 0, 0x84};
// One green particle, half-transparent, of half-size 0.2 at (0.5, 0.5).
const uint8_t kParticleColour[4] = {0, 255, 0, 128};

// One landscape cell over clip space x -0.94 to -0.44, y -0.63 to 0.31, above its water.
HuxPtr<XLandscapeGeomSet> Land()
{
    HuxPtr<XLandscapeGeomSet> land = WorldSetTest::Landscape(1, WorldSetTest::SolidTexture(4, 4, kLandColour));
    auto* vertices = reinterpret_cast<float*>(land->m_vertexData.GetData());
    for (uint32_t v = 0; v < 4; ++v)
    {
        vertices[5 * v] /= 32;
        vertices[5 * v + 1] /= 32;
    }
    land->m_waterHeight = -100;
    land->m_standardSoilEnabled = 0; // no back tile under the cell
    return land;
}

// The rig with both sets in its layer.
struct WorldRig
{
    WorldRig() : rig(kWorld)
    {
        rig.UseCamera("World:Ground");
        HuxPtr<XPsShaderInstance> landShader = WorldShader(
            "WSLandscape", "Root.System.WSLandscapeV.Vert", "Root.System.WSLandscapeF.Frag", "ModelViewProj");
        land = Shape(landShader, nullptr, 0.5f);
        land->m_geometry = Ref(Land());
        Append(rig.Script()->FindLayer("World:Ground")->GetGroup(), &XGroup::m_children, land.Get());
        particles = rig.AddParticle("World:Ground", 0.5f, 0.5f, 0.2f, kParticleColour);
    }

    FrameRig rig;
    HuxPtr<XPsShape> land;
    HuxPtr<XPsShape> particles;
};

using RecordedWorldFrame = MetalDeviceTest::RecordingDeviceTest;
using VulkanWorldFrame = MetalDeviceTest::VulkanDeviceTest;
} // namespace

TEST_F(VulkanWorldFrame, TheLandscapeAndTheParticlesAreDrawnOnceOnTheFirstFrameAndLaterOnes)
{
    WorldRig world;
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_EQ(world.rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        const std::vector<uint8_t> pixels = world.rig.SurfacePixels("S_Colour");
        const std::vector<uint8_t> land = At(pixels, 10, 40);
        const std::vector<uint8_t> particle = At(pixels, 48, 16);
        EXPECT_NEAR(land[0], 146, 2) << "frame " << frame;
        EXPECT_EQ(land[1], 0) << "frame " << frame;
        EXPECT_EQ(particle[0], 0) << "frame " << frame;
        EXPECT_NEAR(particle[1], 128, 2) << "frame " << frame;
        EXPECT_EQ(At(pixels, 32, 56), std::vector<uint8_t>({0, 0, 0, 255})) << "frame " << frame;
    }
    EXPECT_NE(world.land->m_drawRecord.vertexBuffer, nullptr);
    EXPECT_EQ(world.particles->m_drawRecord.drawable, 1);
}

TEST_F(RecordedWorldFrame, TheSetsDrawThemselvesInPlaceOfTheRecordsIndexedDraw)
{
    WorldRig world;
    for (int frame = 0; frame < 2; ++frame)
    {
        hostDevice->ClearRecordingLog();
        ASSERT_EQ(world.rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
        const std::vector<std::string> calls = TransPfxTest::EncoderCalls(hostDevice->GetRecordingLog());
        // The landscape's cell (its first six 16-bit indices at byte 0), then the batch's one
        // quad (six of its 32-bit quad indices) after the bins: no other draw.
        std::vector<std::string> draws;
        for (const std::string& call : calls)
            if (call.rfind("draw", 0) == 0)
                draws.push_back(call.substr(0, call.find(" indexBuffer=")) + call.substr(call.find(" offset=")));
        EXPECT_EQ(draws, std::vector<std::string>(
                             {"drawIndexedPrimitives type=3 count=6 indexType=0 offset=0 instances=1",
                              "drawIndexedPrimitives type=3 count=6 indexType=1 offset=0 instances=1"}))
            << "frame " << frame;
    }
    EXPECT_EQ(world.land->m_drawRecord.notGeoSet, 1);
    EXPECT_EQ(world.particles->m_drawRecord.notGeoSet, 1);
}
