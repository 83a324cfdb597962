// The motion of basic and snow particles, in the order it runs: the damping factor, gravity,
// the recurring velocity, the integration (with the attached emitters carried and the render
// offsets' velocity blend), the wind, then the offsets stepping towards their targets.
#include <cmath>

#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/XEmitterEntity.h"
#include "XSPx/state/BaseEmitterState.h"
#include "XSPx/step/XParticleStepParts.h"

namespace XParticleStep
{
namespace
{
// Frames over which a render offset's previous velocity blends out.
constexpr float kBlendFrames = 60.0f;
constexpr float kUndamped = 1e-9f;

// A particle's secondary emitter goes where its particle went.
void MoveChildren(BaseEmitterState& state, const XCoord4f* positions, uint32_t used)
{
    if (state.secondaryChildren.empty())
        return;
    for (uint32_t i = 0; i < used; ++i)
        if (XEmitterEntity* child = state.secondaryChildren[i])
            child->SetPosition({positions[i].x, positions[i].y, positions[i].z});
}

void StepOffsets(XPsParticleSet& set, uint32_t used)
{
    XVector3f* offsets = Writable<XVector3f>(set.m_offsets, used);
    if (offsets == nullptr)
        return;
    for (uint32_t i = 0; i < used; ++i)
    {
        XVector3f& o = offsets[i]; // current, target, frames left
        if (o.y == 0.0f)
            continue;
        if (o.z > 0.0f)
        {
            o.x += (o.y - o.x) / o.z;
            o.z -= 1.0f;
        }
        if (o.z <= 0.0f)
            o.x = o.y, o.y = 0.0f;
    }
}
// The move of undamped particles without recurring velocity whose render offsets are being
// retargeted: such a particle moves by a blend of the velocity it had before the change and its
// current one; the others forget their previous velocity.
void IntegrateBlended(BaseEmitterState& state, XPsParticleSet& set, XCoord4f* positions, uint32_t used,
                      float dt)
{
    const XVector3f* offsets = set.m_offsets.GetElementsAs<XVector3f>();
    const uint32_t withOffsets = set.m_offsets.GetCount();
    const XVector4f* v = state.velocities.data();
    XVector4f* previous = state.previousVelocities.data();
    for (uint32_t i = 0; i < used; ++i)
    {
        const float framesLeft = i < withOffsets ? offsets[i].z : 0.0f;
        float x = v[i].x, y = v[i].y, z = v[i].z;
        if (framesLeft > 0.0f && previous[i].w != BaseEmitterState::kNoPreviousVelocity)
        {
            const float a = 1.0f - framesLeft / kBlendFrames;
            x = x * a + previous[i].x * (1.0f - a);
            y = y * a + previous[i].y * (1.0f - a);
            z = z * a + previous[i].z * (1.0f - a);
        }
        else
        {
            previous[i] = {0.0f, 0.0f, 0.0f, BaseEmitterState::kNoPreviousVelocity};
        }
        positions[i].x += dt * x;
        positions[i].y += dt * y;
        positions[i].z += dt * z;
    }
}
} // namespace

void Age(BaseEmitterState& state, float dt)
{
    const int32_t used = state.GetUsedSlots();
    float* energies = state.energies.data();
    for (int32_t i = 0; i < used; ++i)
        energies[i] -= dt;
}

void ShowVelocities(const BaseEmitterState& state, XPsParticleSet& set, uint32_t used)
{
    if (XVector3f* velocities = Writable<XVector3f>(set.m_velocity, used))
        for (uint32_t i = 0; i < used; ++i)
            velocities[i] = {state.velocities[i].x, state.velocities[i].y, state.velocities[i].z};
}

void Move(XParticleEmitter& emitter, BaseEmitterState& state, XPsParticleSet& set, float dampingBase,
          float dt)
{
    const uint32_t used = static_cast<uint32_t>(state.GetUsedSlots());
    XCoord4f* positions = Writable<XCoord4f>(set.m_positionSize, used);
    if (positions == nullptr || used == 0)
        return;
    const float k = std::fabs(dampingBase - 1.0f) <= kUndamped ? 1.0f : XMath::Pow(dampingBase, dt);
    float gx = 0.0f, gy = -emitter.m_gravity * dt;
    if (!emitter.m_emitterUsesWorldSpace)
    {
        gx = emitter.m_gravityMatrix.m[1][0] * gy;
        gy = emitter.m_gravityMatrix.m[1][1] * gy;
    }
    XVector3f L = {0.0f, 0.0f, 0.0f};
    if (emitter.m_recurringLinearVelocityUpdate)
        L = emitter.m_linearVelocity;
    const float wx = gx + emitter.m_windVector.x * dt, wy = gy + emitter.m_windVector.y * dt;
    const bool children = !state.secondaryChildren.empty() || !state.deathChildren.empty();
    XVector4f* v = state.velocities.data();

    // Without a wind limit, the wind of each slot follows its move in the same pass.
    bool windAdded = false;
    if (k == 1.0f && L.x == 0.0f && L.y == 0.0f && L.z == 0.0f && !children && state.offsetsEnabled)
    {
        IntegrateBlended(state, set, positions, used, dt);
    }
    else if (dt > 0.0f && !state.windLimitOn)
    {
        for (uint32_t i = 0; i < used; ++i)
        {
            v[i].x *= k, v[i].y *= k, v[i].z *= k;
            positions[i].x += dt * (L.x + v[i].x);
            positions[i].y += dt * (L.y + v[i].y);
            positions[i].z += dt * (L.z + v[i].z);
            v[i].x += wx;
            v[i].y += wy;
        }
        windAdded = true;
    }
    else
    {
        for (uint32_t i = 0; i < used; ++i)
        {
            v[i].x *= k, v[i].y *= k, v[i].z *= k;
            positions[i].x += dt * (L.x + v[i].x);
            positions[i].y += dt * (L.y + v[i].y);
            positions[i].z += dt * (L.z + v[i].z);
        }
    }
    MoveChildren(state, positions, used);

    if (dt > 0.0f && !windAdded)
    {
        const bool limited = state.windLimitOn != 0;
        for (uint32_t i = 0; i < used; ++i)
        {
            // A particle already faster than the limit only falls.
            const bool tooFast = limited && v[i].x * v[i].x + v[i].y * v[i].y > state.windLimitSquared;
            v[i].x += tooFast ? gx : wx;
            v[i].y += tooFast ? gy : wy;
        }
    }
    if (state.offsetsEnabled)
        StepOffsets(set, used);
}
} // namespace XParticleStep
