// The replay marker's blink at the render rate: 30 % of the way a 1/60 s frame, a long frame that
// flips the direction, a render clock that goes back and holds the sign, nothing drawn in states
// 0 and 1, and the quad's place in the upper left corner.
#include <gtest/gtest.h>

#include <vector>

#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDReplay.h"
#include "ui/Items/cIP2_2DSystem.h"

using Call = SkurlHUDDraw::Call;
using HUDTesting::HUDWorld;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

SkurlHUDReplay& Marker(HUDWorld& world)
{
    return *world.HUD().GetReplayMarker();
}
} // namespace

TEST(SkurlHUDReplayTest, PlayingBlinksThirtyPercentAFrameAndOnlyThenDraws)
{
    HUDWorld world;
    SkurlHUDReplay& marker = Marker(world);
    EXPECT_EQ(marker.GetAlpha(), 1.0f);
    EXPECT_EQ(marker.GetFadeDirection(), 1);
    for (int32_t state : {0, 1})
    {
        marker.SetState(state);
        marker.RenderUpdate(kFrame * float(state + 1));
        EXPECT_TRUE(world.Calls(Call::kQuad).empty()) << "state " << state;
        EXPECT_EQ(marker.GetAlpha(), 1.0f) << "no blink without an icon";
    }
    marker.SetState(2);
    float t = kFrame * 2.0f;
    float expected = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        t += kFrame;
        marker.RenderUpdate(t);
        expected += (t - (t - kFrame)) / kFrame * 0.3f * (0.0f - expected);
        EXPECT_NEAR(marker.GetAlpha(), expected, 1e-5f) << "frame " << i;
    }
    EXPECT_NEAR(marker.GetAlpha(), 0.343f, 1e-3f) << "0.7 cubed";
    const std::vector<Call> quads = world.Calls(Call::kQuad);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].font, "HU_RecordR_01.png");
    EXPECT_EQ(quads[2].rgba[3], marker.GetAlpha());
    EXPECT_EQ(quads[2].rgba[0], 1.0f);
}

TEST(SkurlHUDReplayTest, ALongFrameFlipsAndAClockResetHoldsAlpha)
{
    HUDWorld world;
    SkurlHUDReplay& marker = Marker(world);
    marker.SetState(2);
    marker.RenderUpdate(10.0f);
    EXPECT_EQ(marker.GetAlpha(), 0.0f) << "d far above 1 reaches the target at once";
    EXPECT_EQ(marker.GetFadeDirection(), 0);
    marker.RenderUpdate(10.0f + 5.0f * kFrame);
    EXPECT_EQ(marker.GetAlpha(), 1.0f) << "and back the other way";
    EXPECT_EQ(marker.GetFadeDirection(), 1);
    marker.RenderUpdate(10.0f + 6.0f * kFrame);
    const float before = marker.GetAlpha();
    // The render clock starts over (a new match, a reset timer): d would be negative.
    marker.RenderUpdate(0.5f);
    EXPECT_EQ(marker.GetAlpha(), before) << "a clock going back holds the sign";
    EXPECT_GE(marker.GetAlpha(), 0.0f);
    EXPECT_LE(marker.GetAlpha(), 1.0f);
    marker.RenderUpdate(0.5f + kFrame);
    EXPECT_LT(marker.GetAlpha(), before) << "and it blinks on from there";
}

TEST(SkurlHUDReplayTest, TheSignSitsAHundredThirtyInAndAHundredSixDownFromTheTopLeft)
{
    HUDWorld world;
    cIP2_2DSystem* screen = cIP2_2DSystem::GetInstance();
    if (screen == nullptr)
        GTEST_SKIP() << "no 2D system in this run";
    const float width = screen->GetScreenSize().width;
    const float height = screen->GetScreenSize().height;
    screen->SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    SkurlHUDReplay& marker = Marker(world);
    marker.SetState(2);
    marker.RenderUpdate(kFrame);
    const std::vector<Call> quads = world.Calls(Call::kQuad);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 130.0f - 960.0f);
    EXPECT_EQ(quads[0].y, 540.0f - 106.0f);
    screen->SetViewport(0.0f, 0.0f, width, height);
}

// The sign goes into the 2D UI's layer as a quad the UI's render takes: one a render frame, the
// whole icon at the corner point in the blink's alpha, gone once the UI has rendered, and not
// piled up while the UI is halted.
TEST(SkurlHUDReplayTest, TheSignIsAQuadInTheUILayerThatTheUIsRenderTakes)
{
    HUDWorld world;
    cIP2_2DSystem ui; // the newest live system is the current one
    ui.SetViewport(0.0f, 0.0f, 1280.0f, 720.0f);
    ASSERT_EQ(cIP2_2DSystem::GetInstance(), &ui);
    SkurlHUDReplay& marker = Marker(world);
    marker.SetState(2);
    marker.RenderUpdate(kFrame);
    marker.RenderUpdate(2.0f * kFrame);
    ASSERT_EQ(ui.GetQuads().size(), 2u);
    const cIP2_Quad& quad = ui.GetQuads()[1];
    EXPECT_STREQ(static_cast<const char*>(quad.texture), world.Calls(Call::kQuad)[1].font.c_str());
    EXPECT_FALSE(quad.texture.IsEmpty());
    EXPECT_EQ(quad.x, 130.0f - 640.0f);
    EXPECT_EQ(quad.y, 360.0f - 106.0f);
    EXPECT_GT(quad.width, 0.0f);
    EXPECT_GT(quad.height, 0.0f);
    EXPECT_EQ(quad.rgba[3], marker.GetAlpha());
    EXPECT_EQ(quad.rgba[0], 1.0f);
    ui.Render(0, 3.0f * kFrame, kFrame);
    EXPECT_TRUE(ui.GetQuads().empty());
    ui.SetSuspended(true);
    for (int i = 0; i < 3; ++i)
    {
        marker.RenderUpdate(float(3 + i) * kFrame);
        ui.Render(0, float(3 + i) * kFrame, kFrame);
    }
    EXPECT_TRUE(ui.GetQuads().empty()) << "a halted UI drops them";
    marker.SetState(0);
    marker.RenderUpdate(7.0f * kFrame);
    EXPECT_TRUE(ui.GetQuads().empty()) << "no sign, no quad";
}
