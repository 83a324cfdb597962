// The level a profile derives from its XP and the random rewards each level above the first is
// worth, made up when earlier ones were missed.
#include <gtest/gtest.h>

#include "../Rewards/RewardsTestKit.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"

namespace
{
using RewardsTestKit::kGamerCode;
using RewardsTestKit::RewardsTest;

class PlayerProfileRecomputeTest : public RewardsTest
{
};

TEST_F(PlayerProfileRecomputeTest, ReachingLevelFourWithOneRandomRewardHeldGrantsTwo)
{
    Variables("XPLevelBrackets = { Level1 = { XPRequired = 100; } Level2 = { XPRequired = 100; } "
              "Level3 = { XPRequired = 100; } Level4 = { XPRequired = 100; } }");
    HuxPtr<ProfileMan> profiles = TallyTestKit::Make<ProfileMan>(CLSID_ProfileMan);
    ASSERT_TRUE(profiles);
    RewardsMan& rewards = Catalogue("Rewards = { R1 = { Type = \"Hat\"; GUIName = \"a\"; RandomReward = true; Unlocked = true; } "
                                    "R2 = { Type = \"Hat\"; GUIName = \"b\"; RandomReward = true; Unlocked = false; } "
                                    "R3 = { Type = \"Hat\"; GUIName = \"c\"; RandomReward = true; Unlocked = false; } "
                                    "R4 = { Type = \"Hat\"; GUIName = \"d\"; RandomReward = true; Unlocked = false; } "
                                    "R5 = { Type = \"Hat\"; GUIName = \"e\"; RandomReward = true; Unlocked = false; } }");
    ASSERT_EQ(rewards.CountUnlockedRandomRewards(), 1u);
    PlayerProfile own(kGamerCode, 77, 0);
    own.AddXP(300);
    own.Recompute();
    EXPECT_EQ(own.GetLevel(), 4u);
    EXPECT_TRUE(own.TakeLevelChanged());
    EXPECT_FALSE(own.TakeLevelChanged()) << "taken once";
    EXPECT_EQ(rewards.CountUnlockedRandomRewards(), 3u);
    // Without missions every fraction is 0 and no single-player XP is earned.
    EXPECT_EQ(own.GetSinglePlayerXP(), 0u);
    EXPECT_EQ(own.GetCampaignCompletion(), 0.0f);
    own.Recompute();
    EXPECT_EQ(rewards.CountUnlockedRandomRewards(), 3u) << "a level kept grants nothing more";
}
} // namespace
