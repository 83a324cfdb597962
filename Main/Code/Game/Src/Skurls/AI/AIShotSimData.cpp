/*
 * Accumulates what the explosions of one simulated shot do to bodies and land, and finds the
 * creature to watch afterwards. Reset must come first, because the slot search and the follow-up
 * lookup rely on its null and -1 markers. Each explosion then adds its hits to per-body slots and
 * its carve to a running volume; the two paths share firstRecorded, so whichever sets it first
 * decides whether the first carve is kept. The follow-up goes from a slot to its body and from
 * there to that creature's phantom in the simulation world.
 */
#include "Skurls/AI/AIShotSimData.h"

#include <cstring>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kPi = 3.14159265358979f;

// Turns the one-bit group mask into its index: bit value 8 gives group 3. Zero is handled apart
// because __builtin_ctz is undefined for it.
int32_t GroupOf(DestructibleEntity* entity)
{
    const uint32_t bit = entity != nullptr ? entity->GetCollisionGroupBit() : 0u;
    return bit != 0 ? int32_t(__builtin_ctz(bit)) : int32_t(kGroup_Invalid);
}

// These are the groups whose loss is traced when the slots run out; other bodies are dropped
// silently.
bool IsReported(int32_t group)
{
    return group == kGroup_Skurl || group == kGroup_Vehicle || group == kGroup_StaticGun;
}

// Whether the baked columns at the centre keep the land from being carved there.
bool AreColumnsBaked(const XVector2f& worldCentre, float radius)
{
    WS_System* system = WS_System::GetInstance();
    // Without a collision manager nothing is known to be baked, so the land counts as carvable.
    if (system == nullptr || system->GetCollisionManager() == nullptr)
        return false;
    return system->GetCollisionManager()->TestBakedColumns(int32_t(worldCentre.x), int32_t(worldCentre.y),
                                                          int32_t(radius), int32_t(radius));
}
} // namespace

namespace
{
void MakeBlank(AIShotSimData& data)
{
    // Every byte 0 first: the record is compared whole between an inline and a threaded run.
    std::memset(static_cast<void*>(&data), 0, sizeof(data));
    data.firstExplosion = ExplosionDesc();
    for (ExplosionHitHistory& entry : data.history)
        entry.Reset();
    // The largest float stands for no distance, so whatever distance is measured first is smaller.
    data.closestToShooter = AIShotSimData::kNoDistance;
    data.closestToFriend = AIShotSimData::kNoDistance;
    data.equip = 50;
    data.facing = 1;
    data.fuseTime = 3.0f;
    data.followUpSlot = -1;
    data.followUpCopy = -1;
}

// Made once: a start resets its record several times, and 64 hit histories entry by entry
// cost more than one copy of the whole block.
const AIShotSimData& Blank()
{
    // The static is initialised once even if several threads arrive together, and it is only read
    // afterwards. The block itself is static too, so the reference stays valid after the lambda
    // returns.
    static const AIShotSimData& blank = []() -> const AIShotSimData& {
        static AIShotSimData made;
        MakeBlank(made);
        return made;
    }();
    return blank;
}
} // namespace

void AIShotSimData::Reset()
{
    // The copy overwrites the whole object, so the world index has to be saved around it. Copying
    // raw bytes also carries over the zeroed padding that a whole-record comparison needs.
    const uint32_t keptWorld = world;
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&Blank()), sizeof(*this));
    world = keptWorld;
}

int32_t AIShotSimData::FindSlot(DestructibleEntity* entity) const
{
    if (entity == nullptr)
        return -1;
    PhysicsEntity* body = dynamic_cast<PhysicsEntity*>(entity);
    // With the physics index, a hit reported on one part of a body lands in the slot of the body
    // that owns it.
    const int32_t physicsIndex = body != nullptr ? body->GetPhysicsIndex(0) : -1;
    for (uint32_t i = 0; i < kEntitySlots; ++i)
    {
        DestructibleEntity* held = entities[i];
        // Slots fill from 0 without gaps and are emptied only by Reset, so the first empty one
        // ends the search.
        if (held == nullptr)
            return -1;
        if (held == entity || (physicsIndex >= 0 && held->IsSelfOrPart(physicsIndex)))
            return int32_t(i);
    }
    return -1;
}

void AIShotSimData::RecordHit(DestructibleEntity* entity, const ExplosionDesc& explosion)
{
    if (entity == nullptr)
        return;
    const float shock = explosion.ComputeShockDamage(entity);
    XVector2f push = explosion.ComputePush(entity);
    push.y = -push.y; // world units, y up
    // A blast that neither hurts nor moves the body takes no slot. One that only pushes it goes
    // on, and with damage 0 the scoring later treats a creature as a near miss.
    if (shock == 0.0f && push.x * push.x + push.y * push.y <= 1e-9f)
        return;
    int32_t slot = FindSlot(entity);
    if (slot < 0)
        for (uint32_t i = 0; i < kEntitySlots && slot < 0; ++i)
            if (entities[i] == nullptr)
                slot = int32_t(i);
    const int32_t group = GroupOf(entity);
    if (slot < 0)
    {
        if (IsReported(group))
            AIMan::Trace("AIShotSimData ran out of entities - LOSING recorded hit to '%s'!\n",
                         static_cast<const char*>(entity->GetDebugName()));
        return;
    }
    ExplosionHitHistory& hits = history[slot];
    const float factor = hits.RegisterHit(explosion, int32_t(BaseTurnStats::GetTurnNumber()), elapsed);
    if (!hits.Applies())
        return;
    const float dealt = hits.LimitDamage(explosion, shock * factor);
    hits.AddToTotal(explosion, int32_t(dealt));
    entities[slot] = entity;
    damage[slot] += dealt;
    this->push[slot].x += push.x;
    this->push[slot].y += push.y;
    // A vehicle hit claims the first-explosion record. If no carve was recorded before it,
    // RecordLandCarve will leave firstCarve and firstExplosion at their blank values.
    if (group == kGroup_Vehicle || group == kGroup_StaticGun)
    {
        firstRecorded = 1;
        firstCarvedLand = 0;
    }
    BaseEntity* shooter = AISimulationManager::FindCurrentSkurl(int32_t(world));
    DestructibleEntity* shooterBody = dynamic_cast<DestructibleEntity*>(shooter);
    // The shooter is recognised by creature index, since the body hit may be a different object
    // from the one found here. The test for a negative index keeps two bodies without one from
    // matching.
    if (shooterBody != nullptr && shooterBody->GetSkurlIndex() >= 0 &&
        entity->GetSkurlIndex() == shooterBody->GetSkurlIndex())
        shooterHit = 1;
}

float AIShotSimData::RecordLandCarve(const ExplosionDesc& explosion)
{
    float carve = 0.0f;
    const float radius = explosion.landGougeRadius;
    const XVector2f centre = explosion.GetWorldPosition();
    LandscapeMan* land = LandscapeMan::Get();
    if (land != nullptr && !MatchSpec::IsLandIndestructible() && radius > 0.0f && !AreColumnsBaked(centre, radius))
    {
        // The blast's direction is a world one (its body's velocity, or straight down at rest).
        const XVector2f direction{explosion.direction[0], explosion.direction[1]};
        // The carve is the thickness of land along the blast's direction, capped by what is left
        // of the radius. With radius 50 and land 10 away, 40 is left; the probe starts 11 along,
        // just inside the land, and a thickness of 15 gives a carve of 15. If no free space is
        // found within those 40, the carve is 40. A negative reach leaves it at 0.
        float reach = land->DistanceToLand(centre, direction, radius);
        if (reach >= 0.0f)
        {
            reach = reach < radius ? reach : radius;
            const XVector2f inside{centre.x + direction.x * (reach + 1.0f), centre.y + direction.y * (reach + 1.0f)};
            const float left = radius - reach;
            const float thickness = left > 0.0f ? land->DistanceToFree(inside, direction, left) : -1.0f;
            carve = thickness >= 0.0f && thickness < left ? thickness : left;
        }
    }
    landVolume += 0.75f * kPi * carve * carve;
    // The first explosion is recorded even when it carves nothing, so a later one that does carve
    // cannot take its place.
    if (firstRecorded == 0)
    {
        firstCarve = carve;
        if (carve > 0.0f)
            firstCarvedLand = 1;
        firstRecorded = 1;
        firstExplosion = explosion;
    }
    return carve;
}

DestructibleEntity* AIShotSimData::GetFollowUpEntity() const
{
    if (followUpSlot < 0 || followUpSlot >= int32_t(kEntitySlots))
        return nullptr;
    DestructibleEntity* entity = entities[followUpSlot];
    const int32_t group = GroupOf(entity);
    return group >= kGroup_Skurl && group <= kGroup_SkurlInVehicle ? entity : nullptr;
}

Skurl* AIShotSimData::GetFollowUpCopy()
{
    AISimulationState* state = AISimulationManager::FindWorld(int32_t(world));
    if (state == nullptr)
        return nullptr;
    // Only a successful lookup is remembered; a miss is searched again on the next call. The index
    // is cached rather than the pointer, and the phantom is fetched from the world's state each
    // time.
    if (followUpCopy < 0)
    {
        DestructibleEntity* entity = GetFollowUpEntity();
        if (entity == nullptr)
            return nullptr;
        for (uint32_t i = 0; i < state->GetPhantomCount() && followUpCopy < 0; ++i)
            if (AIPhantomSkurl* phantom = state->GetPhantom(i))
                if (phantom == entity || phantom->GetSkurlIndex() == entity->GetSkurlIndex())
                    followUpCopy = int32_t(i);
    }
    return followUpCopy >= 0 ? state->GetPhantom(uint32_t(followUpCopy)) : nullptr;
}
