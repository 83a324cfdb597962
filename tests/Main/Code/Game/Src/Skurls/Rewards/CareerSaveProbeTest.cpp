// The career blocks of a damaged or hand-edited save: a block written as a plain value, and
// reward names longer than any key buffer. What the career stores must read back the same from
// the memory and from the save text read into a fresh store.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CriteriaTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Profile/SaveData.h"

using namespace CriteriaTestKit;

namespace
{
constexpr uint64_t kCode = 31;

// Reads the text back into a fresh store, as the next run of the program does.
void Reload()
{
    const XString text = SaveDataKit::WriteText(kCode);
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(kCode, text), S_OK) << static_cast<const char*>(text);
}
} // namespace

TEST(CareerSaveProbeTest, ABlockWrittenAsAPlainValueStillTakesWhatTheCareerStores)
{
    struct Case
    {
        const char* block;
        std::function<void()> store;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"Achievements", [] { SaveData::UnlockAchievement(kCode, "Hero"); },
         [] { return SaveData::IsAchievementUnlocked(kCode, "Hero"); }},
        {"Milestones", [] { SaveData::SetMilestoneProgress(kCode, "Hero", 0.5f); },
         []
         {
             float progress = 0.0f;
             return SUCCEEDED(SaveData::GetMilestoneProgress(kCode, "Hero", &progress)) && progress == 0.5f;
         }},
        {"ProgressLocks", [] { EXPECT_EQ(SaveData::SetProgressLock(HuxPlatform::Gamer(kCode, 0), "Door", 3), S_OK); },
         []
         {
             uint32_t state = 0;
             return SUCCEEDED(SaveData::GetProgressLock(HuxPlatform::Gamer(kCode, 0), "Door", &state)) && state == 3;
         }},
        {"Rewards",
         []
         {
             SaveData::SetRewardUnlocked(kCode, "Cap", true);
             SaveData::SetRewardSeen(kCode, "Cap", true);
         },
         []
         {
             bool unlocked = false, seen = false, selected = true;
             return SUCCEEDED(SaveData::GetRewardState(kCode, "Cap", &unlocked, &seen, &selected)) && unlocked &&
                    seen && !selected;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        SaveDataScope scope;
        ASSERT_EQ(SaveDataKit::ReadText(kCode, (std::string("MainData = { ") + c.block + " = 5; }").c_str()), S_OK);
        EXPECT_FALSE(c.stored()) << "nothing stored yet";
        c.store();
        EXPECT_TRUE(c.stored());
        Reload();
        EXPECT_TRUE(c.stored());
    }
}

// The marks of a reward are keyed by its whole name: names that differ only past any fixed
// length keep marks of their own.
TEST(CareerSaveProbeTest, LongRewardNamesKeepTheirOwnMarks)
{
    SaveDataScope scope;
    GiveSaveData(kCode);
    const std::string stem(300, 'r');
    const std::string first = stem + "A", second = stem + "B";
    SaveData::SetRewardUnlocked(kCode, first.c_str(), true);
    SaveData::SetRewardSeen(kCode, first.c_str(), true);
    SaveData::SetRewardUnlocked(kCode, second.c_str(), true);
    Reload();
    bool unlocked = false, seen = false, selected = false;
    ASSERT_EQ(SaveData::GetRewardState(kCode, first.c_str(), &unlocked, &seen, &selected), S_OK);
    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(seen);
    ASSERT_EQ(SaveData::GetRewardState(kCode, second.c_str(), &unlocked, &seen, &selected), S_OK);
    EXPECT_TRUE(unlocked);
    EXPECT_FALSE(seen) << "the other name's seen mark";
}
