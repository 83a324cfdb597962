// The parts of the simulation step, shared by the three kinds' steps (XParticleStep.cpp): the
// motion, the looks over life (size, fade, colour, frames, spin), the emission count and the
// spawn loops. Each part runs over the used slots only.
#pragma once

#include <cstdint>
#include <vector>

#include "XCtr/HuxArray.h"
#include "XCtr/HuxArrayRef.h"

class BaseEmitterState;
class BasicEmitterState;
class MissileTrailEmitterState;
class XBasicEmitter;
class XEmitterEntity;
class XParticleEmitter;
class XPsParticleSet;

namespace XParticleStep
{
// Writable with count elements (made unique when shared); null when memory runs out.
template <class E> E* Writable(HuxArrayRef<HuxArray>& field, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
}

// min(1, max(0, x)), with NaN as 0.
inline float Clamp01(float x)
{
    const float low = x > 0.0f ? x : 0.0f;
    return low < 1.0f ? low : 1.0f;
}

// Every used slot's energy less dt.
void Age(BaseEmitterState& state, float dt);
// The first used slots' velocities, where the renderer reads them.
void ShowVelocities(const BaseEmitterState& state, XPsParticleSet& set, uint32_t used);
// Damping, gravity, recurring velocity, wind and the offsets' blend (basic and snow).
void Move(XParticleEmitter& emitter, BaseEmitterState& state, XPsParticleSet& set, float dampingBase,
          float dt);

// The size over life by mode (snow passes the single-stage mode, whatever its SizeChange).
void ChangeSize(XParticleEmitter& emitter, BaseEmitterState& state, XPsParticleSet& set,
                const float* birthSizes, uint32_t sizeChange);
// The alpha over life by mode (snow passes fade-out, whatever its FadeMode).
void Fade(XParticleEmitter& emitter, BaseEmitterState& state, XPsParticleSet& set, uint32_t fadeMode);
// Colour change, animation frames and spin of a basic emitter, in that order.
void ColourFramesAndSpin(XBasicEmitter& emitter, BasicEmitterState& state, XPsParticleSet& set, float dt);

// The particles due this frame (the carry keeps the fraction); draws the next rate sample.
float CountEmission(XParticleEmitter& emitter, BaseEmitterState& state, float dt);
// Spawns up to count particles into free slots: the full birth with basic given, else placed.
// With birthEnergies, each new particle's entry there takes its energy at birth.
void SpawnLoop(XParticleEmitter& emitter, XBasicEmitter* basic, BaseEmitterState& state, XPsParticleSet& set,
               float count, std::vector<float>* birthEnergies = nullptr);
// Lays particles along the emitter's path since the trail anchor.
void SpawnTrail(XEmitterEntity& entity, MissileTrailEmitterState& state, XPsParticleSet& set, float count);
} // namespace XParticleStep
