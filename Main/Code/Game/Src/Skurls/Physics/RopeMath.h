// The small sums the rope swing and the rope tool share: turns to directions (through XMath,
// so every machine gets the same bits), the fractional part of a turn, and the land pixel test
// the rope uses for its fastening and wrap points.
#pragma once

#include <cmath>
#include <cstdint>

#include "Skurls/Physics/RopeStore.h"
#include "XMath/XVector.h"

namespace RopeMath
{
constexpr float kTwoPi = 6.28318548f;
// The "zero" of rope angles and speeds.
constexpr float kEpsilon = 1.0f / 65536.0f;

// A rope segment's direction: 0 straight up from the anchor, 0.5 straight down (y down).
XVector2f SegmentDirection(float turns);
// A shot's direction: 0 straight down, 0.25 to the right, 0.5 straight up.
XVector2f AimDirection(float turns);
// x - floor(x), in [0, 1).
inline float Frac(float x)
{
    return x - std::floor(x);
}
// The landscape's pixel test at whole landscape coordinates; no landscape, no land.
bool IsLandAt(int32_t x, int32_t y);
// int(length / 16) + 1, the count a rope of that length has; a length no int holds gives a
// count past the store (never undefined).
int32_t SegmentCountFor(float length);
// A segment count as the store can hold it: a loaded block may hold any count.
int32_t HeldSegments(int32_t count);
// The segment the free end hangs from: just after the last one carrying a wrap mark.
int32_t FreeIndex(const RopeSegment* segments, int32_t count);
} // namespace RopeMath
