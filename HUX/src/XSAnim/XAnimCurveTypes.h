// The vocabulary every animation class shares: the key of a curve, the infinity settings that
// continue a curve outside its keys, and the bit layout of a channel record's settings word
// (the four curve booleans and the two infinity fields) in the run-time clip library.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"

// One key of a curve, in memory order. Streams carry the six floats in another order: the
// tangents first, then the time and the value.
struct XAnimKey
{
    float Time;       // seconds of clip time
    float Value;      // the curve at Time
    float InTangentX; // tangent arriving at the key
    float InTangentY;
    float OutTangentX; // tangent leaving the key; (0, 0) holds Value until the next key
    float OutTangentY;
};
static_assert(sizeof(XAnimKey) == 6 * sizeof(float), "a key is six floats");

// How a curve continues before its first and after its last key, as stored.
enum InfinityType : uint32_t
{
    kInfinityConstant = 0,
    kInfinityLinear = 1,
    kInfinityCycle = 2,
    kInfinityCycleRelative = 3,
    kInfinityOscillate = 4,
    kInfinityInvalid = 5
};
extern const char* const g_InfinityType_Items[];
extern const XSubTypeRecord g_SubType_InfinityType;

// The settings word of a channel record: bits 0 to 3 the booleans, bits 4 to 6 the
// pre-infinity, bits 7 to 9 the post-infinity, bits 10 to 15 zero.
constexpr uint16_t kAnimChannel_MustContribute = 0x0001; // animated and applied
constexpr uint16_t kAnimChannel_IsWeighted = 0x0002;     // Bezier segments, else Hermite
constexpr uint16_t kAnimChannel_IsStatic = 0x0004;       // the first key's value at every time
constexpr uint16_t kAnimChannel_IsLinear = 0x0008;       // weighted: time control points at thirds
constexpr uint32_t kAnimChannel_PreShift = 4;
constexpr uint32_t kAnimChannel_PostShift = 7;
constexpr uint16_t kAnimChannel_InfinityMask = 0x7;
// A channel nothing has filled yet: no flags, both infinities kInfinityInvalid.
constexpr uint16_t kAnimChannel_Blank = 0x2D0;

constexpr uint32_t XAnimPreInfinity(uint16_t bits)
{
    return (bits >> kAnimChannel_PreShift) & kAnimChannel_InfinityMask;
}
constexpr uint32_t XAnimPostInfinity(uint16_t bits)
{
    return (bits >> kAnimChannel_PostShift) & kAnimChannel_InfinityMask;
}
// The settings word from the four booleans and the low three bits of each infinity value.
constexpr uint16_t XAnimChannelBits(bool mustContribute, bool isWeighted, bool isStatic, bool isLinear,
                                    uint32_t preInfinity, uint32_t postInfinity)
{
    return static_cast<uint16_t>(
        (mustContribute ? kAnimChannel_MustContribute : 0) | (isWeighted ? kAnimChannel_IsWeighted : 0) |
        (isStatic ? kAnimChannel_IsStatic : 0) | (isLinear ? kAnimChannel_IsLinear : 0) |
        ((preInfinity & kAnimChannel_InfinityMask) << kAnimChannel_PreShift) |
        ((postInfinity & kAnimChannel_InfinityMask) << kAnimChannel_PostShift));
}
static_assert(XAnimChannelBits(false, false, false, false, kInfinityInvalid, kInfinityInvalid) ==
                  kAnimChannel_Blank,
              "the blank channel has both infinities invalid");
