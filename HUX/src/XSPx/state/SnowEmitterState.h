// SnowEmitterState: the particle state of a snow emitter: the base state plus the energy at
// each flake's last disturbance, where the camera anchor stood last frame, and the emitter's
// radii as they were at creation (the step scales them by the camera's tilt).
#pragma once

#include "XSPx/state/BaseEmitterState.h"

class SnowEmitterState : public BaseEmitterState
{
public:
    std::vector<float> lastDisturbance; // a flake's birth energy until its first push
    XVector3f cameraAnchor = {0.0f, 0.0f, 0.0f};
    float keptMaxRadius = 0.0f;
    float keptMinRadius = 0.0f;
    float dampingBase = 1.0f;
};
