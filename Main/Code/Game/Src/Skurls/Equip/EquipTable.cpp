/*
 * Answers questions about a piece of equipment from one constant table indexed by row number. Two
 * switches, both off at start, redirect the plain Bazooka and Grenade rows to their reward
 * variants. Most queries pass the index through GetEquipVariant first and then read the row it
 * gives, while the entry, name and vehicle-type lookups read the row exactly as asked. An index
 * past the table travels through the mapping unchanged and is caught by the bounds check behind
 * it, so it yields null, 0, false or a placeholder name.
 */
#include "Skurls/Equip/EquipTable.h"

#include <string_view>

namespace
{
// Short forms of the flag bits, to keep a table row on one line. A row may combine them, as Sheep
// does with kW | kA, or carry none, as Nothing does.
constexpr uint32_t kW = EquipTableEntry::kWeapon;
constexpr uint32_t kU = EquipTableEntry::kUtility;
constexpr uint32_t kV = EquipTableEntry::kVehicleWeapon;
constexpr uint32_t kC = EquipTableEntry::kCraftedVariation;
constexpr uint32_t kS = EquipTableEntry::kStaticGun;
constexpr uint32_t kA = EquipTableEntry::kAnimal;
constexpr uint32_t kR = EquipTableEntry::kRewardVariant;

// name, gadget kind, payload kind, flags, icons (usable, delayed, unavailable), default order,
// vehicle-type mask.
constexpr EquipTableEntry kTable[kEquipCount] = {
    {"Bazooka", 1, 1, kW, 29, 2015, 2018, 0, 0x1}, // 0
    {"Grenade", 1, 2, kW, 41, 2058, 2062, 1, 0x1}, // 1
    {"ClusterBomb", 1, 4, kW, 33, 2031, 2034, 2, 0x1}, // 2
    {"BananaBomb", 1, 6, kW, 27, 2008, 2010, 3, 0x1}, // 3
    {"HolyHandGrenade", 1, 3, kW, 42, 2063, 2065, 4, 0x1}, // 4
    {"Shotgun", 11, 0, kW, 54, 2100, 2103, 5, 0x1}, // 5
    {"Uzi", 11, 0, kW, 58, 2115, 2118, 6, 0x1}, // 6
    {"Jetpack", 5, 0, kU, 44, 2069, 2071, 7, 0x1}, // 7
    {"Parachute", 7, 0, kU, 49, 2085, 2087, 8, 0x1}, // 8
    {"SentryGun", 2, 25, kW, 51, 2093, 2095, 9, 0x1}, // 9
    {"FirePunch", 9, 0, kW, 39, 2051, 2053, 10, 0x1}, // 10
    {"BaseballBat", 8, 0, kW, 28, 2011, 2014, 11, 0x1}, // 11
    {"Prod", 8, 0, kW, 50, 2088, 2091, 12, 0x1}, // 12
    {"Electromagnet", 18, 29, kU, 38, 2049, 2048, 13, 0x1}, // 13
    {"Girder", 19, 0, kU, 40, 2055, 2057, 14, 0x1}, // 14
    {"Dynamite", 2, 10, kW, 37, 2042, 2044, 15, 0x1}, // 15
    {"Mine", 2, 19, kW, 45, 2073, 2074, 16, 0x1}, // 16
    {"Sheep", 2, 11, kW | kA, 52, 2098, 2099, 17, 0x1}, // 17
    {"SuperSheep", 2, 12, kW | kA, 55, 2107, 2108, 18, 0x1}, // 18
    {"OldLady", 2, 13, kW | kA, 47, 2079, 2081, 19, 0x1}, // 19
    {"AirStrike", 3, 16, kW, 6, 2000, 2003, 20, 0x1}, // 20
    {"BunkerBuster", 3, 23, kW, 31, 2024, 2027, 21, 0x1}, // 21
    {"HomingMissile", 4, 17, kW, 43, 2066, 2068, 22, 0x1}, // 22
    {"Donkey", 3, 18, kW, 36, 2039, 2041, 23, 0x1}, // 23
    {"Devezoruva", 17, 24, kW, 26, 2004, 2006, 24, 0x1}, // 24
    {"NinjaRope", 6, 0, kU, 46, 2075, 2078, 30, 0x1}, // 25
    {"BlowTorch", 10, 0, kU, 30, 2020, 2023, 31, 0x1}, // 26
    {"Teleport", 16, 0, kU, 56, 2110, 2112, 32, 0x1}, // 27
    {"SkurlSelect", 14, 0, kU, 59, 2119, 2121, 33, 0x1fe}, // 28
    {"SkipGo", 13, 0, kU, 60, 2104, 2106, 34, 0x1fe}, // 29
    {"SheepOnARope", 2, 28, kW | kA, 53, 2096, 2097, 25, 0x1}, // 30
    {"CarpetBomb", 3, 27, kW, 32, 2028, 2030, 26, 0x1}, // 31
    {"DodgyPhoneBattery", 1, 30, kW, 35, 2036, 2038, 27, 0x1}, // 32
    {"UnwantedPresent", 1, 26, kW, 57, 2113, 2114, 28, 0x1}, // 33
    {"OMGStrike", 20, 0, kW, 48, 2082, 2084, 29, 0x1}, // 34
    {"W1Rocket", 27, 74, kW, 567, 568, 569, 36, 0x1}, // 35
    {"Minigun", 11, 0, kW | kC, 430, 2116, 524, 50, 0x1}, // 36
    {"BazookaPie", 1, 32, kW | kC, 153, 2016, 476, 39, 0x1}, // 37
    {"GasGrenade", 1, 33, kW | kC, 161, 2059, 496, 41, 0x1}, // 38
    {"JetpackDropTank", 22, 0, kU | kC, 163, 2070, 501, 52, 0x1}, // 39
    {"FullBlowTorch", 10, 0, kU | kC, 155, 2021, 479, 89, 0x1}, // 40
    {"HomingClustile", 4, 39, kW | kC, 162, 2067, 500, 76, 0x1}, // 41
    {"SuperBananaBomb", 1, 45, kW | kC, 400, 2009, 473, 45, 0x1}, // 42
    {"NinjaRopeEasy", 6, 0, kW | kC, 419, 2077, 506, 88, 0x1}, // 43
    {"LaserSightedShotgun", 11, 0, kW | kC, 426, 2102, 519, 49, 0x1}, // 44
    {"MegaBunkerBuster", 3, 58, kW | kC, 405, 2026, 482, 75, 0x1}, // 45
    {"TunnelKit", 10, 0, kU | kC, 403, 2022, 480, 90, 0x1}, // 46
    {"MingVase", 2, 62, kW | kC, 529, 530, 504, 65, 0x1}, // 47
    {"SheepLauncher", 1, 70, kW | kC, 532, 596, 517, 40, 0x1}, // 48
    {"Kamikaze", 23, 0, kW | kC, 527, 528, 502, 93, 0x1}, // 49
    {"Nothing", 0, 0, 0, 0, 0, 0, 10000, 0x1fe}, // 50
    {"GoldenBazooka", 1, 81, kW | kR, 402, 0, 477, 10000, 0x1}, // 51
    {"SilverGrenade", 1, 82, kW | kR, 415, 0, 498, 10000, 0x1}, // 52
    {"Skunk", 2, 14, 0, 6, 0, 0, 10000, 0x1}, // 53
    {"Poison", 0, 15, 0, 6, 0, 0, 10000, 0x1}, // 54
    // A weapon, though no panel shows it: a mission hands it out, and its flames count as weapon
    // payloads.
    {"FlameThrower", 1, 20, kW, 6, 0, 0, 10000, 0x1}, // 55
    {"Mortar", 1, 8, 0, 6, 0, 0, 10000, 0x1}, // 56
    {"ClusterFragment", 0, 5, 0, 36, 0, 0, 10000, 0x1}, // 57
    {"BananaFragment", 0, 7, 0, 30, 0, 0, 10000, 0x1}, // 58
    {"MortarFragment", 0, 9, 0, 6, 0, 0, 10000, 0x1}, // 59
    {"ClusterFragmentMk2", 0, 35, kC, 36, 0, 0, 10000, 0x1}, // 60
    {"W1RocketFire", 0, 75, 0, 6, 0, 0, 10000, 0x1}, // 61
    {"SuperBananaFragment", 0, 46, kC, 27, 0, 0, 10000, 0x1}, // 62
    {"MingVaseFragment", 0, 63, kC, 37, 0, 0, 10000, 0x1}, // 63
    {"OilBarrel", 0, 21, 0, 6, 0, 0, 10000, 0x1}, // 64
    {"OilFire", 0, 22, 0, 6, 0, 0, 10000, 0x1}, // 65
    {"Target", 0, 31, 0, 6, 0, 0, 10000, 0x1}, // 66
    {"TankMine", 2, 48, kW | kC, 428, 2109, 521, 66, 0x1}, // 67
    {"TankGun", 1, 83, kV, 6, 0, 0, 10000, 0x1fe}, // 68
    {"HelicopterGun", 1, 84, kV, 6, 0, 0, 10000, 0x1fe}, // 69
    {"MechSlam", 15, 0, kV, 6, 0, 0, 10000, 0x1fe}, // 70
    {"DrillBoatDrill", 29, 0, kV, 6, 0, 0, 10000, 0x1fe}, // 71
    {"MachineGun", 11, 0, kV, 6, 0, 0, 10000, 0x1fe}, // 72
    {"StaticMortarGun", 1, 85, kS, 6, 0, 0, 10000, 0x1fe}, // 73
    {"StaticMortarFragment", 0, 86, 0, 6, 0, 0, 10000, 0x1fe}, // 74
    {"StaticSniperGun", 11, 0, kS, 6, 0, 0, 10000, 0x1fe}, // 75
    {"StaticFlameThrower", 1, 87, kS, 6, 0, 0, 10000, 0x1fe}, // 76
    {"StaticMachineGun", 11, 0, kS, 6, 0, 0, 10000, 0x1fe}, // 77
};

// Rows are found by position alone, so the table must follow the row constants. A row left out
// above Nothing would shift Nothing and GoldenBazooka up by one and leave the last name null, and
// the build stops. Two rows swapped between these anchors still compile, so a new or moved row
// needs its constant and its position changed together.
static_assert(std::string_view(kTable[kEquipCount - 1].name) == "StaticMachineGun" &&
                  std::string_view(kTable[kEquip_Nothing].name) == "Nothing" &&
                  std::string_view(kTable[kEquip_GoldenBazooka].name) == "GoldenBazooka",
              "every row named, in row order");

// Read afresh by each mapped query, so a change shows from the next call on; a row number that a
// caller mapped earlier stays what it was.
bool g_goldenBazooka = false;
bool g_silverGrenade = false;

// The variant's row, null past the table.
const EquipTableEntry* Mapped(uint32_t index)
{
    return GetEquipTableEntry(GetEquipVariant(index));
}

// Tests the flags of the mapped row: with the golden switch on, asking about Bazooka reads the
// flags of GoldenBazooka. Past the table no flag is set.
bool HasFlag(uint32_t index, uint32_t flag)
{
    const EquipTableEntry* entry = Mapped(index);
    return entry != nullptr && (entry->flags & flag) != 0;
}
} // namespace

// The row as asked, with no variant mapping. The entry lies in the constant table, so the pointer
// stays good for the whole run.
const EquipTableEntry* GetEquipTableEntry(uint32_t index)
{
    return index < kEquipCount ? &kTable[index] : nullptr;
}

// Never null, so the result can go straight into a format string. The name is the row's own,
// whatever the switches say: row 0 stays "Bazooka" with the golden switch on.
const char* GetEquipName(uint32_t index)
{
    return index < kEquipCount ? kTable[index].name : "[unknown equip]";
}

// Only the two plain rows ever move. With the golden switch on, 0 becomes 51; with it off, 0 stays
// 0. A variant's own index comes back unchanged, so mapping twice gives the same row as mapping
// once.
uint32_t GetEquipVariant(uint32_t index)
{
    if (index == kEquip_Bazooka && g_goldenBazooka)
        return kEquip_GoldenBazooka;
    if (index == kEquip_Grenade && g_silverGrenade)
        return kEquip_SilverGrenade;
    return index;
}

// The same mapping without regard to the switches, for a caller that has decided on the variant by
// other means.
uint32_t ToRewardVariant(uint32_t index)
{
    if (index == kEquip_Bazooka)
        return kEquip_GoldenBazooka;
    if (index == kEquip_Grenade)
        return kEquip_SilverGrenade;
    return index;
}

bool IsRewardVariantEquip(uint32_t index)
{
    // The variant rows count at any time, the plain rows only while their switch turns them into a
    // variant.
    return index == kEquip_GoldenBazooka || index == kEquip_SilverGrenade ||
           (index == kEquip_Bazooka && g_goldenBazooka) || (index == kEquip_Grenade && g_silverGrenade);
}

bool IsValidEquip(uint32_t index)
{
    const uint32_t row = GetEquipVariant(index);
    // Nothing has a row of its own inside the table, so the bounds check alone would let it
    // through.
    return row < kEquipCount && row != kEquip_Nothing;
}

bool IsWeaponEquip(uint32_t index)
{
    return HasFlag(index, EquipTableEntry::kWeapon);
}

bool IsUtilityEquip(uint32_t index)
{
    return HasFlag(index, EquipTableEntry::kUtility);
}

bool IsStaticGunEquip(uint32_t index)
{
    return HasFlag(index, EquipTableEntry::kStaticGun);
}

bool IsAnimalEquip(uint32_t index)
{
    return HasFlag(index, EquipTableEntry::kAnimal);
}

bool IsVehicleWeaponEquip(uint32_t index)
{
    const uint32_t row = GetEquipVariant(index);
    // Decided by the row range, not by the kV flag, so a new vehicle weapon must be placed between
    // the two constants as well as flagged.
    return row >= kEquip_FirstVehicleWeapon && row <= kEquip_LastVehicleWeapon;
}

bool IsSelectOrSkipEquip(uint32_t index)
{
    const uint32_t row = GetEquipVariant(index);
    return row == kEquip_SkurlSelect || row == kEquip_SkipGo;
}

uint32_t GetEquipGadgetKind(uint32_t index)
{
    const EquipTableEntry* entry = Mapped(index);
    // A 0 does not tell an index past the table from a row that has no gadget, such as
    // ClusterFragment.
    return entry != nullptr ? entry->gadgetKind : 0;
}

uint32_t GetEquipPayloadKind(uint32_t index)
{
    const EquipTableEntry* entry = Mapped(index);
    return entry != nullptr ? entry->payloadKind : 0;
}

bool HasEquipPayload(uint32_t index)
{
    // Shotgun has payload kind 0 and so answers false, while Bazooka with kind 1 answers true.
    return GetEquipPayloadKind(index) != 0;
}

bool IsEquipUsableInVehicleType(uint32_t index, uint32_t vehicleType)
{
    const EquipTableEntry* entry = GetEquipTableEntry(index);
    // Bit n of the mask stands for vehicle type n. For type 3, SkipGo's 0x1fe shifted right by 3
    // is 0x3f, whose low bit is set, so it is usable; Bazooka's 0x1 shifts to 0 and is not. The
    // remainder keeps the shift below 32, as a shift by the full width or more is undefined, and
    // it makes type 32 read bit 0.
    return entry != nullptr && ((entry->vehicleTypeMask >> (vehicleType % 32)) & 1u) != 0;
}

bool IsCraftedWeaponsMode()
{
    return false;
}

// Each switch works by itself; both variants can be on at once.
void SetGoldenBazookaActive(bool on)
{
    g_goldenBazooka = on;
}

void SetSilverGrenadeActive(bool on)
{
    g_silverGrenade = on;
}

// The name lookup asks this too, so that the exact name "Bazooka" finds the golden row while the
// switch is on.
bool IsGoldenBazookaActive()
{
    return g_goldenBazooka;
}

bool IsSilverGrenadeActive()
{
    return g_silverGrenade;
}
