// Where a camera's matrices put a point of the UI's plane in the target, as the renderer draws
// it: the tests that check the screen shows what the pointer finds share it.
#pragma once

#include "XS/actions/camera/XCamera.h"

namespace CameraPointKit
{
// The point (x, y, 0) through the view and the projection, in the target's -1..1 (y up).
inline XVector2f Drawn(XCamera* camera, float x, float y)
{
    const float in[4] = {x, y, 0.0f, 1.0f};
    float eye[4] = {}, clip[4] = {};
    const XMatrix4f& view = *camera->GetViewMatrix();
    const XMatrix4f& projection = *camera->GetProjectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            eye[c] += in[r] * view.m[r][c];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            clip[c] += eye[r] * projection.m[r][c];
    return {clip[0] / clip[3], clip[1] / clip[3]};
}
} // namespace CameraPointKit
