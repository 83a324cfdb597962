/*
 * Passes its arguments to the effects service and turns the service's result into the run's own.
 */
#include "Skurls/EventSystem/ES_TransientParticle.h"

#include "Skurls/Render/EffectsMan.h"

ES_TransientParticle::ES_TransientParticle()
{
    SetFunctionName("Spawn Transient Particle");
    AddArgument("Location", "XVector2f", &m_location, 8);
    AddArgument("ParticleName", "XString", &m_particleName, 8);
    AddArgument("Colour", "XVector4f", &m_colour, 16);
}

bool ES_TransientParticle::Run()
{
    const float colour[4] = {m_colour.x, m_colour.y, m_colour.z, m_colour.w};
    // The colour goes over as four floats in x, y, z, w order.
    return SUCCEEDED(EffectsMan::SpawnTransientEffect(m_particleName, kEffectFlags, m_location, colour));
}
