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

// The weapon and utility rows; every other row is neither.
constexpr uint8_t kWeapon = 0x01;
constexpr uint8_t kUtility = 0x02;
constexpr uint8_t W = kWeapon;
constexpr uint8_t U = kUtility;
constexpr uint8_t kFlags[kEquipCount] = {
    W, W, W, W, W, W, W, U, U, W, // 0-9
    W, W, W, U, U, W, W, W, W, W, // 10-19
    W, W, W, W, W, U, U, U, U, U, // 20-29
    W, W, W, W, W, W, W, W, W, U, // 30-39
    U, W, W, W, W, W, U, W, W, W, // 40-49
    0, W, W, 0, 0, 0, 0, 0, 0, 0, // 50-59
    0, 0, 0, 0, 0, 0, 0, W, 0, 0, // 60-69
    0, 0, 0, 0, 0, 0, 0, 0,       // 70-77
};

bool HasFlag(uint32_t index, uint8_t flag)
{
    const uint32_t row = GetEquipVariant(index);
    return row < kEquipCount && (kFlags[row] & flag) != 0;
}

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

uint32_t GetEquipVariant(uint32_t index)
{
    if (index == kEquip_Bazooka && g_goldenBazooka)
        return kEquip_GoldenBazooka;
    if (index == kEquip_Grenade && g_silverGrenade)
        return kEquip_SilverGrenade;
    return index;
}

bool IsValidEquip(uint32_t index)
{
    const uint32_t row = GetEquipVariant(index);
    return row < kEquipCount && row != kEquip_Nothing;
}

bool IsWeaponEquip(uint32_t index)
{
    return HasFlag(index, kWeapon);
}

bool IsUtilityEquip(uint32_t index)
{
    return HasFlag(index, kUtility);
}

void SetGoldenBazookaActive(bool on)
{
    g_goldenBazooka = on;
}

void SetSilverGrenadeActive(bool on)
{
    g_silverGrenade = on;
}

bool IsVehicleWeaponEquip(uint32_t index)
{
    return index >= 68 && index <= 72;
}

bool IsStaticGunEquip(uint32_t index)
{
    return index == 73 || index == 75 || index == 76 || index == 77;
}

bool IsEquipEnabledInCaverns(uint32_t)
{
    return true;
}
