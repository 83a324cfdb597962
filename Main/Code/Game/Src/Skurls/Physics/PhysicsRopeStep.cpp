// The rope branch of a body's step: the joint record rebuilt from the segments, the support
// test (a rope whose anchor or wrap point is blown away falls off), and up to ten iterations
// that swing the free end round the last bend, wrap the rope round land it meets and unwrap it
// when the swing comes back. The swing's sub-steps change the segments under the body's lock,
// since the rope tool may fasten or let go from the logic thread while a pool thread steps.
#include <cmath>

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Physics/RopeMath.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kEpsilon = RopeMath::kEpsilon;
constexpr float kSegment = RopeSegmentStore::kSegmentLength;
constexpr int32_t kCapacity = RopeSegmentStore::kCapacity;
constexpr int32_t kMostIterations = 10;
constexpr float kMostTurnPerIteration = 0.1f;
constexpr float kRiseDamping = 0.95f;

XVector2f Along(const float (&from)[2], float length, float turns)
{
    const XVector2f d = RopeMath::SegmentDirection(turns);
    return {from[0] + d.x * length, from[1] + d.y * length};
}

bool IsLandAtPoint(const XVector2f& p)
{
    return RopeMath::IsLandAt(TruncateToInt(p.x), TruncateToInt(p.y));
}
} // namespace

bool PhysicsEntity::RebuildRopeGeometry()
{
    RopeSegmentStore* store = GetRopeSegments();
    RopeGeometry* geometry = GetRopeGeometry();
    if (store == nullptr || geometry == nullptr)
        return false;
    XTCriticalSectionHold hold(m_lock);
    // Fastening and reeling keep the count the length gives; a loaded pair that disagrees is no
    // rope the body can hang on (a count clamped to the store would fling it 2,000 pixels).
    if (m_block.ropeSegments != RopeMath::SegmentCountFor(m_block.ropeLength))
        return false;
    const int32_t count = RopeMath::HeldSegments(m_block.ropeSegments);
    float at[2] = {m_block.ropeAnchor[0], m_block.ropeAnchor[1]};
    float angle = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        RopeJoint& joint = geometry->joints[i];
        angle += store->segments[i].angle;
        const float a = RopeMath::kTwoPi * angle;
        joint.start[0] = at[0];
        joint.start[1] = at[1];
        joint.angle = angle;
        joint.sine = XMath::Sin(a);
        joint.negCosine = -XMath::Cos(a);
        at[0] += joint.sine * kSegment;
        at[1] += joint.negCosine * kSegment;
        joint.end[0] = at[0];
        joint.end[1] = at[1];
    }
    geometry->totalAngle = angle;
    // The unmarked segments at the end swing as one with the free segment.
    const int32_t free = RopeMath::FreeIndex(store->segments, count);
    geometry->freeIndex = free;
    geometry->freeLength =
        std::fmod(m_block.ropeLength, kSegment) + kSegment * float(count > 0 ? count - 1 - free : 0);
    return true;
}

bool PhysicsEntity::IsRopeSupported()
{
    if (m_block.ropeStartSet != 0)
        return true;
    const RopeSegmentStore* store = GetRopeSegments();
    if (store == nullptr || GetRopeGeometry() == nullptr)
        return false;
    XTCriticalSectionHold hold(m_lock);
    float from[2] = {m_block.ropeAnchor[0], m_block.ropeAnchor[1]};
    if (!IsLandAtPoint({from[0], from[1]}))
        return false;
    const int32_t count = RopeMath::HeldSegments(m_block.ropeSegments);
    float at[2] = {from[0], from[1]};
    float angle = 0.0f;
    int32_t since = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const RopeSegment& segment = store->segments[i];
        angle += segment.angle;
        const XVector2f next = Along(at, kSegment, angle);
        at[0] = next.x;
        at[1] = next.y;
        ++since;
        if (std::fabs(segment.wrapMark) < kEpsilon)
            continue;
        // The land the rope bent round: from the previous bend, the mark further on.
        if (!IsLandAtPoint(Along(from, kSegment * float(since), angle + segment.wrapMark)))
            return false;
        from[0] = at[0];
        from[1] = at[1];
        since = 0;
    }
    return true;
}

PhysicsEntity* PhysicsEntity::RunRopeIteration(float* fraction, float maxRopeSpeed)
{
    RopeSegmentStore* store = GetRopeSegments();
    const RopeGeometry* geometry = GetRopeGeometry();
    const float r = geometry != nullptr ? geometry->freeLength : 0.0f;
    const int32_t free = geometry != nullptr ? geometry->freeIndex : 0;
    if (store == nullptr || geometry == nullptr || RopeMath::HeldSegments(m_block.ropeSegments) == 0 ||
        !(r > 1.0f) || free < 0 || free >= kCapacity)
    {
        *fraction = 0.0f;
        return nullptr;
    }
    const float theta = geometry->totalAngle;
    const float a = RopeMath::kTwoPi * theta;
    float w = m_block.velocity[0] * XMath::Cos(a) + m_block.velocity[1] * XMath::Sin(a);
    // A corrupt velocity gives no number of sub-steps: such a swing stops like a still one.
    if (!std::isfinite(w) || std::fabs(w) < kEpsilon)
    {
        m_block.velocity[0] = 0.0f;
        m_block.velocity[1] = 0.0f;
        *fraction = 0.0f;
        return nullptr;
    }
    w = ClampFloat(w, -maxRopeSpeed, maxRopeSpeed);
    const float delta = ClampFloat(w / (RopeMath::kTwoPi * r), -kMostTurnPerIteration, kMostTurnPerIteration);

    XTCriticalSectionHold hold(m_lock);
    const RopeJoint& freeJoint = geometry->joints[free];
    const float before = free > 0 ? geometry->joints[free - 1].angle : 0.0f;
    const int32_t n = int32_t(std::fabs(w)) + 1;
    for (int32_t i = 1; i <= n; ++i)
    {
        const float t = theta + delta * float(i) / float(n);
        const float done = 1.0f - float(i - 1) / float(n);
        // Swinging back past the last bend: the rope comes straight again if its end is free there.
        if (free > 0)
        {
            RopeSegment& bent = store->segments[free - 1];
            if (delta * bent.wrapMark < 0.0f && (theta - before) * (t - before) <= 0.0f &&
                FindCollisionAt(Along(freeJoint.start, r, before)) == nullptr)
            {
                bent.wrapMark = 0.0f;
                store->segments[free].angle = 0.0f;
                return nullptr;
            }
        }
        // Land along the free part: the rope bends round it at the segment that met it.
        for (int32_t m = 1; kSegment * float(m) < r && free + m - 1 < kCapacity; ++m)
        {
            if (!IsLandAtPoint(Along(freeJoint.start, kSegment * float(m), t)))
                continue;
            const float turned = t - (before + store->segments[free].angle);
            store->segments[free + m - 1].wrapMark =
                std::fabs(turned) < kEpsilon ? (w < 0.0f ? -1.0f : 1.0f) : turned;
            *fraction *= done;
            return nullptr;
        }
        const XVector2f end = Along(freeJoint.start, r, t);
        if (PhysicsEntity* obstacle = FindCollisionAt(end))
        {
            *fraction *= done;
            return obstacle;
        }
        if (free > kCapacity - 1)
            return nullptr;
        store->segments[free].angle = free > 0 ? t - before : t;
        const float b = RopeMath::kTwoPi * t;
        m_block.velocity[0] = w * XMath::Cos(b);
        m_block.velocity[1] = w * XMath::Sin(b);
        m_block.position[0] = end.x;
        m_block.position[1] = end.y;
    }
    *fraction = 0.0f;
    return nullptr;
}

void PhysicsEntity::FinishRopeStep()
{
    XTCriticalSectionHold hold(m_lock);
    const RopeSegmentStore* store = GetRopeSegments();
    const int32_t count = store != nullptr ? RopeMath::HeldSegments(m_block.ropeSegments) : 0;
    float sum = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        sum += store->segments[i].angle;
    m_block.spinAngle = RopeMath::Frac(sum + 0.5f);
    m_block.spinSpeed = 0.0f;
    const float f = RopeMath::Frac(sum);
    const float fromTop = f < 1.0f - f ? f : 1.0f - f;
    const float a = RopeMath::kTwoPi * f;
    const float along = m_block.velocity[0] * XMath::Cos(a) + m_block.velocity[1] * XMath::Sin(a);
    // Negative: rising towards straight up, on either side of the anchor.
    const float rising = f < 0.5f ? along : -along;
    if (fromTop < m_block.ropeLimit && rising < 0.0f)
    {
        m_block.velocity[0] *= kRiseDamping;
        m_block.velocity[1] *= kRiseDamping;
    }
}

void PhysicsMan::StepRope(PhysicsEntity* entity)
{
    if (!entity->RebuildRopeGeometry() || !entity->IsRopeSupported())
        entity->DetachRope();
    if (!entity->IsOnRope())
        return;
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    b.velocity[0] *= b.ropeDrag;
    b.velocity[1] *= b.ropeDrag;
    float f = 1.0f;
    for (int32_t iteration = 1;; ++iteration)
    {
        if (PhysicsEntity* obstacle = entity->RunRopeIteration(&f, m_block.maxRopeSpeed))
            entity->RopeBounce(obstacle);
        if (iteration >= kMostIterations || std::fabs(f) < kEpsilon)
            break;
        entity->RebuildRopeGeometry();
    }
    entity->FinishRopeStep();
    XVector2f at = entity->GetPosition();
    entity->SetWorldPosition(LegacyLandscape::LandscapeToWorld(at));
}
