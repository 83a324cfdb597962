/*
 * Turns speech names into kind numbers and back through one fixed table, in which a name's
 * position is its kind.
 */
#include "Skurls/Creature/SpeechEvents.h"

#include <cstring>

namespace
{
// The order is the numbering, so inserting, removing or moving a name renumbers the ones after it.
// OwnershipChangedOnVehicle fills places 54 and 55: a search by name gives 54, while both numbers
// read back as that name, and SkurlKilledByVehicleWeapon stays at 56.
constexpr const char* kNames[SpeechEvents::kCount] = {
    "Jump", "ThrownIntoAir", "SkurlBounce", "FireWeapon", "UseRope", "TimedWeapon", "HighDamageWeaponA",
    "WeaponSwap", "DamageInflicted", "Traitor", "Mistake", "FireDamage", "BigDamage", "FriendlyFire",
    "SkurlDeath", "Crate", "HealthCrate", "CraftCrateSpawns", "VehicleCrateSpawns", "Skip", "NoDamage",
    "WeaponMissed", "BazookaMiss", "WaterDeath", "ShortOnTime", "NoAction", "FiveSecondsLeft", "TurnStart",
    "Grenade", "Airstrike", "Kamikaze", "FirePunch", "UseTeleport", "SkurlSelect", "EnemyProximity", "Mercy",
    "Friendly", "NeedHelp", "LowHealth", "Domination", "WeaponDrop", "FirstBlood", "WeaponAvailable",
    "Victory", "RevengeHit", "HomingWeapon", "GrenadeLanded", "HighDamageWeaponB", "EnterVehicle",
    "EnterStaticGun", "SkurlHitByVehicleWeapon", "SkurlHitByStaticWeapon", "OccupiedVehicleDestroyed",
    "OccupiedStaticGunDestroyed", "OwnershipChangedOnVehicle", "OwnershipChangedOnVehicle",
    "SkurlKilledByVehicleWeapon", "SkurlKilledByStaticWeapon", "CraftingInitiated", "CraftingCompleted",
    "CraftedWeaponFired", "SkurlEntersBuilding", "SkurlEntersOccupiedBuilding", "Cough", "CoughLowHealth",
    "Scream", "Sneeze", "SneezeLowHealth"};
} // namespace

int32_t SpeechEvents::FindSpeechEvent(const char* name)
{
    if (name == nullptr)
        return -1;
    // The scan runs from 0 upward and stops at the first match, which is what settles equal names;
    // no match, an empty string included, falls through to -1.
    for (int32_t kind = 0; kind < kCount; ++kind)
    {
        if (std::strcmp(kNames[kind], name) == 0)
            return kind;
    }
    return -1;
}

const char* SpeechEvents::GetSpeechEventName(int32_t kind)
{
    return kind >= 0 && kind < kCount ? kNames[kind] : nullptr;
}
