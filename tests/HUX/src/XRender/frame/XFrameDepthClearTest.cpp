// A depth clear asked for by a layer's function, as the game's "ClearZ" asks for it between the
// levels of its interface: the layer drawn after it shows over a nearer quad the layer before
// drew, where without the clear the nearer one hides it; the colour drawn before the clear stays
// wherever the later layer draws nothing (threaded and single-threaded frames, read back from
// the Vulkan back end).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"

using namespace FrameTest;

namespace
{
// Two layer pairs in one pass: 'Near' then 'Far' with a depth clear between them, and 'Front'
// then 'Back' without one. Each pair's quads lie over the same pixels, the first nearer.
const char* const kLevels = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,64,255) Clear Depth
{
    'Front'
    'Back'
    'Near' Call Function 'ClearZ'
    'Far'
}
)";

const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};
const uint8_t kYellow[4] = {255, 255, 0, 255};
const std::vector<uint8_t> kCleared = {0, 0, 64, 255};

HRESULT ClearDepth(SceneFunctionBinding*, const XString&, uint32_t* state)
{
    if (state != nullptr)
        *state |= 0x2;
    XMetalRenderManager::GetInstance()->RequestDepthClear(2);
    return S_OK;
}

HRESULT NoOp(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

class VulkanDepthClear : public MetalDeviceTest::VulkanDeviceTest, public ::testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(VulkanDepthClear, ALayerAfterTheClearShowsOverTheNearerOneBeforeIt)
{
    FrameRig rig("Define Pass 'Unused' Using Canvas None { 'L' }");
    HuxPtr<SceneScript> script(new SceneScript(64, 64));
    ASSERT_EQ(script->RegisterFunction(&ClearDepth, "ClearZ"), S_OK);
    for (const char* name : {"DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"})
        ASSERT_EQ(script->RegisterFunction(&NoOp, name), S_OK);
    ASSERT_EQ(script->Parse(kLevels), S_OK);
    rig.Manager()->SetSceneScript(script.Get());
    rig.FillScript(script.Get());
    ASSERT_EQ(XMetalRenderManager::GetInstance(), rig.Manager());
    rig.UseCamera("P:Front,P:Back,P:Near,P:Far");
    // Left half: the pair with the clear between; right half: the pair without. The nearer
    // quads are wider, so a strip of each shows where the later one does not reach.
    rig.AddQuads("P:Near", {{-1.0f, -0.5f, 0.0f, 0.5f, 0.2f, {255, 0, 0, 255}}});
    rig.AddQuads("P:Far", {{-0.75f, -0.25f, -0.25f, 0.25f, 0.8f, {0, 255, 0, 255}}});
    rig.AddQuads("P:Front", {{0.0f, -0.5f, 1.0f, 0.5f, 0.2f, {255, 255, 0, 255}}});
    rig.AddQuads("P:Back", {{0.25f, -0.25f, 0.75f, 0.25f, 0.8f, {255, 255, 255, 255}}});
    const uint32_t clears = rig.Manager()->GetDepthClearCount();
    ASSERT_EQ(GetParam() ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60) : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60),
              S_OK);
    EXPECT_EQ(rig.Manager()->GetDepthClearCount(), clears + 1) << "the function ran once";
    const std::vector<uint8_t> pixels = rig.SurfacePixels("S_Colour");
    ASSERT_EQ(pixels.size(), size_t(64 * 64 * 4));
    // Columns 16 and 48 lie inside the later quads, 4 and 60 only inside the nearer ones.
    EXPECT_EQ(At(pixels, 16, 32), std::vector<uint8_t>(kGreen, kGreen + 4)) << "drawn over the cleared depth";
    EXPECT_EQ(At(pixels, 4, 32), std::vector<uint8_t>(kRed, kRed + 4)) << "the colour before the clear stays";
    EXPECT_EQ(At(pixels, 48, 32), std::vector<uint8_t>(kYellow, kYellow + 4)) << "hidden without a clear";
    EXPECT_EQ(At(pixels, 60, 32), std::vector<uint8_t>(kYellow, kYellow + 4));
    EXPECT_EQ(At(pixels, 32, 4), kCleared);
}

INSTANTIATE_TEST_SUITE_P(Frames, VulkanDepthClear, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Threaded" : "SingleThreaded"); });
