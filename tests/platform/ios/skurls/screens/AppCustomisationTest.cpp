// The customisation screen in the running program on the shipped bundle, reached as a player
// reaches it: start pressed on the title, the master menu's entry tapped by a host finger. The
// signed-in player of a fresh save has earned the training cap; the first hat row's equip button,
// tapped, puts it on the team the save selects, and the team list saved afterwards holds it as the
// item a creature wears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/Reward.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenTapKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 2400;
// Frames a screen is on show before it is touched: its scene loaded, entered and its lists filled.
constexpr uint32_t kSettle = 30;
// Frames after the tap's release before the save is looked for.
constexpr uint32_t kAfterTap = 10;
constexpr uint32_t kGiveUp = 600;

std::filesystem::path PlayerSaveFolder()
{
    return std::filesystem::path(ProgramRunKit::ProcessSupportFolder()) /
           std::to_string(static_cast<long>(Platform::kDevicePlayerCode));
}

bool SavesIdle()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves != nullptr && saves->IsIdle();
}

// True for the template's name and for a list row's copy of it ("<name>[<index>] - Copy").
bool NamedAs(const char* itemName, const char* name)
{
    const size_t length = std::strlen(name);
    return std::strncmp(itemName, name, length) == 0 && (itemName[length] == '\0' || itemName[length] == '[');
}

// The item of the name below the item (itself included), a row's copy too; null when none.
const cIP2_2DP* FindBelow(const cIP2_2DP* item, const char* name)
{
    if (item == nullptr)
        return nullptr;
    if (NamedAs(item->GetName(), name))
        return item;
    for (const cIP2_2DP* child = item->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        if (const cIP2_2DP* found = FindBelow(child, name))
            return found;
    return nullptr;
}

class CustomisationProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
        press.Frame();
        walk.Frame();
        Step();
    }
    void Finish()
    {
        walk.Up();
        press.Release();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    TitlePressKit::StartPress press;
    ScreenTapKit::Walk walk;
    bool done = false;
    bool capEarned = false;
    bool buttonFound = false;
    std::string firstHatRow;
    // The selected team's head key in the running game and in the team list saved after the tap.
    std::string teamHead, savedHead;
    std::string teamName;

private:
    void Step()
    {
        if (press.SignedIn() && walk.OnShow("MasterMenu") == 1)
            EarnTheCap();
        if (press.SignedIn() && walk.OnShow("MasterMenu") >= kSettle && !walk.Tap("BTN_Customisation", kSettle))
            return Finish();
        const uint32_t on = walk.OnShow("Customisation");
        if (on == 0)
            return;
        // The rows are filled as the list polls its store: looked for each frame until found.
        if (!buttonFound && on >= kSettle)
            FindEquipButton(on);
        if (!buttonFound)
            return on > kGiveUp ? Finish() : void();
        walk.TapAt(m_x, m_y, m_tapAt);
        if (on >= m_tapAt + ScreenTapKit::kTapFrames + kAfterTap && SavesIdle())
        {
            ReadTeams();
            return Finish();
        }
        if (on > kGiveUp)
            Finish();
    }
    void EarnTheCap()
    {
        RewardsMan* rewards = RewardsMan::GetInstance();
        const int32_t cap = rewards != nullptr ? rewards->FindReward("TrainingCap") : -1;
        if (cap < 0)
            return;
        // Earned before this run, as a save would bring it: no unlock notice is shown.
        if (Reward* reward = rewards->GetReward(uint32_t(cap)))
            reward->m_bUnlocked = true;
        capEarned = rewards->IsRewardUnlocked(cap);
    }
    void FindEquipButton(uint32_t on)
    {
        const cIP2_2DScene* scene = ScreenTapKit::ShownScene();
        auto* hats = scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByName("LST_Hats")) : nullptr;
        if (hats == nullptr || hats->GetRowItemCount() == 0)
            return;
        const cIP2_2DP* row = hats->GetRowItem(0);
        if (const cIP2_2DP* name = FindBelow(row, "TXT_HatName"); name != nullptr && name->GetDataText() != nullptr)
            firstHatRow = name->GetDataText();
        const cIP2_2DP* button = FindBelow(row, "BTN_HatEquip");
        if (button == nullptr)
            return;
        m_x = button->GetWorldMatrix().m[3][0];
        m_y = button->GetWorldMatrix().m[3][1];
        buttonFound = true;
        m_tapAt = on + 1;
    }
    void ReadTeams()
    {
        const uint32_t user = UserMan::GetPrimaryUser();
        if (UserTeamMan* teams = UserTeamMan::GetInstance())
            if (const UserTeam* team = teams->GetSelectedTeam(user))
            {
                teamHead = static_cast<const char*>(team->GetCosmeticKey(UserTeam::kHeadAttachment));
                teamName = static_cast<const char*>(team->GetDisplayTeamName());
            }
        uint32_t count = 0;
        const std::unique_ptr<UserTeam[]> saved =
            SaveData::ReadUserTeams(UserMan::GetUserGamerSibling(user).GetGamer(), &count);
        for (uint32_t i = 0; saved && i < count; ++i)
            if (teamName == static_cast<const char*>(saved[i].GetDisplayTeamName()))
                savedHead = static_cast<const char*>(saved[i].GetCosmeticKey(UserTeam::kHeadAttachment));
    }

    float m_x = 0.0f, m_y = 0.0f;
    uint32_t m_tapAt = 0;
};

struct CustomisationRun : ProgramRunKit::StagedRun
{
    CustomisationProbe probe;
    std::vector<std::string> uiLog;
};

CustomisationRun& CustomisationProgram()
{
    static CustomisationRun* run = []
    {
        std::error_code ignored;
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        CustomisationRun* made = &SteppedClockKit::RunOnceOnShippedBundleLogged<CustomisationRun>(kFrameLimit);
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        return made;
    }();
    return *run;
}
} // namespace

TEST(AppCustomisationTest, TheEquippedCapIsSavedOnTheSelectedTeam)
{
    CustomisationRun& run = CustomisationProgram();
    EXPECT_EQ(run.result, 0) << run.log;
    ASSERT_TRUE(run.probe.press.SignedIn());
    ASSERT_TRUE(run.probe.capEarned);
    const std::vector<std::string>& reached = run.probe.walk.reached;
    std::string screens;
    for (const std::string& screen : reached)
        screens += screen + " ";
    ASSERT_NE(std::find(reached.begin(), reached.end(), "Customisation"), reached.end()) << screens;
    ASSERT_TRUE(run.probe.buttonFound);
    EXPECT_FALSE(run.probe.teamName.empty()) << "a team is selected";
    EXPECT_EQ(run.probe.teamHead, "TrainingCap") << "first row: " << run.probe.firstHatRow;
    EXPECT_EQ(run.probe.savedHead, "TrainingCap");
}
