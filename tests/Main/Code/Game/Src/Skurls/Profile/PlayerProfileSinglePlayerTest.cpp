// The single-player XP and completion a profile derives from the mission catalogue: the medal a
// training time earns against its thresholds, and the campaign, bonus and challenge tallies of
// the milestones the missions name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Catalogue/CatalogueKit.h"
#include "../Rewards/MilestoneTestKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"

using namespace MilestoneTestKit;

namespace
{
// Each amount its own decimal digit, so the XP names the amounts that paid it.
constexpr const char* kRewards = "XPRewards = { TrainingMissionBronze = 1; TrainingMissionSilver = 10; "
                                 "TrainingMissionGold = 100; CampaignMissionComplete = 1000; "
                                 "CampaignMissionSubGoal = 10000; ChallengeCompleted = 100000; }";

class PlayerProfileSinglePlayerTest : public MilestoneTest
{
protected:
    void SetUp() override
    {
        MilestoneTest::SetUp();
        HuxPtr<HuxScript::Datum> root = CriteriaTestKit::Definition(std::string("GameOptions = { ") + kRewards + " }");
        GameVars::Set(root.Get());
        profiles = TallyTestKit::Make<ProfileMan>(CLSID_ProfileMan);
    }
    void TearDown() override
    {
        profiles.Reset();
        MilestoneTest::TearDown();
    }
    void Training(const char* name, uint32_t index)
    {
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission,
                                    std::string(name) + " = { Type = \"Mission\"; Mission = { Index = " +
                                        std::to_string(index) +
                                        "; Type = \"Training\"; MedalTimes = { Gold = 30; Silver = 40; Bronze = 50; } } }"),
                  S_OK);
    }

    HuxPtr<ProfileMan> profiles;
};

TEST_F(PlayerProfileSinglePlayerTest, ATrainingTimeEarnsTheBestMedalWhoseThresholdItIsAtOrBelow)
{
    Training("T1", 1);
    Training("T2", 2); // never played: counts in the number of courses only
    // The gamer's save keeps the courses' records as the shipped defaults lay them out.
    HuxPtr<HuxScript::Datum> copy = SaveData::LockMainData(kGamerCode);
    ASSERT_TRUE(copy);
    copy->RemoveChild("TrainingInfo");
    HuxScript::Datum* courses = copy->AddChild("TrainingInfo", "");
    for (const char* course : {"Training1", "Training2"})
        courses->AddChild(course, "")->AddChild("MedalTime", "0.0");
    SaveData::SetMainData(kGamerCode, copy.Get());
    SaveData::Unlock();
    PlayerProfile own(kGamerCode, 77, 0);
    const float gold = 1.0f, silver = 2.0f / 3.0f, bronze = 1.0f / 3.0f;
    const struct
    {
        float time;
        uint32_t xp;
        float score;
    } cases[] = {
        {0.0f, 0, 0.0f},         {-5.0f, 0, 0.0f},        {12.5f, 111, gold},     {30.0f, 111, gold},
        {30.25f, 11, silver},    {40.0f, 11, silver},     {40.5f, 1, bronze},     {50.0f, 1, bronze},
        {50.25f, 0, 0.0f},       {1e30f, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(SaveData::SetTrainingMedalTime(kGamerCode, 1, c.time), S_OK);
        own.Recompute();
        EXPECT_EQ(own.GetSinglePlayerXP(), c.xp) << c.time;
        EXPECT_EQ(own.GetTrainingCompletion(), c.score / 2.0f) << c.time;
    }
    // Both courses at gold: the whole XP twice, every course done.
    ASSERT_EQ(SaveData::SetTrainingMedalTime(kGamerCode, 1, 30.0f), S_OK);
    ASSERT_EQ(SaveData::SetTrainingMedalTime(kGamerCode, 2, 1.0f), S_OK);
    own.Recompute();
    EXPECT_EQ(own.GetSinglePlayerXP(), 222u);
    EXPECT_EQ(own.GetTrainingCompletion(), 1.0f);
    EXPECT_EQ(own.GetTotalXP(), 222u);
}

TEST_F(PlayerProfileSinglePlayerTest, TalliesCountTheMilestonesTheMissionsNameAndPayTheCompleteOnes)
{
    const std::string open = "Criteria = { KillSkurlLast = { Kind = 0; Value = 0; } }";
    Milestones(MilestoneText("Won1", "") + MilestoneText("SubA", "") + MilestoneText("SubB", open) +
               MilestoneText("Open2", open) + MilestoneText("BonusWon", "") + MilestoneText("ChallengeWon", ""));
    Update();
    ASSERT_TRUE(milestones->IsMilestoneComplete(0));
    ASSERT_FALSE(milestones->IsMilestoneComplete(2));

    CatalogueKit::Mission c1("C1", "Campaign", 1);
    c1.goal = "Won1";
    c1.subGoals[0] = "SubA";
    c1.subGoals[1] = "SubB";
    c1.subGoals[2] = "NoSuchMilestone"; // not counted at all
    CatalogueKit::Mission c2("C2", "Campaign", 2);
    c2.goal = "Open2";
    CatalogueKit::Mission b1("B1", "Bonus", 1);
    b1.goal = "BonusWon";
    CatalogueKit::Mission x1("X1", "Challenge", 5);
    x1.goal = "ChallengeWon";
    x1.subGoals[0] = "Won1"; // a challenge is judged by its goal alone
    CatalogueKit::Mission x2("X2", "Challenge", 6);
    x2.goal = "Open2";
    CatalogueKit::Mission x3("X3", "Challenge", 7); // no goal: not counted
    CatalogueKit::AddMissions(*groups, {c1, c2, b1, x1, x2, x3});

    PlayerProfile own(kGamerCode, 77, 0);
    own.Recompute();
    // Campaign: Won1, SubA done of Won1, SubA, SubB, Open2. Bonus: 1 of 1. Challenge: 1 of 2.
    EXPECT_EQ(own.GetCampaignCompletion(), 0.5f);
    EXPECT_EQ(own.GetBonusCompletion(), 1.0f);
    EXPECT_EQ(own.GetChallengeCompletion(), 0.5f);
    EXPECT_EQ(own.GetSinglePlayerXP(), 1000u + 10000u + 1000u + 100000u);
    EXPECT_EQ(own.GetTrainingCompletion(), 0.0f) << "no courses";

    // Without the milestone service nothing is counted.
    milestones.Reset();
    own.Recompute();
    EXPECT_EQ(own.GetCampaignCompletion(), 0.0f);
    EXPECT_EQ(own.GetBonusCompletion(), 0.0f);
    EXPECT_EQ(own.GetChallengeCompletion(), 0.0f);
    EXPECT_EQ(own.GetSinglePlayerXP(), 0u);
}

// The upload document's "levels" ends with the challenges in catalogue order: its lock (when it
// names one) open or not for the player's gamer, then "Challenge<nn>" of its Index, complete or
// not; other missions and a challenge without a lock add only what they have.
TEST_F(PlayerProfileSinglePlayerTest, TheLevelsEndWithEachChallengesLockAndMilestone)
{
    struct Trackers
    {
        ~Trackers() { ProgressTracking::Shutdown(); }
    } trackers;
    Milestones(MilestoneText("Challenge05", "") +
               MilestoneText("Challenge06", "Criteria = { KillSkurlLast = { Kind = 0; Value = 0; } }"));
    Update();
    const auto mission = [&](const char* name, const char* type, uint32_t index, const char* req)
    {
        std::string block = "Index = " + std::to_string(index) + "; Type = \"" + type + "\"; ";
        if (req != nullptr)
            block += std::string("Req = \"") + req + "\"; ";
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission,
                                    std::string(name) + " = { Type = \"Mission\"; Mission = { " + block + "} }"),
                  S_OK);
    };
    mission("X5", "Challenge", 5, "LockOpen");
    mission("C1", "Campaign", 1, "LockCampaign");
    mission("X6", "Challenge", 6, "LockShut");
    mission("X7", "Challenge", 7, nullptr);
    // An empty lock name is no lock: no member without a name.
    mission("X8", "Challenge", 8, "");
    HuxPtr<HuxScript::Datum> main = SaveData::LockMainData(kGamerCode);
    ASSERT_TRUE(main);
    main->AddChild("TrainingInfo", "");
    SaveData::SetMainData(kGamerCode, main.Get());
    SaveData::Unlock();
    const HuxPlatform::Gamer gamer = UserMan::FindGamerSibling(kGamerCode).GetGamerHandle();
    ASSERT_TRUE(gamer.IsValid());
    ProgressTracking::Unlock(gamer, GetProgressLockId("LockOpen"));

    PlayerProfile own(kGamerCode, 77, 0);
    own.BuildUploadBody();
    const HuxScript::Datum* levels = own.GetUploadBody()->Find("levels");
    ASSERT_NE(levels, nullptr);
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < levels->GetChildCount(); ++i)
    {
        const char* value = levels->GetChild(i)->GetValueText();
        rows.push_back(std::string(levels->GetChild(i)->GetNameText()) + "=" + (value != nullptr ? value : ""));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"LockOpen=1", "Challenge05=1", "LockShut=0", "Challenge06=0",
                                              "Challenge07=0", "Challenge08=0"}));
}
} // namespace
