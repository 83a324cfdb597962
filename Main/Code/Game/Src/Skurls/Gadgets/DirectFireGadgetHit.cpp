// The gun's bullets: one instant hit test along the aim line, then the explosion, the tracer and
// the impact sound. The hit test is shared with the laser sight and the computer players.
#include "Skurls/Gadgets/DirectFireGadget.h"

#include <algorithm>
#include <cmath>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kGroup_VehicleA = 18;
constexpr int32_t kGroup_VehicleB = 19;

// The landscape point inside the mask's rectangle placed at the landscape centre.
bool Inside(const CollisionMask* mask, const XVector2f& centre, const XVector2f& point)
{
    const WS_Rect rect = mask->GetWorldRect(centre.x, centre.y);
    const float y = -point.y;
    return point.x >= rect.left && point.x <= rect.right && y <= rect.top && y >= rect.bottom;
}

// The last mask met (bodies of a kind share one): its rectangle at the origin, a pixel wider
// each way than the exact test, so that it only turns away points the exact rectangle could
// not hold, and how far from the centre any point of that rectangle can lie.
struct NearReach
{
    const CollisionMask* mask = nullptr;
    WS_Rect rect{};
    double radius = 0.0;

    void Take(const CollisionMask* from)
    {
        mask = from;
        rect = from->GetWorldRect(0.0f, 0.0f);
        const auto larger = [](float a, float b) { return std::max(std::fabs(double(a)), std::fabs(double(b))); };
        radius = larger(rect.left, rect.right) + larger(rect.top, rect.bottom) + 1.0;
    }
    bool MayHold(const XVector2f& centre, const XVector2f& point) const
    {
        const float dx = point.x - centre.x;
        const float dy = centre.y - point.y;
        return dx >= rect.left - 1.0f && dx <= rect.right + 1.0f && dy <= rect.top + 1.0f && dy >= rect.bottom - 1.0f;
    }
};

// The aim line in doubles, to turn away the bodies it passes far from. A probe is a point of
// the line, so a centre's distance from the line is at most its distance from the probe; room
// is left for the rounding of the probe (far less than a pixel). Values that are not finite
// make the products infinite or NaN, and the comparison then turns nothing away.
struct AimLine
{
    AimLine(const XVector2f& origin, const XVector2f& direction)
        : ox(origin.x), oy(origin.y), dx(direction.x), dy(direction.y), lengthSquared(dx * dx + dy * dy),
          roomBase(1.0 + 1e-5 * (std::fabs(ox) + std::fabs(oy))), roomPerUnit(1e-5 * (std::fabs(dx) + std::fabs(dy)))
    {
    }
    bool Misses(const XVector2f& centre, double radius) const
    {
        const double rx = double(centre.x) - ox;
        const double ry = double(centre.y) - oy;
        const double cross = rx * dy - ry * dx;
        const double room = radius + roomBase + roomPerUnit * (std::fabs(rx) + std::fabs(ry));
        return cross * cross > room * room * lengthSquared;
    }

    double ox, oy, dx, dy, lengthSquared, roomBase, roomPerUnit;
};

XVector2f PreviousPosition(PhysicsEntity* body)
{
    const float* at = body->GetPreviousPositionRef();
    return {at[0], at[1]};
}

// Whether the origin lies in any other part of the body's compound (the parts it lists by
// physics index, each at its own previous position).
bool InsideOtherPart(PhysicsMan* physics, PhysicsEntity* body, const XVector2f& origin)
{
    const int32_t parts = body->GetPhysicsIndexCount();
    for (int32_t i = 0; i < parts; ++i)
    {
        PhysicsEntity* part = physics->GetEntity(body->GetPhysicsIndex(i));
        if (part == nullptr || part == body)
            continue;
        const CollisionMask* mask = part->GetCollisionMask();
        if (mask != nullptr && Inside(mask, PreviousPosition(part), origin))
            return true;
    }
    return false;
}
} // namespace

float DirectFireGadget::TestEntityHits(int32_t skurlId, int32_t vehicleIndex, const XVector2f& origin,
                                       const XVector2f& direction, HitResult* result)
{
    (void)skurlId;
    (void)vehicleIndex;
    HitResult found{};
    if (result != nullptr)
        *result = found;
    PhysicsMan* physics = GetPhysicsMan();
    const uint32_t count = physics != nullptr ? physics->GetActiveCount() : 0;
    if (count == 0)
        return -1.0f;
    const float tolerance = m_fire.hitTolerance;
    NearReach reach0;
    const AimLine line(origin, direction);
    bool haveWinner = false;
    float best = 0.0f;
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* body = physics->GetActiveEntity(slot);
        if (body == nullptr)
            continue;
        // The line's distance first: it turns away nearly every body at the cost of a few
        // products, before the group's virtual call, the root and the rectangles; then the
        // owner test's cast and the distance's virtual call.
        const XVector2f centre = PreviousPosition(body);
        const CollisionMask* mask = body->GetCollisionMask();
        if (mask == nullptr)
            continue;
        if (mask != reach0.mask)
            reach0.Take(mask);
        if (line.Misses(centre, reach0.radius))
            continue;
        const int32_t group = body->GetCollisionGroup();
        if (group >= 0 && group < 32 && (kUnhittableGroups >> uint32_t(group) & 1u) != 0)
            continue;
        const float cx = centre.x - origin.x;
        const float cy = centre.y - origin.y;
        const float reach = XMath::Sqrt(cx * cx + cy * cy);
        XVector2f probe{origin.x + direction.x * reach, origin.y + direction.y * reach};
        if (!reach0.MayHold(centre, probe) || !Inside(mask, centre, probe) ||
            !(body->GetDistanceSquared(probe) < tolerance) || IsOwnerEntity(body))
            continue;
        // A shot that starts inside the body (or another part of it) never hits it.
        if (Inside(mask, centre, origin) || InsideOtherPart(physics, body, origin))
            continue;
        int32_t steps = 0;
        while (Inside(mask, centre, probe) && body->GetDistanceSquared(probe) < tolerance && steps < kMaxWalkBackSteps)
        {
            probe = XVector2f(probe.x - direction.x, probe.y - direction.y);
            ++steps;
        }
        probe = XVector2f(probe.x + direction.x, probe.y + direction.y);
        const float dx = probe.x - origin.x;
        const float dy = probe.y - origin.y;
        const float squared = dx * dx + dy * dy;
        if (haveWinner && !(squared < best))
            continue;
        haveWinner = true;
        best = squared;
        found.kind = group;
        found.previousPosition = centre;
        const float* velocity = body->GetPreviousVelocityRef();
        found.previousVelocity = XVector2f(velocity[0], velocity[1]);
    }
    if (!haveWinner)
        return -1.0f;
    if (result != nullptr)
        *result = found;
    const float d = XMath::Sqrt(best);
    const float half = d * 0.5f;
    return half > d - 0.5f ? half : d - 0.5f;
}

float DirectFireGadget::HitTest(int32_t skurlId, int32_t vehicleIndex, const XVector2f& origin,
                                const XVector2f& direction, HitResult* result)
{
    const XVector2f from{origin.x, -origin.y};
    const XVector2f along{direction.x, -direction.y};
    HitResult entity{};
    const float entityDistance = TestEntityHits(skurlId, vehicleIndex, from, along, &entity);
    const float range = m_settingsFire.maxRange;
    const LandscapeMan* land = LandscapeMan::Get();
    const float landDistance = land != nullptr ? land->TraceLand(from, along, range * range) : -1.0f;
    if (entityDistance < 0.0f || (landDistance >= 0.0f && landDistance < entityDistance))
    {
        entity = HitResult{};
        entity.kind = kHit_Land;
        if (result != nullptr)
            *result = entity;
        return landDistance;
    }
    if (result != nullptr)
        *result = entity;
    return entityDistance;
}

void DirectFireGadget::FireBullet(ControlState& control)
{
    const bool real = IsRealWorld();
    if (real)
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(GetPostProcessSection());
    ShowShot(control);
    RequestVehiclePose();
    const XVector2f origin = ComputeMuzzlePoint(control);
    const XVector2f landOrigin{origin.x, -origin.y};
    m_fire.bulletsLeft -= 1;
    XVector2f direction{0.0f, 0.0f};
    AimAngleHelper* aim = GetAimHelper();
    if (aim != nullptr)
        aim->GetAimAngle(control.facingRight, &direction);
    const XVector2f landDirection{direction.x, -direction.y};
    // The scatter turns the aim for the bullets after this one.
    if (real && aim != nullptr)
        aim->AddAimAngle(control.facingRight, (GetAimJitter() - 0.5f) * m_settingsFire.scatter);
    m_fire.hitKind = kHit_None;
    HitResult hit{};
    const float distance = HitTest(control.skurlIndex, control.vehicleIndex, origin, direction, &hit);
    m_fire.hitKind = hit.kind;
    XVector2f end{0.0f, 0.0f};
    if (distance < 0.0f && landDirection.y > 0.0f)
    {
        // Down into the water: the bullet ends on the water line, with no explosion.
        m_fire.hitKind = kHit_Water;
        const float waterY = BaseTurnStats::GetWaterLevel(true);
        const float x = landOrigin.x + (waterY - landOrigin.y) / landDirection.y * landDirection.x;
        end = XVector2f(x, -waterY);
        m_fire.impactPoint[0] = end.x;
        m_fire.impactPoint[1] = end.y;
        if (real)
        {
            m_fire.waterImpactPending = 1;
            if (!m_settingsFire.impactEffectName.IsEmpty())
                EffectsMan::SpawnTransientEffect3D(m_settingsFire.impactEffectName, 15, {end.x, end.y, 0.0f}, kWhite);
        }
    }
    else if (distance < 0.0f)
    {
        const float range = m_settingsFire.maxRange;
        end = XVector2f(origin.x + direction.x * range, origin.y + direction.y * range);
    }
    else
    {
        const XVector2f landHit{landOrigin.x + landDirection.x * distance + hit.previousVelocity.x,
                                landOrigin.y + landDirection.y * distance + hit.previousVelocity.y};
        end = XVector2f(landHit.x, -landHit.y);
        m_fire.impactPoint[0] = end.x;
        m_fire.impactPoint[1] = end.y;
        ExplosionDesc copy = SetupExplosionDesc(end, true);
        copy.direction[0] = direction.x;
        copy.direction[1] = direction.y;
        if (hit.kind == kGroup_VehicleA || hit.kind == kGroup_VehicleB)
        {
            copy.pushForceNear *= m_settingsFire.currentVehiclePush;
            copy.pushForceFar *= m_settingsFire.currentVehiclePush;
        }
        if (m_settingsFire.alwaysPushUp)
        {
            const float drop = hit.previousPosition.y - landHit.y;
            if (hit.kind != kHit_Land && drop > 0.0f)
                copy.pushYOffset = 2.0f * drop;
            m_fire.pushedUp = 1;
        }
        if (ExplosionMan* explosions = ExplosionMan::GetInstance())
            explosions->TriggerExplosion(copy);
        if (real)
            m_fire.landscapeImpactPending = 1;
    }
    FireTracer(control, end);
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnFinished();
}

void DirectFireGadget::FireTracer(const ControlState& control, const XVector2f& worldEnd)
{
    if (!IsRealWorld() || m_fire.hasTracer == 0)
        return;
    m_tracer.AddTracer(ComputeBarrelPoint(control), worldEnd);
}
