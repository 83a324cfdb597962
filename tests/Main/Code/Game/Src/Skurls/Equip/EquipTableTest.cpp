/*
 * Holds the equipment table to its contract by looking rows up by index, by name and through
 * yes/no accessors, and comparing the answers with values written out here. Two reward switches
 * are shared by the whole process and change what some lookups return: with the golden one on,
 * "Bazooka" leads to row 51 instead of row 0. A test that turns a switch on therefore has to leave
 * both off, by hand or through a scoped guard, or later tests would read the wrong rows. A name
 * that is not found yields kEquipCount, one past the last row.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetKinds.h"

namespace
{
TEST(EquipTable, NamesByIndex)
{
    // Row 77 is the last and 78 the first index past it; 0xFFFFFFFF is what an index of -1 becomes
    // as uint32_t, and it gets the same placeholder text.
    const struct
    {
        uint32_t index;
        const char* name;
    } rows[] = {{0, "Bazooka"},
                {1, "Grenade"},
                {24, "Devezoruva"},
                {37, "BazookaPie"},
                {50, "Nothing"},
                {51, "GoldenBazooka"},
                {52, "SilverGrenade"},
                {60, "ClusterFragmentMk2"},
                {77, "StaticMachineGun"},
                {78, "[unknown equip]"},
                {0xFFFFFFFF, "[unknown equip]"}};
    for (const auto& row : rows)
        EXPECT_STREQ(GetEquipName(row.index), row.name) << row.index;
}

// The round trip also proves that names are unique: two rows sharing one would both lead to a
// single index and the other row would fail. It needs both switches off, since otherwise row 0's
// name would lead to 51.
TEST(EquipTable, EveryNameLeadsBackToItsRow)
{
    for (uint32_t index = 0; index < kEquipCount; ++index)
        EXPECT_EQ(GetEquipIndex(GetEquipName(index)), index) << GetEquipName(index);
}

TEST(EquipTable, LookupsIgnoreCaseAndRefuseAnythingElse)
{
    // "Bazoo" stops short of a whole name and "NothingMore" runs on past one; both miss. A
    // separator is not skipped either, so "bazooka_pie" misses although "BazookaPie" is row 37.
    const struct
    {
        const char* name;
        uint32_t index;
    } lookups[] = {{"bazooka", 0},
                   {"BAZOOKA", 0},
                   {"w1rocket", 35},
                   {"BazookaPie", 37},
                   {"bazooka_pie", kEquipCount},
                   {"Bazooka Pie", kEquipCount},
                   {"Bazooka.Pie", kEquipCount},
                   {"", kEquipCount},
                   {"Bazoo", kEquipCount},
                   {"Bazooka+", kEquipCount},
                   {"NothingMore", kEquipCount}};
    for (const auto& lookup : lookups)
        EXPECT_EQ(GetEquipIndex(lookup.name), lookup.index) << lookup.name;
    EXPECT_EQ(GetEquipIndex(nullptr), kEquipCount);
}

TEST(EquipTable, TheRewardVariantsReplaceOnlyTheExactNames)
{
    SetGoldenBazookaActive(true);
    SetSilverGrenadeActive(true);
    EXPECT_EQ(GetEquipIndex("Bazooka"), kEquip_GoldenBazooka);
    EXPECT_EQ(GetEquipIndex("Grenade"), kEquip_SilverGrenade);
    EXPECT_EQ(GetEquipIndex("bazooka"), kEquip_Bazooka) << "only the exact name is replaced";
    // A lookup by index gives the row's own name, switch or no switch.
    EXPECT_STREQ(GetEquipName(51), "GoldenBazooka");
    // The checks above are EXPECTs, which carry on after a failure, so these resets are still
    // reached.
    SetGoldenBazookaActive(false);
    SetSilverGrenadeActive(false);
    EXPECT_EQ(GetEquipIndex("Bazooka"), kEquip_Bazooka);
}

// The reward switches as a test sets them, both off again when it ends.
struct Switches
{
    // Sets both switches, even to false, so a case does not depend on what ran before it.
    Switches(bool golden, bool silver)
    {
        SetGoldenBazookaActive(golden);
        SetSilverGrenadeActive(silver);
    }
    // Turns both off rather than restoring earlier values, so a guard nested in another would end
    // the outer one's setting too.
    ~Switches()
    {
        SetGoldenBazookaActive(false);
        SetSilverGrenadeActive(false);
    }
    // A copy's destructor would turn the switches off while the first guard was still in use.
    Switches(const Switches&) = delete;
    Switches& operator=(const Switches&) = delete;
};

TEST(EquipTable, RowsHoldEveryColumn)
{
    // Filled by position, so the values must follow the order of the struct's fields: Bazooka's
    // 29, 2015 and 2018 are its usable, delayed and unavailable icons.
    const EquipTableEntry rows[] = {
        {"Bazooka", 1, 1, 0x01, 29, 2015, 2018, 0, 0x1},
        {"Electromagnet", 18, 29, 0x02, 38, 2049, 2048, 13, 0x1},
        {"Devezoruva", 17, 24, 0x01, 26, 2004, 2006, 24, 0x1},
        {"SkurlSelect", 14, 0, 0x02, 59, 2119, 2121, 33, 0x1fe},
        {"Nothing", 0, 0, 0, 0, 0, 0, 10000, 0x1fe},
        {"GoldenBazooka", 1, 81, 0x81, 402, 0, 477, 10000, 0x1},
        {"SilverGrenade", 1, 82, 0x81, 415, 0, 498, 10000, 0x1},
        {"Skunk", 2, 14, 0, 6, 0, 0, 10000, 0x1},
        {"TankMine", 2, 48, 0x09, 428, 2109, 521, 66, 0x1},
        {"TankGun", 1, 83, 0x04, 6, 0, 0, 10000, 0x1fe},
        {"StaticMortarGun", 1, 85, 0x20, 6, 0, 0, 10000, 0x1fe},
        {"StaticMachineGun", 11, 0, 0x20, 6, 0, 0, 10000, 0x1fe},
    };
    // indices[i] is the table row that rows[i] describes. The assertion below catches a missing
    // entry but not a swapped one, which shows up as a name mismatch.
    const uint32_t indices[] = {0, 13, 24, 28, 50, 51, 52, 53, 67, 68, 73, 77};
    static_assert(std::size(rows) == std::size(indices));
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const EquipTableEntry* row = GetEquipTableEntry(indices[i]);
        // An ASSERT, because the row is dereferenced straight after.
        ASSERT_NE(row, nullptr) << indices[i];
        const EquipTableEntry& want = rows[i];
        EXPECT_STREQ(row->name, want.name) << indices[i];
        EXPECT_EQ(row->gadgetKind, want.gadgetKind) << want.name;
        EXPECT_EQ(row->payloadKind, want.payloadKind) << want.name;
        EXPECT_EQ(row->flags, want.flags) << want.name;
        EXPECT_EQ(row->iconUsable, want.iconUsable) << want.name;
        EXPECT_EQ(row->iconDelayed, want.iconDelayed) << want.name;
        EXPECT_EQ(row->iconUnavailable, want.iconUnavailable) << want.name;
        EXPECT_EQ(row->defaultOrder, want.defaultOrder) << want.name;
        EXPECT_EQ(row->vehicleTypeMask, want.vehicleTypeMask) << want.name;
    }
    EXPECT_EQ(GetEquipTableEntry(kEquipCount), nullptr);
}

// Only the six flag bits the table describes are ever set, every mask holds type None, and
// every row's gadget kind names one of the manager's gadgets.
TEST(EquipTable, EveryRowKeepsToTheTablesBitsAndKinds)
{
    for (uint32_t index = 0; index < kEquipCount; ++index)
    {
        const EquipTableEntry* row = GetEquipTableEntry(index);
        // 0xEF leaves out 0x10, so a row with that bit or one above 0x80 fails.
        EXPECT_EQ(row->flags & ~0xEFu, 0u) << row->name;
        // 0x1 is bit 0 alone and 0x1fe is bits 1 to 8, so no row serves both type 0 and another
        // type.
        EXPECT_TRUE(row->vehicleTypeMask == 0x1 || row->vehicleTypeMask == 0x1fe) << row->name;
        EXPECT_LT(row->gadgetKind, kGadgetKindCount) << row->name;
        EXPECT_NE(GetGadgetKindClass(row->gadgetKind), nullptr) << row->name;
    }
}

TEST(EquipTable, AccessorsFollowTheSwitches)
{
    enum Accessor
    {
        kValid,
        kWeapon,
        kUtility,
        kStatic,
        kAnimal,
        kVehicle,
        kSelectOrSkip,
        kHasPayload,
        kReward,
    };
    // Row 50, "Nothing", is in the table yet not valid. Row 0 counts as a reward variant just
    // while the golden switch is on, whereas row 51 is one with both off.
    const struct
    {
        bool golden, silver;
        uint32_t index;
        Accessor accessor;
        bool answer;
    } cases[] = {
        {false, false, 50, kValid, false},        {false, false, 78, kValid, false},
        {false, false, 77, kValid, true},         {true, false, 0, kValid, true},
        {true, false, 0, kSelectOrSkip, false},   {false, false, 28, kSelectOrSkip, true},
        {false, false, 29, kSelectOrSkip, true},  {false, false, 27, kSelectOrSkip, false},
        {false, false, 17, kAnimal, true},        {false, false, 30, kAnimal, true},
        {false, false, 16, kAnimal, false},       {false, false, 73, kStatic, true},
        {false, false, 74, kStatic, false},       {false, false, 68, kVehicle, true},
        {false, false, 72, kVehicle, true},       {false, false, 73, kVehicle, false},
        {false, false, 7, kUtility, true},        {false, false, 43, kWeapon, true},
        {false, false, 5, kHasPayload, false},    {false, false, 57, kHasPayload, true},
        {false, false, 78, kHasPayload, false},   {false, false, 51, kReward, true},
        {false, false, 0, kReward, false},        {true, false, 0, kReward, true},
        {false, true, 1, kReward, true},          {true, false, 1, kReward, false},
        {false, false, 78, kWeapon, false},       {false, false, 0xFFFFFFFFu, kUtility, false},
    };
    for (const auto& c : cases)
    {
        // Built inside the loop, so the switches go off again before the next case.
        Switches switches(c.golden, c.silver);
        // A new accessor needs its own case below: without one this stays false, and an entry
        // expecting false would pass without calling anything.
        bool got = false;
        switch (c.accessor)
        {
        case kValid: got = IsValidEquip(c.index); break;
        case kWeapon: got = IsWeaponEquip(c.index); break;
        case kUtility: got = IsUtilityEquip(c.index); break;
        case kStatic: got = IsStaticGunEquip(c.index); break;
        case kAnimal: got = IsAnimalEquip(c.index); break;
        case kVehicle: got = IsVehicleWeaponEquip(c.index); break;
        case kSelectOrSkip: got = IsSelectOrSkipEquip(c.index); break;
        case kHasPayload: got = HasEquipPayload(c.index); break;
        case kReward: got = IsRewardVariantEquip(c.index); break;
        }
        EXPECT_EQ(got, c.answer) << "switches " << c.golden << c.silver << ", index " << c.index
                                 << ", accessor " << int(c.accessor);
    }
}

TEST(EquipTable, TheSwitchesMapTheColumnsButNotTheNameOrTheVehicleMask)
{
    Switches switches(true, true);
    // 82 is the payload of row 52, reached from row 1 by the silver switch; row 0 gives row 51's
    // 81 in the same way.
    EXPECT_EQ(GetEquipPayloadKind(1), 82u);
    EXPECT_EQ(GetEquipPayloadKind(0), 81u);
    EXPECT_EQ(GetEquipGadgetKind(1), 1u);
    EXPECT_STREQ(GetEquipName(0), "Bazooka");
    // A row with no variant comes back unchanged.
    EXPECT_EQ(ToRewardVariant(5), 5u);
    SetGoldenBazookaActive(false);
    SetSilverGrenadeActive(false);
    EXPECT_EQ(ToRewardVariant(0), 51u) << "whatever the switches say";
    EXPECT_EQ(ToRewardVariant(1), 52u);
    // Row 0's mask is 0x1, so type 0 fits and type 1 does not.
    EXPECT_FALSE(IsEquipUsableInVehicleType(0, 1));
    EXPECT_TRUE(IsEquipUsableInVehicleType(0, 0));
    EXPECT_TRUE(IsEquipUsableInVehicleType(29, 8));
    // 33 becomes 1, a bit set in 0x1fe; 32 in the next check becomes 0, a bit that is clear there.
    EXPECT_TRUE(IsEquipUsableInVehicleType(29, 33)) << "the type is taken modulo 32";
    EXPECT_FALSE(IsEquipUsableInVehicleType(29, 32));
    EXPECT_FALSE(IsEquipUsableInVehicleType(78, 0));
    EXPECT_FALSE(IsCraftedWeaponsMode());
}

TEST(EquipTable, NameLookupsUnderTheSwitches)
{
    // "BazookaPie" begins with a switched name but keeps row 37, so the whole name has to match.
    // "Grenade" under the golden switch stays at 1, as each switch affects its own name.
    const struct
    {
        bool golden, silver;
        const char* name;
        uint32_t index;
    } lookups[] = {
        {true, false, "Bazooka", 51}, {true, false, "bazooka", 0},  {true, false, "BAZOOKA", 0},
        {false, true, "Grenade", 52}, {false, true, "grenade", 1},  {true, false, "Grenade", 1},
        {true, true, "BazookaPie", 37}, {true, true, "GoldenBazooka", 51}, {false, false, "Bazooka", 0},
    };
    for (const auto& lookup : lookups)
    {
        Switches switches(lookup.golden, lookup.silver);
        EXPECT_EQ(GetEquipIndex(lookup.name), lookup.index) << lookup.name << " " << lookup.golden << lookup.silver;
    }
}

} // namespace
