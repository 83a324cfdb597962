/*
 * Answers the script conditions' questions about health, death, position, crafting and equipment
 * in use. Most take an id, treat teams apart from single entities, and tell an id with no entry
 * from one whose entry is not a destructible entity. The second case gives neutral answers: zero
 * health, not dead, position at the origin. Team figures come from the round statistics, equipment
 * figures from the crafting, turn and gadget managers.
 */
#include "Skurls/EventSystem/ScriptMeasures.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/EventSystem/ScriptEntities.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "WorldSystem/ES_EntityManager.h"

namespace
{
using namespace ScriptObjectTypes;

// Stands for any equipment, so it is tested before a number is turned into a table index.
constexpr int32_t kAnyEquip = 51;

// Gives 0 without a round, which makes IsDead and IsGoingToDie answer true for a team then.
float TeamHealth(int32_t team)
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    return round != nullptr ? float(round->GetTeamHealth(uint32_t(team))) : 0.0f;
}

bool IsAlive(const DestructibleEntity& entity)
{
    return entity.GetLifeState() == DestructibleEntity::kLife_Alive;
}

// The equipment index of a script's equipment number, or -1 outside the table.
int64_t EquipIndex(int32_t equip)
{
    // Script numbers start at 1 and table indices at 0, so 1 gives 0 and 0 gives -1. The 64-bit
    // subtraction cannot overflow even for the lowest 32-bit number.
    const int64_t index = int64_t(equip) - 1;
    return index >= 0 && index < int64_t(kEquipCount) ? index : -1;
}
} // namespace

namespace ScriptMeasures
{
Skurl* FindSkurl(XID id)
{
    return id.GetType() == kSkurl ? static_cast<Skurl*>(ES_EntityManager::GetEntity(id)) : nullptr;
}

// The return says whether the id named something; the health is a separate answer and is 0 unless
// set below. Mines, barrels and targets return true with 0, as do vehicles when countVehicles is
// false.
bool HealthOf(XID id, bool countVehicles, float* health)
{
    *health = 0.0f;
    const uint16_t type = id.GetType();
    if (type == kTeam)
    {
        const int32_t team = ScriptEntities::FindTeamIndex(id);
        if (team < 0)
            return false;
        *health = TeamHealth(team);
        return true;
    }
    if (ES_EntityManager::GetEntity(id) == nullptr)
        return false;
    DestructibleEntity* entity = ScriptEntities::FindEntity(id);
    if (entity == nullptr)
        return true;
    // Creature and vehicle health is passed on as it is, while a crate's is scaled: a crate health
    // of 1 reads as 100.
    if (type == kSkurl || (type == kVehicle && countVehicles))
        *health = float(entity->GetHealth());
    else if (type == kCrate)
        *health = float(entity->GetHealth()) * 100.0f;
    return true;
}

// An id without an entry counts as dead, since an entity that is gone can no longer be found. An
// entry that is no destructible entity counts as not dead.
bool IsDead(XID id)
{
    const uint16_t type = id.GetType();
    if (type == kTeam)
    {
        const int32_t team = ScriptEntities::FindTeamIndex(id);
        return team < 0 || TeamHealth(team) == 0.0f;
    }
    if (ES_EntityManager::GetEntity(id) == nullptr)
        return true;
    DestructibleEntity* entity = ScriptEntities::FindEntity(id);
    if (entity == nullptr)
        return false;
    switch (type)
    {
    case kTarget:
        // A target is dead by either sign: health below 1, or its own dead state.
        if (entity->GetHealth() < 1)
            return true;
        return entity->IsDead();
    case kSkurl: return entity->IsDead();
    case kCrate:
    case kVehicle: return entity->GetHealth() < 1;
    case kMine:
    // Mines and barrels go by life state, so any state other than alive counts as dead, whatever
    // their health.
    case kBarrel: return !IsAlive(*entity);
    default: return false;
    }
}

// Compares damage still pending with the health left, so it can be true before the damage is
// applied. Targets always give false here, unlike in IsDead.
bool IsGoingToDie(XID id)
{
    const uint16_t type = id.GetType();
    if (type == kTeam)
    {
        const int32_t team = ScriptEntities::FindTeamIndex(id);
        if (team < 0)
            return true;
        // Sums the pending damage of the team's creatures in 64 bits. Slots that hold no creature
        // are skipped, as the cast of a null pointer gives null.
        int64_t pending = 0;
        if (SkurlMan* creatures = SkurlMan::GetInstance())
            for (uint32_t i = 0; i < creatures->GetCount(); ++i)
                if (auto* creature = dynamic_cast<DestructibleEntity*>(creatures->GetSkurl(i, -1)))
                    if (creature->GetTeamIndex() == team)
                        pending += creature->GetPendingDamage();
        // Equality counts: 60 and 40 pending against a team health of 100 gives true. A team at 0
        // health passes with nothing pending.
        return float(pending) >= TeamHealth(team);
    }
    if (ES_EntityManager::GetEntity(id) == nullptr)
        return true;
    DestructibleEntity* entity = ScriptEntities::FindEntity(id);
    if (entity == nullptr)
        return false;
    switch (type)
    {
    case kSkurl:
    case kCrate:
    case kVehicle: return entity->GetPendingDamage() >= entity->GetHealth();
    case kMine:
    case kBarrel: return !IsAlive(*entity);
    default: return false;
    }
}

// True means the id has an entry, even when that entry has no position to give and the origin is
// returned.
bool WorldPositionOf(XID id, XVector2f* at)
{
    *at = {0.0f, 0.0f};
    if (ES_EntityManager::GetEntity(id) == nullptr)
        return false;
    DestructibleEntity* entity = ScriptEntities::FindEntity(id);
    if (entity == nullptr)
        return true;
    // A vehicle is asked through the virtual call, so its own override applies; the qualified call
    // below bypasses overrides.
    if (id.GetType() == kVehicle)
        *at = entity->GetWorldPosition();
    else
        // The physics entity's own position, whatever a subclass reports through the slot.
        *at = static_cast<PhysicsEntity*>(entity)->PhysicsEntity::GetWorldPosition();
    return true;
}

// The two flags choose which activities count, and either one is enough. With both false the
// answer is false.
bool IsTeamCrafting(XID id, int32_t equip, bool crafting, bool dismantling)
{
    if (id.GetType() != kTeam || ES_EntityManager::GetEntity(id) == nullptr)
        return false;
    const CraftingMan* craft = CraftingMan::Get();
    const TeamLogic* logic = TeamLogic::Get();
    // The team number comes from the id itself, counted from 1: index 1 is team 0, and index 0
    // gives -1 and is refused.
    const int64_t team = int64_t(id.GetIndex()) - 1;
    if (craft == nullptr || logic == nullptr || team < 0 || team >= int64_t(logic->NumTeams()))
        return false;
    const uint32_t n = uint32_t(team);
    if (equip == kAnyEquip)
        return (crafting && craft->IsTeamCrafting(n)) || (dismantling && craft->IsTeamDismantling(n));
    const int64_t e = EquipIndex(equip);
    if (e < 0)
        return false;
    return (crafting && craft->IsTeamCraftingEquip(n, uint32_t(e))) ||
           (dismantling && craft->IsTeamDismantlingEquip(n, uint32_t(e)));
}

// Requires that a weapon was used this turn, then compares gadget kinds rather than equipment
// numbers, so two pieces of equipment sharing a kind both match.
bool IsEquipInUse(int32_t equip)
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr || !turn->HasUsedWeapon())
        return false;
    if (equip == kAnyEquip)
        return true;
    const int64_t e = EquipIndex(equip);
    const GadgetMan* gadgets = GadgetMan::Get();
    return e >= 0 && gadgets != nullptr && GetEquipGadgetKind(uint32_t(e)) == gadgets->GetCurrentGadgetKind();
}
} // namespace ScriptMeasures
