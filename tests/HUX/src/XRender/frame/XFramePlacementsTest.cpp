// A shape placed more than once in a frame, through both frames of the render manager: one
// shape under two transforms in a layer, and a layer that two passes draw with cameras of their
// own, are drawn at every place (pixels on the Vulkan back end); placements past the draw
// action's first storage are drawn from the first frame on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/transforms/XTransform.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
const char* const kOneLayer = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255) Clear Depth
{
    'L'
}
)";

// One layer drawn by two passes into one canvas.
const char* const kSharedLayer = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'Left' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    Shared 'Both'
}
Define Pass 'Right' Using Canvas 'C_Main'
{
    Shared 'Both'
}
)";

const std::vector<uint8_t> kRed = {255, 0, 0, 255};
const std::vector<uint8_t> kBlack = {0, 0, 0, 255};

HRESULT DrawFrame(FrameRig& rig, bool threaded)
{
    return threaded ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60) : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60);
}

class VulkanPlacements : public MetalDeviceTest::VulkanDeviceTest, public ::testing::WithParamInterface<bool>
{
};

} // namespace

TEST_P(VulkanPlacements, OneShapeUnderTwoTransformsIsDrawnAtBothPlaces)
{
    FrameRig rig(kOneLayer);
    rig.UseCamera("P:L");
    // A red quad over x -1 to -0.5, placed again 1.5 to the right.
    rig.AddPlacedQuad("P:L", {-1.0f, -0.5f, -0.5f, 0.5f, 0.5f, {255, 0, 0, 255}}, {0.0f, 1.5f});
    for (int frame = 0; frame < 2; ++frame)
    {
        ASSERT_EQ(DrawFrame(rig, GetParam()), S_OK);
        const std::vector<uint8_t> pixels = rig.SurfacePixels("S_Colour");
        EXPECT_EQ(At(pixels, 8, 32), kRed) << "first place, frame " << frame;
        EXPECT_EQ(At(pixels, 56, 32), kRed) << "second place, frame " << frame;
        EXPECT_EQ(At(pixels, 32, 32), kBlack) << "between them, frame " << frame;
    }
}

TEST_P(VulkanPlacements, ALayerDrawnByTwoPassesIsSeenThroughEachPasssCamera)
{
    FrameRig rig(kSharedLayer);
    // A red quad in the middle; the left pass sees it moved left, the right pass moved right.
    rig.AddQuads("Both", {{-0.125f, -0.25f, 0.125f, 0.25f, 0.5f, {255, 0, 0, 255}}});
    rig.Script()->FindPass("Left")->SetCamera(FrameRig::ScreenCamera(-0.625f));
    rig.Script()->FindPass("Right")->SetCamera(FrameRig::ScreenCamera(0.625f));
    for (int frame = 0; frame < 2; ++frame)
    {
        ASSERT_EQ(DrawFrame(rig, GetParam()), S_OK);
        const std::vector<uint8_t> pixels = rig.SurfacePixels("S_Colour");
        EXPECT_EQ(At(pixels, 12, 32), kRed) << "the left pass, frame " << frame;
        EXPECT_EQ(At(pixels, 52, 32), kRed) << "the right pass, frame " << frame;
        EXPECT_EQ(At(pixels, 32, 32), kBlack) << "where neither camera puts it, frame " << frame;
    }
}

TEST_P(VulkanPlacements, ALayerDrawnByTwoPassesUnderATransformMovedEveryFrameIsDrawnWhereThisFramePutsIt)
{
    // The threaded frame culls the layer on two tasks at once, both reaching the transform.
    FrameRig rig(kSharedLayer);
    XTransform* move =
        rig.AddQuadUnderTransform("Both", {-0.125f, -0.25f, 0.125f, 0.25f, 0.5f, {255, 0, 0, 255}});
    ASSERT_NE(move, nullptr);
    rig.Script()->FindPass("Left")->SetCamera(FrameRig::ScreenCamera(-0.625f));
    rig.Script()->FindPass("Right")->SetCamera(FrameRig::ScreenCamera(0.625f));
    for (int frame = 0; frame < 8; ++frame)
    {
        // Even frames put the quad 4 pixels left of the middle, odd ones 4 pixels right.
        const bool right = frame % 2 != 0;
        move->SetTranslate({right ? 0.125f : -0.125f, 0.0f, 0.0f});
        ASSERT_EQ(DrawFrame(rig, GetParam()), S_OK);
        const std::vector<uint8_t> pixels = rig.SurfacePixels("S_Colour");
        const uint32_t left = right ? 16 : 8;
        const uint32_t other = right ? 8 : 16;
        EXPECT_EQ(At(pixels, left, 32), kRed) << "the left pass, frame " << frame;
        EXPECT_EQ(At(pixels, left + 40, 32), kRed) << "the right pass, frame " << frame;
        EXPECT_EQ(At(pixels, other, 32), kBlack)
            << "the left pass's place of the frame before, frame " << frame;
        EXPECT_EQ(At(pixels, other + 40, 32), kBlack)
            << "the right pass's place of the frame before, frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, VulkanPlacements, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Threaded" : "SingleThreaded"; });

using RecordedPlacements = MetalDeviceTest::RecordingDeviceTest;

TEST_F(RecordedPlacements, PlacementsPastTheFirstStorageAreDrawnFromTheFirstFrame)
{
    FrameRig rig(kOneLayer);
    rig.UseCamera("P:L");
    // The shape's own record and more further placements than the storage holds at first.
    const uint32_t placements = XDrawBinSet::kInitialPlacements + 8;
    std::vector<float> moves;
    for (uint32_t i = 0; i < placements; ++i)
        moves.push_back(0.01f * float(i));
    rig.AddPlacedQuad("P:L", {-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 0, 0, 255}}, moves);

    hostDevice->ClearRecordingLog();
    ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    ASSERT_EQ(rig.Manager()->GetTaskCount(), 1u);
    const XDrawBinSet* bins = rig.Manager()->GetTask(0)->GetDrawAction()->GetBins();
    EXPECT_EQ(bins->refusedPlacements, 0u);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), placements);

    hostDevice->ClearRecordingLog();
    ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_EQ(bins->refusedPlacements, 0u);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), placements);
}
