// The rope state of a body: fastening and letting go, reeling, the explosion reach of the rope
// and the rope's drawing points. The segments and the joint record belong to the class that
// hangs on the rope; the rope tool (logic thread) and the step (possibly a pool thread) both
// change them, so every change happens under the body's lock. A count loaded from a file or a
// peer can exceed the store, so every walk over segments stops at the store's capacity.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/RopeMath.h"
#include "Skurls/Render/NinjaRopeGraphicsMan.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
constexpr float kSegment = RopeSegmentStore::kSegmentLength;
constexpr int32_t kCapacity = RopeSegmentStore::kCapacity;
constexpr float kShortestRope = 10.0f;
constexpr float kSamePoint = 1e-9f;

// Walks the segments from the anchor: the joints' start points and accumulated angles.
struct SegmentWalk
{
    XVector2f at;
    float angle = 0.0f;

    void Enter(const RopeSegment& segment) { angle += segment.angle; }
    void Cross()
    {
        const XVector2f d = RopeMath::SegmentDirection(angle);
        at = {at.x + d.x * kSegment, at.y + d.y * kSegment};
    }
};

} // namespace

bool PhysicsEntity::AttachRope(float anchorX, float anchorY, float length, float angle)
{
    XTCriticalSectionHold hold(m_lock);
    m_block.ropeAnchor[0] = anchorX;
    m_block.ropeAnchor[1] = anchorY;
    m_block.ropeLength = length;
    const int32_t count = RopeMath::SegmentCountFor(length);
    m_block.ropeSegments = count;
    // A negative length is no rope: its count would clear a negative number of pairs.
    if (count > kCapacity || !(length >= 0.0f))
        return false;
    RopeSegmentStore* store = GetRopeSegments();
    if (store != nullptr)
    {
        std::memset(store->segments, 0, sizeof(RopeSegment) * size_t(count));
        store->segments[0].angle = angle;
    }
    m_block.spinAngle = RopeMath::Frac(angle + 0.5f);
    m_block.onRope = 1;
    Wake();
    return true;
}

bool PhysicsEntity::SetRopeLength(float length)
{
    HuxDebugPrintf("set_rope_length(%d)\n", TruncateToInt(length));
    if (m_block.onRope == 0)
    {
        HuxDebugPrintf("  ** not on rope **\n");
        return false;
    }
    if (!(length >= kShortestRope))
    {
        HuxDebugPrintf("  ** length is too short **\n");
        return false;
    }
    XTCriticalSectionHold hold(m_lock);
    RopeSegmentStore* store = GetRopeSegments();
    if (store == nullptr)
        return false;
    const int32_t oldCount = RopeMath::HeldSegments(m_block.ropeSegments);
    const int32_t newCount = RopeMath::SegmentCountFor(length);
    if (newCount > kCapacity)
        return false;
    // The new end hangs from the same joint as now (or from the last one the shorter rope keeps),
    // along that segment's direction.
    const int32_t free = oldCount > 0 ? RopeMath::FreeIndex(store->segments, oldCount) : 0;
    const int32_t joint = free < newCount - 1 ? free : newCount - 1;
    SegmentWalk walk{{m_block.ropeAnchor[0], m_block.ropeAnchor[1]}};
    for (int32_t i = 0; i < joint; ++i)
    {
        if (i < oldCount)
            walk.Enter(store->segments[i]);
        walk.Cross();
    }
    // Past the free joint every increment belongs to the free segment's direction.
    const int32_t last = joint < free ? joint + 1 : oldCount;
    for (int32_t i = joint; i < last; ++i)
        walk.Enter(store->segments[i]);
    const float rest = length - kSegment * float(joint);
    const XVector2f d = RopeMath::SegmentDirection(walk.angle);
    if (FindCollisionAt({walk.at.x + d.x * rest, walk.at.y + d.y * rest}) != nullptr)
        return false;
    if (newCount > oldCount)
        std::memset(store->segments + oldCount, 0, sizeof(RopeSegment) * size_t(newCount - oldCount));
    // Reeled in past a bend: the last segment now ends at the body, so the land it bent round
    // holds the rope no more (nor may the support test ask for it).
    if (newCount < oldCount)
        store->segments[newCount - 1].wrapMark = 0.0f;
    const float scale = m_block.ropeLength / length;
    m_block.ropeSegments = newCount;
    m_block.velocity[0] *= scale;
    m_block.velocity[1] *= scale;
    m_block.ropeLength = length;
    return true;
}

bool PhysicsEntity::IsRopeWithinRadius(const ExplosionDesc& description)
{
    const float radius = description.radius;
    if (m_block.onRope == 0 || radius == 0.0f)
        return false;
    const XVector2f centre{description.epicentre[0], description.epicentre[1]};
    auto within = [&](const XVector2f& p)
    { return std::fabs(p.x - centre.x) + std::fabs(p.y - centre.y) < radius; };
    XTCriticalSectionHold hold(m_lock);
    if (within({m_block.position[0], m_block.position[1]}))
        return true;
    const RopeSegmentStore* store = GetRopeSegments();
    SegmentWalk walk{{m_block.ropeAnchor[0], m_block.ropeAnchor[1]}};
    if (within(walk.at))
        return true;
    // The joints are where the segments start; the last segment ends at the body, not 16
    // pixels on, so its far end is no point of the rope.
    const int32_t count = store != nullptr ? RopeMath::HeldSegments(m_block.ropeSegments) : 0;
    for (int32_t i = 0; i + 1 < count; ++i)
    {
        walk.Enter(store->segments[i]);
        walk.Cross();
        if (within(walk.at))
            return true;
    }
    return false;
}

void PhysicsEntity::SetRopeStart(const XVector2f& point)
{
    m_block.ropeStart[0] = point.x;
    m_block.ropeStart[1] = point.y;
    m_block.ropeStartSet = 1;
}

void PhysicsEntity::BuildRopeDrawingPoints(int32_t style)
{
    if (m_block.onRope == 0)
        return;
    NinjaRopeGraphicsMan* graphics = NinjaRopeGraphicsMan::GetInstance();
    RopeLineRecord* record =
        graphics != nullptr ? graphics->GetRopeSlot(style, GetRopeDrawingIndex()) : nullptr;
    if (record == nullptr)
        return;
    XTCriticalSectionHold hold(m_lock);
    constexpr uint32_t kBends = RopeLineRecord::kPointCapacity - 1;
    uint32_t n = 0;
    auto put = [&](const XVector2f& p)
    {
        record->points[n][0] = p.x;
        record->points[n][1] = p.y;
        ++n;
    };
    const XVector2f anchor{m_block.ropeAnchor[0], m_block.ropeAnchor[1]};
    if (m_block.ropeStartSet != 0 && (std::fabs(m_block.ropeStart[0] - anchor.x) > kSamePoint ||
                                      std::fabs(m_block.ropeStart[1] - anchor.y) > kSamePoint))
        put({m_block.ropeStart[0], m_block.ropeStart[1]});
    put(anchor);
    const RopeSegmentStore* store = GetRopeSegments();
    const int32_t count = store != nullptr ? RopeMath::HeldSegments(m_block.ropeSegments) : 0;
    SegmentWalk walk{anchor};
    for (int32_t i = 0; i < count && n < kBends; ++i)
    {
        if (i > 0 && std::fabs(store->segments[i].angle) > RopeMath::kEpsilon)
            put(walk.at);
        walk.Enter(store->segments[i]);
        walk.Cross();
    }
    const float dx = m_block.position[0] - record->points[n - 1][0];
    const float dy = m_block.position[1] - record->points[n - 1][1];
    if (dx * dx + dy * dy > kSamePoint)
        put({m_block.position[0], m_block.position[1]});
    record->count = n;
}
