// Our creature's silhouette as the shipped mask sheet draws it, 22 x 36 pixels: a round head
// over a rounder body, in doubled coordinates so that pixel centres are whole numbers. The
// sheet's maker and the overlap benchmark draw it from here.
#pragma once

#include <cstdint>

namespace CreatureSilhouette
{
constexpr int32_t kWidth = 22;
constexpr int32_t kHeight = 36;
// The hot spot, on the body.
constexpr int32_t kHotX = 10;
constexpr int32_t kHotY = 20;

constexpr bool Contains(int32_t c, int32_t r)
{
    const int32_t dx = 2 * c + 1 - 22;
    const int32_t head = 2 * r + 1 - 17;
    if (dx * dx + head * head <= 15 * 15)
        return true;
    const int32_t body = 2 * r + 1 - 49;
    return dx * dx * 23 * 23 + body * body * 21 * 21 <= 21 * 21 * 23 * 23;
}
} // namespace CreatureSilhouette
