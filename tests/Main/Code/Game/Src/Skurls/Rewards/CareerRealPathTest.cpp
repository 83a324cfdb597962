// The career on the shipped data and the game's own match: the services made by class id read
// Milestones.txt, Rewards.txt and the progress-lock manifest as the boot and the save service
// have them read; a match played by the game's match, round and turn logic is won, the progress
// notice of a won training opens the lock the mission's record names, the lock's progress event
// completes the training milestone's objective, and the milestone unlocks its reward and awards
// its achievement. All of it survives the save text and services built afresh.
#include <gtest/gtest.h>

#include <string>

#include "../Match/Flow/MatchFlowTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "CriteriaTestKit.h"
#include "TallyTestKit.h"
#include "Skurls/Profile/ResourceGroupMan.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"

namespace
{
constexpr const char* kVars =
    "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; WaterRiseAmount_Slow = 10.0; "
    "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; SkurlDeathDelaySecs = 0.5; "
    "EndOfTurnGracePeriod = 1; WarningTime = 3.0; Interest = { SkurlDrowningTimeout = 0.2; } }";
constexpr uint64_t kPrimaryGamer = 1000; // the harness's user 0
constexpr uint32_t kTrainingMission02 = 4;

template <class T> HuxPtr<T> Make(const CLSID& id)
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

// The career services as the boot makes them, with the content groups the manifests fill: the
// shipped lock manifest, and the training mission that opens the second training lock.
struct Career
{
    Career()
    {
        groups->CreateControllers();
        groups->LoadManifest("bootScripts:/Scripts/", "ProgressLocks.txt");
        groups->SetCampaigns({});
        mission = CriteriaTestKit::Definition("Training01 = { Type = \"Training\"; Unlocks = \"TrainingMission02\"; }");
        groups->AddEntry(ProgressTracking::kMissionGroup, mission.Get());
    }
    const Milestone* Graduate() const
    {
        const int32_t index = milestones->FindMilestone("TrainingGraduate");
        return index >= 0 ? milestones->GetMilestone(uint32_t(index)) : nullptr;
    }
    void Judge()
    {
        criteria->Update(0.0f);
        milestones->Update(0.0f);
    }

    HuxPtr<ResourceGroupMan> groups = Make<ResourceGroupMan>(CLSID_ResourceGroupMan);
    HuxPtr<MilestoneMan> milestones = Make<MilestoneMan>(CLSID_MilestoneMan);
    HuxPtr<CriteriaMan> criteria = Make<CriteriaMan>(CLSID_CriteriaMan);
    HuxPtr<RewardsMan> rewards = Make<RewardsMan>(CLSID_RewardsMan);
    // Made by a later boot step; the match keeps the one it finds.
    HuxPtr<TallyMan> tally = Make<TallyMan>(CLSID_TallyMan);
    HuxPtr<HuxScript::Datum> mission;
};

uint32_t AwardsOf(const char* name)
{
    uint32_t count = 0;
    for (const HuxPlatform::PendingAchievement& sent : HuxPlatform::GetPendingAchievements())
        count += !sent.progress && sent.name == XString(name) ? 1 : 0;
    return count;
}
} // namespace

TEST(CareerRealPathTest, AWonTrainingCompletesTheMilestoneAndItsRewardsSurviveASave)
{
    // "scripts:" and "bootScripts:" on the shipped data; released after the save data.
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
    CriteriaTestKit::SaveDataScope scope;
    CriteriaTestKit::GiveSaveData(kPrimaryGamer);
    ProgressTracking::Shutdown();
    HuxPlatform::ClearPendingAchievements();
    XID_TypeIDSystem::GetInstance();
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kPrimaryGamer);
    std::string written;
    {
        TurnKit::Setup setup;
        setup.gameVars = kVars;
        MatchKit::Rig rig(setup);
        rig.deaths[2] = {{1, 0}};
        rig.deaths[4] = {{1, 1}};
        Career career;
        SaveGameMan::LoadCareer(gamer);
        EXPECT_EQ(SchemeTestKit::Reports(), "") << "the shipped career data reads with no report";
        EXPECT_EQ(career.groups->GetEntryCount(21), 3u);
        EXPECT_EQ(career.rewards->GetRewardCount(), 15u);
        ASSERT_NE(career.Graduate(), nullptr) << career.milestones->GetMilestoneCount() << " loaded "
                                              << career.milestones->IsLoaded();
        EXPECT_EQ(career.Graduate()->GetCriterionCount(), 1u);
        EXPECT_FALSE(ProgressTracking::IsUnlocked(gamer, kTrainingMission02));
        // The round logic's career notices reach the real services' handling.
        rig.roundServices.forwarded = {RoundServices::kNotice_ProgressTracking, RoundServices::kNotice_CampaignCompleted};
        rig.onFrame = [&](MatchKit::Rig&) { career.Judge(); };
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunMatch());
        // A course ends by its clock, which the harness does not run out: its end is told as
        // the round logic tells a won course, through the round services.
        RoundServices::Get().Tell(RoundServices::kNotice_ProgressTracking, 0);
        for (int i = 0; i < 3; ++i)
            career.Judge();
        EXPECT_EQ(MatchHarness::LinesWith("Round.ProgressTracking"), (std::vector<std::string>{"Round.ProgressTracking(0)"}));
        EXPECT_TRUE(ProgressTracking::IsUnlocked(gamer, kTrainingMission02));
        ASSERT_TRUE(career.Graduate()->IsComplete()) << career.Graduate()->GetProgressText();
        EXPECT_TRUE(career.rewards->IsRewardUnlocked(career.rewards->FindReward("TrainingCap")));
        EXPECT_EQ(AwardsOf("TrainingGraduate"), 1u);
        EXPECT_TRUE(SaveData::IsAchievementRecorded(kPrimaryGamer, "TrainingGraduate"));
        EXPECT_TRUE(SaveGameMan::StoreCareer());
        written = std::string(SaveData::WriteMainDataText(kPrimaryGamer));
    }
    SaveData::Clear();
    ProgressTracking::Shutdown();
    ASSERT_EQ(SaveData::ReadMainDataText(kPrimaryGamer, written.c_str()), S_OK);
    // The primary user signed in again, as gamer 1000.
    TallyTestKit::Users users;
    Career fresh;
    SaveGameMan::LoadCareer(gamer);
    EXPECT_TRUE(ProgressTracking::IsUnlocked(gamer, kTrainingMission02)) << written;
    EXPECT_TRUE(fresh.rewards->IsRewardUnlocked(fresh.rewards->FindReward("TrainingCap")));
    for (int i = 0; i < 3; ++i)
        fresh.Judge();
    ASSERT_NE(fresh.Graduate(), nullptr);
    EXPECT_TRUE(fresh.Graduate()->IsComplete()) << written;
    // Reached again from its restored criterion: awarded to the platform again, recorded once.
    HuxPtr<HuxScript::Datum> achievements = SaveData::FindMainDataEntry(kPrimaryGamer, "Achievements");
    ASSERT_TRUE(achievements);
    EXPECT_EQ(achievements->GetChildCount(), 1u);
    ProgressTracking::Shutdown();
    HuxPlatform::ClearPendingAchievements();
}

// The round logic's own close of a won course and of a won training mission tells the progress
// notice itself; the real round services open the lock the mission's record names, once.
TEST(CareerRealPathTest, TheRoundLogicsOwnEndOfAWonTrainingOpensItsLock)
{
    struct Row
    {
        const char* name;
        uint32_t matchType;
    };
    for (const Row row : {Row{"a course closed by its ender", 1u}, Row{"a training mission won", 2u}})
    {
        SCOPED_TRACE(row.name);
        SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
        mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
        CriteriaTestKit::SaveDataScope scope;
        CriteriaTestKit::GiveSaveData(kPrimaryGamer);
        ProgressTracking::Shutdown();
        XID_TypeIDSystem::GetInstance();
        const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kPrimaryGamer);
        {
            TurnKit::Setup setup;
            setup.gameVars = kVars;
            setup.matchType = row.matchType;
            MatchKit::Rig rig(setup);
            rig.deaths[2] = {{1, 0}};
            rig.deaths[4] = {{1, 1}};
            Career career;
            SaveGameMan::LoadCareer(gamer);
            ASSERT_FALSE(ProgressTracking::IsUnlocked(gamer, kTrainingMission02));
            rig.roundServices.forwarded = {RoundServices::kNotice_ProgressTracking};
            rig.cache->SetCourseTimeLimit(1000.0f);
            rig.onFrame = [&](MatchKit::Rig& r)
            {
                career.Judge();
                // A course is over when its ender says so (after its second turn here).
                if (row.matchType == 1 && r.Round() != nullptr && r.Round()->GetStep() == 12 && r.turnsPlayed == 2)
                    r.Round()->GetEnder()->SetResult(kFlowResult_Over);
            };
            ASSERT_TRUE(rig.Start());
            ASSERT_TRUE(rig.RunMatch());
            EXPECT_EQ(MatchHarness::LinesWith("Round.ProgressTracking"),
                      (std::vector<std::string>{"Round.ProgressTracking(0)"}));
            EXPECT_TRUE(ProgressTracking::IsUnlocked(gamer, kTrainingMission02));
            for (int i = 0; i < 3; ++i)
                career.Judge();
            ASSERT_NE(career.Graduate(), nullptr);
            EXPECT_TRUE(career.Graduate()->IsComplete()) << career.Graduate()->GetProgressText();
        }
        ProgressTracking::Shutdown();
        HuxPlatform::ClearPendingAchievements();
    }
}
