// CameraView: what the match camera reaches of the application: the scene camera it drives, the
// background and third cameras that follow it, the display size, the view's half-width tangent
// and the two zoom factors of an orthographic view. The game reads them from its application;
// a test installs its own cameras and sizes instead, so the camera runs without a window.
#pragma once

#include <cstdint>

class XCamera;

struct CameraView
{
    XCamera* scene = nullptr;
    XCamera* background = nullptr;
    XCamera* third = nullptr;
    // Pixels; 0 when there is no display.
    float displayWidth = 0.0f;
    float displayHeight = 0.0f;
    // tan of the half view angle across the width.
    float halfWidthTangent = 0.0f;
    // The orthographic zoom's base scale and factor; 1 and 1 without an application.
    float zoomBase = 1.0f;
    float zoomFactor = 1.0f;
    bool hasApplication = false;
};

namespace CameraViews
{
// The installed view when a test put one in, else the application's (empty without one).
CameraView Get();
// A test's view in place of the application's; null goes back to the application. The cameras
// stay the caller's.
void Install(const CameraView* view);
// The orthographic zoom factor (z over the base scale) and the projection rebuilt from it.
void SetZoomFactor(float factor);
} // namespace CameraViews
