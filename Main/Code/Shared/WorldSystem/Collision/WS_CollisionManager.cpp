#include "WorldSystem/Collision/WS_CollisionManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XMath/XMathFunctions.h"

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
// Longer than any walk across the map, short enough that unit steps stay exact in float.
constexpr float kMaxWalk = 65536.0f;

// The point test at a float point truncated toward zero; points past the int range are free.
template <typename PointTest>
bool SolidAt(float x, float y, const PointTest& solid)
{
    const int64_t c = Truncate(x);
    const int64_t r = Truncate(y);
    if (c < INT32_MIN || c > INT32_MAX || r < INT32_MIN || r > INT32_MAX)
        return false;
    return solid(int32_t(c), int32_t(r));
}

// Narrows [first, last] (distances along the walk) to where the coordinate a + d x f stays
// within [low, high]; off the map every pixel is free, so a long ray costs only its part on it.
void ClipWalk(double a, double d, double low, double high, double* first, double* last)
{
    if (d == 0.0)
    {
        if (a < low || a > high)
            *last = -1.0;
        return;
    }
    double f1 = (low - a) / d;
    double f2 = (high - a) / d;
    if (f1 > f2)
        std::swap(f1, f2);
    *first = std::max(*first, f1);
    *last = std::min(*last, f2);
}
} // namespace

bool WS_CollisionManager::MapBit(int64_t c, int64_t r) const
{
    if (c < 0 || c >= kMapWidth || r < 0 || r >= kMapHeight)
        return false;
    return SolidBit(uint32_t(c), uint32_t(r));
}

namespace
{
// Where a live collidable object answers the point test: its bounds' size centred on its
// position, edges inside.
WS_Rect PointTestRect(const WS_RSGNodeTrigger& node)
{
    const XVector3f at = node.GetFinalPos();
    const WS_Rect& bounds = node.GetBounds();
    const float hw = (bounds.right - bounds.left) / 2.0f;
    const float hh = (bounds.top - bounds.bottom) / 2.0f;
    return WS_Rect{at.x - hw, at.y + hh, at.x + hw, at.y - hh};
}

// The point test's rectangle holds the point, edges inside.
bool RectHolds(const WS_Rect& r, float x, float y)
{
    return r.left <= x && x <= r.right && r.bottom <= y && y <= r.top;
}
} // namespace

// The point-test rectangles of the live objects near a query of many points, and the box
// round them: a point outside the box is its map pixel alone, and the objects' virtual calls
// are paid once a query, not once a point. Past the cap every point walks the objects' list.
struct WS_CollisionManager::NearObjects
{
    static constexpr uint32_t kCap = 16;
    WS_Rect rects[kCap];
    uint32_t count = 0;
    bool all = false;
    WS_Rect box{INFINITY, -INFINITY, -INFINITY, INFINITY};
};

void WS_CollisionManager::GatherNearObjects(float left, float top, float right, float bottom,
                                            NearObjects* near) const
{
    for (uint32_t n = 0; m_pCollidables != nullptr && n < m_pCollidables->GetCollidableCount(); ++n)
    {
        const WS_RSGNodeTrigger* node = m_pCollidables->GetCollidable(n);
        if (node == nullptr || node->IsDestroyed())
            continue;
        const WS_Rect r = PointTestRect(*node);
        // A rectangle with a NaN edge holds no point and fails this test too.
        if (!(r.left <= right && left <= r.right && r.bottom <= top && bottom <= r.top))
            continue;
        if (near->count == NearObjects::kCap)
        {
            near->all = true;
            return;
        }
        near->rects[near->count++] = r;
        near->box.left = std::min(near->box.left, r.left);
        near->box.right = std::max(near->box.right, r.right);
        near->box.bottom = std::min(near->box.bottom, r.bottom);
        near->box.top = std::max(near->box.top, r.top);
    }
}

inline bool WS_CollisionManager::IsPointSolidNear(const NearObjects& near, int32_t x, int32_t y) const
{
    if (near.all)
        return IsPointSolid(x, y);
    const float fx = float(x);
    const float fy = float(y);
    if (RectHolds(near.box, fx, fy))
        for (uint32_t n = 0; n < near.count; ++n)
            if (RectHolds(near.rects[n], fx, fy))
                return true;
    return MapBit(int64_t(x) + kOriginX, int64_t(y) + kOriginY);
}

bool WS_CollisionManager::InCollidableObject(float x, float y) const
{
    if (m_pCollidables == nullptr)
        return false;
    for (uint32_t i = 0; i < m_pCollidables->GetCollidableCount(); ++i)
    {
        const WS_RSGNodeTrigger* node = m_pCollidables->GetCollidable(i);
        if (node == nullptr || node->IsDestroyed())
            continue;
        if (RectHolds(PointTestRect(*node), x, y))
            return true;
    }
    return false;
}

WS_Rect WS_CollisionManager::GetCollidablePointBounds() const
{
    WS_Rect box{1.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    for (uint32_t i = 0; m_pCollidables != nullptr && i < m_pCollidables->GetCollidableCount(); ++i)
    {
        const WS_RSGNodeTrigger* node = m_pCollidables->GetCollidable(i);
        if (node == nullptr || node->IsDestroyed())
            continue;
        const WS_Rect r = PointTestRect(*node);
        // An edge that is NaN holds no point; the comparisons below leave it out.
        if (!any)
        {
            box = WS_Rect{INFINITY, -INFINITY, -INFINITY, INFINITY};
            any = true;
        }
        box.left = r.left < box.left ? r.left : box.left;
        box.right = r.right > box.right ? r.right : box.right;
        box.bottom = r.bottom < box.bottom ? r.bottom : box.bottom;
        box.top = r.top > box.top ? r.top : box.top;
    }
    return box;
}

bool WS_CollisionManager::OverlapsCollidableObject(const WS_Rect& rect) const
{
    if (m_pCollidables == nullptr)
        return false;
    // Destroyed objects still count: a wreck keeps its footprint for what moves through it.
    for (uint32_t i = 0; i < m_pCollidables->GetCollidableCount(); ++i)
    {
        const WS_RSGNodeTrigger* node = m_pCollidables->GetCollidable(i);
        if (node == nullptr)
            continue;
        const XVector3f at = node->GetFinalPos();
        const WS_Rect& bounds = node->GetBounds();
        // Intervals, not centres: a narrow query inside a wide object overlaps it.
        const float left = at.x + bounds.left;
        const float right = at.x + bounds.right;
        const float top = at.y + bounds.top;
        const float bottom = at.y + bounds.bottom;
        if (left < rect.right && rect.left < right && bottom < rect.top && rect.bottom < top)
            return true;
    }
    return false;
}

bool WS_CollisionManager::IsPointSolid(int32_t x, int32_t y) const
{
    if (InCollidableObject(float(x), float(y)))
        return true;
    return MapBit(int64_t(x) + kOriginX, int64_t(y) + kOriginY);
}

bool WS_CollisionManager::IsRectSolid(const WS_Rect& rect) const
{
    if (!std::isfinite(rect.left) || !std::isfinite(rect.right) || !std::isfinite(rect.top) ||
        !std::isfinite(rect.bottom))
        return false;
    if (OverlapsCollidableObject(rect))
        return true;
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

namespace
{
// IsMaskOverlapping where no collidable object meets the mask: the land plane (its rows of
// words) alone.
bool IsMaskOverlappingLand(const uint32_t* plane, int32_t x, int32_t y, const uint8_t* mask, int32_t w, int32_t h,
                           int32_t ox, int32_t oy)
{
    constexpr int64_t kOriginX = WS_CollisionManager::kOriginX;
    constexpr int64_t kOriginY = WS_CollisionManager::kOriginY;
    constexpr int64_t kMapWidth = WS_CollisionManager::kMapWidth;
    constexpr int64_t kMapHeight = WS_CollisionManager::kMapHeight;
    constexpr size_t kRowWords = size_t(WS_CollisionManager::kRowWords);
    // Row by row, a word of the plane at a time: only the solid bits under the mask's span are
    // looked up in the mask. The pixels are those of the cell-by-cell walk (columns -hw .. hw - 1
    // and rows hh down to -hh + 1 about the hot cell, inside the mask), so the answer is its.
    const int64_t hw = w / 2;
    const int64_t hh = h / 2;
    const int64_t iFirst = std::max<int64_t>(-hw, -int64_t(ox));
    const int64_t iLast = std::min<int64_t>(hw, int64_t(w) - int64_t(ox)) - 1;
    if (iFirst > iLast)
        return false;
    // World columns on the plane; pixels off it are never solid.
    const int64_t cFirst = std::max<int64_t>(int64_t(x) + iFirst + kOriginX, 0);
    const int64_t cLast = std::min<int64_t>(int64_t(x) + iLast + kOriginX, kMapWidth - 1);
    if (cFirst > cLast)
        return false;
    for (int64_t j = hh; j > -hh; --j)
    {
        const int64_t mr = int64_t(oy) + j;
        if (mr < 0 || mr >= h)
            continue;
        const int64_t r = int64_t(y) - j + kOriginY;
        if (r < 0 || r >= kMapHeight)
            continue;
        const uint32_t* row = plane + size_t(r) * kRowWords;
        const uint8_t* cells = mask + size_t(mr) * size_t(w);
        for (int64_t wordAt = cFirst >> 5; wordAt <= (cLast >> 5); ++wordAt)
        {
            uint32_t word = row[size_t(wordAt)];
            if (word == 0)
                continue;
            const int64_t base = wordAt << 5;
            if (base < cFirst)
                word &= ~0u << uint32_t(cFirst - base);
            if (base + 31 > cLast)
                word &= ~0u >> uint32_t(base + 31 - cLast);
            while (word != 0)
            {
                const int64_t c = base + std::countr_zero(word);
                word &= word - 1u;
                const int64_t mc = int64_t(ox) + (c - kOriginX - int64_t(x));
                if (cells[size_t(mc)] != 0)
                    return true;
            }
        }
    }
    return false;
}
} // namespace

bool WS_CollisionManager::IsMaskOverlapping(int32_t x, int32_t y, const uint8_t* mask, int32_t w, int32_t h,
                                            int32_t ox, int32_t oy) const
{
    const int32_t hw = w / 2;
    const int32_t hh = h / 2;
    if (hw <= 0 || hh <= 0 || mask == nullptr)
        return false;
    // The objects' point test per pixel cost more than the mask itself: only the objects whose
    // test rectangle meets the mask's footprint can answer for one of its pixels. A pixel's
    // test compares float(px) and float(py), which round monotonically, so the footprint's
    // rounded corners hold every such pixel.
    const uint32_t* plane = reinterpret_cast<const uint32_t*>(GetSolidPlane());
    if (m_pCollidables == nullptr || m_pCollidables->GetCollidableCount() == 0)
        return IsMaskOverlappingLand(plane, x, y, mask, w, h, ox, oy);
    NearObjects near;
    GatherNearObjects(float(int64_t(x) - hw), float(int64_t(y) + hh), float(int64_t(x) + hw - 1),
                      float(int64_t(y) - hh + 1), &near);
    if (!near.all && near.count == 0)
        return IsMaskOverlappingLand(plane, x, y, mask, w, h, ox, oy);
    const auto solid = [&](int32_t px, int32_t py) { return IsPointSolidNear(near, px, py); };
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
            if (mask[size_t(mr) * size_t(w) + size_t(mc)] == 0)
                continue;
            const int64_t px = int64_t(x) + i;
            const int64_t py = int64_t(y) - j;
            if (px >= INT32_MIN && px <= INT32_MAX && py >= INT32_MIN && py <= INT32_MAX &&
                solid(int32_t(px), int32_t(py)))
                return true;
        }
    }
    return false;
}

namespace
{
bool AllFinite(float x0, float y0, float x1, float y1)
{
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}
} // namespace

float WS_CollisionManager::GetDistanceToSolid(float x0, float y0, float x1, float y1) const
{
    if (!AllFinite(x0, y0, x1, y1))
        return -1.0f;
    const float ex = x1 - x0;
    const float ey = y1 - y0;
    if (ex * ex + ey * ey < 1e-9f)
        return SolidAt(x0, y0, [this](int32_t x, int32_t y) { return IsPointSolid(x, y); }) ? 0.0f : -1.0f;
    // Both ends to their pixel centres.
    const float ax = std::floor(x0) + 0.5f;
    const float ay = std::floor(y0) + 0.5f;
    const float bx = std::floor(x1) + 0.5f;
    const float by = std::floor(y1) + 0.5f;
    // The length in double: the squares of a long segment overflow float.
    const double dx = double(bx) - double(ax);
    const double dy = double(by) - double(ay);
    const double longLen = XMath::Sqrt(dx * dx + dy * dy);
    // A non-finite end meets nothing; both ends in one pixel test that pixel alone.
    if (!std::isfinite(longLen))
        return -1.0f;
    const float len = float(longLen);
    double first = 0.0;
    double last = longLen;
    if (longLen > 0.0)
    {
        // Two pixels of margin keep the clip from losing a sample to rounding.
        ClipWalk(ax, dx / longLen, -kOriginX - 2.0, kOriginX + 2.0, &first, &last);
        ClipWalk(ay, dy / longLen, -kOriginY - 2.0, kOriginY + 2.0, &first, &last);
    }
    if (!(last >= first))
        return -1.0f;
    NearObjects near;
    GatherNearObjects(-INFINITY, INFINITY, INFINITY, -INFINITY, &near);
    const auto solid = [&](int32_t x, int32_t y) { return IsPointSolidNear(near, x, y); };
    const uint64_t kFirst = uint64_t(std::max(0.0, std::floor(first) - 2.0));
    const uint64_t kLast = uint64_t(std::min(std::floor(longLen), std::ceil(last) + 2.0));
    // Along a row or a column, with every end within 2^16 of the origin, a float sample errs
    // by a few units in the last place (under a twentieth of a pixel) from the pixel centre k
    // steps on, so it lies in that centre's pixel: such a walk (the placement's, the ground
    // probes') steps whole pixels without the interpolation.
    constexpr float kAxisReach = 65536.0f;
    const bool axis = longLen > 0.0 && longLen <= double(kMaxWalk) && (dx == 0.0 || dy == 0.0) &&
                      std::fabs(ax) <= kAxisReach && std::fabs(ay) <= kAxisReach && std::fabs(bx) <= kAxisReach &&
                      std::fabs(by) <= kAxisReach;
    const int64_t axisX = axis ? int64_t(std::floor(ax)) : 0;
    const int64_t axisY = axis ? int64_t(std::floor(ay)) : 0;
    const int64_t stepX = dx > 0.0 ? 1 : dx < 0.0 ? -1 : 0;
    const int64_t stepY = dy > 0.0 ? 1 : dy < 0.0 ? -1 : 0;
    for (uint64_t k = kFirst; k <= kLast; ++k)
    {
        float px = ax;
        float py = ay;
        if (axis)
        {
            px = float(axisX + int64_t(k) * stepX);
            py = float(axisY + int64_t(k) * stepY);
        }
        else if (longLen > double(kMaxWalk))
        {
            // Far longer than the map: float steps along it would not move; walk it in double.
            px = float(double(ax) + dx * (double(k) / longLen));
            py = float(double(ay) + dy * (double(k) / longLen));
        }
        else if (longLen > 0.0)
        {
            const float t = 1.0f - float(k) / len;
            px = ax * t + bx * (1.0f - t);
            py = ay * t + by * (1.0f - t);
        }
        const int64_t ix = Truncate(std::floor(px) + 0.5f);
        const int64_t iy = Truncate(std::floor(py) + 0.5f);
        // A whole number below 2^24 is exact in float, so such a sample reads as itself.
        constexpr int64_t kExact = int64_t(1) << 24;
        const bool exact = ix > -kExact && ix < kExact && iy > -kExact && iy < kExact;
        if (exact ? solid(int32_t(ix), int32_t(iy)) : SolidAt(float(ix), float(iy), solid))
        {
            const float hx = float(ix) - ax;
            const float hy = float(iy) - ay;
            return XMath::Sqrt(hx * hx + hy * hy);
        }
    }
    return -1.0f;
}

float WS_CollisionManager::GetFreeDistanceAlongSegment(float x0, float y0, float x1, float y1) const
{
    if (!AllFinite(x0, y0, x1, y1))
        return 0.0f;
    const float ex = x1 - x0;
    const float ey = y1 - y0;
    // The length in double: the squares of a long segment overflow float.
    const double longLen = XMath::Sqrt(double(ex) * double(ex) + double(ey) * double(ey));
    float len = float(longLen);
    if ((x0 == x1 && y0 == y1) || len == 0.0f)
        return SolidAt(x0, y0, [this](int32_t x, int32_t y) { return IsPointSolid(x, y); }) ? -1.0f : 0.0f;
    if (!std::isfinite(longLen))
        return -1.0f;
    // Every step moves one unit, and off the map is free: the walk ends within the map's
    // diagonal of the start. A segment far longer than the map is cut to a length the steps
    // can still resolve in float, so that the walk leaves the map.
    if (longLen > double(kMaxWalk))
    {
        x1 = float(double(x0) + double(ex) * (double(kMaxWalk) / longLen));
        y1 = float(double(y0) + double(ey) * (double(kMaxWalk) / longLen));
        len = kMaxWalk;
    }
    NearObjects near;
    GatherNearObjects(-INFINITY, INFINITY, INFINITY, -INFINITY, &near);
    const auto solid = [&](int32_t x, int32_t y) { return IsPointSolidNear(near, x, y); };
    const uint64_t kLast = uint64_t(std::floor(double(len)));
    for (uint64_t k = 0; k <= kLast; ++k)
    {
        const float f = float(k);
        const float t = 1.0f - f / len;
        if (!SolidAt(x0 * t + x1 * (1.0f - t) + 0.5f, y0 * t + y1 * (1.0f - t) + 0.5f, solid))
            return f;
    }
    return -1.0f;
}

bool WS_CollisionManager::TestSecondPlane(int32_t x, int32_t y, const uint8_t* landInfo) const
{
    const int64_t c = int64_t(x) + kOriginX;
    const int64_t r = int64_t(y) + kOriginY;
    if (c < 0 || c >= kMapWidth || r < 0 || r >= kMapHeight || landInfo == nullptr)
        return true;
    if ((landInfo[size_t(r) * kMapWidth + size_t(c)] & 1u) == 0)
        return true;
    return ((m_second[size_t(r) * kRowBytes + size_t(c >> 3)] >> (c & 7)) & 1u) != 0;
}

namespace
{
// The baker when the world has its middle land layer.
const WS_Baker* BakerWithLand()
{
    WS_Baker* baker = WS_System::GetInstance()->GetBaker();
    return baker != nullptr && baker->GetTileSet(2) != nullptr ? baker : nullptr;
}

// The area's columns [x0, x1) and rows t down to b, each clamped to the map.
void BakedArea(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* x0, int32_t* x1, int32_t* t,
               int32_t* b)
{
    const int64_t left = int64_t(x) - width / 2 + WS_CollisionManager::kOriginX;
    const int64_t top = int64_t(y) + height / 2 + WS_CollisionManager::kOriginY;
    const auto column = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, WS_CollisionManager::kMapWidth - 1)); };
    const auto row = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, WS_CollisionManager::kMapHeight - 1)); };
    *x0 = column(left);
    *x1 = column(left + width);
    *t = row(top);
    *b = row(top - height);
}
} // namespace

bool WS_CollisionManager::TestBakedArea(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t samples,
                                        uint8_t* out) const
{
    const WS_Baker* baker = BakerWithLand();
    if (baker == nullptr)
        return false;
    int32_t x0 = 0, x1 = 0, t = 0, b = 0;
    BakedArea(x, y, width, height, &x0, &x1, &t, &b);
    bool found = false;
    bool solid = false;
    baker->ScanBakedArea(x0, x1, t, b, int32_t(std::min<uint32_t>(samples, INT32_MAX)), &found, &solid);
    if (out != nullptr)
        *out = solid ? 1 : 0;
    return found;
}

bool WS_CollisionManager::TestBakedColumns(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    const WS_Baker* baker = BakerWithLand();
    if (baker == nullptr)
        return false;
    int32_t x0 = 0, x1 = 0, t = 0, b = 0;
    BakedArea(x, y, width, height, &x0, &x1, &t, &b);
    return baker->ScanBakedColumns(x0, x1, t, b);
}
