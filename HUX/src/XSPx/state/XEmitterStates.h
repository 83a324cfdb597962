// The making of particle states: which kind of state an emitter's class calls for, what its
// particles cost in memory against the particle budget, and the state of each kind made at a
// time (the particle geometry configured to match). Used by the particle service when it
// creates an emitter and when a step finds a state missing.
#pragma once

#include <cstdint>

class XParticleEmitter;
class XPsParticleSet;

// The simulated kinds, by class ancestry; kind 0 emitters get no state.
enum XEmitterKind : uint32_t
{
    kEmitterKind_Plain = 0,
    kEmitterKind_Basic = 1,
    kEmitterKind_MissileTrail = 2,
    kEmitterKind_Snow = 3,
};

// Bytes every live emitter state together may hold.
constexpr uint32_t kParticleMemoryBudget = 0x400000;

struct XEmitterStateContext
{
    uint32_t memoryInUse = 0; // by the states already made
    uint32_t seed = 0;        // the service's
    uint32_t emitterId = 0;
};

namespace XEmitterStates
{
// Tested in this order: missile trail, basic, snow; anything else is plain.
XEmitterKind KindOf(XParticleEmitter* emitter);

// The state of the kind (none for plain) at time t. An emitter whose particles would take the
// memory in use past the budget gets MaxParticles 0 and never spawns. Answers the state's
// memory estimate, which the caller adds to its memory in use.
uint32_t Make(XParticleEmitter& emitter, XEmitterKind kind, float t, const XEmitterStateContext& context);
} // namespace XEmitterStates
