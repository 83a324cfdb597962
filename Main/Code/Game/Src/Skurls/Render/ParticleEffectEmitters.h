// How the particle effects make and drop their emitters: made from the library's template in
// the render layer the effect's pass number names (kept by the service when they run out, so
// that a replay of the effect restarts them), off and tinted with the effect's colour through
// every shader of the emitter's instance that has the colour uniform; dropped by marking them
// for release before letting go of them.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class XEmitterEntity;
class XParticleEmitter;

namespace ParticleEffectEmitters
{
// The pass number of no pass, and the bound every other is kept below.
constexpr int32_t kNoPass = 28;
constexpr const char* kColourUniform = "ParticlecolourColor";

// The layer name of the pass; null for no pass or one outside the table.
const char* LayerOfPass(int32_t pass);
// A new emitter, switched off, or null without a service or a template.
HuxPtr<XEmitterEntity> Make(XParticleEmitter* templ, int32_t pass, const float colour[4]);
// Every shader instance of the emitter's instance with the colour uniform gets colour.
void Tint(XEmitterEntity& emitter, const float colour[4]);
// Marked for release and let go of.
void Drop(HuxPtr<XEmitterEntity>& emitter);
// Emitting or still holding live particles.
bool IsBusy(const XEmitterEntity* emitter);
} // namespace ParticleEffectEmitters
