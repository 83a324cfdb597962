// The land trace of the gun's bullets and the strikes: thousands of points stepped along a line
// and each tested against the land's collision mask. The mask's answer for a point on the map
// that no collidable object covers is the map pixel alone, so the walk settles once which test
// applies and then reads the map's bytes itself; anything else asks IsLandAt as before.
#include "Skurls/Landscape/LandscapeMan.h"

#include <algorithm>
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
    LandProbe(const LandscapeMan& land, const WS_Rect& bounds) : m_land(land)
    {
        // The land mask and the fallback before the masks are built both ask the world's map
        // (the mask holds the world system GetInstance made); another mask at the land's id is
        // asked point by point.
        const CollisionMasks* masks = CollisionMasks::GetInstance();
        const CollisionMask* mask = masks != nullptr ? masks->GetMask(kMaskId_Land) : nullptr;
        if (mask != nullptr && mask->GetKind() != kCollisionMask_Landscape)
            return;
        m_map = WS_System::GetInstance()->GetCollisionManager();
        m_objects = m_map->GetCollidablePointBounds();
        if (m_objects.left <= m_objects.right || std::isnan(bounds.left) || std::isnan(bounds.right) ||
            std::isnan(bounds.top) || std::isnan(bounds.bottom))
            return;
        // Landscape points inside the bounds whose truncated pixel lies on the map: column
        // trunc(x) in -4096..4095 is x in (-4097, 4096), row trunc(y) in -2047..2048 (world
        // -y) is y in (-2048, 2049).
        m_area = WS_Rect{std::max(bounds.left, std::nextafter(-4097.0f, 0.0f)),
                         std::min(-bounds.bottom, std::nextafter(2049.0f, 0.0f)),
                         std::min(bounds.right, std::nextafter(4096.0f, 0.0f)),
                         std::max(-bounds.top, std::nextafter(-2048.0f, 0.0f))};
    }

    // The point lies inside the bounds, on the map, and no object can answer for it.
    bool InMapArea(const XVector2f& at) const
    {
        return at.x >= m_area.left && at.x <= m_area.right && at.y >= m_area.bottom && at.y <= m_area.top;
    }
    // The map pixel of a point of the map area.
    bool MapPixel(const XVector2f& at) const { return Bit(int32_t(at.x), int32_t(at.y)); }
    bool HasMapArea() const { return m_area.left <= m_area.right && m_area.bottom <= m_area.top; }
    const WS_Rect& GetMapArea() const { return m_area; }

    // Steps from at, testing each point's map pixel with no other check, up to count: the
    // index of the first land point, or count; at is left on that point. Only for a run
    // that SafeRun allowed; the caller confirms the last point reached.
    uint32_t WalkRun(XVector2f* at, const XVector2f& step, uint32_t count) const
    {
        XVector2f p = *at;
        uint32_t i = 0;
        for (; i < count; ++i)
        {
            // Masked to the plane: a run that strayed reads some pixel of the map, never past it.
            const uint32_t c = (uint32_t(int32_t(p.x)) + uint32_t(Map::kOriginX)) & uint32_t(Map::kMapWidth - 1);
            const uint32_t r = (uint32_t(Map::kOriginY) - uint32_t(int32_t(p.y))) & uint32_t(Map::kMapHeight - 1);
            if (m_map->SolidBit(c, r))
                break;
            p = XVector2f{p.x + step.x, p.y + step.y};
        }
        *at = p;
        return i;
    }

    // Landscape whole pixels.
    bool IsLand(int32_t x, int32_t y) const
    {
        if (m_map != nullptr)
        {
            // The world pixel (x, -y) as a map column and row; both wrap past the map's edges.
            const uint32_t c = uint32_t(x) + uint32_t(Map::kOriginX);
            const uint32_t r = uint32_t(Map::kOriginY) - uint32_t(y);
            if (c < uint32_t(Map::kMapWidth) && r < uint32_t(Map::kMapHeight) && !NearObject(x, -y))
                return Bit(x, y);
        }
        return m_land.IsLandAt(x, y);
    }

private:
    bool Bit(int32_t x, int32_t y) const
    {
        return m_map->SolidBit(uint32_t(x) + uint32_t(Map::kOriginX), uint32_t(Map::kOriginY) - uint32_t(y));
    }
    bool NearObject(int32_t x, int32_t worldY) const
    {
        const float fx = float(x);
        const float fy = float(worldY);
        return m_objects.left <= fx && fx <= m_objects.right && m_objects.bottom <= fy && fy <= m_objects.top;
    }

    const LandscapeMan& m_land;
    const Map* m_map = nullptr;
    WS_Rect m_objects{1.0f, 0.0f, 0.0f, 0.0f};
    // Landscape orientation here: top is the largest y. Empty until the map alone answers.
    WS_Rect m_area{1.0f, 0.0f, 0.0f, 0.0f};
};

// Whether a point outside the bounds can never come back inside them: each coordinate of a
// stepped point moves one way only (a rounded sum never falls back past the value it started
// from), so a point past an edge and stepping away from it stays past it.
bool NeverReturns(const XVector2f& at, const XVector2f& step, const WS_Rect& b)
{
    return (at.x > b.right && step.x >= 0.0f) || (at.x < b.left && step.x <= 0.0f) ||
           (-at.y < b.bottom && step.y >= 0.0f) || (-at.y > b.top && step.y <= 0.0f);
}

// How many steps from at surely stay in the map area and within the maximum: the straight
// line with three pixels of room each way for the rounding of the sums (a run of 1024 sums on
// the map drifts by less than one), at most 1024; 0 when fewer than 8.
uint32_t SafeRun(const XVector2f& at, const XVector2f& start, const XVector2f& step, float maximumSquared,
                 const WS_Rect& area)
{
    constexpr double kRoom = 3.0;
    double n = 1024.0;
    const auto limit = [&n](double a, double s, double low, double high) {
        if (s > 0.0)
            n = std::min(n, (high - kRoom - a) / s);
        else if (s < 0.0)
            n = std::min(n, (a - (low + kRoom)) / -s);
        else if (!(a >= low + kRoom && a <= high - kRoom))
            n = 0.0;
    };
    limit(at.x, step.x, area.left, area.right);
    limit(at.y, step.y, area.bottom, area.top);
    if (!(n >= 8.0))
        return 0;
    for (uint32_t run = uint32_t(n); run >= 8; run /= 2)
    {
        const double ex = std::fabs(double(at.x) - double(start.x)) + double(run) * std::fabs(double(step.x)) + kRoom;
        const double ey = std::fabs(double(at.y) - double(start.y)) + double(run) * std::fabs(double(step.y)) + kRoom;
        if ((ex * ex + ey * ey) * 1.0001 <= double(maximumSquared))
            return run;
    }
    return 0;
}

// Whether adding the step to every coordinate the walk can reach (between the start and the
// far edge of the bounds) always moves it: a sum rounds back to a only for |step| at most
// half a unit in the last place of a, which is below |a| / 2^23.
bool AlwaysMoves(float start, float step, float low, float high)
{
    const float reach = std::max(std::fabs(start), std::max(std::fabs(low), std::fabs(high)));
    return step != 0.0f && std::fabs(step) >= reach * 0x1p-22f;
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
    const bool mayStall =
        !AlwaysMoves(start.x, step.x, b.left, b.right) && !AlwaysMoves(start.y, step.y, -b.top, -b.bottom);
    const LandProbe probe(*this, b);
    const auto distanceSquared = [&start](const XVector2f& at) {
        const float ex = at.x - start.x;
        const float ey = at.y - start.y;
        return ex * ex + ey * ey;
    };
    // Long runs across the map test only the pixels. A run's points lie between its first
    // and its last (each coordinate moves one way) and their distances grow with the run, so
    // when the point a run stops at is in the map area and within the maximum, so was every
    // point before it, and the run answered as the plain walk would.
    bool runs = walks && !mayStall && probe.HasMapArea();
    XVector2f at = start;
    for (;;)
    {
        const float dSquared = distanceSquared(at);
        if (dSquared > maximumSquared)
            return -1.0f;
        if (probe.InMapArea(at))
        {
            const uint32_t count = runs ? SafeRun(at, start, step, maximumSquared, probe.GetMapArea()) : 0;
            if (count != 0)
            {
                XVector2f end = at;
                const uint32_t met = probe.WalkRun(&end, step, count);
                const float endSquared = distanceSquared(end);
                if (probe.InMapArea(end) && endSquared <= maximumSquared)
                {
                    if (met < count)
                        return XMath::Sqrt(endSquared);
                    at = end;
                    continue;
                }
                // Never expected; the plain steps take over for the rest of the walk.
                runs = false;
            }
            if (probe.MapPixel(at))
                return XMath::Sqrt(dSquared);
        }
        else if (at.x >= b.left && at.x <= b.right && -at.y >= b.bottom && -at.y <= b.top)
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
        if (!walks || (mayStall && next.x == at.x && next.y == at.y))
            return -1.0f;
        at = next;
    }
}
