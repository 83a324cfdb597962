// XParticleEmitter: one emitter of the particle system, with the fields its particle passes
// read, its particle geometry and its runtime state. Owned by the particle effect that made it
// (counted); attached emitters are also held by the attachment records of their parent.
// Updated by the particle service's emitter task, one emitter per task, so nothing is locked.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XMath/XMatrixTypes.h"
#include "XSPx/XParticleEmitterState.h"
#include "XSPx/XParticleGeometry.h"

class XParticleEmitter final : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    // The two shapes that bound their particles to a box: x within +-MinEmitterRadius and
    // y within +-MaxEmitterRadius.
    static bool IsBoxShape(int32_t shape) { return shape == 5 || shape == 6; }
    // "RotationLockMode" value under which the second attribute array is in use.
    static constexpr int32_t kRotationLockUsesAttribute2 = 2;

    // With a new geometry and no runtime state. The caller adds the first reference; null when
    // out of memory.
    static XParticleEmitter* Create();

    // Kills the particles whose life ran out (or that left the box, or fell below the floor),
    // keeps the slot bookkeeping, stops the secondary and starts the death emitters of the
    // dying, and keeps the geometry's arrays one element longer than the high index. Particles
    // inside a box shape never die of age: a spent life is renewed with revivalLife.
    static void ExpireParticles(XParticleEmitter* emitter, XParticleEmitterState* state, float revivalLife);

    // ---- fields, named as the emitter's data names them ----
    int32_t emitterShape = 0;            // "EmitterShape"
    float minEmitterRadius = 0.0f;       // "MinEmitterRadius"
    float maxEmitterRadius = 0.0f;       // "MaxEmitterRadius"
    bool velocityStretchEnabled = false; // "VelocityStretchEnabled"
    int32_t rotationLockMode = 0;        // "RotationLockMode"
    bool active = true;                  // "Active"
    float lifeSpan = 0.0f;               // "LifeSpan"
    bool usesWorldSpace = false;         // "EmitterUsesWorldSpace"
    // "EmitterXForm": rows 0-2 the linear part, row 3 the translation.
    XMatrix43f xform = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};

    XParticleGeometry* GetGeometry() const { return m_geometry; }
    void SetGeometry(XParticleGeometry* geometry) { m_geometry = geometry; }
    // Null until the emitter is started.
    XParticleEmitterState* GetState() const { return m_state.get(); }
    XParticleEmitterState* CreateState();

    HUX_BEGIN_INTERFACE_TABLE(XParticleEmitter)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

private:
    XParticleEmitter() = default;
    ~XParticleEmitter() override = default;

    HuxPtr<XParticleGeometry> m_geometry;
    std::unique_ptr<XParticleEmitterState> m_state;
};
