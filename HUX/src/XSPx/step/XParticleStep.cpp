// The step of each simulated kind, its parts in the order they run. The prologue (every kind)
// hands a finished emitter back to the service and ends its attached emitters; those are made
// by the service with their parent, on the main thread, and a state found missing is made again
// there after the jobs, so a job never makes an emitter.
#include "XSPx/step/XParticleStep.h"

#include <cmath>

#include "XMath/XCoord.h"
#include "XS/core/XSClassKind.h"
#include "XS/lights/XPsLight.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XEmitterLightData.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BasicEmitterState.h"
#include "XSPx/state/SnowEmitterState.h"
#include "XSPx/step/XParticleStepParts.h"

namespace XParticleStep
{
namespace
{
// A snow field that moves this far (squared: 600 units) in a frame goes with the camera.
constexpr float kSnowJumpSquared = 360000.0f;
// Inside their rectangle spent snow flakes, and particles of an emitter whose frame count
// gives no life, live on with this energy.
constexpr float kSnowRevive = 0.01f;

void EndChildren(std::vector<HuxPtr<XEmitterEntity>>& children, float now)
{
    for (HuxPtr<XEmitterEntity>& child : children)
    {
        if (!child)
            continue;
        XParticleEmitter* emitter = child->GetEmitter();
        emitter->m_emitterStaysAliveWhenExpired = false;
        if (child->IsFinished())
            continue;
        emitter->m_lifeSpan = 0.0f;
        if (BaseEmitterState* state = child->GetState())
            state->endTime = now;
    }
}

void Prologue(XEmitterEntity& entity, BaseEmitterState& state, float now)
{
    if (!state.finished)
        return;
    entity.SetFinished();
    // A kept emitter waits for its restart or its owner's release.
    if (!entity.IsKeptWhenFinished())
        entity.RequestRelease();
    EndAttached(state, now);
}

// A world-space emitter's drawn shape is bounded around the emitter.
void BoundAroundEmitter(XEmitterEntity& entity, XParticleEmitter& emitter)
{
    if (!emitter.m_emitterUsesWorldSpace)
        return;
    if (XShape* shape = entity.GetDrawnShape())
        shape->m_bounds = {emitter.GetTranslation(), emitter.m_boundsSphereRadius};
}

float AdvanceClock(BaseEmitterState& state, float now)
{
    const float dt = now - state.now;
    state.now = now;
    state.frameTime = dt;
    return dt;
}

// True when it finished the emitter: expired, no particle left and not kept alive.
bool CheckLifetime(XParticleEmitter& emitter, BaseEmitterState& state, float now, float dt)
{
    if (emitter.m_lifeSpan == XParticleEmitter::kEndlessLifeSpan)
        return false;
    // An inactive emitter's life does not run.
    if (!emitter.m_active && now <= state.endTime)
        state.endTime += dt;
    if (now > state.endTime)
    {
        emitter.m_active = false;
        if (state.liveCount == 0 && !emitter.m_emitterStaysAliveWhenExpired && !state.finished)
        {
            state.finished = 1;
            return true;
        }
    }
    return false;
}

void SwitchLight(XBasicEmitter& emitter, BaseEmitterState& state, XPsParticleSet& set, float now)
{
    if (!emitter.m_hasADeferredLight)
        return;
    XPsLight* light = XSCast<XPsLight>(set.m_deferredLight.Get());
    const XEmitterLightData* data = emitter.GetDeferredLight();
    if (light == nullptr || data == nullptr)
        return;
    const uint32_t mode = data->m_defLightMode;
    if (mode == kDefLightModeLightConstantOn)
    {
        light->m_enable = true;
        return;
    }
    // The timed modes follow the emitter's age; an endless emitter has none.
    if (emitter.m_lifeSpan == XParticleEmitter::kEndlessLifeSpan)
        return;
    const float age = now - (state.endTime - emitter.m_lifeSpan);
    if (mode == kDefLightModeLightTurnOn)
        light->m_enable = age >= data->m_turnOn;
    else if (mode == kDefLightModeLightTurnOff)
        light->m_enable = age < data->m_turnOff;
    else if (mode == kDefLightModeLightToggleOnOff)
        light->m_enable = data->m_turnOn <= age && age < data->m_turnOff;
}

// The energy a spent particle inside its rectangle lives on with: as long as its texture runs.
float ReviveEnergy(const XBasicEmitter& emitter)
{
    const float energy = static_cast<float>(emitter.m_numFrames) / emitter.m_animationFrameRate;
    return std::isfinite(energy) ? energy : kSnowRevive;
}

const float* BirthSizes(const BasicEmitterState& state)
{
    return state.birthSizes.empty() ? nullptr : state.birthSizes.data();
}

void StepBasic(XEmitterEntity& entity, XBasicEmitter& e, BasicEmitterState& state, XPsParticleSet& set,
               float now)
{
    BoundAroundEmitter(entity, e);
    const float dt = AdvanceClock(state, now);
    Age(state, dt);
    Move(e, state, set, state.dampingBase, dt);
    if (e.VelocitiesReachRenderer())
        ShowVelocities(state, set, static_cast<uint32_t>(state.GetUsedSlots()));
    ChangeSize(e, state, set, BirthSizes(state), e.m_sizeChange);
    Fade(e, state, set, e.m_fadeMode);
    ColourFramesAndSpin(e, state, set, dt);
    SwitchLight(e, state, set, now);
    if (CheckLifetime(e, state, now, dt))
        return;
    XParticleEmitter::ExpireParticles(&e, &state, ReviveEnergy(e));
    SpawnLoop(e, &e, state, set, CountEmission(e, state, dt));
}

void StepMissileTrail(XEmitterEntity& entity, XMissileTrailEmitter& e, MissileTrailEmitterState& state,
                      XPsParticleSet& set, float now)
{
    BoundAroundEmitter(entity, e);
    const float dt = AdvanceClock(state, now);
    if (!e.m_active)
        state.anchor = e.GetTranslation();
    Age(state, dt);
    // Trail particles stay where they were born.
    ChangeSize(e, state, set, BirthSizes(state), e.m_sizeChange);
    Fade(e, state, set, e.m_fadeMode);
    ColourFramesAndSpin(e, state, set, dt);
    state.lastEmitterPosition = entity.GetInstancePosition();
    if (CheckLifetime(e, state, now, dt))
        return;
    XParticleEmitter::ExpireParticles(&e, &state, ReviveEnergy(e));
    SpawnTrail(entity, state, set, CountEmission(e, state, dt));
}

void Disturb(XSnowEmitter& e, SnowEmitterState& state)
{
    const int32_t used = state.GetUsedSlots();
    for (int32_t i = 0; i < used; ++i)
    {
        if (!(e.m_disturbIntervalEnergy < state.lastDisturbance[i] - state.energies[i]))
            continue;
        state.lastDisturbance[i] = state.energies[i];
        state.velocities[i].x = e.m_maxDisturbAmount * state.random.U11();
        state.velocities[i].z = e.m_maxDisturbAmount * state.random.U11();
    }
}

void StepSnow(XEmitterEntity& entity, XSnowEmitter& e, SnowEmitterState& state, XPsParticleSet& set,
              float now)
{
    BoundAroundEmitter(entity, e);
    const float dt = AdvanceClock(state, now);
    const auto& camera = e.m_cameraMatrix.m;
    const XVector3f above = {camera[3][0], camera[3][1] + e.m_heightAboveCamera, camera[3][2]};
    e.SetTranslation(above);
    Age(state, dt);
    const XVector3f d = {above.x - state.cameraAnchor.x, above.y - state.cameraAnchor.y,
                         above.z - state.cameraAnchor.z};
    if (d.x * d.x + d.y * d.y + d.z * d.z < kSnowJumpSquared)
    {
        Move(e, state, set, state.dampingBase, dt);
    }
    else if (XCoord4f* p =
                 Writable<XCoord4f>(set.m_positionSize, static_cast<uint32_t>(state.GetUsedSlots())))
    {
        // The camera jumped: the field goes with it instead of streaking after it.
        for (int32_t i = 0; i < state.GetUsedSlots(); ++i)
            p[i].x += d.x, p[i].y += d.y, p[i].z += d.z;
    }
    ChangeSize(e, state, set, nullptr, kSizeChangeSingleStage);
    Fade(e, state, set, kFadeModeFadeOut);
    Disturb(e, state);
    if (!CheckLifetime(e, state, now, dt))
    {
        XParticleEmitter::ExpireParticles(&e, &state, kSnowRevive);
        // A flake's first disturbance interval runs from its birth.
        SpawnLoop(e, nullptr, state, set, CountEmission(e, state, dt), &state.lastDisturbance);
    }
    // The field narrows as the camera tilts.
    const float f = 1.0f - std::fabs(camera[2][1]);
    e.m_minEmitterRadius = state.keptMinRadius * f;
    e.m_maxEmitterRadius = state.keptMaxRadius * (f > 0.5f ? f : 0.5f);
    state.cameraAnchor = above;
}
} // namespace

void EndAttached(BaseEmitterState& state, float now)
{
    EndChildren(state.secondaryChildren, now);
    EndChildren(state.deathChildren, now);
}

void Step(XEmitterEntity& entity, float now)
{
    XParticleEmitter* emitter = entity.GetEmitter();
    if (emitter == nullptr)
        return;
    BaseEmitterState* state = emitter->GetState();
    if (state != nullptr)
        Prologue(entity, *state, now);
    // An emitter without its state waits for the service to make it after this frame's jobs.
    XPsParticleSet* set = emitter->GetParticleSet();
    if (!entity.IsCreated() || state == nullptr || set == nullptr)
        return;
    switch (entity.GetKind())
    {
    case kEmitterKind_Basic:
        StepBasic(entity, static_cast<XBasicEmitter&>(*emitter), static_cast<BasicEmitterState&>(*state),
                  *set, now);
        break;
    case kEmitterKind_MissileTrail:
        StepMissileTrail(entity, static_cast<XMissileTrailEmitter&>(*emitter),
                         static_cast<MissileTrailEmitterState&>(*state), *set, now);
        break;
    case kEmitterKind_Snow:
        StepSnow(entity, static_cast<XSnowEmitter&>(*emitter), static_cast<SnowEmitterState&>(*state), *set,
                 now);
        break;
    default:
        break;
    }
}
} // namespace XParticleStep
