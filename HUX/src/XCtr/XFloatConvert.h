// Float-to-integer conversions for fields set from animation floats: toward zero like a C cast,
// but saturating at the target's range and reading NaN as 0, so no input is undefined.
#pragma once

#include <cstdint>

inline int32_t XFloatToInt32(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Negative values give 0.
inline uint32_t XFloatToUint32(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

inline uint64_t XFloatToUint64(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 18446744073709551616.0f)
        return UINT64_MAX;
    return static_cast<uint64_t>(value);
}
