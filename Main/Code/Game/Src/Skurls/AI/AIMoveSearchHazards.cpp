// The movement search's hazard sensor: what lies around a place in a world's physics table,
// classified by collision group into the bits the search and the scoring read.
#include "Skurls/AI/AIMoveSearch.h"

#include <cmath>

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"

namespace
{
constexpr uint32_t kEquip_Electromagnet = 13;
constexpr uint32_t kEquip_Dynamite = 15;
constexpr uint32_t kEquip_Mine = 16;
constexpr uint32_t kEquip_FlameThrower = 55;
constexpr uint32_t kEquip_OilBarrel = 64;
constexpr uint32_t kEquip_StaticFlameThrower = 76;

// The shift is of a 32-bit one, so a group number has to lie in 0..31; group 3 gives 8.
uint32_t Bit(int32_t group)
{
    return 1u << uint32_t(group);
}

// A missing payload manager or a radius that is negative or not finite gives 0, so the reaches
// summed in SenseHazards stay finite and do not shrink below their base.
float ExplosionRadius(uint32_t equip)
{
    PayloadMan* payloads = PayloadMan::GetInstance();
    const float r = payloads != nullptr ? payloads->GetEquipExplosionRadius(equip) : 0.0f;
    return std::isfinite(r) && r > 0.0f ? r : 0.0f;
}

// A value at or above kNoTriggerRadius stands for no trigger and becomes 0; added as it is, it
// would stretch the reach over places far from the entity.
float TriggerRadius(uint32_t equip)
{
    PayloadMan* payloads = PayloadMan::GetInstance();
    const float r = payloads != nullptr ? payloads->GetEquipTriggerRadius(equip) : 0.0f;
    return std::isfinite(r) && r > 0.0f && r < PayloadMan::kNoTriggerRadius ? r : 0.0f;
}

// The creature whose turn it is in the world (the match's for -1).
Skurl* ActiveSkurl(AISimulationManager* simulation, int32_t world)
{
    // A simulation world without a current creature falls through to the match's own one.
    if (world != -1 && simulation != nullptr)
        if (Skurl* copy = simulation->GetCurrentSkurl(world))
            return copy;
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
}

float MaskWidth(PhysicsEntity* entity)
{
    const CollisionMask* mask = entity != nullptr ? entity->GetCollisionMask() : nullptr;
    return mask != nullptr ? float(mask->GetWidth()) : 0.0f;
}
} // namespace

// The output index is written only for a creature or occupant other than the active one, so a
// caller must preset it, as SenseHazards does with -1. A result of 0 means the entity is no
// hazard.
uint32_t AIMoveSearch::ClassifyHazard(PhysicsEntity* entity, int32_t world, int32_t* skurl) const
{
    if (entity == nullptr)
        return 0;
    Skurl* active = ActiveSkurl(m_pSimulation, world);
    switch (entity->GetCollisionGroup())
    {
    case kGroup_Skurl:
    case kGroup_SkurlMoving:
    case kGroup_SkurlJumping:
    case kGroup_SkurlRoping:
    case kGroup_SkurlInVehicle:
        // Compared by index and not by pointer, because the active creature may be the match's
        // object while the entity belongs to a simulation world.
        if (active != nullptr && entity->GetSkurlIndex() == active->GetSkurlIndex())
            return 0;
        if (skurl != nullptr)
            *skurl = entity->GetSkurlIndex();
        return 0x20;
    case kGroup_Mine:
        return 0x8;
    case kGroup_Crate:
    {
        BaseCrate* crate = dynamic_cast<BaseCrate*>(entity);
        if (crate == nullptr)
            return 0;
        const int32_t alliance = crate->GetAllianceIndex();
        const int32_t team = BaseTurnStats::GetCurrentTeam();
        // Without a current team the own alliance is -1, and a crate of any alliance then counts
        // as another's. With own alliance 1, a crate of alliance 2 gives 0x10, while one of
        // alliance 1 or -1 is judged by its type.
        const int32_t own = team >= 0 ? int32_t(MatchSpec::GetTeamAlliance(uint32_t(team))) : -1;
        if (alliance >= 0 && alliance != own)
            return 0x10;
        return CrateKindToBits(int32_t(crate->GetCrateType()));
    }
    case kGroup_SentryGun:
        return 0x200;
    case kGroup_Electromagnet:
        // Without its field query the magnet counts as one that pulls.
        return 0x80;
    case kGroup_Dynamite:
        return 0x1000;
    case kGroup_OilDrum:
        return 0x10;
    case kGroup_Flames:
    case kGroup_BarrelFlames:
        return 0x100;
    case kGroup_Vehicle:
    case kGroup_StaticGun:
    {
        const int32_t index = entity->GetVehicleIndex();
        // A vehicle that cannot be found is treated as one without an occupant and gives 0x8000.
        BaseVehicle* vehicle = index >= 0 ? AISimulationManager::FindVehicle(world, uint32_t(index)) : nullptr;
        const int32_t occupant = vehicle != nullptr ? vehicle->GetOccupantIndex() : -1;
        if (occupant < 0)
            return 0x8000;
        if (active != nullptr && occupant == active->GetSkurlIndex())
            return 0;
        if (skurl != nullptr)
            *skurl = occupant;
        return 0x10000;
    }
    case kGroup_Stinger:
        return 0x400;
    default:
        return 0;
    }
}

// Three passes gather their bits into one mask. Only the third can fill the creature index, since
// the groups searched before it hold no creatures or vehicles. A world without a physics table
// gives 0, the same as a place without hazards.
uint32_t AIMoveSearch::SenseHazards(bool wideCrates, int32_t world, float x, float y, float extraRadius,
                                    int32_t* nearestSkurl) const
{
    if (nearestSkurl != nullptr)
        *nearestSkurl = -1;
    PhysicsMan* physics = AISimulationManager::GetPhysicsMan(world);
    if (physics == nullptr)
        return 0;
    const XVector2f point{x, y};
    Skurl* active = ActiveSkurl(m_pSimulation, world);
    const float width = MaskWidth(active);
    uint32_t bits = 0;
    uint32_t group = 0;
    uint32_t slot = 0;
    // 1. Crates the creature stands in, unless the wide test takes them below.
    if (!wideCrates)
    {
        for (PhysicsEntity* e = physics->FindEntityInRadius(point, Bit(kGroup_Crate), &group, &slot, 20.0f);
             e != nullptr; e = physics->FindNextEntityInRadius(point, Bit(kGroup_Crate), &group, &slot, 20.0f))
        {
            // The query reaches 20 around the point, but a crate counts only when the point lies
            // within its width: one 30 wide needs its centre at most 15 to the side.
            if (std::fabs(e->GetWorldPosition().x - x) <= MaskWidth(e) * 0.5f)
                bits |= ClassifyHazard(e, world, nearestSkurl);
        }
    }
    // 2. The dangers, each with its own reach.
    const float base = 1.1f * width;
    // Both flame groups use the larger of the two throwers' radii.
    const float flames = std::fmax(ExplosionRadius(kEquip_StaticFlameThrower), ExplosionRadius(kEquip_FlameThrower));
    struct Reach
    {
        int32_t group;
        float radius;
    };
    // Every reach starts from 1.1 creature widths, or from 0 without an active creature. For a
    // width of 20 and a barrel blast of 60, the base is 22 and the drum's reach 22 + (20 + 60) *
    // 1.5 = 142.
    const Reach reaches[] = {
        {kGroup_Mine, base + TriggerRadius(kEquip_Mine)},
        {kGroup_Stinger, base + TriggerRadius(kEquip_Mine)},
        {kGroup_OilDrum, base + (width + ExplosionRadius(kEquip_OilBarrel)) * 1.5f},
        {kGroup_Flames, base + flames},
        {kGroup_BarrelFlames, base + flames},
        {kGroup_Dynamite, base + ExplosionRadius(kEquip_Dynamite)},
        {kGroup_SentryGun, base + TriggerRadius(9)},
        {kGroup_Electromagnet, base + ExplosionRadius(kEquip_Electromagnet)},
        {kGroup_Crate, base + (width + ExplosionRadius(kEquip_OilBarrel)) * 1.5f},
    };
    for (const Reach& reach : reaches)
    {
        if (reach.group == kGroup_Crate && !wideCrates)
            continue;
        // The two cursors carry the search from one call to the next and must start at 0 for every
        // group.
        group = 0;
        slot = 0;
        for (PhysicsEntity* e = physics->FindEntityInRadius(point, Bit(reach.group), &group, &slot, reach.radius);
             e != nullptr;
             e = physics->FindNextEntityInRadius(point, Bit(reach.group), &group, &slot, reach.radius))
        {
            // ClassifyHazard reports a sentry gun whatever its side, so those of the active
            // creature's alliance are dropped here. Without an active creature all of them count.
            if (reach.group == kGroup_SentryGun && active != nullptr &&
                e->GetAllianceIndex() == active->GetAllianceIndex())
                continue;
            bits |= ClassifyHazard(e, world, nearestSkurl);
        }
    }
    // 3. The first creature or vehicle close by.
    const float extra = MatchSpec::GetMatchType() == 3 ? extraRadius * 1.5f : extraRadius;
    // A radius of 0 switches this pass off, which is how a running trial asks for the fixed
    // dangers alone.
    if (extraRadius > 1e-9f)
    {
        // Creatures riding in vehicles are not searched for by their own group; they are found
        // through the vehicle, which reports its occupant.
        const uint32_t groups = Bit(kGroup_Skurl) | Bit(kGroup_SkurlMoving) | Bit(kGroup_SkurlJumping) |
                                Bit(kGroup_SkurlRoping) | Bit(kGroup_Vehicle) | Bit(kGroup_StaticGun);
        group = 0;
        slot = 0;
        for (PhysicsEntity* e = physics->FindEntityInRadius(point, groups, &group, &slot, extra); e != nullptr;
             e = physics->FindNextEntityInRadius(point, groups, &group, &slot, extra))
        {
            const uint32_t found = ClassifyHazard(e, world, nearestSkurl);
            // The active creature and its own vehicle classify as 0 and are passed over. The first
            // entity that counts ends the pass, so the index and the bits added here belong to the
            // same one.
            if (found != 0)
            {
                bits |= found;
                break;
            }
        }
    }
    return bits;
}
