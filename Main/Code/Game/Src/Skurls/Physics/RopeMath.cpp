/*
 * Converts rope angles in turns to unit vectors and rope lengths to segment counts and indexes,
 * keeping odd input within range.
 */
#include "Skurls/Physics/RopeMath.h"

#include "Skurls/Landscape/LandscapeMan.h"
#include "XMath/XMathFunctions.h"

namespace RopeMath
{
XVector2f SegmentDirection(float turns)
{
    const float a = kTwoPi * turns;
    return {XMath::Sin(a), -XMath::Cos(a)};
}

XVector2f AimDirection(float turns)
{
    const float a = kTwoPi * turns;
    return {XMath::Sin(a), XMath::Cos(a)};
}

int32_t SegmentCountFor(float length)
{
    const float segments = length * 0.0625f;
    // Written as a negation so that NaN lands here too. A length of 40 passes: 2.5 segments, so 3.
    if (!(segments < 2147483520.0f))
        return INT32_MAX;
    if (!(segments > -2147483520.0f))
        return INT32_MIN;
    return int32_t(segments) + 1;
}

int32_t HeldSegments(int32_t count)
{
    return count < 0 ? 0 : (count > RopeSegmentStore::kCapacity ? RopeSegmentStore::kCapacity : count);
}

int32_t FreeIndex(const RopeSegment* segments, int32_t count)
{
    int32_t free = count - 1;
    // Walks back over unmarked segments: marks 0, 0.3, 0, 0 give index 2, and no marks give 0.
    while (free > 0 && std::fabs(segments[free - 1].wrapMark) < kEpsilon)
        --free;
    return free < 0 ? 0 : free;
}

bool IsLandAt(int32_t x, int32_t y)
{
    const LandscapeMan* landscape = LandscapeMan::Get();
    return landscape != nullptr && landscape->IsLandAt(x, y);
}
} // namespace RopeMath
