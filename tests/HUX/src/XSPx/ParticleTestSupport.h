// Test helper for the particle module: emitters made by their class records, a particle state
// with hand-placed particles for the passes that read one, the service made by class id, and
// readers of the particle geometry. The scene start-up (XSTestSupport) links the classes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "HUX/src/XS/XSTestSupport.h"
#include "XBase/HuxPtr.h"
#include "XMath/XCoord.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BasicEmitterState.h"

namespace ParticleTest
{
using XSTest::Make;

// One hand-placed particle: where it is, its energy, whether its slot is in use.
struct Slot
{
    float x, y, energy;
    bool live;
};

// A basic emitter with its particle geometry and a state holding the given particles (the
// highest used slot on the highest live one), as a step leaves them.
struct PlacedEmitter
{
    explicit PlacedEmitter(const std::vector<Slot>& slots, int32_t freeHint = -1);

    XCoord4f* Positions() { return set->m_positionSize.Get()->GetElementsAs<XCoord4f>(); }
    bool Live(uint32_t slot) const { return set->m_positionSize.GetElementsAs<XCoord4f>()[slot].w > 0.0f; }
    void Expire(float revive = 0.01f) { XParticleEmitter::ExpireParticles(emitter, state, revive); }

    HuxPtr<XBasicEmitter> emitter;
    HuxPtr<XPsParticleSet> set;
    BasicEmitterState* state = nullptr; // the emitter's
};

// An emitter of class T that spawns from the start and never ends, as most tests want one.
template <class T> HuxPtr<T> Running(uint32_t maxParticles, float rate, float size = 1.0f, float energy = 10.0f)
{
    HuxPtr<T> e = Make<T>();
    e->m_active = true;
    e->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    e->m_maxParticles = maxParticles;
    e->m_rate = rate;
    e->m_initialSize = size;
    e->m_initialEnergy = energy;
    return e;
}

// The service as the task manager makes it, with the birth message delivered.
HuxPtr<ParticleService> MakeService();

// Takes over the reference a creation answered.
inline HuxPtr<XEmitterEntity> Adopt(XEmitterEntity* entity)
{
    HuxPtr<XEmitterEntity> held;
    held.Attach(entity);
    return held;
}

// Element i of a set array, or a default past its end.
template <class E> E At(const HuxArrayRef<HuxArray>& array, uint32_t i)
{
    return i < array.GetCount() ? array.GetElementsAs<E>()[i] : E{};
}

uint32_t Bits(float value);
} // namespace ParticleTest
