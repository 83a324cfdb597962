// BasicEmitterState: the particle state of a basic emitter: the base state plus each
// particle's spin rate and birth size, the damping base and whether the rectangle edges have
// filled. MissileTrailEmitterState adds the trail's anchor.
#pragma once

#include "XSPx/state/BaseEmitterState.h"

class BasicEmitterState : public BaseEmitterState
{
public:
    std::vector<float> rotationRates; // used when the emitter spins
    std::vector<float> birthSizes;    // used when InitialSizeDeviation is not 0
    float dampingBase = 1.0f;         // FinalSpeedFactor to the power 1 / InitialEnergy
    uint8_t filled = 0;               // the XYRect_Edges shape has used every slot once
};

class MissileTrailEmitterState : public BasicEmitterState
{
public:
    // Where the next trail segment starts.
    XVector3f anchor = {0.0f, 0.0f, 0.0f};
    XVector3f lastEmitterPosition = {0.0f, 0.0f, 0.0f};
};
