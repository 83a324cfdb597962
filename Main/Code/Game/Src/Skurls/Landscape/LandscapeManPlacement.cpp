// The placement search: passes of random candidates, each lifted or dropped onto the surface
// and then put through the request's rules in a fixed order. What is drawn depends on how far
// each attempt gets, and every peer and replay must draw the same: keep the order.
#include <cmath>

#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kPi = 3.1415927f;
constexpr float kMaxSlopeDegrees = 45.0f;
constexpr float kDiagonal = 0.70710677f;
constexpr uint32_t kMaxElectromagnets = 8;
constexpr uint32_t kCreatureBit = 1u << kGroup_Skurl;
// Taken out of the groups tested for a thing without an entity, since ground contact would
// otherwise count as a collision; land is judged by the ray and pixel checks instead.
constexpr uint32_t kLandAndCollidableOcean = (1u << kGroup_Land) | (1u << kGroup_OceanCollidable);
const XVector2f kUp{0.0f, 1.0f};
const XVector2f kDown{0.0f, -1.0f};

XVector2f ToLandscape(XVector2f world)
{
    return LegacyLandscape::WorldToLandscape(world);
}

XVector2f ToWorld(XVector2f landscape)
{
    return LegacyLandscape::LandscapeToWorld(landscape);
}

// A group outside 0..31 gives an empty mask, because shifting a 32-bit value by such an amount is
// undefined in C++.
uint32_t GroupBit(int32_t group)
{
    return group >= 0 && group < 32 ? 1u << group : 0u;
}

// One search serves one FindPlacement call and keeps the bounds and derived heights for all its
// attempts. The request is held by reference and is partly rewritten along the way, so its fields
// are read live and the caller sees the changes. m_zones is either null, meaning the whole world,
// or a list with at least one rectangle.
class PlacementSearch
{
public:
    PlacementSearch(LandscapeMan& land, PlacementRequest& request, PhysicsMan& physics, const PlacementArea* zones)
        : m_land(land), m_request(request), m_physics(physics), m_entity(request.PlacedEntity),
          m_zones(zones != nullptr && zones->count > 0 && zones->rects != nullptr ? zones : nullptr),
          m_bounds(LandscapeMan::GetWorldBounds()), m_world(WS_System::GetInstance())
    {
        // With top 600 and bottom -300 the height is 900, the top third starts at 300 and the
        // ceiling is 599.
        m_height = m_bounds.top - m_bounds.bottom;
        m_topThird = m_bounds.top - m_height / 3.0f;
        m_ceiling = m_bounds.top - 1.0f;
        GameVars::ToFloat("LandscapeObjects.StaticGuns.RayCastLength", &m_gunRayLength);
    }

    // One candidate with the pass's spacing radius; true with the place found.
    bool Attempt(float radius, XVector2f* position, uint8_t* openAbove);

private:
    bool Candidate(float* x, float* y);
    bool OntoSurface(float x, float* y, bool solid) const;
    bool OnAllowedBuilding(float x, float y) const;
    void FitFloor(float x, float* y) const;
    bool SlopeAllowed(float x, float y) const;
    bool SidesFree(float x, float y) const;
    bool Settle(float* x, float* y) const;
    bool ClearOfOwnCollisions(float x, float y, float radius);
    bool ClearOfSpacing(float x, float y, float radius);
    bool ClearOfVehicleParts(float x) const;
    bool StaticGunClear(float x, float y) const;
    bool ClearOfElectromagnets(float x, float y) const;
    bool HasOpenSide(float x, float y) const;
    uint8_t IsOpenAbove(float x, float y) const;

    float Width() const { return m_request.Size[0]; }
    float Height() const { return m_request.Size[1]; }

    LandscapeMan& m_land;
    PlacementRequest& m_request;
    PhysicsMan& m_physics;
    PhysicsEntity* m_entity;
    const PlacementArea* m_zones;
    WS_Rect m_bounds;
    WS_System* m_world;
    float m_height = 0.0f;
    float m_topThird = 0.0f;
    float m_ceiling = 0.0f;
    float m_gunRayLength = 10.0f;
};

// Runs the checks on one point and stops at the first that fails. Candidate holds the draws made
// directly here: three with zones, two without. Making any later check stricter or looser
// therefore changes how many attempts run, and with it the state of the logic random generator
// afterwards. The outputs are written only on success.
bool PlacementSearch::Attempt(float radius, XVector2f* position, uint8_t* openAbove)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!Candidate(&x, &y))
        return false;
    // Written as a negated range so that a NaN height is refused too. Both ends are exclusive: a
    // point exactly at the water level fails.
    if (!(y < m_ceiling && y > BaseTurnStats::GetWaterLevel(false)))
        return false;
    if (m_request.VehicleBuildingsOnly != 0 && !OnAllowedBuilding(x, y))
        return false;
    FitFloor(x, &y);
    // Settle comes last because it adjusts x and y and, with an entity, really moves it; the two
    // checks before it only read the land and spare that work.
    if (!SlopeAllowed(x, y) || !SidesFree(x, y) || !Settle(&x, &y))
        return false;
    // Must run before the avoid-groups test below, because it may strip the creature bit from
    // m_request.AvoidGroups.
    if (!ClearOfOwnCollisions(x, y, radius))
        return false;
    if (m_request.AvoidGroups != 0 && m_request.AvoidRadius > 0.0f &&
        m_physics.FindEntityInRadius({x, y}, m_request.AvoidGroups, nullptr, nullptr, m_request.AvoidRadius) !=
            nullptr)
        return false;
    if (radius > 0.0f && !ClearOfSpacing(x, y, radius))
        return false;
    if (m_request.StaticGunClearance != 0 && !StaticGunClear(x, y))
        return false;
    if (m_request.AvoidElectromagnets != 0 && !ClearOfElectromagnets(x, y))
        return false;
    if (m_request.NeedsOpenSide != 0 && !HasOpenSide(x, y))
        return false;
    // ClearOfOwnCollisions may have left the entity with a reduced mask, so the full one is put
    // back before success is reported. FindPlacement does the same when the search fails.
    if (m_entity != nullptr)
        m_entity->SetCollideWithGroups(m_request.CollideWithGroups);
    *position = {x, y};
    *openAbove = IsOpenAbove(x, y);
    return true;
}

// The random point, then onto the surface.
bool PlacementSearch::Candidate(float* x, float* y)
{
    if (m_zones != nullptr)
    {
        // The zone is drawn first, then x, then y; swapping these statements would give different
        // places from the same random sequence.
        const WS_WorldInfo::FortSpawnRect& zone = m_zones->rects[LogicalRandom::GetInt(m_zones->count)];
        *x = float(zone.left) + LogicalRandom::GetFloat() * (float(zone.right) - float(zone.left));
        *y = float(zone.bottom) + LogicalRandom::GetFloat() * (float(zone.top) - float(zone.bottom));
    }
    else
    {
        *x = m_bounds.left + 16.0f + LogicalRandom::GetFloat() * (m_bounds.right - m_bounds.left - 32.0f);
        *y = m_bounds.bottom + LogicalRandom::GetFloat() * m_height;
    }
    const bool solid = m_land.IsPointInLand({*x, *y});
    // A zone is where the thing may stand, not where it may be dug out of.
    if (m_zones != nullptr && solid)
        return false;
    return OntoSurface(*x, y, solid);
}

// Moves y vertically to the first free pixel above a surface, leaving x alone. Each ray must
// report at least 1, which refuses the -1 of a ray that met nothing. The cavern ceiling case
// deliberately runs on into the final drop, while other solid points are finished once they have
// been lifted.
bool PlacementSearch::OntoSurface(float x, float* y, bool solid) const
{
    const float L = LandscapeMan::kDefaultRayLength;
    if (solid && m_land.IsCavern() && *y >= m_topThird)
    {
        // In a cavern's ceiling: down through it, then onto the cave's floor.
        const float d = m_land.DistanceToFree({x, *y}, kDown, L);
        if (!(d >= 1.0f))
            return false;
        *y -= d;
    }
    else if (solid)
    {
        // The ray ends on a free pixel, so the full distance is added: from y 50 with free space
        // 12 up, y becomes 62.
        const float d = m_land.DistanceToFree({x, *y}, kUp, L);
        if (!(d >= 1.0f))
            return false;
        *y += d;
        return true;
    }
    // The ray ends on the land pixel itself, so the drop stops one short of it: from y 100 with
    // land 40 below, y becomes 61.
    const float d = m_land.DistanceToLand({x, *y}, kDown, L);
    if (!(d >= 1.0f))
        return false;
    *y -= d - 1.0f;
    return true;
}

// The restriction concerns buildings alone: a point whose baked land info is 0 passes, even though
// the request asked for vehicle buildings.
bool PlacementSearch::OnAllowedBuilding(float x, float y) const
{
    const uint32_t building = m_world->GetBakedLandInfo(TruncateToInt(x), TruncateToInt(y), 2);
    if (building == 0)
        return true;
    // A building the registry does not know allows nothing.
    const WS_Building* record = m_world->GetBuildingManager().GetBuilding(building);
    return record != nullptr && WS_BuildingManager::GetVehicleSpawns(record) != 0;
}

// Up from the thing's foot row to the first row with room beside and under it.
void PlacementSearch::FitFloor(float x, float* y) const
{
    // The ray reaches one pixel past each side, 22 units for a width of 20. At most half the width
    // in rows is tried, 10 in that case. When none is clear y stays as it was and no failure is
    // reported; the later checks decide about the spot.
    const float w = Width();
    const float h = Height();
    const float drop = m_request.Centred != 0 ? h * 0.5f : h * m_request.AnchorFraction;
    const float start = *y - drop;
    const float rows = std::trunc(w * 0.5f);
    for (float i = 0.0f; i < rows; i += 1.0f)
    {
        const float row = start + i;
        if (m_land.DistanceToLand({x - w * 0.5f - 1.0f, row}, {1.0f, 0.0f}, w + 2.0f) < 0.0f)
        {
            *y = row + 1.0f;
            return;
        }
    }
}

// Compares the ground under the two top corners. For a width of 20, distances of 30 and 12 differ
// by 18, about 42 degrees, and pass; a difference of 21 gives about 46 degrees and fails. A corner
// that starts in land, or has no land below it, also fails.
bool PlacementSearch::SlopeAllowed(float x, float y) const
{
    const float w = Width();
    const float top = y + Height();
    const float d1 = m_land.DistanceToLand({x - w * 0.5f, top}, kDown, LandscapeMan::kDefaultRayLength);
    const float d2 = m_land.DistanceToLand({x + w * 0.5f, top}, kDown, LandscapeMan::kDefaultRayLength);
    if (!(d1 >= 1.0f) || !(d2 >= 1.0f))
        return false;
    return !(XMath::Atan(std::fabs(d1 - d2) / w) * 180.0f / kPi > kMaxSlopeDegrees);
}

// Tests one point on each side edge at a single height, not the whole edge. When not centred, that
// height depends on the anchor: a height of 20 with an anchor fraction of 0.25 tests at y + 15.
bool PlacementSearch::SidesFree(float x, float y) const
{
    const float w = Width();
    const float h = Height();
    const float originY = m_request.Centred != 0 ? y + h * 0.5f : y + h * (1.0f - m_request.AnchorFraction);
    return !m_land.IsPointInLand({x - w * 0.5f, originY}) && !m_land.IsPointInLand({x + w * 0.5f, originY});
}

// Finds the height where fitting changes to not fitting, and returns false if the walk leaves the
// world's vertical range first. x and y are overwritten even then, so they mean nothing after a
// failure. The entity is left wherever its last move put it.
bool PlacementSearch::Settle(float* x, float* y) const
{
    if (m_entity == nullptr)
    {
        XVector2f at{*x, *y};
        if (!m_land.SettleBox(&at, m_request.Size, m_request.Centred != 0, m_request.AnchorFraction))
            return false;
        *x = at.x;
        *y = at.y;
        return true;
    }
    // Down while the entity fits, up while it does not, until the answer changes.
    XVector2f at = ToLandscape({*x, *y});
    const bool first = m_entity->TryMoveTo(at);
    // Landscape y grows downward, so +1 lowers the entity and -1 raises it.
    const float step = first ? 1.0f : -1.0f;
    bool settled = false;
    for (;;)
    {
        if (m_entity->TryMoveTo(at) != first)
        {
            settled = true;
            break;
        }
        const float before = at.y;
        at.y += step;
        // The bounds are negated to match landscape y. The last test ends the walk when adding 1
        // no longer changes the float, as at 16777216, where the loop would otherwise never
        // finish.
        if (at.y < -m_bounds.top || at.y > -m_bounds.bottom || at.y == before)
            break;
    }
    // Read back from the entity rather than from the probe position, which may be one the entity
    // did not accept.
    const XVector2f placed = ToWorld(m_entity->GetPosition());
    *x = placed.x;
    *y = placed.y;
    return settled;
}

// Tests the thing against the groups it collides with. With an entity the physics manager tests
// its shape at half its height above y; without one, two circles stand in for it.
bool PlacementSearch::ClearOfOwnCollisions(float x, float y, float radius)
{
    uint32_t collide = m_request.CollideWithGroups;
    // Creatures placed without spacing may stand among other creatures.
    if (radius <= 0.0f && m_request.CollisionGroup == kGroup_Skurl)
    {
        collide &= ~kCreatureBit;
        // This edits the caller's request, and the change lasts for the rest of the search. The
        // radius never rises from one pass to the next, so the condition keeps holding once met.
        // CollideWithGroups is left intact because it is the value restored at the end.
        m_request.AvoidGroups &= ~kCreatureBit;
    }
    const float h = Height();
    if (m_entity != nullptr)
    {
        m_entity->SetCollideWithGroups(collide);
        return m_physics.FindCollisionAt(m_entity, ToLandscape({x, y + h * 0.5f}), false) == nullptr;
    }
    const uint32_t groups = collide & ~kLandAndCollidableOcean;
    // The larger side is the radius of both circles: a 20 x 30 thing is tested within 30 of y and
    // within 30 of y + 15.
    const float reach = Width() > h ? Width() : h;
    return m_physics.FindEntityInRadius({x, y}, groups, nullptr, nullptr, reach) == nullptr &&
           m_physics.FindEntityInRadius({x, y + h * 0.5f}, groups, nullptr, nullptr, reach) == nullptr;
}

// Looks for a neighbour of the thing's own group within the pass's radius. The search can find the
// entity being placed, which must not block itself; without an entity, a neighbour is accepted
// only at practically the same point. Attempt calls this for a positive radius only, so the
// vehicle part test for crates depends on that as well.
bool PlacementSearch::ClearOfSpacing(float x, float y, float radius)
{
    PhysicsEntity* near =
        m_physics.FindEntityInRadius({x, y}, GroupBit(m_request.CollisionGroup), nullptr, nullptr, radius);
    if (near != nullptr)
    {
        if (m_entity != nullptr)
            return near == m_entity;
        const XVector2f at = near->GetWorldPosition();
        const float dx = at.x - x;
        const float dy = at.y - y;
        return XMath::Sqrt(dx * dx + dy * dy) <= 1e-9f;
    }
    return m_request.CollisionGroup != kGroup_Crate || ClearOfVehicleParts(x);
}

// A crate edge inside a live vehicle part's span would drop the crate onto the vehicle.
bool PlacementSearch::ClearOfVehicleParts(float x) const
{
    const VehicleMan* vehicles = VehicleMan::Get();
    if (vehicles == nullptr)
        return true;
    // Only horizontal spans are compared, whatever the heights of crate and part.
    const float left = x - Width() * 0.5f;
    const float right = x + Width() * 0.5f;
    for (uint32_t v = 0; v < VehicleMan::kPooledVehicles; ++v)
    {
        const BaseVehicle* vehicle = vehicles->GetVehicle(v);
        if (vehicle == nullptr || !vehicle->IsAlive())
            continue;
        for (uint32_t p = 0; p < vehicle->GetPartCount(); ++p)
        {
            PhysicsEntity* part = vehicle->GetPart(p);
            const CollisionMask* mask = part != nullptr ? part->GetCollisionMask() : nullptr;
            if (mask == nullptr)
                continue;
            const float wp = float(mask->GetWidth());
            // The position is in landscape coordinates, but x is the same in both systems. A part
            // 41 wide at x 100 spans 80 to 121, so a crate 20 wide at 75 has its right edge at 85
            // and is refused. Edges that merely touch are allowed.
            const float low = part->GetPosition().x - std::floor(wp * 0.5f);
            const float high = low + wp;
            if ((left > low && left < high) || (right > low && right < high))
                return false;
        }
    }
    return true;
}

// Two of the three rays toward the middle meeting land close by: the gun would face a wall.
bool PlacementSearch::StaticGunClear(float x, float y) const
{
    // The middle is world x 0: a gun at x -200 looks right from -142.5, and one at exactly 0 looks
    // left.
    const float s = x < 0.0f ? 1.0f : -1.0f;
    const XVector2f origin{x + 57.5f * s, y + 37.5f};
    const XVector2f directions[3] = {{kDiagonal * s, kDiagonal}, {s, 0.0f}, {kDiagonal * s, -kDiagonal}};
    uint32_t hits = 0;
    for (uint32_t i = 0; i < 3 && hits < 2; ++i)
    {
        const float d = m_land.DistanceToLand(origin, directions[i], LandscapeMan::kDefaultRayLength);
        // A distance of 0, an origin already in land, counts as a hit, while -1 means the ray met
        // nothing.
        if (d >= 0.0f && d < m_gunRayLength)
            ++hits;
    }
    return hits < 2;
}

bool PlacementSearch::ClearOfElectromagnets(float x, float y) const
{
    PayloadMan* payloads = PayloadMan::Get();
    if (payloads == nullptr)
        return true;
    XVector2f magnets[kMaxElectromagnets] = {};
    const uint32_t count = payloads->GetLivePositions(kPayload_Electromagnet, magnets, kMaxElectromagnets);
    BasePayload* prototype = payloads->GetPrototype(kPayload_Electromagnet);
    // With no magnets or no prototype the radius is 0, and the strict comparison below then
    // refuses nothing.
    const float r = count > 0 && prototype != nullptr ? prototype->GetEffectRadius() : 0.0f;
    // The second limit keeps the read inside the array should the reported count exceed its size.
    for (uint32_t i = 0; i < count && i < kMaxElectromagnets; ++i)
    {
        const XVector2f at = magnets[i];
        const float dx = at.x - x;
        const float dy = at.y - y;
        if (dx * dx + dy * dy < r * r)
            return false;
    }
    return true;
}

// One open direction out of left, right and up is enough. The required distance is at least 1, so
// a point that is itself in land, with distance 0, never counts as open, even for a request of 0.
bool PlacementSearch::HasOpenSide(float x, float y) const
{
    const float m = m_request.OpenSideDistance > 1.0f ? m_request.OpenSideDistance : 1.0f;
    const XVector2f directions[3] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (const XVector2f& direction : directions)
    {
        const float d = m_land.DistanceToLand({x, y}, direction, LandscapeMan::kDefaultRayLength);
        if (d < 0.0f || d >= m)
            return true;
    }
    return false;
}

// Only informs the caller and never rejects the place. It casts from the two top corners, so an
// overhang lying wholly between them is not noticed. When the thing's top is at or above the
// world's top, reach is not positive and the answer is 1.
uint8_t PlacementSearch::IsOpenAbove(float x, float y) const
{
    const float w = Width();
    const float top = y + Height();
    const float reach = m_bounds.top - top;
    const float corners[2] = {x - w * 0.5f, x + w * 0.5f};
    for (float corner : corners)
    {
        const float d = m_land.DistanceToLand({corner, top}, kUp, reach);
        if (d > 0.0f && d < reach)
            return 0;
    }
    return 1;
}
} // namespace

bool LandscapeMan::FindPlacement(PlacementRequest& request, XVector2f* position, uint8_t* openAbove, const char*,
                                 const PlacementArea* zones)
{
    PhysicsEntity* entity = request.PlacedEntity;
    PhysicsMan* physics = entity != nullptr ? entity->GetPhysicsMan() : PhysicsMan::Get();
    if (physics == nullptr)
        return false;
    // The entity's own groups and mask size replace what the caller filled in. Without a mask the
    // request's Size and Centred stay in force, so they must be set beforehand.
    if (entity != nullptr)
    {
        request.CollisionGroup = entity->GetCollisionGroup();
        request.CollideWithGroups = entity->GetCollideWithGroups();
        if (const CollisionMask* mask = entity->GetCollisionMask())
        {
            request.Size[0] = float(mask->GetWidth());
            request.Size[1] = float(mask->GetHeight());
            request.Centred = mask->GetCentreOffset().y != 0.0f ? 1 : 0;
        }
    }
    PlacementSearch search(*this, request, *physics, zones);
    XVector2f found{};
    uint8_t open = 0;
    float radius = request.SpacingRadius;
    for (;;)
    {
        // The limit is inclusive: 0 tries still make one attempt and 50 make 51. The 64-bit
        // counter can pass any 32-bit limit instead of wrapping round.
        for (uint64_t attempt = 0; attempt <= uint64_t(request.TriesPerRadius); ++attempt)
        {
            if (!search.Attempt(radius, &found, &open))
                continue;
            if (position != nullptr)
                *position = found;
            if (openAbove != nullptr)
                *openAbove = open;
            return true;
        }
        if (!(radius > request.MinSpacingRadius))
            break;
        // Lowered by at least a pixel, so a thing of no width still runs out of passes.
        const float width = request.Size[0] >= 1.0f ? request.Size[0] : 1.0f;
        // Each pass gives up one width of spacing but never goes below the minimum: spacing 100,
        // minimum 30 and width 40 give passes at 100, 60 and 30.
        const float lowered = radius - width > request.MinSpacingRadius ? radius - width : request.MinSpacingRadius;
        // For a very large radius the subtraction can round back to the same float, which would
        // repeat the pass forever.
        if (lowered == radius)
            break;
        radius = lowered;
    }
    if (entity != nullptr)
        entity->SetCollideWithGroups(request.CollideWithGroups);
    return false;
}
