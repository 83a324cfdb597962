// BaseEmitterState: what one live emitter's particles carry beyond what the renderer draws:
// velocities, energies, the emitters attached to each particle, the slot bookkeeping and the
// emission clock, and its own random generator. Owned by its emitter, made by the particle
// service (XEmitterStates) and touched only by the job stepping that emitter. Invariants after
// each kill pass: every slot above the highest used one is free (size 0), and the free-slot
// hint, when not -1, names a free slot below it.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"
#include "XSPx/state/XParticleRandom.h"

class XEmitterEntity;
class XParticleEmitter;
class XPsParticleSet;

class BaseEmitterState
{
public:
    // The previous-velocity w of a slot without one.
    static constexpr float kNoPreviousVelocity = -1.0f;

    virtual ~BaseEmitterState();

    // The base initialisation at time t: empty slots, the emission clock, the end of life, the
    // spread and every per-slot array sized to MaxParticles (child arrays only with templates).
    void Initialise(XParticleEmitter& emitter, float t);
    // The slot for the next particle (reads the sizes of the geometry's PositionSize, which
    // holds at least the used slots); raises the highest used slot when it takes a new one.
    int32_t ChooseFreeSlot(const XPsParticleSet& set);
    int32_t GetUsedSlots() const { return highestUsed + 1; }
    // |wind| / the reference wind speed, the factor wind scaling applies; 1 while no reference
    // speed is set (a speed of 0 would scale by infinity).
    float WindScale(const XVector3f& wind) const;
    // The slot invariants against the geometry's PositionSize; false on the first one broken.
    bool Validate(const XPsParticleSet& set) const;

    std::vector<XVector4f> velocities; // w unused
    std::vector<XVector4f> previousVelocities;
    std::vector<float> energies;
    // One entry per slot when the emitter has the template; entries are null until the service
    // has made the children.
    std::vector<HuxPtr<XEmitterEntity>> secondaryChildren;
    std::vector<HuxPtr<XEmitterEntity>> deathChildren;
    uint32_t liveCount = 0;
    uint32_t memoryEstimate = 0;
    int32_t highestUsed = -1;
    int32_t freeHint = -1;
    float endTime = 0.0f;
    float now = 0.0f;
    float frameTime = 0.0f;
    float rateDeviationSample = 0.0f;
    float carry = 0.0f;
    uint8_t finished = 0;
    float minSpread = 0.0f;
    float maxSpread = 0.0f;
    float altCycleTime = 0.0f;
    uint8_t offsetsEnabled = 0;
    uint8_t waterTest = 0;
    float waterLevel = 0.0f;
    float referenceWindSpeed = 0.0f;
    uint8_t windLimitOn = 0;
    float windLimitSquared = 0.0f;
    float windLimit = 0.0f;
    XParticleRandom random;
};
