// Cheap numeric approximations for game code where speed matters more than precision: an arc
// tangent, a sine-and-cosine on a 16-bit angle, and the 128-byte table that seeds inverse
// square roots. The table is built by the "InvSqrt" start hook of the "XMath" module and is
// null before the module start pass; nothing may look it up earlier.
#pragma once

#include <cstdint>
#include <cstring>

#include "XBase/HuxTypes.h"

namespace XMath
{
constexpr float kPi = 3.14159265f;

// x / (1 + 0.28 x^2): close to atan(x) for |x| <= 1; callers use it without range reduction.
inline float FastAtan(float x)
{
    return x / (1.0f + 0.28f * x * x);
}

// 32,768 / pi as a float: radians to 16-bit angle units.
constexpr float kAngleUnitsPerRadian = 10430.378f;

// The 16-bit angle shared by FastSinCos and the transform cores: the low 16 bits of the integer
// part (toward zero) of (angle + pi) x 32,768 / pi, in float, so 0x8000 is angle 0 and -pi and
// pi both give 0. Toward zero, not down: the step just below -pi folds into step 0. An angle
// whose scaled value is not finite gives 0x8000.
uint16_t AngleIndex(float angle);

// Sine and cosine of an angle in radians, quantised by AngleIndex to 65,536 steps per turn.
// Two short polynomials, no table and no library call on the common path; an angle whose
// scaled value is not finite gives NaN for both.
void FastSinCos(float* outSine, float* outCosine, float angle);

// The seed table: entry j holds the top eight mantissa bits (rounded) of 1/sqrt(f) for
// f = 0.5 + j/128 (j < 64) or 1 + (j - 64)/64 (j >= 64). Null until InitInvSqrtTable.
constexpr uint32_t kInvSqrtTableSize = 128;
extern uint8_t* InvSqrtTable;

// Start and stop hooks of the "InvSqrt" start record (priority 32); both answer 0.
HRESULT InitInvSqrtTable();
HRESULT FreeInvSqrtTable();

// The table's estimate of 1/sqrt(m) for a positive finite float m (about 8 good bits).
inline float InvSqrtSeed(float m)
{
    uint32_t bits;
    std::memcpy(&bits, &m, sizeof bits);
    const uint32_t exponent = (0x5F000000u - ((bits >> 1) & 0x3FC00000u)) & 0x7F800000u;
    const uint32_t seedBits = exponent | (static_cast<uint32_t>(InvSqrtTable[(bits >> 17) & 0x7F]) << 15);
    float seed;
    std::memcpy(&seed, &seedBits, sizeof seed);
    return seed;
}

// The seed refined by one Newton step, u (3 - m u^2) / 2.
inline float FastInvSqrt(float m)
{
    const float u = InvSqrtSeed(m);
    return u * (3.0f - m * u * u) * 0.5f;
}
} // namespace XMath
