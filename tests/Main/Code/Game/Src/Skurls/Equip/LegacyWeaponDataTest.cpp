// The legacy weapon table: made by class id, filled by its Initialise (also when the round's
// legacy set-up makes it), bounded look-ups, and the equipment's payload kinds the creature's
// retreat request reads.
#include <gtest/gtest.h>

#include <cstring>

#include "../Match/Harness/MatchHarness.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Match/Flow/RezuzoZodadorada.h"

namespace
{
constexpr uint32_t kReadWords[] = {LegacyWeaponEntry::kFireType,     LegacyWeaponEntry::kSubtype,
                                   LegacyWeaponEntry::kMethod,       LegacyWeaponEntry::kCount,
                                   LegacyWeaponEntry::kValue,        LegacyWeaponEntry::kHeldSelector,
                                   LegacyWeaponEntry::kAimedSelector};

bool AllZero(const LegacyWeaponEntry& entry)
{
    for (int32_t word : entry.words)
    {
        if (word != 0)
            return false;
    }
    return true;
}
} // namespace

TEST(LegacyWeaponDataTest, InitialiseFillsTheRecordsTheWeaponStatesRead)
{
    GameTestKit::Log();
    MatchHarness::Harness harness;
    HuxPtr<LegacyWeaponData> table = harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
    ASSERT_TRUE(table);
    EXPECT_EQ(LegacyWeaponData::GetInstance(), table.Get());

    // No weapon, and the ids no equipment maps to, hold nothing.
    for (int32_t number : {0, 3, 8, 25, 29, 30, 31, 42})
        EXPECT_TRUE(AllZero(*table->GetEntry(number))) << number;
    const LegacyWeaponEntry& punch = *table->GetEntry(10);
    EXPECT_EQ(punch.GetFireType(), 4u);
    EXPECT_EQ(punch.GetSubtype(), 1u);
    // Record 26 starts as a copy of 14 and differs from it only in its held selector.
    const LegacyWeaponEntry& sheep = *table->GetEntry(14);
    const LegacyWeaponEntry& lady = *table->GetEntry(26);
    for (uint32_t word : kReadWords)
    {
        if (word == LegacyWeaponEntry::kHeldSelector)
            continue;
        EXPECT_EQ(lady.words[word], sheep.words[word]) << word;
    }
    EXPECT_EQ(sheep.GetHeldSelector(), 43u);
    EXPECT_EQ(lady.GetHeldSelector(), 46u);
    // The shotgun repeats after 500 and the uzi makes ten shots.
    EXPECT_EQ(table->GetEntry(7)->GetValue(), 500);
    EXPECT_EQ(table->GetEntry(9)->GetCount(), 10);
}

TEST(LegacyWeaponDataTest, ASecondInitialiseGivesTheSameTableAndNumbersOutsideItHaveNoRecord)
{
    GameTestKit::Log();
    MatchHarness::Harness harness;
    HuxPtr<LegacyWeaponData> table = harness.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
    ASSERT_TRUE(table);
    LegacyWeaponEntry before[LegacyWeaponData::kEntryCount];
    for (int32_t i = 0; i < LegacyWeaponData::kEntryCount; ++i)
        before[i] = *table->GetEntry(i);
    // A stray value anywhere is zeroed again.
    const_cast<LegacyWeaponEntry*>(table->GetEntry(3))->words[50] = 7;
    table->Initialise();
    for (int32_t i = 0; i < LegacyWeaponData::kEntryCount; ++i)
        EXPECT_EQ(std::memcmp(&before[i], table->GetEntry(i), sizeof(LegacyWeaponEntry)), 0) << i;
    for (int32_t number : {-1, 43, 1000, INT32_MIN})
        EXPECT_EQ(table->GetEntry(number), nullptr) << number;
}

TEST(LegacyWeaponDataTest, TheRoundsLegacySetUpMakesAnInitialisedTable)
{
    GameTestKit::Log();
    MatchHarness::Harness harness;
    ASSERT_EQ(LegacyWeaponData::GetInstance(), nullptr);
    HuxPtr<RezuzoZodadorada> setUp = harness.Attach<RezuzoZodadorada>(CLSID_RezuzoZodadorada);
    ASSERT_TRUE(setUp);
    const LegacyWeaponData* table = LegacyWeaponData::GetInstance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetEntry(21)->GetFireType(), 4u);
    EXPECT_EQ(table->GetEntry(21)->GetSubtype(), 3u);
}

// Asked before any round, the table is made by class id and published, its records all zero;
// the round's set-up then hangs that same table under the root and fills it.
TEST(LegacyWeaponDataTest, GetBeforeARoundMakesAnEmptyTableTheRoundThenFills)
{
    GameTestKit::Log();
    MatchHarness::Harness harness;
    ASSERT_EQ(LegacyWeaponData::GetInstance(), nullptr);
    LegacyWeaponData* early = LegacyWeaponData::Get();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(LegacyWeaponData::GetInstance(), early);
    EXPECT_EQ(LegacyWeaponData::Get(), early) << "made once";
    for (int32_t number = 0; number < LegacyWeaponData::kEntryCount; ++number)
        for (int32_t word : early->GetEntry(number)->words)
            ASSERT_EQ(word, 0) << number;

    HuxPtr<RezuzoZodadorada> setUp = harness.Attach<RezuzoZodadorada>(CLSID_RezuzoZodadorada);
    ASSERT_TRUE(setUp);
    EXPECT_EQ(LegacyWeaponData::GetInstance(), early);
    EXPECT_EQ(early->GetEntry(10)->GetFireType(), 4u);
    uint32_t underRoot = 0;
    for (TaskObject* child = TaskMan::GetInstance()->GetRootTask()->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling())
        underRoot += child == early ? 1u : 0u;
    EXPECT_EQ(underRoot, 1u);

    // A second round's set-up fills the same table again and hangs it only once.
    HuxPtr<RezuzoZodadorada> again = harness.Attach<RezuzoZodadorada>(CLSID_RezuzoZodadorada);
    underRoot = 0;
    for (TaskObject* child = TaskMan::GetInstance()->GetRootTask()->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling())
        underRoot += child == early ? 1u : 0u;
    EXPECT_EQ(underRoot, 1u);
}

TEST(LegacyWeaponDataTest, PayloadKindsFollowTheRowsVariantsIncluded)
{
    const struct
    {
        uint32_t equip;
        uint32_t kind;
    } rows[] = {{0, 1},   {1, 2},  {5, 0},   {24, 24}, {35, 74}, {48, 70}, {50, 0},         {51, 81},
                {52, 82}, {57, 5}, {73, 85}, {76, 87}, {77, 0},  {78, 0},  {0xFFFFFFFFu, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(GetEquipPayloadKind(row.equip), row.kind) << row.equip;
    SetGoldenBazookaActive(true);
    EXPECT_EQ(GetEquipPayloadKind(0), 81u);
    SetGoldenBazookaActive(false);
}
