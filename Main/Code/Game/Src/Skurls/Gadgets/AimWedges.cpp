/*
 * Turns angles into aim positions over a table of wedges. StartPosition takes a remembered
 * position to an angle and hands it to PositionOfAngle, which chooses the wedge afresh, so the
 * result may lie in another wedge than the one it came from.
 */
#include "Skurls/Gadgets/AimWedges.h"

#include <cmath>

namespace AimWedges
{
float Degrees360(float degrees)
{
    return std::fmod(degrees, 360.0f);
}

int32_t FloorIndex(float x)
{
    const float k = std::floor(x);
    // Only NaN differs from itself. The clamp below keeps the cast inside int32_t, as converting
    // an out-of-range float is undefined.
    if (!(k == k))
        return 0;
    return k < -1.0e6f ? -1000000 : (k > 1.0e6f ? 1000000 : int32_t(k));
}

const Wedge& At(const Wedge* wedges, uint32_t count, int32_t k)
{
    static const Wedge kNone = {};
    return k >= 0 && uint32_t(k) < count && uint32_t(k) < AimAngleHelper::kMaxWedges ? wedges[k] : kNone;
}

float PositionOfAngle(const Wedge* wedges, uint32_t count, float degrees)
{
    const float a = Degrees360(degrees);
    int32_t k = 0;
    if (count >= 2)
    {
        float best = 0.0f;
        for (uint32_t i = 0; i < count && i < AimAngleHelper::kMaxWedges; ++i)
        {
            const float distance = std::fabs((wedges[i].min + wedges[i].max) * 0.5f - a);
            if (i == 0 || distance < best)
            {
                best = distance;
                k = int32_t(i);
            }
        }
    }
    const Wedge& wedge = At(wedges, count, k);
    const float span = wedge.max - wedge.min;
    if (span <= kEmptySpan)
        return float(k) + 0.25f;
    // With wedge 2 spanning 30 to 90, an angle of 60 gives 2 + 0.5 x 0.5 = 2.25.
    return float(k) + 0.5f * Clamp((a - wedge.min) / span, 0.0f, 1.0f);
}

float StartPosition(const Wedge* wedges, uint32_t count, float speed, float x)
{
    const int32_t k = FloorIndex(x);
    const Wedge& wedge = At(wedges, count, k);
    float a = AngleAt(wedge, 2.0f * (x - float(k)));
    if (speed != 0.0f)
        a = wedge.min + speed * std::floor((a - wedge.min) / speed);
    return PositionOfAngle(wedges, count, Degrees360(a));
}
} // namespace AimWedges
