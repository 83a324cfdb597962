// Steps in the order each kind's state is made: the memory estimate against the budget, the
// base initialisation, the kind's own arrays and values, then the particle geometry's set-wide
// values.
#include "XSPx/state/XEmitterStates.h"

#include <cmath>
#include <memory>
#include <new>

#include "XMath/XMathFunctions.h"
#include "XS/core/XSClassKind.h"
#include "XS/lights/XPsLight.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/XSPxModule.h"
#include "XSPx/emitters/XEmitterLightData.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BasicEmitterState.h"
#include "XSPx/state/SnowEmitterState.h"

namespace
{
// Below this a size factor would make sizes vanish.
constexpr float kLeastSizeFactor = 1e-9f;
// A snow emitter's slots are not counted against the budget, but a count whose slots alone
// (at this many bytes each) would pass it is refused.
constexpr uint64_t kSnowSlotBytes = 40;

uint32_t BytesPerParticle(const XBasicEmitter& emitter, bool trail)
{
    uint32_t s = 40;
    if (!emitter.HasSpin())
        s -= 4;
    if (emitter.m_colourChange == kColourChangeNone)
        s -= 16;
    if (emitter.m_numFrames > 1)
        s += 4;
    s += emitter.GetSecondaryTemplate() != nullptr ? 24 : 20;
    if (emitter.GetDeathTemplate() != nullptr)
        s += 4;
    if (trail)
    {
        s += emitter.m_initialSizeDeviation != 0.0f ? 8 : 4;
    }
    else
    {
        if (emitter.HasSpin())
            s += 4;
        if (emitter.m_initialSizeDeviation != 0.0f)
            s += 4;
    }
    return s;
}

// In 64 bits, so that no slot count read from a file can wrap the product past the check.
uint32_t EstimateWithinBudget(XBasicEmitter& emitter, bool trail, uint32_t memoryInUse)
{
    const uint64_t estimate = uint64_t(emitter.m_maxParticles) * BytesPerParticle(emitter, trail);
    if (estimate + memoryInUse > kParticleMemoryBudget)
    {
        emitter.m_maxParticles = 0;
        return 0;
    }
    return static_cast<uint32_t>(estimate);
}

uint32_t BlendModeOf(const XParticleEmitter& emitter)
{
    if (emitter.m_blendMode < 4)
        return emitter.m_blendMode;
    if (emitter.m_matAdd)
        return kParticleBlendModeAdditive;
    return emitter.m_matSub ? kParticleBlendModeSub : kParticleBlendModeNormal;
}

void ConfigureLight(XBasicEmitter& emitter, XPsParticleSet& set)
{
    XEmitterLightData* data = emitter.GetDeferredLight();
    if (!emitter.m_hasADeferredLight || data == nullptr || data->m_defLightMode == kDefLightModeNoLight)
        return;
    XPsLight* light =
        XSCast<XPsLight>(static_cast<IXSerializable*>(XPsLight::GetStaticClass()->CreateInstance()));
    if (light == nullptr)
        return;
    light->m_name = emitter.m_name + "_Light";
    light->UpdateLightNameHash();
    light->m_enable = false;
    light->m_isDirectional = false;
    light->m_isBiDirectional = false;
    light->m_hasAmbient = false;
    light->m_cutoff = -1.0f;
    light->m_radius = data->m_radius;
    light->m_colour = data->m_colour;
    set.m_deferredLight = static_cast<IXSerializable*>(light);
}

void ConfigureGeometry(XBasicEmitter& emitter)
{
    XPsParticleSet* set = emitter.GetParticleSet();
    if (set == nullptr)
        return;
    set->m_blendMode = BlendModeOf(emitter);
    set->m_particlesInWorldSpace = emitter.m_emitterUsesWorldSpace;
    set->m_rotationLockMode = emitter.m_rotationLockMode;
    set->m_stretchMul = emitter.m_velocityStretchEnabled ? emitter.m_velocityStretchMultiplier : 1.0f;
    ConfigureLight(emitter, *set);
}

// The state of the kind: reused when the emitter holds one of the same class, else new.
template <class S> S* StateOf(XParticleEmitter& emitter, bool replace)
{
    S* state = replace ? nullptr : dynamic_cast<S*>(emitter.GetState());
    if (state == nullptr)
    {
        std::unique_ptr<S> made(new (std::nothrow) S());
        state = made.get();
        emitter.SetState(std::move(made));
    }
    return state;
}

// FinalSpeedFactor to the power 1 / InitialEnergy: the factor speeds are multiplied by over a
// second. Particles without life die in their first kill pass: there is nothing to damp. A
// speed factor below 0 (or NaN) means speeds that die away: a negative base to a fractional
// power has no value. A base too large to hold would make every velocity infinite: such an
// emitter is not damped either.
float DampingBase(const XBasicEmitter& emitter)
{
    if (emitter.m_initialEnergy == 0.0f)
        return 1.0f;
    const float factor = emitter.m_finalSpeedFactor > 0.0f ? emitter.m_finalSpeedFactor : 0.0f;
    const float base = XMath::Pow(factor, 1.0f / emitter.m_initialEnergy);
    return std::isfinite(base) ? base : 1.0f;
}

BasicEmitterState* InitialiseBasic(XBasicEmitter& emitter, BasicEmitterState* state, float t,
                                   const XEmitterStateContext& context)
{
    state->memoryEstimate = EstimateWithinBudget(emitter, false, context.memoryInUse);
    state->Initialise(emitter, t);
    state->dampingBase = DampingBase(emitter);
    if (emitter.m_sizeChange != kSizeChangeNone)
    {
        if (emitter.m_sizeChange == kSizeChangeTwoStage && emitter.m_targetSizeFactor < kLeastSizeFactor)
            emitter.m_targetSizeFactor = kLeastSizeFactor;
        if (emitter.m_finalSizeFactor < kLeastSizeFactor)
            emitter.m_finalSizeFactor = kLeastSizeFactor;
    }
    const uint32_t slots = emitter.m_maxParticles;
    state->rotationRates.assign(emitter.HasSpin() ? slots : 0, 0.0f);
    state->birthSizes.assign(emitter.m_initialSizeDeviation != 0.0f ? slots : 0, 0.0f);
    state->filled = 0;
    ConfigureGeometry(emitter);
    return state;
}

uint32_t MakeBasic(XBasicEmitter& emitter, float t, const XEmitterStateContext& context)
{
    BasicEmitterState* state = StateOf<BasicEmitterState>(emitter, false);
    if (state == nullptr)
        return 0;
    state->random.Seed(context.seed, context.emitterId);
    return InitialiseBasic(emitter, state, t, context)->memoryEstimate;
}

uint32_t MakeMissileTrail(XMissileTrailEmitter& emitter, float t, const XEmitterStateContext& context)
{
    MissileTrailEmitterState* state = StateOf<MissileTrailEmitterState>(emitter, true);
    if (state == nullptr)
        return 0;
    state->random.Seed(context.seed, context.emitterId);
    const uint32_t estimate = EstimateWithinBudget(emitter, true, context.memoryInUse);
    InitialiseBasic(emitter, state, t, context);
    state->memoryEstimate = estimate;
    // The trail emits by distance: the rate only has to be high enough never to hold it back.
    emitter.m_rate = 10000.0f;
    emitter.m_rateDeviation = 0.0f;
    state->anchor = emitter.GetTranslation();
    state->rotationRates.assign(emitter.m_maxParticles, 0.0f);
    return estimate;
}

uint32_t MakeSnow(XSnowEmitter& emitter, float t, const XEmitterStateContext& context)
{
    SnowEmitterState* state = StateOf<SnowEmitterState>(emitter, true);
    if (state == nullptr)
        return 0;
    if (uint64_t(emitter.m_maxParticles) * kSnowSlotBytes > kParticleMemoryBudget)
    {
        XSPxLogError("***Warning : snow emitter \"%s\": %u particles refused",
                     static_cast<const char*>(emitter.m_name), emitter.m_maxParticles);
        emitter.m_maxParticles = 0;
    }
    state->random.Seed(context.seed, context.emitterId);
    state->Initialise(emitter, t);
    state->memoryEstimate = 0;
    state->keptMaxRadius = emitter.m_maxEmitterRadius;
    state->keptMinRadius = emitter.m_minEmitterRadius;
    state->dampingBase = 1.0f;
    state->cameraAnchor = {0.0f, 0.0f, 0.0f};
    state->lastDisturbance.assign(emitter.m_maxParticles, 0.0f);
    // The set-wide values a snow field is drawn with: its blend, its space, unstretched.
    if (XPsParticleSet* set = emitter.GetParticleSet())
    {
        set->m_blendMode = BlendModeOf(emitter);
        set->m_particlesInWorldSpace = emitter.m_emitterUsesWorldSpace;
        set->m_stretchMul = 1.0f;
    }
    return 0;
}
} // namespace

namespace XEmitterStates
{
XEmitterKind KindOf(XParticleEmitter* emitter)
{
    if (XSCast<XMissileTrailEmitter>(emitter) != nullptr)
        return kEmitterKind_MissileTrail;
    if (XSCast<XBasicEmitter>(emitter) != nullptr)
        return kEmitterKind_Basic;
    if (XSCast<XSnowEmitter>(emitter) != nullptr)
        return kEmitterKind_Snow;
    return kEmitterKind_Plain;
}

uint32_t Make(XParticleEmitter& emitter, XEmitterKind kind, float t, const XEmitterStateContext& context)
{
    switch (kind)
    {
    case kEmitterKind_Basic:
        return MakeBasic(static_cast<XBasicEmitter&>(emitter), t, context);
    case kEmitterKind_MissileTrail:
        return MakeMissileTrail(static_cast<XMissileTrailEmitter&>(emitter), t, context);
    case kEmitterKind_Snow:
        return MakeSnow(static_cast<XSnowEmitter&>(emitter), t, context);
    default:
        return 0;
    }
}
} // namespace XEmitterStates
