/*
 * Presents the whole land as one mask by passing its questions to the world's collision manager.
 * Points and byte masks arrive with y down and are negated here, while IsRectSolid takes a
 * rectangle already in world coordinates. The manager is fetched at each call through the world
 * pointer taken at construction.
 */
#include "Skurls/Physics/Collision/LandscapeCollisionMask.h"

#include "WorldSystem/Driver/WS_System.h"

namespace
{
// -y, for a y whose negation the integers hold; INT32_MIN, the one that is not, lies far
// outside the map either way.
int32_t Negate(int32_t y)
{
    return y == INT32_MIN ? INT32_MAX : -y;
}
} // namespace

LandscapeCollisionMask::LandscapeCollisionMask() : m_world(WS_System::GetInstance())
{
    m_kind = kCollisionMask_Landscape;
    m_hotX = kWidth / 2;
    m_hotY = kHeight / 2;
    // The squared half diagonal, 4096² + 2048² = 20971520. It lies below kNoBound, so the distance
    // test in Overlaps applies to the land too.
    m_bound = float(kWidth / 2) * float(kWidth / 2) + float(kHeight / 2) * float(kHeight / 2);
}

bool LandscapeCollisionMask::OverlapsAt(int32_t ax, int32_t ay, const CollisionMask* b, int32_t bx,
                                        int32_t by) const
{
    // The box takes over with the roles swapped; the base test would compare its bytes.
    if (b != nullptr && b->GetKind() == kCollisionMask_Box)
        return b->OverlapsAt(bx, by, this, ax, ay);
    return CollisionMask::OverlapsAt(ax, ay, b, bx, by);
}

bool LandscapeCollisionMask::OverlapsByteMask(int32_t dx, int32_t dy, const uint8_t* bytes, int32_t width,
                                              int32_t height, int32_t hotX, int32_t hotY) const
{
    return m_world->GetCollisionManager()->IsMaskOverlapping(dx, Negate(dy), bytes, width, height, hotX,
                                                             hotY);
}

bool LandscapeCollisionMask::IsPointSolid(int32_t x, int32_t y) const
{
    return m_world->GetCollisionManager()->IsPointSolid(x, Negate(y));
}

bool LandscapeCollisionMask::IsRectSolid(const WS_Rect& rect) const
{
    return m_world->GetCollisionManager()->IsRectSolid(rect);
}
