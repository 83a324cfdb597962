/*
 * Treats the water as a mask without pixels and decides by height alone. OverlapsAt compares world
 * heights, where lower is smaller, and IsPointSolid compares landscape heights, where lower is
 * larger; touching the surface counts in both.
 */
#include "Skurls/Physics/Collision/OceanCollisionMask.h"

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

OceanCollisionMask::OceanCollisionMask() : m_bounds(LandscapeMan::GetWorldBounds())
{
    m_kind = kCollisionMask_Ocean;
    m_hotX = 0;
    m_hotY = 0;
    // Switches off the distance test in Overlaps, which would otherwise drop bodies far from the
    // ocean's position.
    m_bound = kNoBound;
}

int32_t OceanCollisionMask::GetWidth() const
{
    return TruncateToInt(2.0f * (m_bounds.right - m_bounds.left));
}

int32_t OceanCollisionMask::GetHeight() const
{
    const int64_t height = int64_t(TruncateToInt(BaseTurnStats::GetWaterLevel(false))) -
                           TruncateToInt(LandscapeMan::GetDrowningLine(false));
    return height > INT32_MAX ? INT32_MAX : height < INT32_MIN ? INT32_MIN : int32_t(height);
}

bool OceanCollisionMask::OverlapsAt(int32_t, int32_t, const CollisionMask* b, int32_t bx, int32_t by) const
{
    if (b == nullptr)
        return false;
    return b->GetWorldRect(float(bx), float(by)).bottom <= BaseTurnStats::GetWaterLevel(false);
}

bool OceanCollisionMask::IsPointSolid(int32_t, int32_t y) const
{
    return BaseTurnStats::GetWaterLevel(true) <= float(y);
}
