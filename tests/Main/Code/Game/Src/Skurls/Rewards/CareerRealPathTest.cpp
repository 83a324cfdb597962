// The career on the shipped data and the game's own match: the services made by class id read
// Milestones.txt, Rewards.txt and the progress-lock manifest as the boot and the save service
// have them read; a match played by the game's match, round and turn logic is won, the progress
// notice of a won training opens the lock the mission's record names, the lock's progress event
// completes the training milestone's objective, and the milestone unlocks its reward and awards
// its achievement. All of it survives the save text and services built afresh.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../Match/Flow/MatchFlowTestKit.h"
#include "../Match/Harness/PoolRun.h"
#include "../Schemes/SchemeTestKit.h"
#include "CareerTestKit.h"
#include "CriteriaTestKit.h"
#include "TallyTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
constexpr const char* kVars =
    "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; WaterRiseAmount_Slow = 10.0; "
    "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; SkurlDeathDelaySecs = 0.5; "
    "EndOfTurnGracePeriod = 1; WarningTime = 3.0; Interest = { SkurlDrowningTimeout = 0.2; } }";
constexpr uint64_t kPrimaryGamer = 1000; // the harness's user 0
constexpr uint32_t kTrainingMission02 = 4;
using CareerTestKit::AwardsOf;
using CareerTestKit::Career;

// The match of the real path: the career loaded, a match won by the game's own logic, the
// won training told as the round logic tells it, the career judged. The trace holds each
// frame's judged progress and then what the career ended with, the save text's hash last.
PoolRun::Trace PlayTheCareer(bool threaded, std::string* written)
{
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kPrimaryGamer);
    PoolRun::Trace trace;
    TurnKit::Setup setup;
    const std::string vars = std::string(kVars).insert(std::strlen("GameVars = { "),
                                                       threaded ? "ThreadedCollision = true; " : "ThreadedCollision = false; ");
    setup.gameVars = vars.c_str();
    MatchKit::Rig rig(setup);
    rig.deaths[2] = {{1, 0}};
    rig.deaths[4] = {{1, 1}};
    Career career;
    SaveGameMan::LoadCareer(gamer);
    EXPECT_EQ(SchemeTestKit::Reports(), "") << "the shipped career data reads with no report";
    EXPECT_EQ(career.groups->GetEntryCount(21), 3u);
    EXPECT_EQ(career.rewards->GetRewardCount(), 15u);
    EXPECT_NE(career.Graduate(), nullptr) << career.milestones->GetMilestoneCount() << " loaded "
                                          << career.milestones->IsLoaded();
    if (career.Graduate() == nullptr)
        return trace;
    EXPECT_EQ(career.Graduate()->GetCriterionCount(), 1u);
    EXPECT_FALSE(ProgressTracking::IsUnlocked(gamer, kTrainingMission02));
    // The round logic's career notices reach the real services' handling.
    rig.roundServices.forwarded = {RoundServices::kNotice_ProgressTracking, RoundServices::kNotice_CampaignCompleted};
    rig.onFrame = [&](MatchKit::Rig&)
    {
        career.Judge();
        float progress = career.Graduate()->GetProgress();
        uint32_t bits = 0;
        std::memcpy(&bits, &progress, sizeof(bits));
        trace.push_back(bits);
    };
    EXPECT_TRUE(rig.Start());
    EXPECT_TRUE(rig.RunMatch());
    // A course ends by its clock, which the harness does not run out: its end is told as the
    // round logic tells a won course, with the index half of the mission's id.
    RoundServices::Get().Tell(RoundServices::kNotice_ProgressTracking, 1);
    for (int i = 0; i < 3; ++i)
        career.Judge();
    EXPECT_EQ(MatchHarness::LinesWith("Round.ProgressTracking"), (std::vector<std::string>{"Round.ProgressTracking(1)"}));
    trace.push_back(ProgressTracking::IsUnlocked(gamer, kTrainingMission02) ? 1 : 0);
    trace.push_back(career.Graduate()->IsComplete() ? 1 : 0);
    trace.push_back(career.Unlocked("TrainingCap") ? 1 : 0);
    trace.push_back(AwardsOf("TrainingGraduate"));
    trace.push_back(SaveData::IsAchievementUnlocked(kPrimaryGamer, "TrainingGraduate") ? 1 : 0);
    trace.push_back(SaveGameMan::StoreCareer() ? 1 : 0);
    *written = std::string(SaveDataKit::WriteText(kPrimaryGamer));
    trace.push_back(uint32_t(std::hash<std::string>()(*written)));
    return trace;
}

// The shipped scripts mounted, fresh save data and no lock module or award left from before.
struct CareerScope
{
    CareerScope()
    {
        mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
        CriteriaTestKit::GiveSaveData(kPrimaryGamer);
        ProgressTracking::Shutdown();
        HuxPlatform::ClearPendingAchievements();
        XID_TypeIDSystem::GetInstance();
    }
    ~CareerScope()
    {
        ProgressTracking::Shutdown();
        HuxPlatform::ClearPendingAchievements();
    }
    // "scripts:" and "bootScripts:" on the shipped data; released after the save data.
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    CriteriaTestKit::SaveDataScope scope;
};

// What every run of the real path ends with: the lock open, the milestone reached, its reward
// unlocked, the achievement awarded and recorded once, the save's steps finished.
const PoolRun::Trace kCareerEnd = {1, 1, 1, 1, 1, 1};

void ExpectTheCareerEnd(const PoolRun::Trace& trace)
{
    ASSERT_GT(trace.size(), kCareerEnd.size() + 1);
    EXPECT_EQ(PoolRun::Trace(trace.end() - 1 - long(kCareerEnd.size()), trace.end() - 1), kCareerEnd);
}
} // namespace

TEST(CareerRealPathTest, AWonTrainingCompletesTheMilestoneAndItsRewardsSurviveASave)
{
    CareerScope career;
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kPrimaryGamer);
    std::string written;
    ExpectTheCareerEnd(PlayTheCareer(false, &written));
    SaveDataKit::Reset();
    ProgressTracking::Shutdown();
    ASSERT_EQ(SaveDataKit::ReadText(kPrimaryGamer, written.c_str()), S_OK);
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
}

// The same career with the match's collision steps on the general pool's workers: a child
// process starts a pool of four and plays it; every frame's progress, the end and the save
// text are those of the inline run.
TEST(CareerRealPathTest, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_CAREER_POOL", "HUX_CAREER_TRACE");
    CareerScope career;
    std::string written;
    PoolRun::WriteTrace(path, PlayTheCareer(true, &written));
}

TEST(CareerRealPathTest, TheCareerPlayedOnFourWorkersEndsAsInline)
{
    PoolRun::Trace inlineTrace;
    {
        CareerScope career;
        std::string written;
        inlineTrace = PlayTheCareer(false, &written);
    }
    ExpectTheCareerEnd(inlineTrace);
    const PoolRun::Trace pooled =
        PoolRun::InChild("CareerRealPathTest.DISABLED_PoolRun", "HUX_CAREER_POOL", "HUX_CAREER_TRACE", 4);
    PoolRun::ExpectSame(pooled, inlineTrace, "four workers against inline");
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
            rig.cache->MedalTimes[2] = 1000.0f;
            // The front end's current mission: the campaign group's first record.
            rig.cache->MissionXid = XID(g_XIDTypeNumbers.GAME_MISSION, 1).GetFull();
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
                      (std::vector<std::string>{"Round.ProgressTracking(1)"}));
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
