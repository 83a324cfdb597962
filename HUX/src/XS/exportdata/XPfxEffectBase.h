// XPfxEffectBase: the archived root of a particle effect: an interior node with a local
// placement (stored) and a world-space one that the cull and sort actions derive from it
// (runtime only). Particle code of other layers derives from it.
#pragma once

#include <cstdint>

#include "XMath/XCoord.h"
#include "XMath/XQuat.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XPfxEffectBase;

class XPfxEffectBase : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();
    static constexpr XQuat kIdentityRotation = {0.0f, 0.0f, 0.0f, 1.0f};

    // The effect behind this node: the node itself.
    virtual XPfxEffectBase* AsEffect();
    // What owns the effect: nothing at this level.
    virtual IXSerializable* GetOwner();
    // Advances the effect to the time the cull and sort actions hand on: nothing at this level.
    virtual void UpdateEffect(float time);
    // Non-zero while the effect has something to draw; the cull and sort actions file its
    // shapes only then. 0 at this level.
    virtual uint32_t IsEffectActive();

    XCoord3f m_effectWsPosition = {};
    XQuat m_effectWsRotation = kIdentityRotation;
    XCoord3f m_effectPosition = {};
    XCoord3f m_effectRotation = {}; // Euler angles in radians
    // Set at creation; while set, the cull and sort actions derive the world-space placement.
    uint8_t m_placementChanged = 1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPfxEffectBase() = default;
    ~XPfxEffectBase() override = default;
};
