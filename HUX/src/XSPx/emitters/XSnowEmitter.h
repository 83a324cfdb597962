// XSnowEmitter: a field of snow flakes that follows the camera at a height above it and is
// stirred sideways now and then; a sudden camera jump carries the field along. Its particle
// state is a SnowEmitterState.
#pragma once

#include "XSPx/emitters/XParticleEmitter.h"

extern const CLSID CLSID_XSnowEmitter;

class XSnowEmitter : public XParticleEmitter
{
public:
    static constexpr uint8_t kFieldCount = XParticleEmitter::kFieldCount + 4;

    static XContainerClass* GetStaticClass();

    float m_minDistanceFromCamera = 0.0f; // carried, not read by the simulation
    float m_heightAboveCamera = 0.0f;
    float m_maxDisturbAmount = 0.0f;
    float m_disturbIntervalEnergy = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSnowEmitter() = default;
    ~XSnowEmitter() override = default;
};
