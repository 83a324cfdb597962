/*
 * Keeps the slot table of one emitter: Initialise sizes the per-slot arrays and resets the clock,
 * ChooseFreeSlot hands out slots, and Validate checks the result. A slot has no flag of its own; a
 * size above 0 in the particle set marks it live. ChooseFreeSlot leaves liveCount alone, so its
 * caller must raise the count and write a size before asking again.
 */
#include "XSPx/state/BaseEmitterState.h"

#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/XEmitterEntity.h"

BaseEmitterState::~BaseEmitterState() = default;

void BaseEmitterState::Initialise(XParticleEmitter& emitter, float t)
{
    liveCount = 0;
    highestUsed = -1;
    freeHint = -1;
    carry = 0.0f;
    altCycleTime = 0.0f;
    const XVector3f& offset = emitter.m_offsetPhyToRend;
    offsetsEnabled = (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) ? 1 : 0;

    endTime = emitter.m_lifeSpan == XParticleEmitter::kEndlessLifeSpan ? 0.0f : t + emitter.m_lifeSpan;
    now = t;
    frameTime = 0.0f;
    rateDeviationSample = 0.0f;
    finished = 0;

    // Half the angle as a share of 90 degrees: a spread of 90 gives 0.5, one of 360 gives 2.
    minSpread = emitter.m_minSpreadAngle * 0.5f / 90.0f;
    maxSpread = emitter.m_maxSpreadAngle * 0.5f / 90.0f;

    const uint32_t slots = emitter.m_maxParticles;
    velocities.assign(slots, XVector4f{0.0f, 0.0f, 0.0f, 0.0f});
    previousVelocities.assign(slots, XVector4f{0.0f, 0.0f, 0.0f, kNoPreviousVelocity});
    energies.assign(slots, 0.0f);
    secondaryChildren.clear();
    deathChildren.clear();
    if (emitter.GetSecondaryTemplate() != nullptr)
        secondaryChildren.resize(slots);
    if (emitter.GetDeathTemplate() != nullptr)
        deathChildren.resize(slots);
}

int32_t BaseEmitterState::ChooseFreeSlot(const XPsParticleSet& set)
{
    if (freeHint == -1)
        return ++highestUsed;

    const int32_t slot = freeHint;
    const XCoord4f* particles = set.m_positionSize.GetElementsAs<XCoord4f>();
    freeHint = -1;
    // With liveCount 4 and highestUsed 4, the five slots had one free, now taken, so there is
    // nothing to search for; highestUsed 5 would leave another to find.
    if (highestUsed < static_cast<int32_t>(liveCount) + 1)
        return slot;
    // Below the slot taken first, then down from the top to just above it.
    for (int32_t i = slot - 1; i >= 0; --i)
    {
        if (!(particles[i].w > 0.0f))
        {
            freeHint = i;
            return slot;
        }
    }
    // The top slot is live, so the search starts one below it.
    for (int32_t i = highestUsed - 1; i > slot; --i)
    {
        if (!(particles[i].w > 0.0f))
        {
            freeHint = i;
            return slot;
        }
    }
    return slot;
}

bool BaseEmitterState::Validate(const XPsParticleSet& set) const
{
    if (highestUsed < -1)
        return false;
    const uint32_t used = static_cast<uint32_t>(highestUsed + 1);
    if (set.m_positionSize.GetCount() != used || energies.size() < used)
        return false;
    const XCoord4f* particles = set.m_positionSize.GetElementsAs<XCoord4f>();
    uint32_t live = 0;
    for (uint32_t i = 0; i < used; ++i)
        live += particles[i].w > 0.0f ? 1u : 0u;
    if (live != liveCount)
        return false;
    if (highestUsed >= 0 && !(particles[highestUsed].w > 0.0f))
        return false;
    return freeHint == -1 || (freeHint >= 0 && freeHint < highestUsed && !(particles[freeHint].w > 0.0f));
}

float BaseEmitterState::WindScale(const XVector3f& wind) const
{
    // The negated test sends NaN to 1 as well. A wind of (3, 4, 0) against a reference of 10 gives
    // 0.5.
    if (!(referenceWindSpeed > 0.0f))
        return 1.0f;
    return XMath::Sqrt(wind.x * wind.x + wind.y * wind.y + wind.z * wind.z) / referenceWindSpeed;
}
