// Every setter writes through a copy installed whole: a reader holding the MainData installed
// before it keeps that tree exactly as it was, the gamer has a new MainData and reads dirty, and
// the save lock is free again afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "HuxScript/Datum.h"
#include "SaveDataAccessorKit.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

using namespace SaveDataAccessorKit;

namespace
{
const HuxPlatform::Gamer kHandle(kGamer, 0);
const GamerSibling kSibling(kHandle, 0);

struct Setter
{
    const char* name;
    std::function<void()> write;
};

// Whether another thread can take the save lock now (it is recursive, so this thread could).
bool LockIsFree()
{
    bool free = false;
    std::thread other(
        [&free]
        {
            free = SaveDataLock().TryEnter();
            if (free)
                SaveDataLock().Leave();
        });
    other.join();
    return free;
}

TEST_F(AccessorTest, EverySetterLeavesTheInstalledTreeToItsHoldersAndTheGamerDirty)
{
    const std::vector<Setter> setters = {
        {"music", [] { SaveData::SetMusicVolume(kGamer, 0.1f); }},
        {"sound", [] { SaveData::SetSoundVolume(kGamer, 0.1f); }},
        {"narration", [] { SaveData::SetNarrationVolume(kGamer, 0.1f); }},
        {"graphics", [] { SaveData::SetGraphicsLevel(kGamer, 0); }},
        {"control scheme", [] { SaveData::SetControlScheme(kGamer, 0); }},
        {"sensitivity", [] { SaveData::SetPadCameraSensitivity(kGamer, 1); }},
        {"subtitles", [] { SaveData::SetSubtitlesOn(kHandle, false); }},
        {"rumble", [] { SaveData::SetRumble(kGamer, false); }},
        {"touch layout", [] { SaveData::SetVirtualDPadSettings(kGamer, Parse("VirtualDPadControlsSettings = { }")); }},
        {"pad layout", [] { SaveData::SetUserPadLayout(kGamer, 3); }},
        {"layout dialog", [] { SaveData::SetSeenControlLayoutDialog(kGamer); }},
        {"welcome dialog", [] { SaveData::SetSeenWelcomeDialog(kGamer); }},
        {"pre-order vehicles", [] { SaveData::SetUsePreOrderVehicles(kGamer, false); }},
        {"pre-order weapons", [] { SaveData::SetUsePreOrderWeapons(kGamer, false); }},
        {"theme", [] { SaveData::SetLastPlayedTheme(kGamer, "valley"); }},
        {"default scheme", [] { SaveData::SetUserDefaultScheme(kGamer, "Mine"); }},
        {"sibling", [] { SaveData::SetSiblingDatum(kSibling, Parse("Sibling = { SiblingCode = 0; Name = \"N\"; }")); }},
        {"sibling binder", [] { SaveData::SetSiblingBinder(kSibling, Parse("Binder = { Fire = \"Get\"; }")); }},
        {"lock", [] { SaveData::SetProgressLock(kHandle, "Door", 1); }},
        {"mission status", [] { SaveData::SetMissionCompleteStatus(kGamer, 1); }},
        {"training", [] { SaveData::SetTrainingCompleted(kGamer, 1, 1); }},
        {"medal time", [] { SaveData::SetTrainingMedalTime(kGamer, 1, 3.0f); }},
        {"campaign", [] { SaveData::SetCampaignCompleted(kGamer, 3, 1); }},
        {"bonus", [] { SaveData::SetBonusCompleted(kGamer, 1, 1); }},
        {"movie", [] { SaveData::SetMovieWatched(kGamer, 1); }},
        {"milestone", [] { SaveData::SetMilestoneProgress(kGamer, "M", 0.5f); }},
        {"progress datum", [] { SaveData::SetProgressDatum(kGamer, "Milestones", "M", Parse("C1 = { Count = 1; }")); }},
        {"reward", [] { SaveData::SetRewardUnlocked(kGamer, "Hat", true); }},
        {"reward seen", [] { SaveData::SetRewardSeen(kGamer, "Hat", true); }},
        {"achievement", [] { SaveData::UnlockAchievement(kGamer, "Ace"); }},
        {"scheme count", [] { SaveData::SetSchemeCount(kGamer, 2); }},
        {"list count", [] { SaveData::SetListCount(kGamer, "ProgressLocks", "Lock", 1); }},
        {"list item",
         [] {
             SaveData::SetListItem(kGamer, 0, Parse("Sibling = { SiblingCode = 0; Name = \"N\"; }"), "SiblingList",
                                   "Sibling");
         }},
    };
    for (const Setter& setter : setters)
    {
        SCOPED_TRACE(setter.name);
        Start(kDefaults);
        const HuxPtr<HuxScript::Datum> held = SaveData::GetMainData(kGamer);
        const std::string before = HashOf(held.Get());
        ASSERT_FALSE(SaveData::IsDirty(kGamer));
        setter.write();
        EXPECT_EQ(HashOf(held.Get()), before) << "the tree a reader holds";
        EXPECT_NE(SaveData::GetMainData(kGamer), held.Get()) << "a new MainData";
        EXPECT_TRUE(SaveData::IsDirty(kGamer));
        EXPECT_TRUE(LockIsFree());
    }
}

// A scheme stored over a copy with its count first, as the scheme list stores them: n + 1
// installs, the lock free after each.
TEST_F(AccessorTest, StoringSchemesUnlocksAfterEveryInstall)
{
    Start(kDefaults);
    SaveData::SetSchemeCount(kGamer, 2);
    EXPECT_TRUE(LockIsFree());
    SaveData::SetScheme(kGamer, 0, Parse("Scheme = { Name = \"One\"; }"));
    SaveData::SetScheme(kGamer, 1, Parse("Scheme = { Name = \"Two\"; }"));
    EXPECT_TRUE(LockIsFree());
    EXPECT_STREQ(SaveData::GetScheme(kGamer, 1)->Find("Name")->GetValueText(), "Two");
    // Getters and setters of a gamer without save data leave the lock free as well.
    SaveData::SetSchemeCount(kGamer + 1, 2);
    uint32_t state = 0;
    SaveData::GetProgressLock(HuxPlatform::Gamer(kGamer + 1, 0), "Door", &state);
    EXPECT_TRUE(LockIsFree());
}
} // namespace
