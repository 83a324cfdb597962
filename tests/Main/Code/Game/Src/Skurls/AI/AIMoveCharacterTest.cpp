// The CPU character file: each level's keys, the middle level as every level's fallback, the
// chance held to [0, 1], the counts and divisors read safely, and the shipped file's sections.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "AIMoveSearchKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIMoveCharacter.h"
#include "XBase/HuxPtr.h"

namespace
{
// The shipped file in the source tree (no scripts folder is mounted here).
std::string Shipped()
{
    return std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/AI/CpuCharacter.txt";
}

// Keeps the datum system up for one scope. Declare it ahead of any datum pointer: locals are
// destroyed in reverse order, so the pointer lets go of its datum before the shutdown.
struct Datums
{
    Datums() { HuxScript::InitialiseDatums(); }
    ~Datums() { HuxScript::ShutdownDatums(); }
};

// Parses the text and fills all the levels from it. The datums are gone on return, so callers read
// only the values held in the levels. A failed parse leaves just this helper, not the calling
// test, which then goes on with levels that were not loaded.
void LoadText(const char* text, AIMoveCharacter (&levels)[AIMoveCharacter::kLevels])
{
    Datums datums;
    HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load("test", text, text + std::strlen(text));
    ASSERT_TRUE(root);
    AIMoveCharacter::LoadFrom(root.Get(), levels);
}

TEST(AIMoveCharacter, EachLevelReadsItsOwnKeyThenTheMiddleLevelsThenZero)
{
    // L2 is the middle of the five sections and serves as the fallback for the others. A key that
    // is absent and one whose value is no number both fall through to it, while a 0 that is
    // written down counts as a value.
    const char* text = "Levels = { L0 = { CloseToMineScore = -1; JetPackToCrateChance = 1.5; MaxFlyLandNodes = 40; } "
                       "L1 = { DangerOfFallingMaxDist = 0; } "
                       "L2 = { CloseToMineScore = -7; DangerOfFallingMaxDist = 50; JetPackToCrateChance = -0.5; "
                       "MaxFlyStartNodes = 3.9; } "
                       "L3 = { JetPackToCrateChance = 0.25; CloseToMineScore = nope; } "
                       "L4 = { } }";
    AIMoveCharacter levels[AIMoveCharacter::kLevels];
    LoadText(text, levels);
    struct Case
    {
        uint32_t level;
        AIMoveCharacterKey key;
        float value;
    };
    const Case cases[] = {
        {0, kAIChar_CloseToMineScore, -1.0f},        // its own
        {1, kAIChar_CloseToMineScore, -7.0f},        // the middle level's
        {4, kAIChar_CloseToMineScore, -7.0f},        // an empty section
        {3, kAIChar_CloseToMineScore, -7.0f},        // a value that is no number
        {0, kAIChar_CloseToTeammateDist, 0.0f},      // missing in both
        {1, kAIChar_DangerOfFallingMaxDist, 0.0f},   // its own 0 stands
        {0, kAIChar_DangerOfFallingMaxDist, 50.0f},
        {0, kAIChar_JetPackToCrateChance, 1.0f},     // 1.5 held to 1
        {2, kAIChar_JetPackToCrateChance, 0.0f},     // -0.5 held to 0
        {3, kAIChar_JetPackToCrateChance, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels[c.level].Get(c.key), c.value) << c.level << " " << AIMoveCharacter::GetKeyName(c.key);
    EXPECT_EQ(levels[0].GetCount(kAIChar_MaxFlyLandNodes, 16), 16u) << "held to the list";
    // The fraction is cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(levels[2].GetCount(kAIChar_MaxFlyStartNodes, 8), 3u);
    EXPECT_EQ(levels[2].values[56], 0.0f);
    EXPECT_EQ(levels[2].values[57], 0.0f);
}

TEST(AIMoveCharacter, WithoutAMiddleSectionMissingKeysReadZero)
{
    AIMoveCharacter levels[AIMoveCharacter::kLevels];
    // With no L2 there is nothing to fall back on: L1 gets 0 for the key that L0 has, and levels 2
    // to 4 are zero throughout.
    LoadText("Levels = { L0 = { CloseToMineScore = -1; } L1 = { } }", levels);
    EXPECT_EQ(levels[0].Get(kAIChar_CloseToMineScore), -1.0f);
    EXPECT_EQ(levels[1].Get(kAIChar_CloseToMineScore), 0.0f);
    for (uint32_t level = 2; level < AIMoveCharacter::kLevels; ++level)
        for (float value : levels[level].values)
            EXPECT_EQ(value, 0.0f) << level;
    // The levels still hold the earlier load, with -1 in level 0. Loading from null must clear
    // them, or old values would live on.
    AIMoveCharacter::LoadFrom(nullptr, levels);
    EXPECT_EQ(levels[0].Get(kAIChar_CloseToMineScore), 0.0f) << "no file";
}

TEST(AIMoveCharacter, DivisorsAndCountsReadZeroForValuesThatCannotServe)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value;
        float divisor;
        uint32_t count;
    };
    // A divisor must be finite and above zero, else it reads 0, which a caller can test before
    // dividing. A count is also held to its limit of 8, so infinity gives divisor 0 but count 8.
    // The bounds have to come before the conversion, since turning NaN or an oversized float into
    // an integer is undefined in C++.
    const Case cases[] = {
        {0.0f, 0.0f, 0}, {-3.0f, 0.0f, 0}, {nan, 0.0f, 0},  {inf, 0.0f, 8},
        {-inf, 0.0f, 0}, {2.5f, 2.5f, 2},  {1e9f, 1e9f, 8},
    };
    for (const Case& c : cases)
    {
        AIMoveCharacter character;
        character.Reset();
        character.values[kAIChar_DangerOfFallingMaxDist] = c.value;
        character.values[kAIChar_MaxFlyStartNodes] = c.value;
        EXPECT_EQ(character.GetDivisor(kAIChar_DangerOfFallingMaxDist), c.divisor) << c.value;
        EXPECT_EQ(character.GetCount(kAIChar_MaxFlyStartNodes, 8), c.count) << c.value;
    }
}

// The shipped file: five sections, the middle one holding every key; the levels grow more
// careful and think longer from the weakest to the strongest.
TEST(AIMoveCharacter, TheShippedFileHoldsEveryKeyInTheMiddleSection)
{
    {
        // The inner block releases the file and then shuts the datum system down before the levels
        // are loaded below.
        Datums datums;
        HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(Shipped().c_str());
        ASSERT_TRUE(file);
        ASSERT_EQ(file->GetChildCount(), 5u);
        const HuxScript::Datum* middle = file->GetChild(2);
        for (uint32_t key = 0; key < kAIMoveCharacterKeys; ++key)
            EXPECT_NE(HuxScript::GetDatum(middle, AIMoveCharacter::GetKeyName(key)), nullptr)
                << AIMoveCharacter::GetKeyName(key);
    }
    AIMoveCharacter levels[AIMoveCharacter::kLevels];
    AIMoveSearchKit::Rig::LoadShippedCharacter(levels);
    // One past the last key gives null instead of reading beyond the names.
    EXPECT_EQ(AIMoveCharacter::GetKeyName(kAIMoveCharacterKeys), nullptr);
    // Each level is compared with the one before, and strictly, so two neighbours with equal
    // values fail. The mine score falls as the levels rise, the thinking time grows, and the theft
    // radius is the same for all.
    for (uint32_t level = 1; level < AIMoveCharacter::kLevels; ++level)
    {
        EXPECT_LT(levels[level].Get(kAIChar_CloseToMineScore), levels[level - 1].Get(kAIChar_CloseToMineScore));
        EXPECT_GT(levels[level].Get(kAIChar_MoveThinkingSecs), levels[level - 1].Get(kAIChar_MoveThinkingSecs));
        EXPECT_EQ(levels[level].Get(kAIChar_VehicleSafeTheftRadius), levels[2].Get(kAIChar_VehicleSafeTheftRadius));
    }
    // The count is capped at 16, so this asks for a value of at least 16 in the strongest level.
    EXPECT_EQ(levels[4].GetCount(kAIChar_MaxFlyLandNodes, 16), 16u);
}
} // namespace
