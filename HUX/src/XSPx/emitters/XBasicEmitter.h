// XBasicEmitter: the emitter of most effects: particles that spin, slow down, change size and
// colour in up to two stages, play an animated texture page, may be stretched along their
// velocity and may drive a light. Its particle state is a BasicEmitterState.
#pragma once

#include "XMath/XColor.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XParticleEmitter.h"

extern const CLSID CLSID_XBasicEmitter;

class XEmitterLightData;

class XBasicEmitter : public XParticleEmitter
{
public:
    static constexpr uint8_t kFieldCount = XParticleEmitter::kFieldCount + 26;

    static XContainerClass* GetStaticClass();

    // The light description, or null when the field holds none (or another kind).
    XEmitterLightData* GetDeferredLight() const;
    // Whether the particle velocities reach the renderer.
    bool VelocitiesReachRenderer() const
    {
        return m_velocityStretchEnabled || m_rotationLockMode == RLM_VELOCITY;
    }
    bool HasSpin() const { return m_rotationDirection != kRotationDirectionNone; }

    float m_minRotationRate = 0.0f; // degrees per second
    float m_maxRotationRate = 0.0f;
    uint32_t m_rotationDirection = kRotationDirectionNone;
    uint32_t m_rotationLockMode = RLM_NO_LOCK;
    float m_finalSpeedFactor = 0.0f;
    uint16_t m_numFrames = 0;
    uint16_t m_pageFrameWidth = 1;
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
    bool m_velocityStretchEnabled = false;
    float m_velocityStretchMultiplier = 1.0f;
    bool m_hasADeferredLight = false;
    HuxPtr<IXSerializable> m_deferredLight;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBasicEmitter() = default;
    ~XBasicEmitter() override = default;
};
