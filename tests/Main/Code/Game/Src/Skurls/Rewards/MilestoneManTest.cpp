/*
 * Loads milestones from datum text, runs the manager's updates and checks what reaches the
 * progress, the notices, the rewards, the achievements and the save data. Milestones are indexed
 * in the order they are written, and the dials in the order their criteria are made, so a test can
 * change a dial between two updates and watch the effect. Loading takes up the stored progress, so
 * saved values, game options and the reward catalogue are set before the milestones are loaded.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MilestoneTestKit.h"

using namespace MilestoneTestKit;

namespace
{
// A milestone's keys around its own text.
std::string M(const char* name, const std::string& body)
{
    return MilestoneText(name, body);
}

// The type name only carries the keys, which set what the criterion will report. Several dials may
// stand in one Criteria block under this same name, as the three of "Ace" do.
std::string Dial(const std::string& keys)
{
    return "KillSkurlLast = { " + keys + " }";
}

// Both rewards start locked, so an unlock seen later comes from a milestone. Only Cap names an
// asset, which its notice is expected to show.
constexpr const char* kTwoRewards =
    "Rewards = { Cap = { Type = \"Hat\"; GUIName = \"Cap\"; Unlocked = false; FrontendAsset = \"cap.png\"; } "
    "Wig = { Type = \"Hat\"; GUIName = \"Wig\"; Unlocked = false; } }";
} // namespace

TEST_F(MilestoneTest, JudgingShowsProgressTextAndCompletes)
{
    struct Case
    {
        const char* what;
        std::string criteria;
        const char* text;
        bool complete;
        float progress;
    };
    // A milestone without criteria completes at once, yet its progress stays 0. Otherwise progress
    // is value over target: 2.5 of 10 gives 0.25 and 2 of 5 gives 0.4.
    const Case cases[] = {
        {"nothing to do", "", "0 / 0", true, 0.0f},
        {"an open boolean", Dial("Kind = 0; Value = 0;"), "0 / 1", false, 0.0f},
        {"a done boolean", Dial("Kind = 0; Value = 1; Done = true;"), "1 / 1", true, 1.0f},
        {"a float shown with one decimal", Dial("Kind = 2; Value = 2.5; Target = 10;"), "2.5 / 10.0", false, 0.25f},
        {"a count rounded up", Dial("Kind = 1; Value = 2; Target = 5;"), "2 / 5", false, 0.4f},
        {"an empty cell", Dial("Kind = 7;"), " ??  / ?? ", false, 0.0f},
    };
    uint32_t index = 0;
    std::string text;
    // The names C0, C1 and so on follow the table, so the milestone at index i belongs to case i.
    // The first case leaves out the Criteria block altogether.
    for (const Case& c : cases)
        text += M(("C" + std::to_string(index++)).c_str(),
                  c.criteria.empty() ? std::string() : "Criteria = { " + c.criteria + " }");
    Milestones(text);
    Update();
    for (uint32_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_STREQ(At(i).GetProgressText(), cases[i].text) << cases[i].what;
        EXPECT_EQ(At(i).IsComplete(), cases[i].complete) << cases[i].what;
        EXPECT_FLOAT_EQ(At(i).GetProgress(), cases[i].progress) << cases[i].what;
    }
    EXPECT_EQ(At(3).GetCurrentValue(), 2.5f);
    EXPECT_EQ(At(3).GetTargetValue(), 10.0f);
}

TEST_F(MilestoneTest, DependenciesCountTheReachedAndSumTheirProgress)
{
    // D1 to D3 have no criteria and complete at once, D4 stands at half and D5 is disabled. D5 is
    // never reached but still counts in the total, hence 3 of 5.
    Milestones(M("D1", "") + M("D2", "") + M("D3", "") + M("D4", "Criteria = { " + Dial("Value = 0.5;") + " }") +
               "D5 = { Enabled = 0; GUIName = \"\"; GUIDescription = \"\"; IsAchievement = 0; HiddenUntilComplete = 0; } " +
               M("Top", "Dependencies = { a = \"D1\"; b = \"D2\"; c = \"D3\"; d = \"D4\"; e = \"D5\"; }") +
               M("Loose", "Dependencies = { a = \"Nowhere\"; b = \"D1\"; } MinimumDependencyCount = 1;"));
    Update();
    const Milestone& top = At(5);
    EXPECT_STREQ(top.GetProgressText(), "3 / 5");
    EXPECT_FALSE(top.IsComplete());
    // Only D4 adds to the sum, since the three complete milestones without criteria have progress
    // 0: 0.5 over 5 gives 0.1.
    EXPECT_FLOAT_EQ(top.GetProgress(), 0.5f / 5.0f);
    EXPECT_EQ(top.GetCurrentValue(), 3.0f);
    EXPECT_EQ(top.GetTargetValue(), 5.0f);
    EXPECT_EQ(top.GetDependencyIndex(4), 4);
    // A name that names no milestone never counts; the minimum allows for it.
    EXPECT_EQ(At(6).GetDependencyIndex(0), -1);
    EXPECT_TRUE(At(6).IsComplete());
}

TEST_F(MilestoneTest, ARisingProgressNotifiesTheHighestThresholdCrossedOncePerReward)
{
    Catalogue(kTwoRewards);
    // Stored before loading, so that judging sees a rise from 0.2 and not from 0.
    SaveData::SetMilestoneProgress(kGamerCode, "Rise", 0.2f);
    SaveData::SetMilestoneProgress(kGamerCode, "Top", 0.2f);
    Milestones(M("Rise", "Criteria = { " + Dial("Value = 0.6;") + " } Rewards = { a = \"Cap\"; b = \"Wig\"; }") +
               M("None", "ThresholdTierCount = 0; Criteria = { " + Dial("Value = 1.0;") + " } Rewards = { a = \"Cap\"; }") +
               M("Top", "ThresholdTierCount = 1; Criteria = { " + Dial("Value = 0.9;") + " } Rewards = { a = \"Wig\"; }"));
    Update();
    // Both notices are for Rise, one for each of its rewards, however many thresholds lie between
    // 0.2 and 0.6. None has no tiers and stays silent even at 1.0.
    ASSERT_EQ(overlay->GetQueueLength(1), 2u);
    const Overlay& first = *overlay->PeekQueue(1, 0);
    EXPECT_EQ(first.Title, XString("Cap"));
    EXPECT_EQ(first.Message, XString("About Rise"));
    EXPECT_EQ(first.Visual.MeshName, XString("cap.png"));
    EXPECT_EQ(overlay->PeekQueue(1, 1)->Title, XString("Wig"));
    EXPECT_EQ(first.Value, 0.6f);
    EXPECT_EQ(first.Max, 1.0f);
    EXPECT_TRUE(first.HasProgress);
    // Judging again with unchanged progress must not repeat a notice.
    Update();
    EXPECT_EQ(overlay->GetQueueLength(1), 2u);
    // The top tier alone: 0.9 is short of it; 1.0 crosses it.
    criteria->dials[2]->value = 1.0f;
    Update();
    // Wig was already announced for Rise and is announced again for Top, so one milestone's notice
    // does not silence another's.
    ASSERT_EQ(overlay->GetQueueLength(1), 3u);
    EXPECT_EQ(overlay->PeekQueue(1, 2)->Title, XString("Wig"));
}

TEST_F(MilestoneTest, AHiddenMilestoneKeepsItsSecretTextAndOnlyTheFinalNotice)
{
    Catalogue(kTwoRewards);
    Milestones("Hidden = { Enabled = 1; IsAchievement = 0; HiddenUntilComplete = 1; GUIName = \"h\"; "
               "GUIDescription = \"d\"; Criteria = { " + Dial("Value = 0.8;") + " } Rewards = { a = \"Cap\"; } }");
    Update();
    // The secret text stands in for the numbers while the milestone is incomplete, and a rise to
    // 0.8 queues nothing.
    EXPECT_STREQ(At(0).GetProgressText(), "Gui.Milestone.Progress.SECRET");
    EXPECT_EQ(overlay->GetQueueLength(1), 0u);
    criteria->dials[0]->value = 1.0f;
    Update();
    EXPECT_EQ(overlay->GetQueueLength(1), 1u);
    // Done is set apart from the value. Completion, the plain progress text and the unlocked
    // reward are checked only after both are in place.
    criteria->dials[0]->done = true;
    Update();
    EXPECT_TRUE(At(0).IsComplete());
    EXPECT_STREQ(At(0).GetProgressText(), "1.0 / 1.0");
    EXPECT_TRUE(rewards->IsRewardUnlocked(rewards->FindReward("Cap")));
}

TEST_F(MilestoneTest, AStoredProgressIsNeverLoweredAndIOSFalseIsNeverJudged)
{
    SaveData::SetMilestoneProgress(kGamerCode, "Kept", 0.8f);
    // Off and On have no criteria, so either would complete on its first judging; only the
    // platform key keeps Off incomplete.
    Milestones(M("Kept", "Criteria = { " + Dial("Value = 0.5;") + " }") +
               M("Off", "Platforms = { IOS = false; }") + M("On", "Platforms = { IOS = true; }"));
    Update();
    EXPECT_EQ(At(0).GetProgress(), 0.8f);
    EXPECT_FALSE(At(0).IsProgressChanged());
    EXPECT_FALSE(At(1).IsEnabled());
    EXPECT_FALSE(At(1).IsComplete());
    EXPECT_TRUE(At(2).IsComplete());
}

// A damaged or hand-edited save: a fraction read as infinity would compare below every new
// progress and hold the milestone's progress and notices still for good; one the reader refuses
// keeps the default. What is read is a fraction, and a lower new progress still does not lower it.
TEST_F(MilestoneTest, AStoredProgressOutsideZeroToOneReadsAsTheNearestFraction)
{
    // The progress right after loading, and then after judging against a criterion at 0.5.
    struct Case
    {
        std::string stored;
        float loaded;
        float judged;
    };
    // 10^39 fits a double but not a float; 10^400 fits neither.
    const std::string beyondFloat = "1" + std::string(39, '0') + ".0";
    const std::string beyondDouble = "1" + std::string(400, '0') + ".0";
    // Too large a number reads as 1 and stays there, because 0.5 is lower. The refused number
    // starts from the default 0 and, like -3, rises to 0.5.
    for (const Case& c : {Case{beyondFloat, 1.0f, 1.0f}, Case{"7", 1.0f, 1.0f}, Case{beyondDouble, 0.0f, 0.5f},
                          Case{"-3", 0.0f, 0.5f}, Case{"0.25", 0.25f, 0.5f}})
    {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(SaveDataKit::ReadText(
                      kGamerCode, ("MainData = { Milestones = { P = { Progress = " + c.stored + "; } } }").c_str()),
                  S_OK);
        // The milestones of the case before are dropped, so index 0 is the P loaded from this
        // case's save.
        milestones->Clear();
        Milestones(M("P", "Criteria = { " + Dial("Value = 0.5;") + " }"));
        EXPECT_EQ(At(0).GetProgress(), c.loaded);
        Update();
        EXPECT_EQ(At(0).GetProgress(), c.judged);
        // Progress counts as changed only when judging raised it: 0.25 to 0.5 does, 1 held against
        // 0.5 does not.
        EXPECT_EQ(At(0).IsProgressChanged(), c.judged > c.loaded);
    }
}

TEST_F(MilestoneTest, AchievementsAreAwardedRecordedAndTheirProgressReported)
{
    Catalogue(kTwoRewards);
    Milestones("Ace = { Enabled = 1; IsAchievement = 1; HiddenUntilComplete = 0; GUIName = \"a\"; GUIDescription = \"d\"; "
               "Criteria = { " + Dial("Count = 2; Of = 4;") + Dial("Count = 1; Of = 1; Done = true;") +
               Dial("Count = 0; Of = 3;") + " } Rewards = { a = \"Cap\"; } } " +
               "Solo = { Enabled = 1; IsAchievement = 1; HiddenUntilComplete = 0; GUIName = \"s\"; GUIDescription = \"d\"; "
               "Criteria = { " + Dial("Count = 0; Of = 1;") + " } }");
    Update();
    // The counts of the three criteria are added up: 2 + 1 + 0 done, of 4 + 1 + 3.
    EXPECT_EQ(At(0).GetAchievementDone(), 3u);
    EXPECT_EQ(At(0).GetAchievementTotal(), 8u);
    milestones->SaveProgress();
    // This refers to the live list, so the later size checks see entries added after this point.
    // Solo, with 0 of 1 done, reports no progress.
    const auto& sent = HuxPlatform::GetPendingAchievements();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, XString("Ace"));
    EXPECT_TRUE(sent[0].progress);
    EXPECT_EQ(sent[0].value, 3);
    EXPECT_EQ(sent[0].total, 8);
    // The counts have not moved since the last report, so nothing is sent again.
    milestones->SaveProgress();
    EXPECT_EQ(sent.size(), 1u);
    for (DialCriterion* dial : criteria->dials)
        dial->done = true;
    Update(2);
    // One award for each achievement joins the earlier progress report. The progress flag tells
    // the two kinds of entry apart.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_FALSE(sent[1].progress);
    EXPECT_EQ(sent[1].name, XString("Ace"));
    EXPECT_EQ(sent[2].name, XString("Solo"));
    EXPECT_TRUE(SaveData::IsAchievementUnlocked(kGamerCode, "Ace"));
    EXPECT_TRUE(rewards->IsRewardUnlocked(rewards->FindReward("Cap")));
}

TEST_F(MilestoneTest, AchievementsSwitchedOffStillCompleteAndUnlock)
{
    HuxPtr<HuxScript::Datum> vars = CriteriaTestKit::Definition("GameOptions = { AchvsEnabled = false; }");
    GameVars::Set(vars.Get());
    // The restart comes after the option is set and before the milestones are loaded, so that the
    // manager works under the new option.
    milestones->Restart();
    EXPECT_FALSE(milestones->AreAchievementsEnabled());
    Catalogue(kTwoRewards);
    Milestones("Ace = { Enabled = 1; IsAchievement = 1; HiddenUntilComplete = 0; GUIName = \"a\"; "
               "GUIDescription = \"d\"; Rewards = { a = \"Wig\"; } }");
    Update();
    EXPECT_TRUE(At(0).IsComplete());
    EXPECT_TRUE(rewards->IsRewardUnlocked(rewards->FindReward("Wig")));
    // Only the achievement side is held back: nothing is sent to the platform and the save records
    // no unlock, while the milestone and its reward go through.
    EXPECT_TRUE(HuxPlatform::GetPendingAchievements().empty());
    EXPECT_FALSE(SaveData::IsAchievementUnlocked(kGamerCode, "Ace"));
}

TEST_F(MilestoneTest, AutoExecLeavesTheFileUnread)
{
    HuxPtr<HuxScript::Datum> vars = CriteriaTestKit::Definition("GameOptions = { AutoExec = true; }");
    GameVars::Set(vars.Get());
    milestones->Restart();
    milestones->LoadMilestones();
    // The load call is made and returns, but the manager still reports itself as not loaded and
    // holds no milestones.
    EXPECT_FALSE(milestones->IsLoaded());
    EXPECT_EQ(milestones->GetMilestoneCount(), 0u);
}

TEST_F(MilestoneTest, UpdatesJudgeWindowsOfFifty)
{
    std::string text;
    for (uint32_t i = 0; i < 120; ++i)
        text += M(("W" + std::to_string(i)).c_str(), "");
    Milestones(text);
    milestones->BeginUpdatePass();
    // The window after each of four updates. With 120 milestones the windows hold 50, 50 and 20:
    // the last is cut at the count, and the next update wraps round to 0.
    const std::pair<uint32_t, uint32_t> windows[] = {{50, 100}, {100, 120}, {0, 50}, {50, 100}};
    for (uint32_t step = 0; step < 4; ++step)
    {
        // Asked before the step's own update, so step 3 is the first to have three updates behind
        // it, which is one full pass. A further update simply carries on round.
        EXPECT_EQ(milestones->IsUpdatePassComplete(), step >= 3) << step;
        EXPECT_FLOAT_EQ(milestones->Update(0.0f), 1.0f / 60.0f);
        EXPECT_EQ(milestones->GetWindowStart(), windows[step].first) << step;
        EXPECT_EQ(milestones->GetWindowEnd(), windows[step].second) << step;
    }
    EXPECT_TRUE(At(119).IsComplete());
}

// The program's task manager calls the scheduled update only: it runs the same windows.
TEST_F(MilestoneTest, TheTaskManagersScheduledUpdateJudgesTheWindows)
{
    std::string text;
    for (uint32_t i = 0; i < 120; ++i)
        text += M(("W" + std::to_string(i)).c_str(), "");
    Milestones(text);
    milestones->BeginUpdatePass();
    EXPECT_NE(milestones->GetUpdateFlags() & kTaskUpdateFlag_Scheduled, 0u);
    // Three calls cover 120 milestones in windows of fifty; two would reach only 100.
    for (uint32_t step = 0; step < 3; ++step)
        EXPECT_FLOAT_EQ(milestones->UpdateScheduled(0.0f), 1.0f / 60.0f);
    EXPECT_TRUE(milestones->IsUpdatePassComplete());
    EXPECT_TRUE(At(119).IsComplete());
}

TEST_F(MilestoneTest, QueriesAnswerTheirOutOfRangeValues)
{
    Catalogue(kTwoRewards);
    Milestones(M("Q", "Rewards = { a = \"Wig\"; b = \"Nothing\"; c = \"Cap\"; }"));
    EXPECT_EQ(milestones->FindMilestone("Q"), 0);
    // Names are matched by case.
    EXPECT_EQ(milestones->FindMilestone("q"), -1);
    // The count takes in the names found in the catalogue, Wig and Cap. The unknown name still
    // holds its place, so index 1 answers -1.
    EXPECT_EQ(milestones->GetRewardCount(0), 2u);
    EXPECT_EQ(milestones->GetReward(0, 0), rewards->FindReward("Wig"));
    EXPECT_EQ(milestones->GetReward(0, 1), -1);
    EXPECT_EQ(milestones->GetReward(0, 2), -1);
    EXPECT_EQ(milestones->GetReward(1, 0), -1);
    // This is the -1 of a failed search turned into an unsigned index, the largest there is; it
    // must answer false like any other index past the end.
    EXPECT_FALSE(milestones->IsMilestoneComplete(uint32_t(-1)));
    EXPECT_EQ(milestones->GetMilestoneName(1), nullptr);
    EXPECT_STREQ(milestones->GetMilestoneGUIName(0), "Q");
    EXPECT_EQ(milestones->GetRewardCount(9), 0u);
}
