// The per-frame work of one live emitter, run by the particle service's job for it: age, move,
// resize, fade, colour, animate and spin the particles, kill the ones that ran out or left
// their area, spawn the ones due, switch the emitter's light and end the emitter when its life
// is over. Basic, missile-trail and snow emitters are simulated; other kinds do nothing. Writes
// only its own emitter, state, particle geometry and the emitters attached to its particles.
#pragma once

class BaseEmitterState;
class XEmitterEntity;

namespace XParticleStep
{
// One frame at service time now (seconds).
void Step(XEmitterEntity& entity, float now);
// The parent of the attached emitters is going (finished, or let go of): none of them is kept
// alive past its life any more, and each unfinished one ends at now, so it finishes with its
// last particle.
void EndAttached(BaseEmitterState& state, float now);
} // namespace XParticleStep
