/*
 * Converts between normalised screen coordinates and the plane z = 0 by reading a camera's
 * extents, eye and target at the moment of the call. ScreenToWorld casts a ray through the chosen
 * view point, and WorldToScreen solves the same ray equations backwards. The overloads without a
 * camera take theirs from CameraViews::Get().
 */
#include "Skurls/Camera/CameraProjection.h"

#include <cmath>

#include "Skurls/Camera/CameraView.h"
#include "XMath/XMathFunctions.h"
#include "XBase/HuxPtr.h"
#include "XS/actions/camera/XCamera.h"

XVector3f ViewDirection(const XVector3f& eye, const XVector3f& target)
{
    XVector3f d{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    // The squared length is tested, so eye and target closer than about 0.00003 units skip the
    // division, which at zero would give no number.
    if (squared > 1e-9f)
    {
        const float length = XMath::Sqrt(squared);
        d = {d.x / length, d.y / length, d.z / length};
    }
    return d;
}

XVector2f PlaneOffsetThrough(const XVector3f& eye, const XVector3f& d, float a, float c)
{
    // The view tilts only about the x axis: the ray's y and z mix through c.
    const float s = -eye.z / (d.z + a * 0.0f + d.y * c);
    return {(d.x + a + c * 0.0f) * s, (d.y + a * 0.0f - d.z * c) * s};
}

XVector2f ScreenToWorld(IXCamera* camera, float u, float v)
{
    if (camera == nullptr)
        return {0.0f, 0.0f};
    HuxPtr<IXCamera> held(camera);
    const XCameraProjection& p = *camera->GetProjection();
    const XVector3f eye = *camera->GetPosition();
    const float a = p.Left + u * (p.Right - p.Left);
    const float c = p.Bottom + v * (p.Top - p.Bottom);
    // Orthographic extents are already world distances from the eye, so no ray is needed.
    if (p.Orthographic != 0)
        return {a + eye.x, c + eye.y};
    const XVector2f offset = PlaneOffsetThrough(eye, ViewDirection(eye, *camera->GetTarget()), a, c);
    return {offset.x + eye.x, offset.y + eye.y};
}

XVector2f WorldToScreen(IXCamera* camera, float x, float y)
{
    if (camera == nullptr)
        return {0.0f, 0.0f};
    HuxPtr<IXCamera> held(camera);
    const XCameraProjection& p = *camera->GetProjection();
    const XVector3f eye = *camera->GetPosition();
    const XVector3f d = ViewDirection(eye, *camera->GetTarget());
    const float l = p.Left, r = p.Right, b = p.Bottom, t = p.Top;
    const float k = eye.y - y;
    const float g = d.z + d.y * b;
    // v must come first: u needs the depth of the ray on that row, g + d.y * (t - b) * v.
    const float v = (eye.z * (d.y - d.z * b) - k * g) / ((t - b) * (eye.z * d.z + d.y * k));
    const float u = ((eye.x - x) * (g + d.y * (t - b) * v) - eye.z * l) / (eye.z * (r - l));
    return {u, v};
}

XVector2f WorldToScreenPixels(IXCamera* camera, float x, float y, float displayWidth, float displayHeight)
{
    const XVector2f screen = WorldToScreen(camera, x, y);
    return {screen.x * displayWidth * 0.5f, screen.y * displayHeight * 0.5f};
}

XVector2f ScreenToWorld(float u, float v)
{
    return ScreenToWorld(CameraViews::Get().scene, u, v);
}

XVector2f WorldToScreen(float x, float y)
{
    return WorldToScreen(CameraViews::Get().scene, x, y);
}

XVector2f WorldToScreenPixels(float x, float y)
{
    // One fetched view supplies both camera and display size, so the two belong together.
    const CameraView view = CameraViews::Get();
    return WorldToScreenPixels(view.scene, x, y, view.displayWidth, view.displayHeight);
}
