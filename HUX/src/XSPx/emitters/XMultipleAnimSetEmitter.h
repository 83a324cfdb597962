// XMultipleAnimSetEmitter: an emitter description of spinning, slowing particles with an
// animated texture starting at a chosen frame and two-stage size and colour changes. Loaded,
// saved and cloned like every emitter; the particle service gives it no particle state, so it
// never simulates.
#pragma once

#include "XMath/XColor.h"
#include "XSPx/emitters/XParticleEmitter.h"

extern const CLSID CLSID_XMultipleAnimSetEmitter;

class XMultipleAnimSetEmitter : public XParticleEmitter
{
public:
    static constexpr uint8_t kFieldCount = XParticleEmitter::kFieldCount + 20;

    static XContainerClass* GetStaticClass();

    float m_minRotationRate = 0.0f;
    float m_maxRotationRate = 0.0f;
    uint32_t m_rotationDirection = kRotationDirectionNone;
    float m_finalSpeedFactor = 0.0f;
    uint32_t m_numFrames = 0;
    int32_t m_firstFrame = 0;
    bool m_randomStartFrame = false;
    float m_animationFrameRate = 0.0f;
    float m_targetSizeFactor = 0.0f;
    float m_firstSizeChangeStart = 0.0f;
    float m_firstSizeChangeEnd = 0.0f;
    float m_secondSizeChangeStart = 0.0f;
    float m_secondSizeChangeEnd = 0.0f;
    XColor4f m_initialColour = {0.0f, 0.0f, 0.0f, 0.0f};
    XColor4f m_targetColour = {0.0f, 0.0f, 0.0f, 0.0f};
    XColor4f m_finalColour = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_firstColourChangeStart = 0.0f;
    float m_firstColourChangeEnd = 0.0f;
    float m_secondColourChangeStart = 0.0f;
    float m_secondColourChangeEnd = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultipleAnimSetEmitter() = default;
    ~XMultipleAnimSetEmitter() override = default;
};
