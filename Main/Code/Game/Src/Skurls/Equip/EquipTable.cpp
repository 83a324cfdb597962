#include "Skurls/Equip/EquipTable.h"

#include <cstring>
#include <string_view>

#include "XBase/HuxStringHelpers.h"

namespace
{
constexpr const char* kNames[kEquipCount] = {
    "Bazooka",
    "Grenade",
    "ClusterBomb",
    "BananaBomb",
    "HolyHandGrenade",
    "Shotgun",
    "Uzi",
    "Jetpack",
    "Parachute",
    "SentryGun",
    "FirePunch",
    "BaseballBat",
    "Prod",
    "Electromagnet",
    "Girder",
    "Dynamite",
    "Mine",
    "Sheep",
    "SuperSheep",
    "OldLady",
    "AirStrike",
    "BunkerBuster",
    "HomingMissile",
    "Donkey",
    "Devezoruva",
    "NinjaRope",
    "BlowTorch",
    "Teleport",
    "SkurlSelect",
    "SkipGo",
    "SheepOnARope",
    "CarpetBomb",
    "DodgyPhoneBattery",
    "UnwantedPresent",
    "OMGStrike",
    "W1Rocket",
    "Minigun",
    "BazookaPie",
    "GasGrenade",
    "JetpackDropTank",
    "FullBlowTorch",
    "HomingClustile",
    "SuperBananaBomb",
    "NinjaRopeEasy",
    "LaserSightedShotgun",
    "MegaBunkerBuster",
    "TunnelKit",
    "MingVase",
    "SheepLauncher",
    "Kamikaze",
    "Nothing",
    "GoldenBazooka",
    "SilverGrenade",
    "Skunk",
    "Poison",
    "FlameThrower",
    "Mortar",
    "ClusterFragment",
    "BananaFragment",
    "MortarFragment",
    "ClusterFragmentMk2",
    "W1RocketFire",
    "SuperBananaFragment",
    "MingVaseFragment",
    "OilBarrel",
    "OilFire",
    "Target",
    "TankMine",
    "TankGun",
    "HelicopterGun",
    "MechSlam",
    "DrillBoatDrill",
    "MachineGun",
    "StaticMortarGun",
    "StaticMortarFragment",
    "StaticSniperGun",
    "StaticFlameThrower",
    "StaticMachineGun",
};

static_assert(std::string_view(kNames[kEquipCount - 1]) == "StaticMachineGun" &&
                  std::string_view(kNames[kEquip_Nothing]) == "Nothing",
              "every row named, in row order");

bool g_goldenBazooka = false;
bool g_silverGrenade = false;

// Every row's name is letters and digits, so a name holding anything else bears none.
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

const char* GetEquipName(uint32_t index)
{
    return index < kEquipCount ? kNames[index] : "[unknown equip]";
}

uint32_t GetEquipIndex(const char* name)
{
    if (name == nullptr)
        return kEquipCount;
    if (g_goldenBazooka && std::strcmp(name, "Bazooka") == 0)
        return kEquip_GoldenBazooka;
    if (g_silverGrenade && std::strcmp(name, "Grenade") == 0)
        return kEquip_SilverGrenade;
    const size_t length = std::strlen(name);
    for (size_t i = 0; i < length; ++i)
        if (!IsNameCharacter(name[i]))
            return kEquipCount;
    for (uint32_t index = 0; index < kEquipCount; ++index)
        if (std::strlen(kNames[index]) == length && HuxStrnicmp(kNames[index], name, length) == 0)
            return index;
    return kEquipCount;
}

void SetGoldenBazookaActive(bool on)
{
    g_goldenBazooka = on;
}

void SetSilverGrenadeActive(bool on)
{
    g_silverGrenade = on;
}
