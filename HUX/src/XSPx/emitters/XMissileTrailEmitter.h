// XMissileTrailEmitter: a basic emitter that lays particles along the path its emitter travels
// (a missile's smoke) rather than at a rate: one particle per MaxParticleGap of distance. Its
// particle state is a MissileTrailEmitterState.
#pragma once

#include "XSPx/emitters/XBasicEmitter.h"

extern const CLSID CLSID_XMissileTrailEmitter;

class XMissileTrailEmitter : public XBasicEmitter
{
public:
    static constexpr uint8_t kFieldCount = XBasicEmitter::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    float m_maxParticleGap = 0.0f;
    float m_randomParticleOffset = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMissileTrailEmitter() = default;
    ~XMissileTrailEmitter() override = default;
};
