/*
 * Checks the mapping between screen points and the world's plane against cameras whose answers can
 * be worked out by hand. The projection functions take no camera: they read the installed view, so
 * a TestView has to be alive while they are called. Four tests place its scene camera by position
 * and target and compare the answers; the last installs an empty view itself and takes it out
 * again.
 */
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Skurls/Camera/CameraProjection.h"

namespace
{
using CameraTestKit::TestView;

TEST(CameraProjectionTest, LookingStraightDownTheMiddleOfTheScreenIsTheCamerasPoint)
{
    TestView kit;
    kit.scene->SetPosition({120.0f, -45.0f, 800.0f});
    kit.scene->SetTarget({120.0f, -45.0f, 0.0f});
    const XVector2f middle = ScreenToWorld(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 120.0f);
    EXPECT_FLOAT_EQ(middle.y, -45.0f);
    const XVector2f back = WorldToScreen(120.0f, -45.0f);
    EXPECT_FLOAT_EQ(back.x, 0.5f);
    EXPECT_FLOAT_EQ(back.y, 0.5f);
    // The right edge of the view lies half the view's width at this distance to the right.
    const XVector2f right = ScreenToWorld(1.0f, 0.5f);
    EXPECT_NEAR(right.x, 120.0f + 800.0f * GameApp::kHalfWidthFactor, 1e-3f);
}

// The game's camera looks at a point above its own: the view tilts about the x axis only.
TEST(CameraProjectionTest, TheTiltedGameCameraRoundTripsAGridOfScreenPoints)
{
    TestView kit;
    kit.scene->SetPosition({-300.0f, 250.0f, 1500.0f});
    // The target lies 100 up for 1500 down, a tilt of about 4 degrees.
    kit.scene->SetTarget({-300.0f, 350.0f, 0.0f});
    // A step of 0.25 is exact in binary, so the loops do reach 1.25: 7 by 7 points, with a quarter
    // screen beyond each edge.
    for (float u = -0.25f; u <= 1.25f; u += 0.25f)
        for (float v = -0.25f; v <= 1.25f; v += 0.25f)
        {
            const XVector2f world = ScreenToWorld(u, v);
            const XVector2f screen = WorldToScreen(world.x, world.y);
            EXPECT_NEAR(screen.x, u, 1e-4f) << u << ", " << v;
            EXPECT_NEAR(screen.y, v, 1e-4f) << u << ", " << v;
        }
    // Higher on the screen is farther up the world, and off-screen points answer outside 0..1.
    EXPECT_GT(ScreenToWorld(0.5f, 1.0f).y, ScreenToWorld(0.5f, 0.0f).y);
    EXPECT_GT(WorldToScreen(-300.0f, 5000.0f).y, 1.0f);
}

TEST(CameraProjectionTest, PixelsAreTheScreenPointTimesHalfTheDisplay)
{
    TestView kit;
    kit.scene->SetPosition({0.0f, 0.0f, 1000.0f});
    kit.scene->SetTarget({0.0f, 0.0f, 0.0f});
    const XVector2f screen = WorldToScreen(60.0f, 30.0f);
    const XVector2f pixels = WorldToScreenPixels(60.0f, 30.0f);
    // The expected value is built from WorldToScreen, so this holds only the scale: the middle of
    // the screen, 0.5, gives 0.5 * 1280 * 0.5 = 320.
    EXPECT_FLOAT_EQ(pixels.x, screen.x * CameraTestKit::kWidth * 0.5f);
    EXPECT_FLOAT_EQ(pixels.y, screen.y * CameraTestKit::kHeight * 0.5f);
}

TEST(CameraProjectionTest, AnOrthographicCameraMapsTheExtentsAroundItsPoint)
{
    TestView kit;
    kit.scene->SetProjection({-400.0f, 400.0f, -300.0f, 300.0f, -10.0f, 10.0f, 1, 0});
    kit.scene->SetPosition({50.0f, 60.0f, 100.0f});
    kit.scene->SetTarget({50.0f, 60.0f, 0.0f});
    // The extents are world units around the camera's point, whatever its height: 50 - 400 = -350
    // at the left edge and 60 + 300 = 360 at the top.
    const XVector2f corner = ScreenToWorld(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(corner.x, -350.0f);
    EXPECT_FLOAT_EQ(corner.y, 360.0f);
}

TEST(CameraProjectionTest, WithoutASceneCameraEveryAnswerIsTheOrigin)
{
    CameraView none;
    CameraViews::Install(&none);
    EXPECT_EQ(ScreenToWorld(0.3f, 0.7f).x, 0.0f);
    EXPECT_EQ(WorldToScreen(10.0f, 10.0f).y, 0.0f);
    // The installed pointer is to a local, so it has to be taken out before the test returns.
    CameraViews::Install(nullptr);
}
} // namespace
