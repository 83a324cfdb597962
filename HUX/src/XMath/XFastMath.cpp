#include "XMath/XFastMath.h"

#include <cmath>
#include <limits>

#include "XMath/XMathFunctions.h"

namespace XMath
{
uint8_t* InvSqrtTable = nullptr;

namespace
{
// pi / 32,768: 16-bit angle units back to radians.
constexpr float kRadiansPerAngleUnit = 9.58738e-5f;

// t (1 - 0.16605 t^2 + 0.00761 t^4), for t in [0, pi/2].
inline float SinPoly(float t)
{
    const float t2 = t * t;
    return t * (1.0f + t2 * (-0.16605f + 0.00761f * t2));
}

// 1 - 0.4967 t^2 + 0.03705 t^4, for t in [0, pi/2].
inline float CosPoly(float t)
{
    const float t2 = t * t;
    return 1.0f + t2 * (-0.4967f + 0.03705f * t2);
}

inline float ScaledAngle(float angle)
{
    return (angle + kPi) * kAngleUnitsPerRadian;
}
} // namespace

uint16_t AngleIndex(float angle)
{
    const float scaled = ScaledAngle(angle);
    if (!std::isfinite(scaled))
        return 0x8000;
    // Beyond the int32 range the cast would be undefined, so the rare huge angle is reduced
    // first (fmod is exact, so the bits are the ones the plain truncation would give).
    if (std::fabs(scaled) < 2147483648.0f)
        return static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFFFu);
    return static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(std::fmod(scaled, 65536.0f))) &
                                 0xFFFFu);
}

void FastSinCos(float* outSine, float* outCosine, float angle)
{
    if (!std::isfinite(ScaledAngle(angle)))
    {
        *outSine = std::numeric_limits<float>::quiet_NaN();
        *outCosine = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    // 0x8000 is angle 0; the distance from it is the angle's magnitude in units of pi/32,768.
    const int32_t a = AngleIndex(angle);
    const int32_t b = a >= 0x8000 ? a - 0x8000 : 0x8000 - a;
    float sine;
    float cosine;
    if (b < 0x4000)
    {
        const float t = static_cast<float>(b) * kRadiansPerAngleUnit;
        sine = SinPoly(t);
        cosine = CosPoly(t);
    }
    else
    {
        // Past a quarter turn: reflect, so the polynomials only ever see [0, pi/2].
        const float d = static_cast<float>(b - 0x4000) * kRadiansPerAngleUnit;
        sine = CosPoly(d);
        cosine = -SinPoly(d);
    }
    *outSine = a < 0x8000 ? -sine : sine;
    *outCosine = cosine;
}

HRESULT InitInvSqrtTable()
{
    if (InvSqrtTable == nullptr)
        InvSqrtTable = new uint8_t[kInvSqrtTableSize];
    for (uint32_t j = 0; j < kInvSqrtTableSize; ++j)
    {
        const uint32_t fBits = 0x3F000000u | (j << 17);
        float f;
        std::memcpy(&f, &fBits, sizeof f);
        const float inv = 1.0f / Sqrt(f);
        uint32_t invBits;
        std::memcpy(&invBits, &inv, sizeof invBits);
        InvSqrtTable[j] = static_cast<uint8_t>((invBits + 0x2000u) >> 15);
    }
    // 1/sqrt(1) has an all-zero mantissa, but its seed exponent is one below: the largest
    // mantissa makes the seed for m = 1 close to 1 instead of 0.5.
    InvSqrtTable[64] = 255;
    return S_OK;
}

HRESULT FreeInvSqrtTable()
{
    delete[] InvSqrtTable;
    InvSqrtTable = nullptr;
    return S_OK;
}
} // namespace XMath
