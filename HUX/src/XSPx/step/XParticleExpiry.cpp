// The kill pass, run once a step before new particles are born. Steps in the order they run:
// make the positions writable, judge and bury each used slot, then fit the arrays in use.
#include "XMath/XCoord.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BaseEmitterState.h"
#include "XSPx/step/XParticleStepParts.h"

namespace
{
using XParticleStep::Writable;

bool IsLive(const XCoord4f& p)
{
    return p.w > 0.0f;
}

// The rectangle keeps its inside alive and kills its outside; the water kills what sank.
struct Judge
{
    Judge(const XParticleEmitter& emitter, const BaseEmitterState& state, float revive)
        : box(emitter.HasBoxShape()), water(state.waterTest != 0), xBound(emitter.m_minEmitterRadius),
          yBound(emitter.m_maxEmitterRadius), level(state.waterLevel), revive(revive)
    {
    }
    void operator()(const XCoord4f& p, float& energy) const
    {
        if (box)
        {
            const bool inside = p.x >= -xBound && p.x <= xBound && p.y >= -yBound && p.y <= yBound;
            if (!inside)
            {
                if (energy > 0.0f)
                    energy = 0.0f;
            }
            else if (energy <= 0.0f)
            {
                energy = revive;
            }
        }
        if (water && p.y < level)
            energy = 0.0f;
    }

    bool box, water;
    float xBound, yBound, level, revive;
};

// Slot i has just been freed: the highest used slot stays on a live one, the hint below it.
void Bury(BaseEmitterState& state, const XCoord4f* p, int32_t i)
{
    if (i != state.highestUsed)
    {
        state.freeHint = i;
        return;
    }
    int32_t high = i;
    while (high >= 0 && !IsLive(p[high]))
        --high;
    state.highestUsed = high;
    if (high < 0)
    {
        state.freeHint = -1;
        return;
    }
    if (high < state.freeHint)
    {
        state.freeHint = -1;
        for (int32_t j = high - 1; j >= 0; --j)
        {
            if (!IsLive(p[j]))
            {
                state.freeHint = j;
                break;
            }
        }
    }
}

void StopAndStartChildren(BaseEmitterState& state, int32_t i, const XCoord4f& p)
{
    if (static_cast<size_t>(i) < state.secondaryChildren.size())
        if (XEmitterEntity* child = state.secondaryChildren[i])
            child->SetActive(false, false);
    if (static_cast<size_t>(i) < state.deathChildren.size())
        if (XEmitterEntity* child = state.deathChildren[i])
        {
            child->SetActive(true, false);
            child->SetPosition({p.x, p.y, p.z});
        }
}

// PositionSize, then the arrays that hold elements, in this order; Velocity only while the
// renderer reads it.
void FitArrays(XParticleEmitter& emitter, XPsParticleSet& set, uint32_t used)
{
    Writable<XCoord4f>(set.m_positionSize, used);
    if (set.m_alpha.GetCount() > 0)
        Writable<float>(set.m_alpha, used);
    if (set.m_color.GetCount() > 0)
        Writable<XColor4f>(set.m_color, used);
    if (set.m_frame.GetCount() > 0)
        Writable<float>(set.m_frame, used);
    if (set.m_rotation.GetCount() > 0)
        Writable<float>(set.m_rotation, used);
    const XBasicEmitter* basic = XSCast<XBasicEmitter>(&emitter);
    if (basic != nullptr && basic->VelocitiesReachRenderer() && set.m_velocity.GetCount() > 0)
        Writable<XVector3f>(set.m_velocity, used);
}
} // namespace

void XParticleEmitter::ExpireParticles(XParticleEmitter* emitter, BaseEmitterState* state, float reviveEnergy)
{
    XPsParticleSet* set = emitter != nullptr ? emitter->GetParticleSet() : nullptr;
    if (set == nullptr || state == nullptr)
        return;
    const int32_t h0 = state->highestUsed;
    if (h0 < 0)
        return;
    // Writable before any size is cleared: a shared array is copied, never written in place.
    XCoord4f* p = Writable<XCoord4f>(set->m_positionSize, static_cast<uint32_t>(h0) + 1);
    if (p == nullptr)
        return;
    const Judge judge(*emitter, *state, reviveEnergy);
    float* energies = state->energies.data();
    // The highest used slot is read again after each death: burying the top one lowers it.
    for (int32_t i = 0, high = h0; i <= high; ++i)
    {
        judge(p[i], energies[i]);
        if (energies[i] > 0.0f || !IsLive(p[i]))
            continue;
        p[i].w = 0.0f;
        state->liveCount -= 1;
        Bury(*state, p, i);
        StopAndStartChildren(*state, i, p[i]);
        high = state->highestUsed;
    }
    if (state->highestUsed != h0)
        FitArrays(*emitter, *set, static_cast<uint32_t>(state->highestUsed + 1));
}
