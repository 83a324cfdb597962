// The conversions between points on the world plane (z = 0) and the screen, through a scene
// camera's eye, target and projection extents. Normalised screen coordinates run 0 to 1 across
// the view, left to right and bottom to top; values outside mean off screen. The camera manager
// uses them for its border and clamp, the HUD, crates and pointer input to place and pick.
// Without a camera argument the application's scene camera is used; with none there, the
// answers are (0, 0).
#pragma once

#include "XMath/XVector.h"

class IXCamera;

// Normalised (u, v) to the world point the camera sees there.
XVector2f ScreenToWorld(IXCamera* camera, float u, float v);
XVector2f ScreenToWorld(float u, float v);
// A world point to normalised screen coordinates (one formula for both projection kinds).
XVector2f WorldToScreen(IXCamera* camera, float x, float y);
XVector2f WorldToScreen(float x, float y);
// WorldToScreen scaled by half the display's width and height in pixels.
XVector2f WorldToScreenPixels(IXCamera* camera, float x, float y, float displayWidth, float displayHeight);
XVector2f WorldToScreenPixels(float x, float y);

// The ray math both the helpers and the camera's clamp share: from eye P with the unit view
// direction d, the offset from P's (x, y) at which the ray through the view rectangle point
// (a, c) meets the world plane.
XVector2f PlaneOffsetThrough(const XVector3f& eye, const XVector3f& direction, float a, float c);
// The normalised direction from eye to target, left as it is when shorter than 1e-9 squared.
XVector3f ViewDirection(const XVector3f& eye, const XVector3f& target);
