/*
 * Builds emitters together with their geometry, and allocates the runtime state on first request.
 */
#include "XSPx/XParticleEmitter.h"

#include <new>

XParticleEmitter* XParticleEmitter::Create()
{
    XParticleEmitter* emitter = new (std::nothrow) XParticleEmitter();
    if (emitter == nullptr)
        return nullptr;
    emitter->m_geometry = XParticleGeometry::Create();
    if (!emitter->m_geometry)
    {
        // No reference exists yet, so the emitter is deleted directly.
        delete emitter;
        return nullptr;
    }
    return emitter;
}

XParticleEmitterState* XParticleEmitter::CreateState()
{
    if (!m_state)
        m_state.reset(new (std::nothrow) XParticleEmitterState());
    return m_state.get();
}
