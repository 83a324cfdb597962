// How many particles are due in a frame and where they are born: the rate (or the alternate
// rate of a cycle) with its carry, the spawn loop of basic and snow emitters, and the trail
// laid along a missile's path.
#include <cmath>

#include "XMath/XMathFunctions.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BasicEmitterState.h"
#include "XSPx/state/XParticleSpawner.h"
#include "XSPx/step/XParticleStepParts.h"

namespace XParticleStep
{
namespace
{
// Trail distances outside this range reset the anchor: a jump, or no movement to speak of.
constexpr float kShortestTrail = 0.001f;
constexpr float kLongestTrail = 1000.0f;
constexpr float kTiny = 1e-18f;

bool CanSpawn(const XParticleEmitter& emitter, const BaseEmitterState& state, float count)
{
    return count > 0.0f && state.liveCount < emitter.m_maxParticles && emitter.m_active;
}
} // namespace

float CountEmission(XParticleEmitter& e, BaseEmitterState& state, float dt)
{
    float due = 0.0f;
    bool alternate = false;
    if (e.m_useAltRate)
    {
        if (e.m_altRateS0 <= state.altCycleTime / e.m_flatAltTimeSpan)
        {
            due = state.carry + dt * (e.m_altRate + e.m_altRateDeviation * state.random.U11());
            alternate = true;
        }
        state.altCycleTime = std::fmod(state.altCycleTime + dt, e.m_flatAltTimeSpan);
    }
    if (!alternate)
    {
        due = state.carry + dt * (e.m_rate * e.m_rateModifier + state.rateDeviationSample);
        state.rateDeviationSample = e.m_rateDeviation * state.random.U11();
    }
    const float whole = std::floor(due);
    state.carry = due - whole;
    return whole;
}

void SpawnLoop(XParticleEmitter& e, XBasicEmitter* basic, BaseEmitterState& state, XPsParticleSet& set,
               float count, std::vector<float>* birthEnergies)
{
    if (!CanSpawn(e, state, count))
        return;
    XParticleSpawner spawner(e, basic, state, set);
    if (spawner.Begin())
    {
        const uint32_t room = e.m_maxParticles - state.liveCount;
        const uint32_t n = count < static_cast<float>(room) ? static_cast<uint32_t>(count) : room;
        for (uint32_t k = 0; k < n; ++k)
        {
            const int32_t slot = spawner.TakeSlot();
            if (slot < 0)
                break;
            if (basic != nullptr)
                spawner.SpawnFull(slot);
            else
                spawner.SpawnPlaced(slot);
            if (birthEnergies != nullptr && static_cast<size_t>(slot) < birthEnergies->size())
                (*birthEnergies)[slot] = state.energies[slot];
        }
    }
    spawner.End();
}

void SpawnTrail(XEmitterEntity& entity, MissileTrailEmitterState& state, XPsParticleSet& set, float count)
{
    XMissileTrailEmitter& e = static_cast<XMissileTrailEmitter&>(*entity.GetEmitter());
    if (!CanSpawn(e, state, count))
        return;
    const XVector3f P = entity.GetEmitterPosition();
    const XVector3f A = state.anchor;
    const XVector3f d = {P.x - A.x, P.y - A.y, P.z - A.z};
    const float s = XMath::Sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (A.x * A.x + A.y * A.y + A.z * A.z <= kTiny || s < kShortestTrail || s > kLongestTrail)
    {
        state.anchor = P;
        return;
    }
    if (e.m_maxParticleGap == 0.0f)
        e.m_maxParticleGap = 1.0f;
    const float gaps = s / e.m_maxParticleGap;
    // Less than a gap: the anchor stays and the distance keeps growing.
    if (!(gaps >= 1.0f))
        return;
    const uint32_t m = static_cast<uint32_t>(std::fmin(gaps + 0.5f, 4294967040.0f));
    XParticleSpawner spawner(e, &e, state, set);
    if (spawner.Begin())
    {
        const XVector3f saved = e.GetTranslation();
        for (uint32_t k = 0; k < m && state.liveCount < e.m_maxParticles; ++k)
        {
            const float t = static_cast<float>(k);
            XVector3f point = {A.x + t * d.x / static_cast<float>(m), A.y + t * d.y / static_cast<float>(m),
                               A.z + t * d.z / static_cast<float>(m)};
            if (e.m_emitterUsesWorldSpace)
            {
                // The birth adds the translation to the shape's place: the point goes there.
                const float spread = e.m_randomParticleOffset;
                point.x += spread * state.random.U11();
                point.y += spread * state.random.U11();
                point.z += spread * state.random.U11();
                e.SetTranslation(point);
            }
            const int32_t slot = spawner.TakeSlot();
            if (slot < 0)
                break;
            spawner.SpawnFull(slot);
        }
        e.SetTranslation(saved);
    }
    spawner.End();
    state.anchor = P;
}
} // namespace XParticleStep
