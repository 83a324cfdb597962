/*
 * Checks the reward service from reading a catalogue to unlocking, storing and granting. Rewards
 * are addressed by one running index over twelve type lists laid end to end, each list starting
 * with a position that names no reward. Tests build a catalogue, find the index by name and act
 * through it, then compare the service's marks with the flags in the save and the events heard.
 * Variables and other services a reward depends on are set up before it is used.
 */
#include <gtest/gtest.h>

#include "RewardsTestKit.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Profile/ProfileMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace RewardsTestKit;

namespace
{
// Packs the type number into the upper 16 bits and the index into the lower 16, the form the
// service's ids have.
uint32_t RewardId(uint32_t index)
{
    return (uint32_t(g_XIDTypeNumbers.GAME_REWARD) << 16) | index;
}
} // namespace

TEST_F(RewardsTest, TheCatalogueLaysTheTypeListsEndToEnd)
{
    RewardsMan& rewards = Catalogue(kCatalogue);
    EXPECT_EQ(rewards.GetTypeRewardCount(RewardsMan::kHat), 2u);
    EXPECT_EQ(rewards.GetTypeRewardCount(RewardsMan::kMouth), 1u);
    EXPECT_EQ(rewards.GetTypeRewardCount(RewardsMan::kForts), 0u);
    EXPECT_EQ(rewards.GetRewardCount(), 3u);
    // Three rewards plus one empty position for each of the twelve types make 15. The hats take 0
    // to 2 with H1 at 1 and H2 at 2; the mouths start at 3, so M1 is 4.
    EXPECT_EQ(rewards.GetIndexCount(), 15u);
    EXPECT_EQ(rewards.FindReward("H1"), 1);
    EXPECT_EQ(rewards.FindReward("H2"), 2);
    EXPECT_EQ(rewards.FindReward("M1"), 4);
    EXPECT_EQ(rewards.FindReward("h1"), -1);
    uint32_t type = 0;
    int32_t position = 0;
    // Index 3 is the empty start of the mouth list: it splits into a type and position 0, though
    // it has no reward to return.
    rewards.SplitIndex(3, &type, &position);
    EXPECT_EQ(type, uint32_t(RewardsMan::kMouth));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(rewards.GetReward(3), nullptr);
    // 15 is one past the end. Type 12, one past the last type, and position -1 together mean no
    // place at all.
    rewards.SplitIndex(15, &type, &position);
    EXPECT_EQ(type, 12u);
    EXPECT_EQ(position, -1);

    const uint32_t groupType = uint32_t(g_XIDTypeNumbers.GAME_REWARD_GROUP) << 16;
    ASSERT_EQ(rewards.GetGroupCount(), 3u);
    // Group numbers start at 1, which leaves 0 to mean no group, as M1 shows below.
    EXPECT_EQ(rewards.GetGroup(groupType | 1)->m_Name, XString("Hats"));
    EXPECT_EQ(rewards.GetGroup(groupType | 2)->m_Name, XString("Masks"));
    EXPECT_EQ(rewards.GetReward(1)->m_RewardGroupId, groupType | 1);
    EXPECT_EQ(rewards.GetReward(4)->m_RewardGroupId, 0u);
    EXPECT_EQ(rewards.GetRewardId(4), RewardId(4));
    EXPECT_EQ(rewards.GetRewardNameById(RewardId(2)), XString("H2"));
    EXPECT_TRUE(rewards.IsToggleableById(RewardId(1)));
    EXPECT_EQ(rewards.GetRewardGUIName(4), XString("Mouth (phone)"));
    EXPECT_EQ(rewards.GetRewardGUIName(1), XString("Hat one"));
    EXPECT_TRUE(rewards.HasAssetOfType(RewardsMan::kMouth, "Grin"));
    EXPECT_FALSE(rewards.HasAssetOfType(RewardsMan::kHat, "Grin"));
    EXPECT_EQ(rewards.CountCustomisations(), 3u);
    EXPECT_EQ(rewards.CountUnlockedCustomisations(), 2u);
}

TEST_F(RewardsTest, IndicesThatNameNoRewardAnswerTheirEmptyValues)
{
    RewardsMan& rewards = Catalogue(kCatalogue);
    // Below the range, the empty starts of the first two lists, one past the end, and far past it.
    for (int32_t index : {-1, 0, 3, 15, 100000})
    {
        EXPECT_EQ(rewards.GetRewardId(index), 0u) << index;
        EXPECT_EQ(rewards.GetRewardType(index), 12u) << index;
        EXPECT_EQ(rewards.GetEquipType(index), 12u) << index;
        EXPECT_TRUE(rewards.GetRewardName(index).IsEmpty()) << index;
        EXPECT_EQ(rewards.GetRewardXP(index), 0u) << index;
        EXPECT_FALSE(rewards.IsRewardUnlocked(index)) << index;
        // Seen and image asset answer true for a missing reward, while unlocked answers false;
        // callers cannot take true from these two as proof that the reward exists.
        EXPECT_TRUE(rewards.IsRewardSeen(index)) << index;
        EXPECT_TRUE(rewards.IsImageAsset(index)) << index;
        // Must do nothing at all; the check after the loop would hear an event from any of the
        // five.
        rewards.UnlockReward(index, "M");
    }
    EXPECT_TRUE(tallies.Heard().empty());
    // Ids of another type, or index 0, name nothing.
    EXPECT_TRUE(rewards.GetRewardNameById(1).IsEmpty());
    EXPECT_TRUE(rewards.GetRewardNameById(RewardId(0)).IsEmpty());
    // Index 4 is a real reward and answers false, so the true answers above do come from the
    // missing rewards.
    EXPECT_FALSE(rewards.IsImageAsset(4));
}

TEST_F(RewardsTest, AReadingOfTheEntryKeys)
{
    // The XP reward gives its amount as the name Small, which is looked up among these variables
    // to give 250.
    Variables("XPRewards = { Small = 250; }");
    RewardsMan& rewards = Catalogue(
        "RewardGroups = { Caps = { } Caps = { } } Rewards = { "
        "Dup = { Type = \"Mouth\"; GUIName = \"late\"; } Dup = { Type = \"Hat\"; GUIName = \"early\"; } "
        "Cap = { Type = \"Hat\"; GUIName = \"c\"; IsToggleable = true; ToggleGroup = \"Caps\"; } "
        "Loose = { Type = \"Hat\"; GUIName = \"l\"; ToggleGroup = \"Caps\"; } "
        "Odd = { Type = \"Cape\"; GUIName = \"o\"; } "
        "Xp = { Type = \"XP\"; GUIName = \"x\"; XP = \"Small\"; } "
        "Eq = { Type = \"Eyes\"; GUIName = \"e\"; EquipType = \"Hat\"; GUINameIOS = \"\"; } }");
    // A name used twice answers the first in type order.
    EXPECT_EQ(rewards.GetRewardGUIName(rewards.FindReward("Dup")), XString("early"));
    // The last group of the name wins; a reward that is not toggleable takes none.
    EXPECT_EQ(rewards.GetReward(uint32_t(rewards.FindReward("Cap")))->m_RewardGroupId & 0xFFFFu, 2u);
    EXPECT_EQ(rewards.GetReward(uint32_t(rewards.FindReward("Loose")))->m_RewardGroupId, 0u);
    // Cape is not a type name, so the entry is left out of the catalogue and cannot be found.
    EXPECT_EQ(rewards.FindReward("Odd"), -1);
    EXPECT_EQ(rewards.GetRewardXP(rewards.FindReward("Xp")), 250u);
    // Eq is listed among the eyes but worn as a hat: the list a reward is in and the place it is
    // worn are separate.
    EXPECT_EQ(rewards.GetEquipType(rewards.FindReward("Eq")), uint32_t(RewardsMan::kHat));
    EXPECT_EQ(rewards.GetRewardGUIName(rewards.FindReward("Eq")), XString("e"));
}

TEST_F(RewardsTest, UnlockingPostsOnceAndStoresEveryTime)
{
    RewardsMan& rewards = Catalogue(kCatalogue);
    rewards.UnlockReward(2, "M");
    EXPECT_TRUE(rewards.IsRewardUnlocked(2));
    EXPECT_EQ(rewards.FindFirstNewReward(), 2);
    EXPECT_EQ(tallies.Heard(), (std::vector<std::string>{"event 26: i2"}));
    EXPECT_EQ(StoredFlag("H2"), "true");
    // Changes only the save; the service still holds the reward as unlocked. The second unlock
    // therefore posts nothing but must put the stored flag right.
    SaveData::SetRewardFlag(kGamerCode, "H2", false);
    rewards.UnlockReward(2, "M");
    EXPECT_TRUE(tallies.Heard().empty());
    EXPECT_EQ(StoredFlag("H2"), "true");
    // Only the new mark goes away; H2 was the one new reward, so the search then answers -1.
    rewards.ClearRewardNew(2);
    EXPECT_EQ(rewards.FindFirstNewReward(), -1);
    rewards.MarkRewardSeen(4);
    EXPECT_EQ(StoredFlag("M1_seen"), "true");
}

TEST_F(RewardsTest, AnXPRewardCreditsItsSourceEachTimeAndKeepsItsMarks)
{
    Variables("XPRewards = { Small = 250; }");
    // The signed-in player is known to the game server: the profile service keeps its profile.
    HuxPtr<NetServer> server = TallyTestKit::Make<NetServer>(CLSID_NetServer);
    ASSERT_TRUE(server);
    server->SetServerCode(5);
    HuxPtr<ProfileMan> profile = TallyTestKit::Make<ProfileMan>(CLSID_ProfileMan);
    profile->UpdateScheduled(0.0f);
    ASSERT_NE(profile->GetOwnProfile(), nullptr);
    RewardsMan& rewards = Catalogue("Rewards = { Xp = { Type = \"XP\"; GUIName = \"x\"; XP = \"Small\"; Unlocked = false; } }");
    const int32_t xp = rewards.FindReward("Xp");
    // The second argument names what earned the XP. Two calls leave two pending entries, because
    // an XP reward is paid each time and is not used up.
    rewards.UnlockReward(xp, "FirstBlood");
    rewards.UnlockReward(xp, "FirstBlood");
    EXPECT_EQ(profile->GetOwnProfile()->GetPendingMilestoneNames(), (std::vector<XString>{"FirstBlood", "FirstBlood"}));
    // The reward stays locked, posts no event and stores no flag, so nothing stands in the way of
    // the next payment.
    EXPECT_FALSE(rewards.IsRewardUnlocked(xp));
    EXPECT_TRUE(tallies.Heard().empty());
    EXPECT_EQ(StoredFlag("Xp"), "-");
}

TEST_F(RewardsTest, StoredMarksReplaceTheCatalogues)
{
    RewardsMan& rewards = Catalogue(
        "Rewards = { H1 = { Type = \"Hat\"; GUIName = \"h\"; } Rank1 = { Type = \"Ranked\"; GUIName = \"r\"; } "
        "Rank5 = { Type = \"Ranked\"; GUIName = \"r\"; } }");
    HuxPtr<HuxScript::Datum> main = SaveData::GetMainData(kGamerCode);
    main->AddChild("UsesRewardBazooka", "true");
    main->AddChild("UsesRewardGrenade", "true");
    SaveData::SetRewardFlag(kGamerCode, "Rank1", true);
    // Rank1 has no stored choice, while Rank5 is given an explicit false below. After loading, the
    // first counts as selected and the second keeps its false.
    SaveData::SetRewardFlag(kGamerCode, "Rank5", true);
    SaveData::SetRewardFlag(kGamerCode, "Rank5_selected", false);
    // The marks come over from the save only with this call; flags written after the catalogue was
    // read have no effect before it.
    rewards.LoadRewardStates();
    // A section without the key reads locked, though the catalogue says unlocked.
    EXPECT_FALSE(rewards.IsRewardUnlocked(rewards.FindReward("H1")));
    EXPECT_TRUE(rewards.GetReward(uint32_t(rewards.FindReward("Rank1")))->m_bSelected);
    EXPECT_FALSE(rewards.GetReward(uint32_t(rewards.FindReward("Rank5")))->m_bSelected);
}

TEST_F(RewardsTest, FortsAndRandomRewards)
{
    RewardsMan& rewards = Catalogue("Rewards = { Fort = { Type = \"Forts\"; GUIName = \"f\"; Unlocked = false; "
                                    "FortsPlayedToUnlock = 10; } "
                                    "Lucky = { Type = \"Hat\"; GUIName = \"l\"; RandomReward = true; Unlocked = false; } }");
    const int32_t fort = rewards.FindReward("Fort");
    // The limit itself counts: 9 forts played are too few for a limit of 10, and 10 are enough.
    rewards.UnlockFortRewards(9);
    EXPECT_FALSE(rewards.IsRewardUnlocked(fort));
    rewards.UnlockFortRewards(10);
    EXPECT_TRUE(rewards.IsRewardUnlocked(fort));
    // Drops the fort's unlock event, so that the last check sees only what the two grants post.
    tallies.Heard();
    rewards.GrantRandomReward();
    EXPECT_TRUE(rewards.IsRewardUnlocked(rewards.FindReward("Lucky")));
    // Fort is unlocked too, but it is not a random reward and is left out of the count.
    EXPECT_EQ(rewards.CountUnlockedRandomRewards(), 1u);
    // The chosen position among one candidate; then no candidate is left.
    rewards.GrantRandomReward();
    EXPECT_EQ(tallies.Heard(), (std::vector<std::string>{"event 26: i0", "event 26: i0"}));
}

TEST_F(RewardsTest, NoCatalogueMeansNoRewards)
{
    // Text without a Rewards block still lays out the twelve lists, each with just its empty
    // position. A null catalogue after Clear leaves not even those, and the count is 0.
    RewardsMan& rewards = Catalogue("Other = { }");
    EXPECT_EQ(rewards.GetIndexCount(), 12u);
    rewards.Clear();
    rewards.ReadCatalogue(nullptr);
    EXPECT_EQ(rewards.GetIndexCount(), 0u);
    EXPECT_EQ(rewards.FindReward("H1"), -1);
    // Nothing is left to choose from, and the call must simply return; a pick by remainder would
    // divide by zero here.
    rewards.GrantRandomReward();
    EXPECT_EQ(RewardsMan::TypeFromName("HealthBarEffect"), 10u);
    // Type names are matched with their letter case, and 12 is the answer for no type; asked for
    // the name of 12, the service gives null.
    EXPECT_EQ(RewardsMan::TypeFromName("hat"), 12u);
    EXPECT_EQ(RewardsMan::GetTypeName(12), nullptr);
}
