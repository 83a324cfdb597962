/*
 * Supplies the cameras, zoom and display size that the camera code works with, as a copy taken at
 * each call. An installed view takes precedence over the running application until Install is
 * called with null.
 */
#include "Skurls/Camera/CameraView.h"

#include "Skurls/App/GameApp.h"
#include "XRender/XMetalRenderManager.h"

namespace
{
bool s_installed = false;
CameraView s_view;
} // namespace

namespace CameraViews
{
CameraView Get()
{
    if (s_installed)
        return s_view;
    CameraView view;
    GameApp* app = GameApp::GetGameInstance();
    if (app == nullptr)
        return view;
    view.hasApplication = true;
    view.scene = app->GetCamera();
    view.background = app->GetGameCamera(GameCamera::GameBackground);
    view.third = app->GetGameCamera(GameCamera::Spare);
    view.halfWidthTangent = GameApp::kHalfWidthFactor;
    view.zoomBase = app->GetZoomBaseScale();
    view.zoomFactor = app->GetZoomFactor();
    view.displayWidth = float(app->GetWidth());
    view.displayHeight = float(app->GetHeight());
    DisplayModeRecord mode;
    // The renderer's display mode replaces the application's size only when the query succeeds and
    // neither side is zero.
    if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        renderer != nullptr && SUCCEEDED(renderer->GetDisplayMode(&mode)) && mode.Width != 0 && mode.Height != 0)
    {
        view.displayWidth = float(mode.Width);
        view.displayHeight = float(mode.Height);
    }
    return view;
}

void Install(const CameraView* view)
{
    s_installed = view != nullptr;
    // Removing the view also resets the stored copy, so no old camera pointers linger in it.
    s_view = view != nullptr ? *view : CameraView{};
}

void SetZoomFactor(float factor)
{
    // Writes to the same source Get reads from, so the next Get sees the new factor.
    if (s_installed)
    {
        s_view.zoomFactor = factor;
        return;
    }
    if (GameApp* app = GameApp::GetGameInstance())
        app->SetZoomFactor(factor);
}
} // namespace CameraViews
