#include <gtest/gtest.h>

#include <string>

#include "Skurls/Equip/EquipTable.h"

namespace
{
TEST(EquipTable, NamesByIndex)
{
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

TEST(EquipTable, EveryNameLeadsBackToItsRow)
{
    for (uint32_t index = 0; index < kEquipCount; ++index)
        EXPECT_EQ(GetEquipIndex(GetEquipName(index)), index) << GetEquipName(index);
}

TEST(EquipTable, LookupsIgnoreCaseAndRefuseAnythingElse)
{
    const struct
    {
        const char* name;
        uint32_t index;
    } lookups[] = {{"bazooka", 0},
                   {"BAZOOKA", 0},
                   {"w1rocket", 35},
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
    EXPECT_STREQ(GetEquipName(51), "GoldenBazooka");
    SetGoldenBazookaActive(false);
    SetSilverGrenadeActive(false);
    EXPECT_EQ(GetEquipIndex("Bazooka"), kEquip_Bazooka);
}
} // namespace
