// The front end's views and navigation: the five navigation input actions the GUI items react
// to, resolved by name once, and the set-up of the three GUI cameras and of the GUI's screen and
// clamp rectangles for the virtual screen on this display. The game flow does both once at boot,
// when it sets up its input actions and before the front-end GUI blob loads.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiRenderContext.h"
#include "XMath/XVector.h"

class XCamera;

// "NavigateUp", "NavigateDown", "NavigateLeft", "NavigateRight" and "Select" from the input
// actions registered now; -1 for each one that is not (and before this is called).
void ResolveNavigationActions();
void ResetNavigationActions();
int32_t GetNavigateUpAction();
int32_t GetNavigateDownAction();
int32_t GetNavigateLeftAction();
int32_t GetNavigateRightAction();
int32_t GetSelectAction();

// What the front-end cameras look with for a virtual screen on a display of that size.
struct FrontEndView
{
    XVector3f position;
    XVector3f target;
    XVector3f up;
    // The frustum at the near plane.
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    float nearPlane = 0.0f, farPlane = 0.0f;
    // The GUI's view rectangle, and the size both screen rectangles take from it.
    Gui::Rect viewRect;
    Gui::Vector2 screenRectSize;
};
FrontEndView ComputeFrontEndView(const Gui::Vector2& virtualSize, uint32_t displayWidth, uint32_t displayHeight);

// The cameras the views are set on: the GUI background's (unless kept), the GUI overlay's, and
// the third, which takes the place only. A camera that is null is passed over.
struct FrontEndCameras
{
    XCamera* background = nullptr;
    XCamera* overlay = nullptr;
    XCamera* third = nullptr;
};
void ApplyFrontEndView(const FrontEndView& view, const FrontEndCameras& cameras, bool keepFirstCamera);

// The application's GUI cameras and display with the GUI's virtual screen; false (nothing set,
// one line logged) without an application or a screen of any size.
bool SetUpFrontEndViews(bool keepFirstCamera);
