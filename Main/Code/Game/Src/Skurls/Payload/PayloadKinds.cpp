/*
 * Translates between payload kind numbers and their names through one table, where a name's
 * position is its number. GetPayloadKindName indexes the table directly and FindPayloadKind
 * searches it in order, so both directions stay in step as long as the table does.
 */
#include "Skurls/Payload/PayloadKinds.h"

#include <strings.h>

namespace
{
// The order must match the constants in the header: kPayload_Grenade is 2 because its name stands
// at index 2. A name inserted in the middle would shift each later kind. The array has one entry
// more than kPayload_Max so that the end marker has a name too.
const char* const kPayloadKindNames[kPayload_Max + 1] = {
    "kPayload_None", "kPayload_Bazooka", "kPayload_Grenade", "kPayload_HolyHandGrenade",
    "kPayload_ClusterBomb", "kPayload_ClusterFragment", "kPayload_BananaBomb", "kPayload_BananaFragment",
    "kPayload_Mortar", "kPayload_MortarFragment", "kPayload_Dynamite", "kPayload_Sheep",
    "kPayload_SuperSheep", "kPayload_OldLady", "kPayload_Skunk", "kPayload_Poison", "kPayload_AirStrike",
    "kPayload_HomingMissile", "kPayload_Donkey", "kPayload_Mine", "kPayload_FlameThrower",
    "kPayload_OilBarrel", "kPayload_OilFire", "kPayload_BunkerBuster", "kPayload_Armageddon",
    "kPayload_SentryGun", "kPayload_UnwantedPresent", "kPayload_CarpetBomb", "kPayload_SheepOnARope",
    "kPayload_Electromagnet", "kPayload_DodgyPhoneBattery", "kPayload_Target", "kPayload_BazookaPie",
    "kPayload_GasGrenade", "kPayload_ClusterBombMk2", "kPayload_ClusterFragmentMk2", "kPayload_DemonStrike",
    "kPayload_PoisonedDynamite", "kPayload_BarbecuedSheep", "kPayload_HomingClustile", "kPayload_AngryDonkey",
    "kPayload_SuperFlatulenceSheep", "kPayload_StinkingCarpetBomb", "kPayload_ChargedDodgyPhoneBattery",
    "kPayload_SheepOnALongRope", "kPayload_SuperBananaBomb", "kPayload_SuperBananaFragment",
    "kPayload_HolyMineGrenade", "kPayload_TankMine", "kPayload_IndustrialElectromagnet",
    "kPayload_AgileOldLady", "kPayload_Skurlageddon", "kPayload_ReallyUnwantedPresent",
    "kPayload_StickyGrenade", "kPayload_Bullet", "kPayload_DelayedClusterBomb",
    "kPayload_DelayedClusterFragment", "kPayload_SentryGunLite", "kPayload_MegaBunkerBuster",
    "kPayload_TripleBunkerBuster", "kPayload_ElectricSheep", "kPayload_ElectricSheepBolt",
    "kPayload_MingVase", "kPayload_MingVaseFragment", "kPayload_SmallMinion", "kPayload_SmallMinion2",
    "kPayload_BigMinion", "kPayload_FreedomStrikeBombBlue", "kPayload_FreedomStrikeBombRed",
    "kPayload_FreedomStrikeBombWhite", "kPayload_SheepLauncher", "kPayload_TurkeyBomb",
    "kPayload_GoatOnARope", "kPayload_Drone", "kPayload_W1Rocket", "kPayload_W1RocketFire",
    "kPayload_TastySkurlLick", "kPayload_TastySkurlLickHook", "kPayload_Stinger", "kPayload_StingerHook",
    "kPayload_MagneticDrone", "kPayload_GoldenBazooka", "kPayload_SilverGrenade", "kPayload_TankGun",
    "kPayload_HelicopterGun", "kPayload_StaticMortar", "kPayload_StaticMortarFragment",
    "kPayload_StaticFlameThrower", "kPayload_Max",
};
} // namespace

const char* GetPayloadKindName(uint32_t kind)
{
    // The bound includes kPayload_Max, since index 88 is the table's last entry; 89 and above get
    // the fallback text instead of reading past it.
    return kind <= kPayload_Max ? kPayloadKindNames[kind] : "[unknown payload]";
}

uint32_t FindPayloadKind(const char* name)
{
    if (name == nullptr)
        return kPayload_Max;
    // The search stops before the end marker, yet the name "kPayload_Max" still gives 88 through
    // the final return, just as an unknown name does. "kpayload_mine" gives 19.
    for (uint32_t kind = 0; kind < kPayload_Max; ++kind)
        if (strcasecmp(kPayloadKindNames[kind], name) == 0)
            return kind;
    return kPayload_Max;
}
