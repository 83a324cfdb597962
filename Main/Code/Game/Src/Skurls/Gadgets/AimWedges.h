// The arithmetic of an aim over wedges: an aim position P whose integer part k is the wedge
// and whose fraction is half the travelled part t of it, and the angles (degrees) it stands
// for. A wedge index outside the wedges in use reads as a wedge of zeros, so no data and no
// aim position can index past them.
#pragma once

#include <cstdint>

#include "Skurls/Gadgets/AimAngleHelper.h"

namespace AimWedges
{
using Wedge = AimAngleHelper::Wedge;

// Spans at or below this are empty.
constexpr float kEmptySpan = 1e-9f;

// The angle modulo 360, its sign kept.
float Degrees360(float degrees);
// floor(x) as an index; NaN gives 0 and huge values stay far outside any table.
int32_t FloorIndex(float x);
// Wedge k, or a wedge of zeros when k is not in 0 .. count - 1.
const Wedge& At(const Wedge* wedges, uint32_t count, int32_t k);
// The angle a travelled fraction t of the wedge stands for.
inline float AngleAt(const Wedge& wedge, float t)
{
    return wedge.min + t * (wedge.max - wedge.min);
}
// The aim position of an angle: the wedge whose middle is nearest (the first on ties, wedge 0
// with fewer than two), and in it k + 0.25 when its span is empty, else k + 0.5 x the clamped
// fraction of the span.
float PositionOfAngle(const Wedge* wedges, uint32_t count, float degrees);
// The aim position a remembered position x starts at: x's angle, snapped down to a step of
// speed from its wedge's min when speed is not 0, then PositionOfAngle.
float StartPosition(const Wedge* wedges, uint32_t count, float speed, float x);
// x between lo and hi (lo when x is NaN).
inline float Clamp(float x, float lo, float hi)
{
    return x >= lo ? (x <= hi ? x : hi) : lo;
}
} // namespace AimWedges
