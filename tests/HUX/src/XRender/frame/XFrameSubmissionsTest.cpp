// Nodes drawn only in the frames they are submitted for: a quad's group submitted before a frame
// is in that frame's pixels, and the first frame begun without a new submission leaves it out
// (hidden and let go), in the threaded and the single-threaded frame alike, while a node never
// submitted is drawn every frame as before. A node forgotten keeps its flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/frame/XFrameSubmissions.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"

using namespace FrameTest;

namespace
{
const char* const kOnePass = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'Back' Using Canvas 'C_Main' Clear Colour(0,0,64,255) Clear Depth
{
    'Ground'
}
)";

const std::vector<uint8_t> kRed = {255, 0, 0, 255};
const std::vector<uint8_t> kGreen = {0, 255, 0, 255};
const std::vector<uint8_t> kClear = {0, 0, 64, 255};

using VulkanFrame = MetalDeviceTest::VulkanDeviceTest;

bool Hidden(const XContainer* node)
{
    return (node->GetFlags() & XCullSortActionBase::kHiddenFlag) != 0;
}
} // namespace

TEST_F(VulkanFrame, ASubmittedGroupIsDrawnInItsFrameAndLeavesTheFirstFrameWithoutASubmission)
{
    for (const bool threaded : {true, false})
    {
        SCOPED_TRACE(threaded ? "threaded frame" : "single-threaded frame");
        FrameRig rig(kOnePass);
        rig.UseCamera("Back:Ground");
        // Red on the left under a group of its own (the one submitted); green on the right, never.
        rig.AddQuadUnderTransform("Back:Ground", {-1.0f, -1.0f, 0.0f, 1.0f, 0.5f, {255, 0, 0, 255}});
        XGroup* layer = rig.Script()->FindLayer("Back:Ground")->GetGroup();
        auto* submitted = static_cast<XContainer*>(layer->GetChild(layer->GetChildCount() - 1));
        rig.AddQuads("Back:Ground", {{0.0f, -1.0f, 1.0f, 1.0f, 0.5f, {0, 255, 0, 255}}});
        XFrameSubmissions& frames = XFrameSubmissions::Main();
        auto frame = [&]
        {
            if (threaded)
                EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
            else
                EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 1.0f / 60), S_OK);
            return rig.SurfacePixels("S_Colour");
        };

        frames.Submit(submitted);
        std::vector<uint8_t> pixels = frame();
        EXPECT_EQ(At(pixels, 16, 32), kRed) << "drawn in the frame it was submitted for";
        EXPECT_EQ(At(pixels, 48, 32), kGreen);
        EXPECT_TRUE(frames.IsHeld(submitted));

        pixels = frame();
        EXPECT_EQ(At(pixels, 16, 32), kClear) << "a frame without a submission leaves it out";
        EXPECT_EQ(At(pixels, 48, 32), kGreen) << "what was never submitted is drawn as before";
        EXPECT_TRUE(Hidden(submitted));
        EXPECT_FALSE(frames.IsHeld(submitted)) << "and lets it go";

        pixels = frame();
        EXPECT_EQ(At(pixels, 16, 32), kClear) << "and stays out";

        frames.Submit(submitted);
        frames.Submit(submitted);
        EXPECT_EQ(frames.GetHeldCount(), 1u) << "held once however often it is submitted";
        pixels = frame();
        EXPECT_EQ(At(pixels, 16, 32), kRed) << "back with its next submission";
    }
}

TEST(XFrameSubmissionsTest, AForgottenNodeKeepsItsFlagsAndAFrameBegunOnlyHidesWhatWasHeld)
{
    HuxPtr<XGroup> forgotten, held, other;
    forgotten.Attach(XSNew<XGroup>());
    held.Attach(XSNew<XGroup>());
    other.Attach(XSNew<XGroup>());
    XFrameSubmissions frames;
    frames.Submit(nullptr);
    EXPECT_EQ(frames.GetHeldCount(), 0u);
    frames.Submit(forgotten.Get());
    frames.Submit(held.Get());
    frames.Forget(forgotten.Get());
    frames.Forget(other.Get());
    EXPECT_EQ(frames.GetHeldCount(), 1u);
    // The frame the submission was for, then the one without.
    frames.BeginFrame();
    frames.BeginFrame();
    EXPECT_FALSE(Hidden(forgotten.Get())) << "its owner took it back";
    EXPECT_TRUE(Hidden(held.Get()));
    EXPECT_FALSE(Hidden(other.Get()));
    EXPECT_EQ(frames.GetHeldCount(), 0u);

    frames.Submit(held.Get());
    EXPECT_FALSE(Hidden(held.Get())) << "shown again at once for the coming frame";
    frames.Clear();
    frames.BeginFrame();
    frames.BeginFrame();
    EXPECT_FALSE(Hidden(held.Get())) << "cleared, as by the renderer's shutdown: left as it was";
}
