#include "WorldSystem/Collision/WS_CollisionManager.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the plane is read both as bytes and as little-endian words");

namespace
{
// Toward zero like a cast, saturating where the cast would be undefined; NaN reads as 0.
int64_t Truncate(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 9.2e18f)
        return INT64_MAX;
    if (value <= -9.2e18f)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}
} // namespace

WS_CollisionManager::WS_CollisionManager()
    : m_solid(new uint32_t[kPlaneWords]()), m_second(new uint8_t[kPlaneBytes]()), m_readback(new uint8_t[2 * kPlaneBytes]())
{
}

WS_CollisionManager::~WS_CollisionManager() = default;

void WS_CollisionManager::OnGamePaused(bool) {}

void WS_CollisionManager::Reset()
{
    std::memset(m_solid.get(), 0, kPlaneBytes);
    std::memset(m_second.get(), 0, kPlaneBytes);
    std::memset(m_readback.get(), 0, 2 * size_t(kPlaneBytes));
    m_solidPixelCount = 0;
    m_initialised = 0;
}

void WS_CollisionManager::StartForWorld()
{
    if (m_initialised != 0)
        Reset();
    m_initialised = 1;
}

bool WS_CollisionManager::MapBit(int64_t c, int64_t r) const
{
    if (c < 0 || c >= kMapWidth || r < 0 || r >= kMapHeight)
        return false;
    const uint32_t word = m_solid[size_t(r) * kRowWords + size_t(c >> 5)];
    return ((word >> (c & 31)) & 1u) != 0;
}

bool WS_CollisionManager::IsPointSolid(int32_t x, int32_t y) const
{
    return MapBit(int64_t(x) + kOriginX, int64_t(y) + kOriginY);
}

bool WS_CollisionManager::IsRectSolid(const WS_Rect& rect) const
{
    // Columns: a rectangle starting at or past the right edge, or of no width, holds nothing.
    const float xs = rect.left + float(kMapWidth / 2);
    if (!(xs < float(kMapWidth)))
        return false;
    const float width = rect.right - rect.left;
    const float x0 = std::clamp(xs, 0.0f, float(kMapWidth));
    const float x1 = std::clamp(xs + width, 0.0f, float(kMapWidth));
    if (!(x1 - x0 != 0.0f))
        return false;

    // Rows: bottom up, cut to the map.
    const float ys = rect.bottom + float(kMapHeight / 2);
    int64_t y0 = Truncate(ys);
    if (y0 >= kMapHeight)
        return false;
    int64_t y1 = Truncate(ys + (rect.top - rect.bottom));
    y0 = std::max<int64_t>(y0, 0);
    y1 = y1 < 0 ? 0 : std::min<int64_t>(y1, kMapHeight);
    const int64_t rows = y1 - y0;
    if (rows <= 0)
        return false;

    // Words: edge masks keep the columns trunc(x0) up to, not including, trunc(x1).
    const int64_t c0 = Truncate(x0);
    const int64_t c1 = Truncate(x1);
    const int64_t w0 = Truncate(x0 / 32.0f);
    const int64_t w1 = Truncate(x1 / 32.0f);
    const int64_t count = w1 - w0 + ((c1 % 32) != 0 ? 1 : 0);
    const uint32_t first = ~0u << (c0 % 32);
    const uint32_t last = (c1 % 32) != 0 ? (1u << (c1 % 32)) - 1u : ~0u;
    const uint32_t single = first & last;

    for (int64_t r = 0; r < rows; ++r)
    {
        const int64_t base = (y0 + r) * kRowWords + w0;
        for (int64_t j = 0; j < count; ++j)
        {
            const int64_t index = base + j;
            if (index >= int64_t(kPlaneWords))
                continue;
            const uint32_t word = m_solid[size_t(index)];
            if (word == 0)
                continue;
            const uint32_t mask = count == 1 ? single : j == count - 1 ? last : j == 0 ? first : ~0u;
            if ((word & mask) != 0)
                return true;
        }
    }
    return false;
}

bool WS_CollisionManager::IsMaskOverlapping(int32_t x, int32_t y, const uint8_t* mask, int32_t w, int32_t h,
                                            int32_t ox, int32_t oy) const
{
    const int32_t hw = w / 2;
    const int32_t hh = h / 2;
    if (hw <= 0 || hh <= 0 || mask == nullptr)
        return false;
    for (int64_t i = -hw; i < hw; ++i)
    {
        const int64_t mc = int64_t(ox) + i;
        if (mc < 0 || mc >= w)
            continue;
        for (int64_t j = hh; j > -hh; --j)
        {
            const int64_t mr = int64_t(oy) + j;
            if (mr < 0 || mr >= h)
                continue;
            if (mask[size_t(mr) * size_t(w) + size_t(mc)] != 0 &&
                MapBit(int64_t(x) + i + kOriginX, int64_t(y) - j + kOriginY))
                return true;
        }
    }
    return false;
}
