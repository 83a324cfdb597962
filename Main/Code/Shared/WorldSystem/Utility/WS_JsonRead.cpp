/*
 * Reads JSON numbers as floats: GetVector3 calls GetFloat for each axis, and GetFloat narrows
 * WSJson's double, fallback included, through ToFloat.
 */
#include "WorldSystem/Utility/WS_JsonRead.h"

#include <limits>

#include "WorldSystem/Json/WSJson.h"

namespace WS_JsonRead
{
float ToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // 1e39 exceeds the limit of about 3.4e38 and becomes infinity; NaN fails both comparisons and
    // stays NaN.
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

float GetFloat(const rapidjson::Value& object, const char* key, double fallback)
{
    return ToFloat(WSJson::getReal(object, key, fallback));
}

XVector3f GetVector3(const rapidjson::Value& object, double fallback)
{
    return {GetFloat(object, "x", fallback), GetFloat(object, "y", fallback),
            GetFloat(object, "z", fallback)};
}
} // namespace WS_JsonRead
