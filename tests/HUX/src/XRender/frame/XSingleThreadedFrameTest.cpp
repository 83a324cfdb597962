// The single-threaded frame: the transparency mode of a pass picks the bins its layers draw, a
// layer range culls and draws only its layers, and a layer sorted "Unsorted" in both bins
// files every shape in its first bin. Each pass it draws is begun and ended around its layers,
// and the uniforms of its shapes see the camera their layer was culled with. It gives the
// threaded frame's pixels: layers in their order whatever their bins, and the particle effects
// (whose batch is empty after every frame).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/effects/TransPfxBatch.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XS/core/XSClassKind.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
std::string OneLayerScript(const char* mode, const char* sort)
{
    return std::string(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'P' Using Canvas 'C_Main' )") +
           mode + R"( Clear Colour(0,0,0,255) Clear Depth
{
    )" + sort +
           R"( 'L'
}
)";
}

struct ModeCase
{
    const char* mode;
    const char* sort;
    size_t draws;
    bool blendedDrawn;
};

class SingleThreadedModes : public MetalDeviceTest::RecordingDeviceTest,
                            public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(SingleThreadedModes, TheTransparencyModeChoosesTheBinsDrawn)
{
    const ModeCase& c = GetParam();
    FrameRig rig(OneLayerScript(c.mode, c.sort));
    rig.UseCamera("P:L");
    rig.AddQuads("P:L", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.5f, {255, 0, 0, 255}},
                         {0.0f, -1.0f, 1.0f, 1.0f, 0.4f, {0, 255, 0, 128}, true}});
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 1.0f / 60), S_OK);
    const std::string log = hostDevice->GetRecordingLog();
    EXPECT_EQ(Count(log, "drawIndexedPrimitives"), c.draws) << log;
    EXPECT_EQ(log.find("blend=") != std::string::npos, c.blendedDrawn) << log;
    // One pass begun and ended, and the present.
    EXPECT_EQ(Count(log, "commit "), 2u) << log;
    EXPECT_EQ(Count(log, "endEncoding"), 1u) << log;
}

INSTANTIATE_TEST_SUITE_P(Modes, SingleThreadedModes,
                         ::testing::Values(ModeCase{"", "", 2, true},            // both bins
                                           ModeCase{"Transparent", "", 1, true}, // the second only
                                           ModeCase{"Opaque", "", 1, false},     // the first only
                                           ModeCase{"Opaque", "Sort(Unsorted,Unsorted)", 2, true},
                                           ModeCase{"Transparent", "Sort(Unsorted,Unsorted)", 0, false}));

using RecordedSingleFrame = MetalDeviceTest::RecordingDeviceTest;
} // namespace

TEST_F(RecordedSingleFrame, ALayerRangeCullsAndDrawsOnlyItsLayers)
{
    FrameRig rig(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'L0'
    'L1'
    'L2'
    'L3'
    'L4'
}
)");
    rig.UseCamera("P:L0,P:L1,P:L2,P:L3,P:L4");
    for (const char* layer : {"P:L0", "P:L1", "P:L2", "P:L3", "P:L4"})
        rig.AddQuads(layer, {{-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 255, 255, 255}}});
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 0.0f), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 5u);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderLayers(2, 2, 0.0f), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 1u);
}

// The draw action holds 999 records a bin: layers drawn together that hold more are drawn in
// turns rather than losing what does not fit.
TEST_F(RecordedSingleFrame, LayersHoldingMoreThanABinAreAllDrawn)
{
    FrameRig rig(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'L0'
    'L1'
    'L2'
}
)");
    rig.UseCamera("P:L0,P:L1,P:L2");
    for (const char* layer : {"P:L0", "P:L1", "P:L2"})
        for (int i = 0; i < 400; ++i)
            rig.AddQuads(layer, {{-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 255, 255, 255}}});
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 0.0f), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 1200u);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "commit "), 2u) << "still one pass";
}

TEST_F(RecordedSingleFrame, UniformsSeeTheCameraTheLayerWasCulledWith)
{
    FrameRig rig(OneLayerScript("", ""));
    // A quad whose world-view-projection slot holds the world-view uniform, under a moved camera.
    XPsShape* shape = rig.AddWorldViewQuadUnderMovedCamera("P:L");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 1.0f / 60), S_OK);
    EXPECT_TRUE(UniformsHoldMovedView(shape));
}

// ---- the same pixels as the threaded frame ----

namespace
{
// A blended layer before an opaque one over the same place, and a particle set: drawn in the
// layers' order, the opaque quad covers the blended one, and the particle is drawn after them.
const char* const kOrderedLayers = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255) Clear Depth
{
    'Blended'
    'Opaque'
}
)";

const uint8_t kParticleGreen[4] = {0, 255, 0, 128};

std::vector<uint8_t> DrawOrdered(bool threaded, uint32_t frames)
{
    FrameRig rig(kOrderedLayers);
    rig.UseCamera("P:Blended,P:Opaque");
    rig.AddQuads("P:Blended", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.3f, {0, 0, 255, 128}, true}});
    rig.AddQuads("P:Opaque", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.6f, {255, 0, 0, 255}}});
    rig.AddParticle("P:Opaque", 0.5f, 0.5f, 0.2f, kParticleGreen);
    for (uint32_t frame = 0; frame < frames; ++frame)
        EXPECT_EQ(threaded ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60) : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60),
                  S_OK);
    return rig.SurfacePixels("S_Colour");
}

using VulkanSingleFrame = MetalDeviceTest::VulkanDeviceTest;
} // namespace

TEST_F(VulkanSingleFrame, LayersKeepTheirOrderAcrossBinsAndTheParticlesAreDrawnAsInTheThreadedFrame)
{
    const std::vector<uint8_t> threaded = DrawOrdered(true, 2);
    const std::vector<uint8_t> single = DrawOrdered(false, 2);
    EXPECT_EQ(At(threaded, 16, 32), std::vector<uint8_t>({255, 0, 0, 255})) << "the later, opaque layer on top";
    EXPECT_NEAR(At(threaded, 48, 16)[1], 128, 2) << "the particle";
    EXPECT_EQ(At(single, 16, 32), At(threaded, 16, 32));
    EXPECT_EQ(At(single, 48, 16), At(threaded, 48, 16));
    EXPECT_TRUE(single == threaded);
}

TEST_F(VulkanSingleFrame, AHundredFramesWithEffectsLeaveTheBatchEmptyAndNoMoreMetalObjects)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "single-threaded");
        FrameRig rig(kOrderedLayers);
        rig.UseCamera("P:Blended,P:Opaque");
        rig.AddParticle("P:Opaque", 0.5f, 0.5f, 0.2f, kParticleGreen);
        auto frame = [&] {
            return threaded ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60) : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60);
        };
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(frame(), S_OK);
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
        const uint32_t live = rig.LiveMetalObjects();
        for (int i = 0; i < 100; ++i)
        {
            ASSERT_EQ(frame(), S_OK);
            ASSERT_EQ(TransPfxBatch::GetInstance()->GetCount(), 0u) << "after frame " << i;
        }
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
        EXPECT_EQ(rig.LiveMetalObjects(), live);
        EXPECT_NEAR(At(rig.SurfacePixels("S_Colour"), 48, 16)[1], 128, 2) << "the particle, once";
    }
}
