/*
 * Packs an explosion's float values into the integer land-cut record, testing them all for NaN
 * first so that a refusal leaves the output untouched.
 */
#include "Skurls/Explosion/LandCut.h"

#include <cmath>

namespace
{
// Truncated towards zero and held inside [low, high]; the caller has ruled out NaN.
int32_t Clamped(float value, int32_t low, int32_t high)
{
    const float t = std::trunc(value);
    // Compared while still a float, because casting an infinity or out-of-range value to int32_t
    // is undefined.
    if (t <= float(low))
        return low;
    if (t >= float(high))
        return high;
    return int32_t(t);
}
} // namespace

bool LandCut::Make(int16_t key, float x, float y, float radius, float strength, uint8_t flag, LandCut* out)
{
    if (out == nullptr || std::isnan(x) || std::isnan(y) || std::isnan(radius) || std::isnan(strength))
        return false;
    out->key = key;
    out->x = int16_t(Clamped(x, INT16_MIN, INT16_MAX));
    out->y = int16_t(Clamped(y, INT16_MIN, INT16_MAX));
    out->radius = uint16_t(Clamped(radius, 0, UINT16_MAX));
    // A strength of 0.5 becomes 32767.5 and is stored as 32767.
    out->strength = uint16_t(Clamped(strength * 65535.0f, 0, UINT16_MAX));
    out->flag = flag;
    out->pad = 0;
    return true;
}
