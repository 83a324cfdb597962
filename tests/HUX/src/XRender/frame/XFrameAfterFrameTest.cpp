// A frame that follows another while the GPU still runs the one before: the queue is held behind
// a command buffer that does not complete until the test lets it, as on a GPU that runs behind.
// One shape, in a layer two passes share, is drawn by the first pass into its canvas in one
// frame and moved and drawn by the second pass into another canvas in the next. Each canvas must
// show the shape where its own frame put it: the next frame rewrites the shape's uniforms only
// once the commands of the frame before, which read them, have run. Every frame (threaded or
// single-threaded, for the physical display or for a logical one, and the physical display's
// frame after a logical display's) on the Vulkan back end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/display/XDisplayLogical.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/transforms/XTransform.h"

using namespace FrameTest;
using MetalDeviceTest::QueueHold;

namespace
{
const char* const kTwoCanvases = R"(
Define Surface 'S_First' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Second' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_First' Colour 'S_First' Depth None
Define Canvas 'C_Second' Colour 'S_Second' Depth None
Define Pass 'First' Using Canvas 'C_First' Clear Colour(0,0,0,255)
{
    Shared 'Both'
}
Define Pass 'Second' Using Canvas 'C_Second' Clear Colour(0,0,0,255)
{
    Shared 'Both'
}
)";

const std::vector<uint8_t> kRed = {255, 0, 0, 255};
const std::vector<uint8_t> kBlack = {0, 0, 0, 255};

struct FrameKind
{
    bool threaded;
    // Which display each of the two frames is for.
    bool firstLogical;
    bool nextLogical;
    const char* name;
};

void PrintTo(const FrameKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class VulkanFrameAfterFrame : public MetalDeviceTest::VulkanDeviceTest,
                              public ::testing::WithParamInterface<FrameKind>
{
protected:
    HRESULT Draw(FrameRig& rig, uint32_t logical)
    {
        XDisplayManager* displays = XDisplayManager::GetInstance();
        if (logical != 0)
        {
            EXPECT_TRUE(displays->Select(logical));
        }
        const HRESULT hr = GetParam().threaded ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60)
                                               : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60);
        if (logical != 0)
            displays->Release();
        return hr;
    }
};
} // namespace

TEST_P(VulkanFrameAfterFrame, AFrameRewritesNoUniformsTheCommandsOfTheFrameBeforeStillRead)
{
    FrameRig rig(kTwoCanvases);
    XTransform* move =
        rig.AddQuadUnderTransform("Both", {-0.125f, -0.25f, 0.125f, 0.25f, 0.5f, {255, 0, 0, 255}});
    ASSERT_NE(move, nullptr);
    ScenePass* first = rig.Script()->FindPass("First");
    ScenePass* second = rig.Script()->FindPass("Second");
    first->SetCamera(FrameRig::ScreenCamera(0.0f));
    second->SetCamera(FrameRig::ScreenCamera(0.0f));
    uint32_t logical = 0;
    if (GetParam().firstLogical || GetParam().nextLogical)
    {
        XDisplayManager* displays = XDisplayManager::GetInstance();
        auto* display = new XDisplayLogical;
        display->Reset();
        logical = displays->AddDisplay(display, "Logical", nullptr);
        ASSERT_NE(logical, 0u);
        ASSERT_EQ(displays->Get(1), XDisplayManager::kGet_Current);
    }
    // Each pass is for its frame's display, as a script names it in the pass's header.
    const uint32_t firstDisplay = GetParam().firstLogical ? logical : 0;
    const uint32_t nextDisplay = GetParam().nextLogical ? logical : 0;
    first->SetDisplayId(firstDisplay != 0 ? static_cast<int32_t>(firstDisplay) : 1);
    second->SetDisplayId(nextDisplay != 0 ? static_cast<int32_t>(nextDisplay) : 1);

    // Frames with the GPU idle first, so that both canvases and every buffer exist.
    ASSERT_EQ(Draw(rig, firstDisplay), S_OK);
    ASSERT_EQ(Draw(rig, nextDisplay), S_OK);
    ASSERT_TRUE(HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs));
    {
        QueueHold hold;
        // This frame's commands wait behind the hold: the quad 16 pixels left of the middle,
        // into the first canvas.
        second->SetEnabled(0);
        move->SetTranslate({-0.5f, 0.0f, 0.0f});
        ASSERT_EQ(Draw(rig, firstDisplay), S_OK);
        // The next frame: 16 pixels right of the middle, into the second canvas. The GPU catches
        // up a while after it began.
        first->SetEnabled(0);
        second->SetEnabled(1);
        move->SetTranslate({0.5f, 0.0f, 0.0f});
        std::thread catchUp(
            [&hold]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                hold.Release();
            });
        const HRESULT drawn = Draw(rig, nextDisplay);
        catchUp.join();
        ASSERT_EQ(drawn, S_OK);
    }
    ASSERT_TRUE(HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs));

    const std::vector<uint8_t> before = rig.SurfacePixels("S_First");
    EXPECT_EQ(At(before, 16, 32), kRed) << "the frame before drew where it put the quad";
    EXPECT_EQ(At(before, 48, 32), kBlack) << "not where the next frame put it";
    const std::vector<uint8_t> next = rig.SurfacePixels("S_Second");
    EXPECT_EQ(At(next, 48, 32), kRed);
    EXPECT_EQ(At(next, 16, 32), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Frames, VulkanFrameAfterFrame,
                         ::testing::Values(FrameKind{true, false, false, "Threaded"},
                                           FrameKind{false, false, false, "SingleThreaded"},
                                           FrameKind{true, true, true, "ThreadedLogical"},
                                           FrameKind{false, true, true, "SingleThreadedLogical"},
                                           FrameKind{true, true, false, "ThreadedAfterALogicalOne"}),
                         [](const ::testing::TestParamInfo<FrameKind>& info) { return info.param.name; });
