// The low 32 bits of a JSON number, as the data-binding files' integer members are read: a
// fraction is dropped and a number too large for 64 bits is cut like any other, where a plain
// conversion of the double would be undefined.
#pragma once

#include <cmath>
#include <cstdint>

#include <rapidjson/document.h>

inline uint32_t cNDS_JsonLow32(const rapidjson::Value& number)
{
    if (number.IsInt64())
        return static_cast<uint32_t>(number.GetInt64());
    if (number.IsUint64())
        return static_cast<uint32_t>(number.GetUint64());
    const double whole = std::trunc(number.GetDouble());
    if (!std::isfinite(whole))
        return 0;
    // Exact for every finite double, and within the range of int64.
    return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(whole, 4294967296.0)));
}
