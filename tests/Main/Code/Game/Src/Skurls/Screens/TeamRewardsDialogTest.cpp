// The team rewards dialog: accept and cancel close it (3), every other message leaves it open
// (0) and touches nothing; cancel for a user without a selected team empties the working copy.
#include <gtest/gtest.h>

#include "../Rewards/RewardsTestKit.h"
#include "Main/Code/Game/Src/Skurls/Gui/FrontEnd/NUI_CacheKit.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/TeamRewardsDialog.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

namespace
{
using TeamRewardsAcceptTest = RewardsTestKit::RewardsTest;
} // namespace

TEST(TeamRewardsDialogTest, AcceptAndCancelCloseTheDialogAndOtherMessagesLeaveIt)
{
    ASSERT_EQ(NUI_Cache::GetInstance(), nullptr);
    const struct
    {
        uint32_t message, answer;
    } cases[] = {{1, 0}, {2, 3}, {3, 3}, {4, 0}, {5, 0}, {6, 0}, {10, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UIDialog_TeamRewards(nullptr, nullptr, c.message), c.answer) << c.message;
}

TEST(TeamRewardsDialogTest, CancelWithoutASelectedTeamEmptiesTheWorkingCopy)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    ASSERT_EQ(NUI_Cache::GetInstance(), cache.Get());
    cache->EquippedRewards.Set(0, "Rank5");
    for (uint32_t activation : {1u, 5u})
    {
        EXPECT_EQ(UIDialog_TeamRewards(nullptr, nullptr, activation), 0u);
        EXPECT_TRUE(cache->EquippedRewards.Contains("Rank5")) << activation;
    }
    EXPECT_EQ(UIDialog_TeamRewards(nullptr, nullptr, 3), 3u);
    EXPECT_FALSE(cache->EquippedRewards.Contains("Rank5"));
}

// Accept puts the working copy on the primary user's teams and asks for the save at once.
TEST_F(TeamRewardsAcceptTest, AcceptEquipsTheWorkingCopyAndSaves)
{
    Catalogue(RewardsTestKit::kCatalogue);
    UserTeamMan* teams = UserTeamMan::GetInstance();
    ASSERT_NE(teams, nullptr);
    teams->RemoveUserTeams(0);
    teams->AddTeam(UserTeam());
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    ASSERT_TRUE(cache->EquippedRewards.Equip("H1"));
    SaveRequestCounter saveRequests;
    const uint32_t saves = saveRequests.Count();
    EXPECT_EQ(UIDialog_TeamRewards(nullptr, nullptr, 2), 3u);
    EXPECT_STREQ(static_cast<const char*>(teams->GetTeam(0)->GetRewards().At(0)), "H1");
    EXPECT_EQ(saveRequests.Count(), saves + 1);
    cache.Reset();
    teams->RemoveUserTeams(0);
}
