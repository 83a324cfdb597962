// The career types that judge from the save data and the other services, on the services the
// boot makes and the shipped milestones: an objective whose restored count already meets its
// target, the subgoal milestones of the campaign's missions, and a user team dressed in reward
// assets. Each event reaches its criterion through the real tallies and criteria service.
#include <gtest/gtest.h>

#include <string>

#include "../Schemes/SchemeTestKit.h"
#include "CareerTestKit.h"
#include "TallyTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using CareerTestKit::Career;

namespace
{
constexpr uint64_t kCode = TallyTestKit::kGamerCode;

HuxPlatform::Gamer Gamer()
{
    return CriteriaTestKit::Gamer(kCode);
}

void Progress(int32_t kind, int32_t value)
{
    TallyProgressEvent event;
    event.m_Kind = kind;
    event.m_Value = value;
    TallyMan::GetInstance()->OnProgressEvent(event);
}

class CareerServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
        ProgressTracking::Shutdown();
        HuxPlatform::ClearPendingAchievements();
        XID_TypeIDSystem::GetInstance();
    }
    void TearDown() override
    {
        ProgressTracking::Shutdown();
        HuxPlatform::ClearPendingAchievements();
    }
    // The career of the saved main data, loaded as the save service loads it.
    Career& Load(const std::string& mainData, const std::vector<CatalogueKit::Mission>& missions =
                                                  CareerTestKit::TrainingCampaign())
    {
        EXPECT_EQ(SaveDataKit::ReadText(kCode, ("MainData = { " + mainData + " }").c_str()), S_OK);
        career = std::make_unique<Career>(missions);
        SaveGameMan::LoadCareer(Gamer());
        EXPECT_EQ(SchemeTestKit::Reports(), "");
        return *career;
    }
    void Judge(int times = 3)
    {
        for (int i = 0; i < times; ++i)
            career->Judge();
    }
    const Milestone& Find(const char* name) const
    {
        const Milestone* milestone = career->Find(name);
        EXPECT_NE(milestone, nullptr) << name;
        static const Milestone none(false);
        return milestone != nullptr ? *milestone : none;
    }

    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    CriteriaTestKit::SaveDataScope saveData;
    TallyTestKit::Users users;
    std::unique_ptr<Career> career;
};
} // namespace

// The graduate's objective restored at its target from an earlier run: the next lock opened,
// though not the one it lists, completes it unconfirmed, and the milestone is reached by it.
TEST_F(CareerServicesTest, AnUnlistedObjectiveCompletesARestoredCountUnconfirmed)
{
    Career& c = Load("Milestones = { TrainingGraduate = { CompleteObjective1 = { Completed = false; Count = 1; } } }");
    const Milestone& graduate = Find("TrainingGraduate");
    ASSERT_EQ(graduate.GetCriterionCount(), 1u);
    const uint32_t id = uint32_t(graduate.GetCriterionId(0));
    Judge();
    EXPECT_FALSE(graduate.IsComplete()) << "a restored count waits for a lock to open";
    ProgressTracking::Unlock(Gamer(), ProgressLockIdFromText("TrainingMission04"));
    Judge();
    EXPECT_TRUE(c.criteria->IsComplete(Gamer(), id, false));
    EXPECT_FALSE(c.criteria->IsComplete(Gamer(), id, true)) << "not a lock it lists";
    EXPECT_TRUE(graduate.IsComplete());
    EXPECT_TRUE(c.Unlocked("TrainingCap"));
    EXPECT_FALSE(ProgressTracking::IsUnlocked(Gamer(), ProgressLockIdFromText("TrainingMission02")));
    EXPECT_EQ(CareerTestKit::AwardsOf("TrainingGraduate"), 1u);
}

// The subgoal hunter counts, at a campaign mission's end without a result, the reached
// milestones the campaign's missions name as subgoals; trainings' subgoals and other missions'
// ends count nothing.
TEST_F(CareerServicesTest, SubgoalsCountTheReachedMilestonesTheCampaignNames)
{
    std::vector<CatalogueKit::Mission> missions = CareerTestKit::TrainingCampaign();
    missions[0].subGoals[0] = "TrainingGraduate";
    missions.emplace_back().name = "Campaign01";
    missions[1].type = "Campaign";
    missions[1].index = 1;
    missions[1].subGoals[0] = "Collector";
    missions[1].subGoals[2] = "TrainingGraduate";
    Career& c = Load("", missions);
    const Milestone& hunter = Find("SubGoalHunter");
    const auto ended = [&](int32_t mission)
    {
        TallyMissionResult record = CriteriaTestKit::Record(4, -1);
        record.m_MissionNumber = mission;
        c.tally->OnMissionResult(record);
        Judge();
    };
    ended(2);
    EXPECT_FALSE(hunter.IsComplete()) << "no subgoal reached yet";
    EXPECT_STREQ(hunter.GetProgressText(), "Gui.Milestone.Progress.SECRET") << "hidden until reached";
    ProgressTracking::Unlock(Gamer(), ProgressLockIdFromText("TrainingMission02"));
    Judge();
    ASSERT_TRUE(Find("TrainingGraduate").IsComplete());
    for (const int32_t other : {1, 0, 3, -1})
    {
        ended(other);
        EXPECT_FALSE(hunter.IsComplete()) << "mission " << other;
    }
    ended(2);
    EXPECT_TRUE(hunter.IsComplete());
    EXPECT_TRUE(c.Unlocked("TrophyStone"));
    EXPECT_STREQ(hunter.GetProgressText(), "1 / 1");
}

// A saved user team wearing reward assets: a castle fort on the head and as the gravestone, the
// pirate's speech, the jig and the trumpets. Saving it completes the dressing milestone; the
// other team, whose gravestone is no reward's, and indices past the list do not.
TEST_F(CareerServicesTest, AFortGravestoneOnAStoredTeamCompletesTheDressing)
{
    const std::string dressed = "HeadAttachmentGID = \"Forts/Castle\"; SpeechBankGID = \"Pirate\"; "
                                "VictoryDanceGID = \"Jig\"; FanFareGID = \"Trumpets\"; ";
    Career& c = Load("UserTeamList = { Team = { " + dressed + "GravestonesGID = \"Gravestones/Plain\"; } Team = { " +
                     dressed + "GravestonesGID = \"Forts/Castle\"; } }");
    const Milestone& fully = Find("FullyDressed");
    for (const int32_t other : {0, -1, 2, 40})
    {
        Progress(3, other);
        Judge();
        EXPECT_FALSE(fully.IsComplete()) << "team " << other;
    }
    EXPECT_FALSE(c.Unlocked("Pirate"));
    Progress(3, 1);
    Judge();
    EXPECT_TRUE(fully.IsComplete());
    EXPECT_TRUE(c.Unlocked("Pirate"));
}

// A lock asked about before the save data is in (the front end marks its items early) makes
// the gamer's tracker from no stored states; the load then builds it from the loaded ones.
TEST_F(CareerServicesTest, ATrackerMadeBeforeTheLoadReadsTheLoadedStates)
{
    const uint32_t second = ProgressLockIdFromText("TrainingMission02");
    CriteriaTestKit::GiveSaveData(kCode);
    EXPECT_FALSE(ProgressTracking::IsUnlocked(Gamer(), second));
    Load("ProgressLocks = { TrainingMission02 = 3; }");
    EXPECT_TRUE(ProgressTracking::IsUnlocked(Gamer(), second));
}

// The front end's profile reset clears the career services and the new profile's save is
// loaded: the career starts again, and the same milestone is reached and awarded again, its
// achievement recorded in the new save once.
TEST_F(CareerServicesTest, AProfileResetStartsTheCareerAgainFromTheNewSave)
{
    const uint32_t second = ProgressLockIdFromText("TrainingMission02");
    Career& c = Load("");
    ProgressTracking::Unlock(Gamer(), second);
    Judge();
    ASSERT_TRUE(Find("TrainingGraduate").IsComplete());
    ASSERT_TRUE(c.Unlocked("TrainingCap"));

    c.rewards->Clear();
    c.rewards->LoadRewards();
    c.milestones->Clear();
    c.milestones->Restart();
    c.criteria->Clear();
    c.criteria->Restart();
    ASSERT_EQ(SaveDataKit::ReadText(kCode, "MainData = { Fresh = 1; }"), S_OK);
    SaveGameMan::LoadCareer(Gamer());
    EXPECT_FALSE(c.Unlocked("TrainingCap"));
    EXPECT_FALSE(ProgressTracking::IsUnlocked(Gamer(), second));
    Judge();
    EXPECT_FALSE(Find("TrainingGraduate").IsComplete());
    ProgressTracking::Unlock(Gamer(), second);
    Judge();
    EXPECT_TRUE(Find("TrainingGraduate").IsComplete());
    EXPECT_TRUE(c.Unlocked("TrainingCap"));
    EXPECT_EQ(CareerTestKit::AwardsOf("TrainingGraduate"), 2u);
    HuxPtr<HuxScript::Datum> achievements = SaveData::FindMainDataEntry(kCode, "Achievements");
    ASSERT_TRUE(achievements);
    EXPECT_EQ(achievements->GetChildCount(), 1u);
}

// Every milestone of the shipped file reaches what it names: its rewards are rewards of the
// shipped catalogue with a valid id, its dependencies are shipped milestones and each of its
// criteria was made. A misspelt name would otherwise leave a milestone that unlocks nothing.
TEST_F(CareerServicesTest, EveryShippedMilestoneNamesShippedRewardsMilestonesAndCriteria)
{
    Career& c = Load("");
    ASSERT_GT(c.milestones->GetMilestoneCount(), 0u);
    for (uint32_t m = 0; m < c.milestones->GetMilestoneCount(); ++m)
    {
        const Milestone* milestone = c.milestones->GetMilestone(m);
        ASSERT_NE(milestone, nullptr);
        SCOPED_TRACE(static_cast<const char*>(milestone->GetName()));
        EXPECT_GT(milestone->GetRewardCount() + milestone->GetDependencyCount() + milestone->GetCriterionCount(), 0u);
        for (uint32_t r = 0; r < milestone->GetRewardCount(); ++r)
        {
            const int32_t reward = milestone->GetReward(r);
            ASSERT_GE(reward, 0) << "reward " << r;
            EXPECT_EQ(c.rewards->GetRewardId(reward) >> 16, g_XIDTypeNumbers.GAME_REWARD) << "reward " << r;
            EXPECT_NE(c.rewards->GetRewardId(reward) & 0xFFFFu, 0u) << "reward " << r;
        }
        for (uint32_t d = 0; d < milestone->GetDependencyCount(); ++d)
            EXPECT_GE(milestone->GetDependencyIndex(d), 0) << "dependency " << d;
        for (uint32_t k = 0; k < milestone->GetCriterionCount(); ++k)
            EXPECT_GE(milestone->GetCriterionId(k), 0) << "criterion " << k;
    }
}
