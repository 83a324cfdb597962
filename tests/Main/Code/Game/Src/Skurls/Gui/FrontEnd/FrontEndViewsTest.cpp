// The front end's views: the frustum's half-width for a virtual screen on displays of several
// shapes, the cameras the views are set on (the first kept when asked), the screen and clamp
// rectangles they give the GUI, and the five navigation actions resolved by name.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "Skurls/Gui/FrontEnd/FrontEndViews.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxPtr.h"
#include "XS/actions/camera/XCamera.h"

namespace
{
// One display shape with what it must give: r is the expected half-width at the near plane, and
// rectWidth the expected width of both viewRect and screenRectSize.
struct Row
{
    const char* what;
    Gui::Vector2 screen;
    uint32_t width, height;
    float r;
    float rectWidth;
};
} // namespace

// Pins the half-width to the display's shape between 4:3 and 16:9. For 1024 x 576 on 4:3 it is
// 1.3333334 * 0.384 = 0.512, and the rectangle is 0.512 / 0.384 * 576 = 768 wide. The 5:4 row
// divides by 1.333 rather than 4/3, so it expects about 0.51213 and a width near 768.19, a little
// off the exact 4:3 row.
TEST(FrontEndViewsTest, TheHalfWidthFollowsTheDisplaysShape)
{
    // t = (H / 2) / 750: 0.384 for 576, 0.72 for 1080.
    const Row rows[] = {
        {"1024 x 576 on 4:3", {1024.0f, 576.0f}, 1024, 768, 1.3333334f * 0.384f, 768.0f},
        {"1024 x 576 on 16:9 (not wider)", {1024.0f, 576.0f}, 1920, 1080, 1.7777778f * 0.384f, 1024.0f},
        {"1024 x 576 on 2:1 keeps 16:9", {1024.0f, 576.0f}, 2000, 1000, 1.7777778f * 0.384f, 1024.0f},
        {"1024 x 576 on 5:4 keeps 4:3", {1024.0f, 576.0f}, 1280, 1024, 512.0f * 0.0013333333f / 1.333f,
         512.0f * 0.0013333333f / 1.333f / 0.384f * 576.0f},
        {"1920 x 1080 on 4:3", {1920.0f, 1080.0f}, 1024, 768, 0.96f, 1440.0f},
        {"1920 x 1080 on 16:9", {1920.0f, 1080.0f}, 1920, 1080, 1.28f, 1920.0f},
    };
    for (const Row& row : rows)
    {
        const FrontEndView view = ComputeFrontEndView(row.screen, row.width, row.height);
        // The half-height at near plane 1 for a camera 750 away. At that distance the frustum is
        // screen.y units tall, so the plane at z = 0 shows the virtual screen's full height.
        const float t = row.screen.y / 2 / 750.0f;
        EXPECT_FLOAT_EQ(view.right, row.r) << row.what;
        // Compared exactly, since the left side has to be the right side negated and not a second
        // calculation.
        EXPECT_EQ(view.left, -view.right) << row.what;
        EXPECT_FLOAT_EQ(view.top, t) << row.what;
        EXPECT_EQ(view.bottom, -view.top) << row.what;
        EXPECT_EQ(view.nearPlane, 1.0f);
        EXPECT_EQ(view.farPlane, 12500.0f);
        // The camera stands over the middle of the virtual screen, at (512, 288, 750) for 1024 x
        // 576, and looks at the plane z = 0.
        EXPECT_EQ(view.position.x, row.screen.x / 2);
        EXPECT_EQ(view.position.y, row.screen.y / 2);
        EXPECT_EQ(view.position.z, 750.0f);
        EXPECT_EQ(view.target.z, 0.0f);
        EXPECT_EQ(view.up.y, 1.0f);
        EXPECT_FLOAT_EQ(view.viewRect.x1, row.rectWidth) << row.what;
        EXPECT_EQ(view.viewRect.y1, row.screen.y);
        EXPECT_FLOAT_EQ(view.screenRectSize.x, row.rectWidth) << row.what;
        EXPECT_EQ(view.screenRectSize.y, row.screen.y);
    }
}

// A display of no size gives no number to divide by: the view still has one.
TEST(FrontEndViewsTest, ADisplayOfNoSizeStillGivesAFiniteView)
{
    // An unguarded division would give 0 / 0 and 1024 / 0 for the first two sizes, which the
    // finite checks catch. The third gives a ratio of 0, which is finite, so the half-width must
    // also be above 0.
    for (const auto& size : {std::pair<uint32_t, uint32_t>{0, 0}, {1024, 0}, {0, 768}})
    {
        const FrontEndView view = ComputeFrontEndView({1024.0f, 576.0f}, size.first, size.second);
        EXPECT_TRUE(std::isfinite(view.right) && view.right > 0.0f) << size.first << " x " << size.second;
        EXPECT_TRUE(std::isfinite(view.screenRectSize.x)) << size.first << " x " << size.second;
    }
}

// Runs ApplyFrontEndView twice with new cameras, first moving the background camera and then
// keeping it. The view is 768 x 576, so both GUI rectangles end at half of that on either side of
// the origin.
TEST(FrontEndViewsTest, TheCamerasAndBothRectanglesTakeTheView)
{
    ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
    const FrontEndView view = ComputeFrontEndView({1024.0f, 576.0f}, 1024, 768);
    for (const bool keepFirst : {false, true})
    {
        HuxPtr<XCamera> background = HuxCreateObjectOf<XCamera>();
        HuxPtr<XCamera> overlay = HuxCreateObjectOf<XCamera>();
        HuxPtr<XCamera> third = HuxCreateObjectOf<XCamera>();
        // Taken by value: ApplyFrontEndView changes the projection behind the pointer, and a kept
        // pointer would compare the camera with itself.
        const XCameraProjection before = *background->GetProjection();
        const XCameraProjection thirdBefore = *third->GetProjection();
        ApplyFrontEndView(view, {background.Get(), overlay.Get(), third.Get()}, keepFirst);
        EXPECT_EQ(overlay->GetProjection()->Right, view.right);
        EXPECT_EQ(overlay->GetProjection()->Top, view.top);
        EXPECT_EQ(overlay->GetProjection()->Far, 12500.0f);
        EXPECT_EQ(overlay->GetProjection()->Orthographic, 0);
        EXPECT_EQ(overlay->GetPosition()->z, 750.0f);
        EXPECT_EQ(third->GetPosition()->z, 750.0f);
        EXPECT_EQ(third->GetTarget()->x, 512.0f);
        EXPECT_EQ(third->GetProjection()->Right, thirdBefore.Right) << "the third takes the place only";
        // With keepFirst the background camera must not be at 750 and must keep its old Right.
        // Without it both turn round, so the flag is the expected value itself.
        EXPECT_EQ(background->GetPosition()->z == 750.0f, !keepFirst) << keepFirst;
        EXPECT_EQ(background->GetProjection()->Right == before.Right, keepFirst) << keepFirst;
    }
    EXPECT_FLOAT_EQ(Gui::GetScreenRect().x0, -384.0f);
    EXPECT_FLOAT_EQ(Gui::GetScreenRect().x1, 384.0f);
    EXPECT_FLOAT_EQ(Gui::GetScreenRect().y1, 288.0f);
    EXPECT_FLOAT_EQ(Gui::GetClampRect().x0, -384.0f);
    EXPECT_FLOAT_EQ(Gui::GetClampRect().y0, -288.0f);
    // An empty camera list must be accepted too.
    ApplyFrontEndView(view, {}, false);
    Gui::Shutdown();
}

// The actions are registered out of their usual order, after one that is not among the five, so a
// lookup by position would give wrong numbers. NavigateUp is left out to show that a missing name
// stays at -1.
TEST(FrontEndViewsTest, TheNavigationActionsAreResolvedByName)
{
    // The resolved numbers are global, so they are cleared before the test reads them and again at
    // its end.
    ResetNavigationActions();
    EXPECT_EQ(GetNavigateUpAction(), -1);
    EXPECT_EQ(GetSelectAction(), -1);
    ClearInputActions();
    RegisterInputAction("Cancel");
    const int32_t select = RegisterInputAction("Select");
    const int32_t right = RegisterInputAction("NavigateRight");
    const int32_t left = RegisterInputAction("NavigateLeft");
    const int32_t down = RegisterInputAction("NavigateDown");
    ResolveNavigationActions();
    EXPECT_EQ(GetNavigateUpAction(), -1) << "not registered";
    EXPECT_EQ(GetNavigateDownAction(), down);
    EXPECT_EQ(GetNavigateLeftAction(), left);
    EXPECT_EQ(GetNavigateRightAction(), right);
    EXPECT_EQ(GetSelectAction(), select);
    EXPECT_NE(select, -1);
    ClearInputActions();
    ResetNavigationActions();
}
