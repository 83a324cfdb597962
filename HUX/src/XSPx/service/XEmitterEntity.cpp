/*
 * Turns calls on one live emitter into writes to its cloned emitter, its simulation state or its
 * instance's transform. The world-space flag picks between the emitter's own matrix and the
 * instance transform, for reading and writing alike. The state hangs off the emitter and can be
 * absent, so methods fetch it through GetState and test it before use. When the last reference
 * goes, the destructor settles the memory account with the service before it lets the state go.
 */
#include "XSPx/service/XEmitterEntity.h"

#include "XMath/XEulerToMatrix.h"
#include "XMath/XMathFunctions.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/transforms/XTransform.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/state/BasicEmitterState.h"

namespace
{
// Frames over which a retargeted render offset blends to its target.
constexpr float kOffsetBlendFrames = 60.0f;
} // namespace

HRESULT XEmitterEntity::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_FAIL;
}

uint32_t XEmitterEntity::AddRef()
{
    // A new entity starts at 0, so whoever makes it must take the first reference, as
    // CreateEmitter does.
    return m_refCount++;
}

uint32_t XEmitterEntity::Release()
{
    // Kept in a local because the member is gone after the delete.
    const uint32_t left = --m_refCount;
    if (left == 0)
        delete this;
    return left;
}

XEmitterEntity::~XEmitterEntity()
{
    // Read before SetState(nullptr) below, since the estimate lives in the state. The charge is
    // handed back even when there is no state.
    const BaseEmitterState* state = GetState();
    if (ParticleService* service = ParticleService::GetInstance())
        service->ReturnMemory((state != nullptr ? state->memoryEstimate : 0) + m_charge);
    m_drawnShape = nullptr;
    m_instance.content.Reset();
    m_instance.node.Reset();
    m_instance.owner.Reset();
    if (m_emitter)
        m_emitter->SetState(nullptr);
    m_emitter.Reset();
}

BaseEmitterState* XEmitterEntity::GetState() const
{
    return m_emitter ? m_emitter->GetState() : nullptr;
}

XTransform* XEmitterEntity::GetInstanceTransform() const
{
    XGroup* node = m_instance.node;
    return node != nullptr ? XSCast<XTransform>(node->m_core.Get()) : nullptr;
}

XVector3f XEmitterEntity::GetInstancePosition() const
{
    const XTransform* transform = GetInstanceTransform();
    // An instance without a transform reads as standing at the origin.
    return transform != nullptr ? transform->GetTranslate() : XVector3f{0.0f, 0.0f, 0.0f};
}

XVector3f XEmitterEntity::GetEmitterPosition() const
{
    if (m_emitter && m_emitter->m_emitterUsesWorldSpace)
        return m_emitter->GetTranslation();
    return GetInstancePosition();
}

void XEmitterEntity::SetActive(bool active, bool clearParticles)
{
    if (m_finished || !m_emitter)
        return;
    XParticleEmitter& emitter = *m_emitter;
    // Stored before the state test, so the switch holds even for an emitter without a state.
    emitter.m_active = active;
    // With a life span of 5, an end at 12 and the state's time at 20, switching on moves the end
    // to 25.
    BaseEmitterState* state = GetState();
    if (state == nullptr)
        return;
    // An emitter whose life ran out while it was off gets a whole life from now.
    if (active && emitter.m_lifeSpan > 0.0f && state->endTime < state->now)
        state->endTime = emitter.m_lifeSpan + state->now;
    // The cast relies on m_kind matching the type of state that was made for this emitter.
    if (m_kind == kEmitterKind_MissileTrail)
        static_cast<MissileTrailEmitterState*>(state)->anchor = GetEmitterPosition();
    if (clearParticles)
    {
        // Slots are emptied in place: neither the slot count nor liveCount changes here.
        for (int32_t i = 0; i < state->GetUsedSlots(); ++i)
            state->energies[i] = 0.0f;
    }
}

bool XEmitterEntity::IsActive() const
{
    return !m_finished && m_emitter && m_emitter->m_active;
}

uint32_t XEmitterEntity::GetParticleCount() const
{
    const BaseEmitterState* state = GetState();
    return m_finished || state == nullptr ? 0 : state->liveCount;
}

bool XEmitterEntity::IsEmissionComplete() const
{
    if (m_finished)
        return true;
    const BaseEmitterState* state = GetState();
    if (state == nullptr)
        return false;
    // An endless emitter skips the time test, so only the state's finished flag can complete it.
    return state->finished != 0 ||
           (m_emitter->m_lifeSpan != XParticleEmitter::kEndlessLifeSpan && state->now > state->endTime);
}

float XEmitterEntity::GetScaleParameter() const
{
    return m_emitter ? m_emitter->m_scaleParameter : -1.0f;
}

void XEmitterEntity::SetScaleParameter(float scale)
{
    if (!m_finished && m_emitter)
        m_emitter->m_scaleParameter = scale;
}

void XEmitterEntity::SetPosition(const XVector3f& position)
{
    if (m_finished || !m_emitter)
        return;
    if (m_emitter->m_emitterUsesWorldSpace)
        m_emitter->SetTranslation(position);
    else if (XTransform* transform = GetInstanceTransform())
        transform->SetTranslate(position);
}

void XEmitterEntity::SetRotation(const XVector3f& angles)
{
    if (m_finished || !m_emitter)
        return;
    if (m_emitter->m_emitterUsesWorldSpace)
    {
        XMatrix3f rotation;
        XMath::EulerToMatrix(angles, XMath::kEulerOrderXYZ, rotation);
        // Only the nine rotation elements are copied; the rest of the matrix stays as it was.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                m_emitter->m_emitterXForm.m[row][column] = rotation.m[row][column];
    }
    else if (XTransform* transform = GetInstanceTransform())
    {
        transform->SetRotate(angles);
    }
    m_lastRotation = angles;
}

void XEmitterEntity::SetWind(const XVector3f& wind)
{
    if (!m_finished && m_emitter)
        m_emitter->m_windVector = wind;
}

void XEmitterEntity::SetEdges(int32_t edges)
{
    if (!m_finished && m_emitter)
        m_emitter->m_edges = edges;
}

void XEmitterEntity::SetWindScaling(float referenceSpeed, float limit)
{
    m_referenceWindSpeed = referenceSpeed;
    m_windScaling = 1;
    if (BaseEmitterState* state = GetState())
    {
        state->referenceWindSpeed = referenceSpeed;
        state->windLimitOn = 1;
        state->windLimitSquared = limit * limit;
        state->windLimit = limit;
    }
}

void XEmitterEntity::ApplyWindChange(float)
{
    BaseEmitterState* state = GetState();
    if (m_finished || state == nullptr || state->GetUsedSlots() <= 0)
        return;
    XParticleEmitter& emitter = *m_emitter;
    const uint32_t used = static_cast<uint32_t>(state->GetUsedSlots());
    XVector3f* offsets = nullptr;
    float scale = 1.0f;
    if (m_windScaling)
    {
        scale = state->WindScale(emitter.m_windVector);
        // Sized to the used slots before the loop indexes it. Without wind scaling the pointer
        // stays null and only velocities change.
        if (XPsParticleSet* set = emitter.GetParticleSet())
            offsets = static_cast<XVector3f*>(
                HuxArray::Resize(set->m_offsets.GetField(), used, sizeof(XVector3f), 0));
    }
    const float cap = 10.0f * emitter.m_windVector.x;
    for (uint32_t i = 0; i < used; ++i)
    {
        XVector4f& velocity = state->velocities[i];
        // Saved before the cap below overwrites x.
        state->previousVelocities[i] = {velocity.x, velocity.y, velocity.z, 0.0f};
        const float speed = velocity.x < 0.0f ? -velocity.x : velocity.x;
        // The result takes the wind's sign and the smaller magnitude. Wind x 0.5 gives cap 5: -8
        // becomes 5 and 3 stays 3. Wind x -0.5 gives cap -5: 8 becomes -5 and 3 becomes -3. No
        // sideways wind stops sideways motion.
        velocity.x = cap > 0.0f ? (speed < cap ? speed : cap) : (cap > -speed ? cap : -speed);
        if (offsets != nullptr)
        {
            // The target is worked out from x, which is left alone, so repeated wind changes do
            // not compound: x 2 at scale 0.5 gives 1 every time. Setting z starts the blend over.
            offsets[i].y = scale * offsets[i].x;
            offsets[i].z = kOffsetBlendFrames;
        }
    }
}
