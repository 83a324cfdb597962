/*
 * Decides whether two placed masks touch, and works out the rectangles for the quicker tests.
 * Overlaps turns away bad positions and distant pairs, cuts the positions to whole pixels and
 * calls the virtual OverlapsAt, whose base version lets the wider mask test the narrower one's
 * bytes. BoundsMayOverlap stands apart from that path and compares rectangles, or asks the land or
 * the water. Landscape y grows down and world y grows up, so the rectangle code flips the sign of
 * y.
 */
#include "Skurls/Physics/Collision/CollisionMask.h"

#include <cmath>

#include "Skurls/Physics/Collision/LandscapeCollisionMask.h"
#include "XCtr/XFloatConvert.h"

int32_t TruncateToInt(float value)
{
    return XFloatToInt32(value);
}

bool IsFinitePoint(const XVector2f& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool CollisionMask::Overlaps(const XVector2f& a, const CollisionMask* b, const XVector2f& bPosition) const
{
    // Truncated, a position that is no number would read as 0 and meet whatever is at the origin.
    if (b == nullptr || !IsFinitePoint(a) || !IsFinitePoint(bPosition))
        return false;
    if (m_bound < kNoBound && b->m_bound < kNoBound)
    {
        // The game's contact rule on every peer: the summed bound values, which are areas,
        // against the squared distance.
        const float dx = bPosition.x - a.x;
        const float dy = bPosition.y - a.y;
        // Bound values of 100 and 200 let a pair 17 apart (289) through to the shape test and stop
        // a pair 18 apart (324).
        if (dx * dx + dy * dy > m_bound + b->m_bound)
            return false;
    }
    return OverlapsAt(TruncateToInt(a.x), TruncateToInt(a.y), b, TruncateToInt(bPosition.x),
                      TruncateToInt(bPosition.y));
}

bool CollisionMask::OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx, int32_t by) const
{
    if (b == nullptr)
        return false;
    // Strictly wider, so two masks of equal width are not swapped back and forth without end. The
    // positions swap along with the masks they belong to.
    if (b->GetWidth() > GetWidth())
        return b->OverlapsAt(bx, by, this, ax, ay);
    // Positions past the integers meet nothing a map or a mask holds.
    const int64_t dx = int64_t(bx) - ax - TruncateToInt(m_centreOffset.x);
    const int64_t dy = int64_t(by) - ay - TruncateToInt(m_centreOffset.y);
    // For dy, INT32_MIN itself is refused as well, so the value passed on can be negated.
    if (dx < INT32_MIN || dx > INT32_MAX || dy <= INT32_MIN || dy > INT32_MAX)
        return false;
    return OverlapsByteMask(int32_t(dx), int32_t(dy), b->GetByteMask(), b->GetWidth(), b->GetHeight(),
                            b->GetHotSpotX(), b->GetHotSpotY());
}

// A 22 x 36 mask with centre offset (-1, 2) at (100, 50) has its centre at (101, 48); its
// rectangle spans 90 to 112 across and -66 to -30 in world y.
WS_Rect CollisionMask::GetWorldRect(float x, float y) const
{
    const float halfWidth = static_cast<float>(GetWidth()) / 2.0f;
    const float halfHeight = static_cast<float>(GetHeight()) / 2.0f;
    const float cx = x - m_centreOffset.x;
    const float cy = y - m_centreOffset.y;
    return WS_Rect{cx - halfWidth, halfHeight - cy, cx + halfWidth, -cy - halfHeight};
}

namespace
{
// Integer rectangles in world orientation: the middle column and the middle row (y up).
struct IntRect
{
    int64_t left, right, lower, upper;
};

IntRect RectOf(const CollisionMask* mask, int32_t x, int32_t y)
{
    // The halves are whole numbers: width 5 spans cx - 2 to cx + 2. The 64-bit sums keep a
    // position near the end of the integers from wrapping.
    const int64_t hw = mask->GetWidth() / 2;
    const int64_t hh = mask->GetHeight() / 2;
    const XVector2f offset = mask->GetCentreOffset();
    const int64_t cx = int64_t(x) - TruncateToInt(offset.x);
    const int64_t cy = int64_t(TruncateToInt(offset.y)) - y;
    return IntRect{cx - hw, cx + hw, cy - hh, cy + hh};
}
} // namespace

bool CollisionMask::BoundsMayOverlap(const CollisionMask* a, int32_t ax, int32_t ay, const CollisionMask* b,
                                     int32_t bx, int32_t by)
{
    switch (b->GetKind())
    {
    case kCollisionMask_Bitmap:
    case kCollisionMask_Box:
    {
        const IntRect ra = RectOf(a, ax, ay);
        const IntRect rb = RectOf(b, bx, by);
        return ra.right >= rb.left && ra.left <= rb.right && ra.lower <= rb.upper && ra.upper >= rb.lower;
    }
    case kCollisionMask_Landscape:
        return static_cast<const LandscapeCollisionMask*>(b)->IsRectSolid(
            a->GetWorldRect(float(ax), float(ay)));
    case kCollisionMask_Ocean:
        return b->OverlapsAt(0, 0, a, ax, ay);
    default:
        return false;
    }
}
