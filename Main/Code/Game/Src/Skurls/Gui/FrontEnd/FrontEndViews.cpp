/*
 * Does two separate jobs. The navigation ids are looked up by name into a table that the getters
 * read, so an action registered after the lookup stays unknown until ResolveNavigationActions runs
 * again. For the views, SetUpFrontEndViews gathers the screen size, display size and cameras,
 * ComputeFrontEndView turns the sizes into plain numbers without touching shared state, and
 * ApplyFrontEndView writes those numbers to the cameras and the GUI.
 */
#include "Skurls/Gui/FrontEnd/FrontEndViews.h"

#include "Skurls/App/GameApp.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Input/InputActions.h"
#include "XS/actions/camera/XCamera.h"

namespace
{
// The eye stands this far from the screen's plane; 1/750 turns half the screen into the
// frustum's half-height at the near plane.
constexpr float kEyeDistance = 750.0f;
constexpr float kPerUnit = 0.0013333333f;
constexpr float kNear = 1.0f;
constexpr float kFar = 12500.0f;
constexpr float kNarrowAspect = 1.333f;

enum NavigationSlot : uint32_t
{
    kNav_Up,
    kNav_Down,
    kNav_Left,
    kNav_Right,
    kNav_Select,
    kNavCount,
};
// Indexed by NavigationSlot, so the order of the names must follow the enum.
constexpr const char* kNavigationNames[kNavCount] = {"NavigateUp", "NavigateDown", "NavigateLeft", "NavigateRight",
                                                     "Select"};
int32_t s_navigation[kNavCount] = {-1, -1, -1, -1, -1};

void Place(XCamera* camera, const FrontEndView& view)
{
    camera->SetTarget(view.target);
    camera->SetPosition(view.position);
    camera->SetUp(view.up);
}
} // namespace

void ResolveNavigationActions()
{
    for (uint32_t i = 0; i < kNavCount; ++i)
        s_navigation[i] = FindInputAction(kNavigationNames[i]);
}

void ResetNavigationActions()
{
    for (int32_t& id : s_navigation)
        id = -1;
}

int32_t GetNavigateUpAction()
{
    return s_navigation[kNav_Up];
}

int32_t GetNavigateDownAction()
{
    return s_navigation[kNav_Down];
}

int32_t GetNavigateLeftAction()
{
    return s_navigation[kNav_Left];
}

int32_t GetNavigateRightAction()
{
    return s_navigation[kNav_Right];
}

int32_t GetSelectAction()
{
    return s_navigation[kNav_Select];
}

FrontEndView ComputeFrontEndView(const Gui::Vector2& virtualSize, uint32_t displayWidth, uint32_t displayHeight)
{
    const float w = virtualSize.x;
    const float h = virtualSize.y;
    FrontEndView view;
    view.position = XVector3f{w / 2, h / 2, kEyeDistance};
    view.target = XVector3f{w / 2, h / 2, 0.0f};
    view.up = XVector3f{0.0f, 1.0f, 0.0f};
    view.nearPlane = kNear;
    view.farPlane = kFar;
    // Half the height seen from the eye, scaled to a near plane at distance 1: a virtual height of
    // 768 gives 384 / 750 = 0.512.
    const float t = (h / 2) * kPerUnit;
    const float a = float(displayWidth) / float(displayHeight);
    const float v = w / h;
    // A display wider than the virtual screen shows the virtual screen's width; a narrower one
    // down to 4:3 its own; narrower still the 4:3 width.
    float r = 0.0f;
    // For example, a 1024 x 768 virtual screen has v = 1.333; a 1920 x 1080 display has a = 1.778,
    // so the first case holds and r = 1.333 * 0.512 = 0.683.
    if (a > v)
        r = v * t;
    else if (a > kNarrowAspect)
        r = a * t;
    else
        r = (w / 2) * kPerUnit / kNarrowAspect;
    view.left = -r;
    view.right = r;
    view.bottom = -t;
    view.top = t;
    // r / t is the aspect ratio of the frustum. In the example above it is 1.333, and 1.333 * 768
    // gives 1024, the virtual width.
    const float halfWidth = (r / t) * h;
    view.viewRect = Gui::Rect{-halfWidth, -h, halfWidth, h};
    // The rectangle's far corner is the screen's extent: on a display of the virtual screen's
    // shape the screen rectangle stays the virtual screen.
    view.screenRectSize = Gui::Vector2{view.viewRect.x1, view.viewRect.y1};
    return view;
}

void ApplyFrontEndView(const FrontEndView& view, const FrontEndCameras& cameras, bool keepFirstCamera)
{
    const XCameraProjection frustum = {view.left, view.right, view.bottom, view.top, view.nearPlane, view.farPlane, 0,
                                       0};
    // The background camera is left wholly untouched when it is to be kept, while the overlay, the
    // third camera and the GUI rectangles still take the new view.
    if (!keepFirstCamera && cameras.background != nullptr)
    {
        Place(cameras.background, view);
        cameras.background->SetProjection(frustum);
    }
    if (cameras.overlay != nullptr)
    {
        Place(cameras.overlay, view);
        cameras.overlay->SetProjection(frustum);
    }
    // No frustum is set here, so this camera keeps the projection it already has.
    if (cameras.third != nullptr)
        Place(cameras.third, view);
    Gui::SetScreenRect({}, view.screenRectSize);
    Gui::SetClampRect({}, view.screenRectSize);
    Gui::RecomputeLayerViews();
}

bool SetUpFrontEndViews(bool keepFirstCamera)
{
    GameApp* app = GameApp::GetGameInstance();
    const Gui::Vector2 screen = Gui::GetScreenSize();
    // Written as negated comparisons so that a size that is not a number is refused too. Passing
    // this test also keeps the divisions by the virtual height in ComputeFrontEndView away from
    // zero.
    if (app == nullptr || !(screen.x > 0.0f) || !(screen.y > 0.0f))
    {
        GameLogWarning("front end: the views are not set up (%s)",
                       app == nullptr ? "there is no application" : "the GUI screen has no size");
        return false;
    }
    const FrontEndView view = ComputeFrontEndView(screen, app->GetWidth(), app->GetHeight());
    const FrontEndCameras cameras = {app->GetGameCamera(GameCamera::GuiBackground),
                                     app->GetGameCamera(GameCamera::GuiOverlay), app->GetGameCamera(GameCamera::Fade)};
    ApplyFrontEndView(view, cameras, keepFirstCamera);
    return true;
}
