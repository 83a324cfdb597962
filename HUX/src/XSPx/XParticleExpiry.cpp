// The expiry pass of an emitter's particles, run once per emitter update before new particles
// are emitted. Steps in the order they run: make the positions writable, judge and bury each
// slot up to the high index, then fit the arrays in use to the new high index.
#include "XCtr/HuxArray.h"
#include "XSPx/IXParticleCarrier.h"
#include "XSPx/XParticleEmitter.h"

namespace
{
// Where an attached emitter that follows its carrier stands: the carrier's place for an emitter
// in its carrier's space, else the translation of its own transform.
XVector3f AttachedPosition(const XParticleAttachment& record)
{
    const XParticleEmitter* emitter = record.emitter;
    if (!emitter->usesWorldSpace && record.carrier != nullptr)
        return record.carrier->GetPosition();
    return {emitter->xform.m[3][0], emitter->xform.m[3][1], emitter->xform.m[3][2]};
}

// The particle in slot i judged: the box keeps its inside alive and kills its outside, the
// floor kills what fell below it.
void ApplyBoxAndFloor(const XParticleEmitter& emitter, const XParticleEmitterState& state, const XVector4f& p,
                      float revival, float& life)
{
    if (XParticleEmitter::IsBoxShape(emitter.emitterShape))
    {
        const float xBound = emitter.minEmitterRadius;
        const float yBound = emitter.maxEmitterRadius;
        const bool inside = p.x >= -xBound && p.x <= xBound && p.y >= -yBound && p.y <= yBound;
        if (!inside)
        {
            if (life > 0.0f)
                life = 0.0f;
        }
        else if (life <= 0.0f)
        {
            life = revival;
        }
    }
    if (state.floorOn && p.y < state.floorHeight)
        life = 0.0f;
}

// Slot i has just been freed: keep the high index on a live slot and the hint below it.
void UpdateSlotBookkeeping(XParticleEmitterState& state, const XVector4f* positions, int32_t i)
{
    if (i != state.highIndex)
    {
        state.freeHint = i;
        return;
    }
    int32_t high = i;
    while (high >= 0 && positions[high].w <= 0.0f)
        --high;
    state.highIndex = high;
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
            if (positions[j].w <= 0.0f)
            {
                state.freeHint = j;
                break;
            }
        }
    }
}

void StopSecondaryEmitter(const XParticleAttachment& record)
{
    XParticleEmitter* emitter = record.emitter;
    if (emitter == nullptr)
        return;
    XParticleEmitterState* state = emitter->GetState();
    if (!record.detached)
    {
        emitter->active = false;
        if (state != nullptr && record.mode == XParticleAttachment::kMode_FollowCarrier)
            state->position = AttachedPosition(record);
    }
    // Detached or not, the emitter no longer belongs to a particle.
    if (state != nullptr)
        state->attachmentFlag = 0;
}

void StartDeathEmitter(const XParticleAttachment& record, const XVector4f& where)
{
    XParticleEmitter* emitter = record.emitter;
    if (record.detached || emitter == nullptr)
        return;
    emitter->active = true;
    if (XParticleEmitterState* state = emitter->GetState())
    {
        // An emitter that already stopped gets a fresh life span from now.
        if (emitter->lifeSpan > 0.0f && state->expiryTime < state->timer)
            state->expiryTime = state->timer + emitter->lifeSpan;
        if (record.mode == XParticleAttachment::kMode_FollowCarrier)
            state->position = AttachedPosition(record);
    }
    if (!emitter->usesWorldSpace)
    {
        if (record.carrier != nullptr)
            record.carrier->SetPosition({where.x, where.y, where.z});
    }
    else
    {
        emitter->xform.m[3][0] = where.x;
        emitter->xform.m[3][1] = where.y;
        emitter->xform.m[3][2] = where.z;
    }
}

// The positions, then the attribute arrays that hold elements, always in this order; the
// second attribute array only when the emitter uses it.
void FitArraysInUse(XParticleEmitter& emitter, XParticleGeometry& geometry, uint32_t count)
{
    HuxArray::Resize(geometry.GetField(XParticleGeometry::kPositions), count,
                     XParticleGeometry::kElementSize[XParticleGeometry::kPositions], 0);
    static constexpr XParticleGeometry::Array kOrder[] = {XParticleGeometry::kAttribute3, XParticleGeometry::kAttribute1,
                                                          XParticleGeometry::kAttribute4, XParticleGeometry::kAttribute5};
    for (XParticleGeometry::Array array : kOrder)
    {
        if (geometry.GetCount(array) > 0)
            HuxArray::Resize(geometry.GetField(array), count, XParticleGeometry::kElementSize[array], 0);
    }
    const bool usesAttribute2 =
        emitter.velocityStretchEnabled || emitter.rotationLockMode == XParticleEmitter::kRotationLockUsesAttribute2;
    if (usesAttribute2 && geometry.GetCount(XParticleGeometry::kAttribute2) > 0)
        HuxArray::Resize(geometry.GetField(XParticleGeometry::kAttribute2), count,
                         XParticleGeometry::kElementSize[XParticleGeometry::kAttribute2], 0);
}
} // namespace

void XParticleEmitter::ExpireParticles(XParticleEmitter* emitter, XParticleEmitterState* state, float revivalLife)
{
    if (emitter == nullptr || state == nullptr || emitter->GetGeometry() == nullptr)
        return;
    const int32_t h0 = state->highIndex;
    if (h0 < 0)
        return;

    // Writable before any w is cleared: a shared array is copied, never written in place.
    XParticleGeometry& geometry = *emitter->GetGeometry();
    XVector4f* positions = static_cast<XVector4f*>(
        HuxArray::Resize(geometry.GetField(XParticleGeometry::kPositions), static_cast<uint32_t>(h0) + 1,
                         XParticleGeometry::kElementSize[XParticleGeometry::kPositions], 0));
    if (positions == nullptr)
        return;

    // The high index is read again after every slot: burying the top slot lowers it.
    for (int32_t i = 0; i <= state->highIndex; ++i)
    {
        // A slot the life table does not reach has no life left.
        float spent = 0.0f;
        float& life = static_cast<size_t>(i) < state->life.size() ? state->life[i] : spent;
        XVector4f& p = positions[i];
        ApplyBoxAndFloor(*emitter, *state, p, revivalLife, life);
        if (life > 0.0f || p.w <= 0.0f)
            continue;

        p.w = 0.0f;
        --state->liveCount;
        UpdateSlotBookkeeping(*state, positions, i);
        if (static_cast<size_t>(i) < state->secondaryEmitters.size())
            StopSecondaryEmitter(state->secondaryEmitters[i]);
        if (static_cast<size_t>(i) < state->deathEmitters.size())
            StartDeathEmitter(state->deathEmitters[i], p);
    }

    if (state->highIndex != h0)
        FitArraysInUse(*emitter, geometry, static_cast<uint32_t>(state->highIndex + 1));
}
