// What a body that hangs on a rope owns for its rope: the segment store (128 pairs, one per
// 16-pixel segment from the anchor: the wrap mark and the angle increment, both in turns) and
// the joint record the physics rebuilds from it every rope iteration. The class that can hang
// on a rope (the creature, a roped animal) keeps both and answers them from
// PhysicsEntity::GetRopeSegments and GetRopeGeometry; the physics writes them under the body's
// lock. Only the segment store is rope state worth saving; the record is rebuilt from it.
#pragma once

#include <cstdint>

struct RopeSegment
{
    // 0, or the signed angle (or +-1) recorded when the rope wrapped round land at the end of
    // this segment.
    float wrapMark;
    // Turn of this segment against the previous one (the first segment's: its own angle).
    float angle;
};

struct RopeSegmentStore
{
    static constexpr int32_t kCapacity = 128;
    static constexpr float kSegmentLength = 16.0f;

    RopeSegment segments[kCapacity];
};

struct RopeJoint
{
    float start[2];
    // Sum of the angle increments up to and including this segment (turns).
    float angle;
    float sine;
    float negCosine;
    float end[2];
};

struct RopeGeometry
{
    RopeJoint joints[RopeSegmentStore::kCapacity];
    // Sum of every segment's increment: the direction of the free end.
    float totalAngle;
    // Length from the free joint's start to the rope's end.
    float freeLength;
    // The swinging segment: the one just after the last segment carrying a wrap mark.
    int32_t freeIndex;
};

static_assert(sizeof(RopeSegmentStore) == 1024, "128 pairs of two floats");
static_assert(sizeof(RopeJoint) == 28, "a joint is seven floats");
