// The land trace of the gun's bullets and the strikes: thousands of points stepped along a line
// and each tested against the land's collision mask. The mask's answer for a point on the map
// that no collidable object covers is the map pixel alone, so the walk settles once which test
// applies and then reads the map's bytes itself; anything else asks IsLandAt as before.
#include "Skurls/Landscape/LandscapeMan.h"

#include <cmath>

#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XCtr/XFloatConvert.h"
#include "XMath/XMathFunctions.h"

namespace
{
using Map = WS_CollisionManager;

// IsLandAt's answer, with the map read directly where that is the whole answer.
class LandProbe
{
public:
    explicit LandProbe(const LandscapeMan& land) : m_land(land)
    {
        // The land mask and the fallback before the masks are built both ask the world's map
        // (the mask holds the world system GetInstance made); another mask at the land's id is
        // asked point by point.
        const CollisionMasks* masks = CollisionMasks::GetInstance();
        const CollisionMask* mask = masks != nullptr ? masks->GetMask(kMaskId_Land) : nullptr;
        if (mask != nullptr && mask->GetKind() != kCollisionMask_Landscape)
            return;
        const Map* map = WS_System::GetInstance()->GetCollisionManager();
        m_plane = map->GetSolidPlane();
        m_objects = map->GetCollidablePointBounds();
    }

    // Landscape whole pixels.
    bool IsLand(int32_t x, int32_t y) const
    {
        if (m_plane != nullptr)
        {
            // The world pixel (x, -y) as a map column and row; both wrap past the map's edges.
            const uint32_t c = uint32_t(x) + uint32_t(Map::kOriginX);
            const uint32_t r = uint32_t(Map::kOriginY) - uint32_t(y);
            if (c < uint32_t(Map::kMapWidth) && r < uint32_t(Map::kMapHeight) && !NearObject(x, -y))
                return ((m_plane[size_t(r) * Map::kRowBytes + (c >> 3)] >> (c & 7u)) & 1u) != 0;
        }
        return m_land.IsLandAt(x, y);
    }

private:
    bool NearObject(int32_t x, int32_t worldY) const
    {
        const float fx = float(x);
        const float fy = float(worldY);
        return m_objects.left <= fx && fx <= m_objects.right && m_objects.bottom <= fy && fy <= m_objects.top;
    }

    const LandscapeMan& m_land;
    const uint8_t* m_plane = nullptr;
    WS_Rect m_objects{1.0f, 0.0f, 0.0f, 0.0f};
};

// Whether a point outside the bounds can never come back inside them: each coordinate of a
// stepped point moves one way only (a rounded sum never falls back past the value it started
// from), so a point past an edge and stepping away from it stays past it.
bool NeverReturns(const XVector2f& at, const XVector2f& step, const WS_Rect& b)
{
    return (at.x > b.right && step.x >= 0.0f) || (at.x < b.left && step.x <= 0.0f) ||
           (-at.y < b.bottom && step.y >= 0.0f) || (-at.y > b.top && step.y <= 0.0f);
}
} // namespace

float LandscapeMan::TraceLand(const XVector2f& start, const XVector2f& step, float maximumSquared) const
{
    // A NaN start never passes the maximum and never stops moving.
    if (std::isnan(start.x) || std::isnan(start.y))
        return -1.0f;
    const WS_Rect b = GetWorldBounds();
    // A step that does not move the point, or no finite end, would never end the walk.
    const bool walks = std::isfinite(step.x) && std::isfinite(step.y) && (step.x != 0.0f || step.y != 0.0f) &&
                       std::isfinite(maximumSquared);
    const LandProbe probe(*this);
    XVector2f at = start;
    for (;;)
    {
        const float ex = at.x - start.x;
        const float ey = at.y - start.y;
        const float dSquared = ex * ex + ey * ey;
        if (dSquared > maximumSquared)
            return -1.0f;
        const bool inside = at.x >= b.left && at.x <= b.right && -at.y >= b.bottom && -at.y <= b.top;
        if (inside)
        {
            if (probe.IsLand(XFloatToInt32(at.x), XFloatToInt32(at.y)))
                return XMath::Sqrt(dSquared);
        }
        else if (NeverReturns(at, step, b))
        {
            // Nothing further can be land: the walk ends at -1 whichever way it would.
            return -1.0f;
        }
        const XVector2f next{at.x + step.x, at.y + step.y};
        if (!walks || (next.x == at.x && next.y == at.y))
            return -1.0f;
        at = next;
    }
}
