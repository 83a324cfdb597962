// XRainEmitter: a rain emitter kept around the camera. Bundles carry it and it is loaded, saved
// and cloned like every emitter, but the particle service gives it no particle state, so it
// never simulates.
#pragma once

#include "XSPx/emitters/XParticleEmitter.h"

extern const CLSID CLSID_XRainEmitter;

class XRainEmitter : public XParticleEmitter
{
public:
    static constexpr uint8_t kFieldCount = XParticleEmitter::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    float m_minDistanceFromCamera = 0.0f;
    float m_heightAboveCamera = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XRainEmitter() = default;
    ~XRainEmitter() override = default;
};
