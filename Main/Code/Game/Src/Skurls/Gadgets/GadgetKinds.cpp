#include "Skurls/Gadgets/GadgetKinds.h"

#include <array>
#include <string_view>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"
#include "Skurls/Gadgets/Melee/FirePunchGadget.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Gadgets/PendingGadgets.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"

namespace
{
struct KindRow
{
    const char* name;
    uint32_t kind;
};

// Rows not named here are payload-only (kind 0).
constexpr KindRow kRows[] = {
    {"Bazooka", 1},          {"Grenade", 1},          {"ClusterBomb", 1},        {"BananaBomb", 1},
    {"HolyHandGrenade", 1},  {"DodgyPhoneBattery", 1}, {"UnwantedPresent", 1},   {"BazookaPie", 1},
    {"GasGrenade", 1},       {"SuperBananaBomb", 1},  {"SheepLauncher", 1},      {"GoldenBazooka", 1},
    {"SilverGrenade", 1},    {"FlameThrower", 1},     {"Mortar", 1},             {"TankGun", 1},
    {"HelicopterGun", 1},    {"StaticMortarGun", 1},  {"StaticFlameThrower", 1}, {"SentryGun", 2},
    {"Dynamite", 2},         {"Mine", 2},             {"Sheep", 2},              {"SuperSheep", 2},
    {"OldLady", 2},          {"SheepOnARope", 2},     {"MingVase", 2},           {"Skunk", 2},
    {"TankMine", 2},         {"AirStrike", 3},        {"BunkerBuster", 3},       {"Donkey", 3},
    {"CarpetBomb", 3},       {"MegaBunkerBuster", 3}, {"HomingMissile", 4},      {"HomingClustile", 4},
    {"Jetpack", 5},          {"NinjaRope", 6},        {"NinjaRopeEasy", 6},      {"Parachute", 7},
    {"BaseballBat", 8},      {"Prod", 8},             {"FirePunch", 9},          {"BlowTorch", 10},
    {"FullBlowTorch", 10},   {"TunnelKit", 10},       {"Shotgun", 11},           {"Uzi", 11},
    {"Minigun", 11},         {"LaserSightedShotgun", 11}, {"MachineGun", 11},    {"StaticSniperGun", 11},
    {"StaticMachineGun", 11}, {"SkipGo", 13},         {"SkurlSelect", 14},       {"MechSlam", 15},
    {"Teleport", 16},        {"Devezoruva", 17},      {"Electromagnet", 18},     {"Girder", 19},
    {"OMGStrike", 20},       {"JetpackDropTank", 22}, {"Kamikaze", 23},          {"W1Rocket", 27},
    {"DrillBoatDrill", 29},
};

std::array<uint8_t, kEquipCount> BuildKinds()
{
    std::array<uint8_t, kEquipCount> kinds{};
    for (uint32_t equip = 0; equip < kEquipCount; ++equip)
    {
        const char* name = GetEquipName(equip);
        for (const KindRow& row : kRows)
            if (std::string_view(name) == row.name)
                kinds[equip] = uint8_t(row.kind);
    }
    return kinds;
}
} // namespace

uint32_t GetEquipGadgetKind(uint32_t equip)
{
    static const std::array<uint8_t, kEquipCount> s_kinds = BuildKinds();
    return equip < kEquipCount ? s_kinds[equip] : 0;
}

const uint32_t kGadgetCreationOrder[kGadgetKindCount] = {0,  3,  4,  1,  2,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                         15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 26, 28, 29};

HuxClass* GetGadgetKindClass(uint32_t kind)
{
    using Record = HuxClass* (*)();
    static constexpr Record kClasses[kGadgetKindCount] = {
        &NullGadget::GetStaticClass,        &ProjectileGadget::GetStaticClass,
        &TossGadget::GetStaticClass,        &BombDropGadget::GetStaticClass,
        &HomingGadget::GetStaticClass,      &JetPackGadget::GetStaticClass,
        &NinjaRopeGadget::GetStaticClass,   &ParachuteGadget::GetStaticClass,
        &PunchGadget::GetStaticClass,       &FirePunchGadget::GetStaticClass,
        &BlowTorchGadget::GetStaticClass,   &DirectFireGadget::GetStaticClass,
        &TimedDirectFireGadget::GetStaticClass, &SkipGoGadget::GetStaticClass,
        &SkurlSelectGadget::GetStaticClass, &MechSlamGadget::GetStaticClass,
        &TeleportGadget::GetStaticClass,    &RandomStrikeGadget::GetStaticClass,
        &MagnetTossGadget::GetStaticClass,  &GirderGadget::GetStaticClass,
        &LaserStrikeGadget::GetStaticClass, &ParachuteGadget::GetStaticClass,
        &JetPackGadget::GetStaticClass,     &KamikazeGadget::GetStaticClass,
        &MultiTossGadget::GetStaticClass,   &BulletStrikeGadget::GetStaticClass,
        &TetheredProjectileGadget::GetStaticClass, &DelayedBombDropGadget::GetStaticClass,
        &MagneticDroneGadget::GetStaticClass, &VehicleDrillGadget::GetStaticClass,
    };
    return kind < kGadgetKindCount ? kClasses[kind]() : nullptr;
}
