// The motion of one body in one logic frame: sleep, the overlap list, water, gravity, wind and
// air drag, electromagnets, the pixel sweep and its collisions, rolling spin and rest. A step
// writes only its own body (a contact it cannot settle alone is queued on itself), so the steps
// of a frame may run on the general pool at once; the queries read the other bodies' previous
// position and velocity and the group lists, which nothing changes while the steps run.
#include <cmath>

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace
{
// The "zero" of speeds and gravity.
constexpr float kEpsilon = 1.0f / 65536.0f;
// What a blocked body keeps between itself and the obstacle.
constexpr float kGap = 0.001f;
constexpr uint32_t kMostSweeps = 1000;
// More pixel boundaries than any landscape has across: a body that would cross them in one
// sweep (momentum trades between light and heavy bodies can pump speeds up without bound)
// stops where it got to, rather than the frame never ending.
constexpr uint32_t kMostPixelsPerSweep = 8192;
constexpr float kMagnetReach = 500.0f;
constexpr float kKeyTolerance = 1e-9f;
constexpr float kSkimSpeed = 6.0f;
constexpr float kSkimMostRise = 8.0f;
constexpr float kSinkPull = 0.3f;
constexpr uint32_t kMagnetGroups = (1u << kGroup_Electromagnet) | (1u << 22);
constexpr uint32_t kPassUpGroups = (1u << kGroup_Vehicle) | (1u << kGroup_StaticGun);

float Abs(float v)
{
    return v < 0.0f ? -v : v;
}

bool IsZero(float v)
{
    return Abs(v) < kEpsilon;
}

bool IsCreatureGroup(int32_t group)
{
    return group >= kGroup_Skurl && group <= kGroup_SkurlInVehicle;
}

void SyncWorldPosition(PhysicsEntity& entity)
{
    XVector2f at = entity.GetPosition();
    entity.SetWorldPosition(LegacyLandscape::LandscapeToWorld(at));
}

// Every physics index of other, skipping -1, while the list has room.
void AppendIndexes(PhysicsEntity::Block& b, PhysicsEntity& other)
{
    const int32_t count = other.GetPhysicsIndexCount();
    for (int32_t i = 0; i < count && b.overlapCount < PhysicsEntity::kOverlapCapacity; ++i)
    {
        const int32_t index = other.GetPhysicsIndex(i);
        if (index != -1)
            b.overlap[b.overlapCount++] = index;
    }
}

// A major or minor step of a sweep: which coordinate, which way.
struct Axis
{
    int32_t index;    // 0 x, 1 y
    float direction;  // +1 or -1
    int32_t Side() const { return index == 0 ? (direction > 0.0f ? 2 : 4) : (direction > 0.0f ? 3 : 1); }
    // Where a blocked coordinate stays: inside its current pixel, next to the obstacle.
    float Blocked(float c) const { return direction > 0.0f ? std::floor(c) + 1.0f - kGap : std::floor(c); }
};
} // namespace

void PhysicsEntity::GetMagnetForce(const XVector2f&, XVector2f*) {}

bool PhysicsEntity::ApplyWorldImpulse(const XVector2f& impulse, float spin)
{
    return ApplyImpulse(impulse.x, -impulse.y, spin);
}

void PhysicsMan::RefreshOverlaps(PhysicsEntity* entity)
{
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    const float dx = b.position[0] - b.cachedPosition[0];
    const float dy = b.position[1] - b.cachedPosition[1];
    if (b.maskId == b.cachedMaskId && b.collideWith == b.cachedGroups && !(dx * dx + dy * dy > kKeyTolerance))
        return;
    b.overlapCount = 0;
    const CollisionMask* mask = entity->GetCollisionMask();
    const XVector2f at = {b.position[0], b.position[1]};
    for (int32_t g = 0; mask != nullptr && g < int32_t(kGroupCount); ++g)
    {
        if ((b.collideWith & (1u << g)) == 0 || g == kGroup_Land || g == kGroup_OceanCollidable)
            continue;
        const uint32_t count = GetGroupCount(g);
        for (uint32_t slot = 0; slot < count && b.overlapCount < PhysicsEntity::kOverlapCapacity; ++slot)
        {
            PhysicsEntity* other = GetGroupEntity(g, slot);
            if (other == nullptr || other == entity || (other->GetFlags() & kTaskFlag_Paused) != 0 ||
                other->GetLifeState() != DestructibleEntity::kLife_Alive || !other->IsCollidable())
                continue;
            const int32_t group = other->GetCollisionGroup();
            if (group == kGroup_Land || group == kGroup_OceanCollidable || entity->IgnoresCollisionWith(other))
                continue;
            const PhysicsEntity::Block& theirs = other->GetPhysicsBlock();
            if (mask->Overlaps(at, other->GetCollisionMask(), {theirs.previousPosition[0], theirs.previousPosition[1]}))
                AppendIndexes(b, *other);
        }
    }
    b.cachedMaskId = b.maskId;
    b.cachedGroups = b.collideWith;
    b.cachedPosition[0] = b.position[0];
    b.cachedPosition[1] = b.position[1];
}

bool PhysicsMan::StepWater(PhysicsEntity* entity, bool wasSinking)
{
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    if ((b.flagsB & (PhysicsEntity::kB_Floats | PhysicsEntity::kB_IgnoresWater)) != 0)
        return false;
    const float line = BaseTurnStats::GetWaterLevel(true);
    if (!(b.position[1] > line))
        return false;
    entity->SetInWater(true);
    const float vx = b.velocity[0];
    const float vy = b.velocity[1];
    if (!wasSinking && Abs(vy) < kSkimMostRise && 3.0f * Abs(vy) < Abs(vx * entity->GetSkimFactor()) &&
        Abs(vx) > kSkimSpeed && entity->FindCollisionAt({b.position[0], line}) == nullptr)
    {
        b.position[1] = line;
        b.velocity[0] = 0.8f * vx;
        b.velocity[1] = -vy;
        entity->OnSkimWater();
        return false;
    }
    b.velocity[0] = vx * b.waterDrag;
    b.velocity[1] = vy * b.waterDrag + kSinkPull;
    entity->SetSinking(true);
    return true;
}

void PhysicsMan::StepGravity(PhysicsEntity* entity)
{
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    const float g = b.gravityScale * m_block.gravity;
    if (IsZero(g))
        return;
    if (IsZero(b.velocity[0]) && IsZero(b.velocity[1]) && b.restState != -1 &&
        entity->FindCollisionAt({b.position[0], b.position[1] + (g > 0.0f ? 1.0f : -1.0f)}) != nullptr)
        return;
    b.velocity[1] += g;
    const float a = b.windFactor * m_frameWind;
    // No wind costs no probe: adding nothing changes nothing.
    if (a != 0.0f && entity->FindCollisionAt({b.position[0] + (a > 0.0f ? 1.0f : -1.0f), b.position[1]}) == nullptr)
        b.velocity[0] += a;
    b.velocity[0] *= b.airDrag;
    b.velocity[1] *= b.airDrag;
    b.hasMoved = 1;
}

void PhysicsMan::StepMagnets(PhysicsEntity* entity)
{
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    const XVector2f p = entity->GetWorldPosition();
    const XVector2f w0 = entity->GetWorldVelocity();
    const float c = b.magnetCharge;
    bool affected = false;
    uint32_t group = 1;
    uint32_t slot = 0;
    while (PhysicsEntity* magnet = FindNextEntityInRadius(p, kMagnetGroups, &group, &slot, kMagnetReach))
    {
        XVector2f force = {0.0f, 0.0f};
        magnet->GetMagnetForce(p, &force);
        if (force.x == 0.0f && force.y == 0.0f)
            continue;
        affected = true;
        if (c > 0.0f)
        {
            const float k = c * b.magnetStrength * b.mass;
            entity->ApplyWorldImpulse({force.x * k, force.y * k}, 0.0f);
            b.magnetised = 1;
        }
    }
    if (c > 0.0f && affected)
    {
        const float left = c - DestructibleEntity::kLogicStep / b.magnetDecayTime;
        entity->SetMagnetCharge(left > 0.0f ? left : 0.0f);
    }
    const XVector2f w1 = entity->GetWorldVelocity();
    b.externalForce[0] = w1.x - w0.x;
    b.externalForce[1] = w1.y - w0.y;
}

PhysicsEntity* PhysicsMan::Sweep(PhysicsEntity* entity, float* fraction, int32_t* side)
{
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    const bool fixed = m_newReboundFix != 0 && entity->HasNoWallRebound();
    const float f = *fraction;
    const float p0[2] = {b.position[0], b.position[1]};
    const float p1[2] = {p0[0] + b.velocity[0] * f, p0[1] + b.velocity[1] * f};
    uint32_t groups = b.collideWith;
    if (!std::isfinite(p1[0]) || !std::isfinite(p1[1]))
    {
        // A speed beyond any landscape has no pixels to cross: the body stops where it is.
        b.velocity[0] = b.velocity[1] = 0.0f;
        *fraction = 0.0f;
        return nullptr;
    }
    if (std::floor(p1[0]) == std::floor(p0[0]) && std::floor(p1[1]) == std::floor(p0[1]))
    {
        b.position[0] = p1[0];
        b.position[1] = p1[1];
        *fraction = 0.0f;
        return nullptr;
    }
    const int32_t m = Abs(p1[0] - p0[0]) >= Abs(p1[1] - p0[1]) ? 0 : 1;
    const int32_t n = 1 - m;
    const Axis major = {m, p1[m] > p0[m] ? 1.0f : -1.0f};
    const Axis minor = {n, p1[n] > p0[n] ? 1.0f : -1.0f};
    const float span = p1[m] - p0[m];
    const bool passesUp = m == 1 && major.direction < 0.0f && IsCreatureGroup(b.group);
    float at[2] = {p0[0], p0[1]};
    auto query = [&](const float (&point)[2]) -> PhysicsEntity* {
        for (;;)
        {
            PhysicsEntity* hit = FindCollisionWithGroups(entity, {point[0], point[1]}, groups, false);
            const uint32_t bit = hit != nullptr ? hit->GetCollisionGroupBit() : 0u;
            if (hit == nullptr || !passesUp || (bit & kPassUpGroups) == 0)
                return hit;
            // Creatures pass up through vehicles and static guns.
            groups &= ~bit;
        }
    };
    for (uint32_t pixels = 0;; ++pixels)
    {
        const float c = at[m];
        if (pixels == kMostPixelsPerSweep)
        {
            b.position[0] = at[0];
            b.position[1] = at[1];
            b.velocity[0] = b.velocity[1] = 0.0f;
            *fraction = 0.0f;
            return nullptr;
        }
        float next = Abs(p1[m] - c) < 1.0f ? p1[m] : (fixed ? c + major.direction : std::floor(c + major.direction));
        // Never past the target, and never standing still where a pixel is below the float's step.
        if ((major.direction > 0.0f ? next > p1[m] : next < p1[m]) || next == c)
            next = p1[m];
        const float done = (c - p0[m]) / span;
        const float t = (next - p0[m]) / span;
        const float minorNext = p0[n] + (p1[n] - p0[n]) * t;
        float probe[2];
        probe[m] = next;
        probe[n] = at[n];
        if (PhysicsEntity* hit = query(probe))
        {
            at[m] = major.Blocked(c);
            b.position[0] = at[0];
            b.position[1] = at[1];
            *side = major.Side();
            *fraction = f * (1.0f - done);
            return hit;
        }
        at[m] = next;
        if (std::floor(minorNext) != std::floor(at[n]))
        {
            probe[n] = minorNext;
            if (PhysicsEntity* hit = query(probe))
            {
                at[n] = minor.Blocked(at[n]);
                b.position[0] = at[0];
                b.position[1] = at[1];
                *side = minor.Side();
                *fraction = f * (1.0f - t);
                return hit;
            }
        }
        at[n] = minorNext;
        const bool arrived = m == 0 ? at[0] == p1[0] : Abs(at[1] - p1[1]) < kEpsilon;
        if (arrived)
        {
            b.position[0] = p1[0];
            b.position[1] = p1[1];
            *fraction = 0.0f;
            return nullptr;
        }
    }
}

void PhysicsMan::SweepLoop(PhysicsEntity* entity)
{
    float f = 1.0f;
    bool answered = false;
    for (uint32_t n = 1; Abs(f) > 0.0f && n <= kMostSweeps; ++n)
    {
        int32_t side = 0;
        PhysicsEntity* obstacle = Sweep(entity, &f, &side);
        SyncWorldPosition(*entity);
        if (obstacle == nullptr || !entity->OnCollide(obstacle, side))
            continue;
        // The first answered contact goes on with the rest of the frame; a second one ends it.
        if (answered)
            break;
        answered = true;
    }
}

void PhysicsMan::StepEntity(PhysicsEntity* entity)
{
    if (entity == nullptr)
        return;
    if ((IsSimulated() == 0 && entity->IsSimulated() != 0) || !entity->IsCollidable() || entity->IsPinned())
        return;
    PhysicsEntity::Block& b = entity->PhysicsBlock();
    if (b.restState == 1 && !entity->IsMoving(kEpsilon) && b.restCountdown != 0)
    {
        --b.restCountdown;
        return;
    }
    b.restState = 0;
    if (m_block.groupsChanged != 0)
        entity->ResetOverlapKey();
    RefreshOverlaps(entity);
    const bool wasSinking = entity->IsSinking();
    entity->SetSinking(false);
    b.hasMoved = 0;
    b.magnetised = 0;
    const bool onRope = b.onRope != 0;
    if (!StepWater(entity, wasSinking))
    {
        if (onRope)
        {
            const float g = b.gravityScale * m_block.gravity;
            if (!IsZero(g))
            {
                b.velocity[1] += g;
                b.hasMoved = 1;
            }
        }
        else
            StepGravity(entity);
        if (entity->IsMagnetic())
            StepMagnets(entity);
    }
    if (entity->IsSinking() && !wasSinking)
    {
        entity->OnStartSinking();
        entity->OnEnterWater();
    }
    if (onRope)
        StepRope(entity);
    else
    {
        SweepLoop(entity);
        if (b.spinRadius != 0.0f)
        {
            const float a = Abs(b.velocity[1]) / 3.0f;
            const float vx = b.velocity[0];
            const float roll = a > Abs(vx) ? (vx < 0.0f ? -a : a) : vx;
            b.spinSpeed = roll / b.spinRadius * m_block.spinSpeed;
            b.spinAngle += b.spinSpeed;
        }
    }
    if (IsZero(b.velocity[0]) && IsZero(b.velocity[1]) &&
        entity->FindCollisionAt({b.position[0], b.position[1] + 1.0f}) != nullptr)
        b.hasMoved = 0;
    if (!entity->IsMoving(kEpsilon))
    {
        b.restState = 1;
        const int32_t index = b.physicsIndex;
        b.restCountdown = index == 0 ? 0u : m_block.frameCounter % (uint32_t(index) % 60u + 1u) + 1u;
    }
}
