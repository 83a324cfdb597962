// What a gamer has earned: reward marks with the two rank fallbacks, the selected marks of every
// reward in one write, achievements, and the stored lists with the user's schemes over them.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "SaveDataAccessorKit.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/RewardSlots.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"

using namespace SaveDataAccessorKit;

namespace
{
// The three marks as "unlocked seen selected".
Answer State(const char* name)
{
    // All three start at true, so a false in the answer was written by the call. The rows that
    // fail expect three of them, which shows that the getter clears its outputs even without a
    // group or a gamer.
    bool unlocked = true;
    bool seen = true;
    bool selected = true;
    const HRESULT result = SaveData::GetRewardState(kGamer, name, &unlocked, &seen, &selected);
    return Answer{result, Text(unlocked) + " " + Text(seen) + " " + Text(selected)};
}

// The list's item names and values, "Scheme=asdf,Scheme=B".
std::string Items(const char* path)
{
    // A path that finds nothing leaves the text empty, so a missing list and an empty one look the
    // same here; rows that care about the difference check the path for kAbsent.
    const HuxScript::Datum* list = SaveData::FindMainDataEntry(kGamer, path);
    std::string text;
    for (uint32_t i = 0; list != nullptr && i < list->GetChildCount(); ++i)
    {
        // An item may have no value text, as one that holds only children; it is printed as the
        // name and "=" with nothing after it.
        const char* value = list->GetChild(i)->GetValueText();
        text += (i > 0 ? "," : "") + std::string(list->GetChild(i)->GetNameText()) + "=" + (value != nullptr ? value : "");
    }
    return text;
}

// A reward called Hat keeps its marks in three keys of the Rewards group: Hat for unlocked,
// Hat_seen and Hat_selected. Without a true unlocked mark the other two are not reported. Rank1
// and Rank5 use an older flag directly under MainData, but only when their own selected key is
// missing: with Rank1_selected = false the bazooka flag is ignored.
TEST_F(AccessorTest, RewardMarksAchievementsAndListsFollowTheirKeys)
{
    const char* empty = "MainData = { }";
    // Three items with different values, so a row can tell which one was kept, replaced or copied.
    // The valid indices are 0 to 2, and 3 is the count.
    const char* schemes = "MainData = { SchemeList = { Scheme = \"A\"; Scheme = \"B\"; Scheme = \"C\"; } }";
    Check({
        {"Rank1 falls back on the bazooka flag",
         "MainData = { UsesRewardBazooka = true; Rewards = { Rank1 = true; } }", [] { return State("Rank1"); }, S_OK,
         "true false true", nullptr, nullptr, nullptr},
        {"Rank5 falls back on the grenade flag",
         "MainData = { UsesRewardGrenade = true; UsesRewardBazooka = false; Rewards = { Rank5 = true; } }",
         [] { return State("Rank5"); }, S_OK, "true false true", nullptr, nullptr, nullptr},
        {"a rank named in another case falls back on its flag too",
         "MainData = { UsesRewardBazooka = true; Rewards = { RANK1 = true; } }", [] { return State("rank1"); }, S_OK,
         "true false true", nullptr, nullptr, nullptr},
        {"a selected mark wins over the fallback",
         "MainData = { UsesRewardBazooka = true; Rewards = { Rank1 = true; Rank1_selected = false; } }",
         [] { return State("Rank1"); }, S_OK, "true false false", nullptr, nullptr, nullptr},
        {"no unlocked mark reads all false",
         "MainData = { Rewards = { Hat_seen = true; Hat_selected = true; } }", [] { return State("Hat"); }, S_OK,
         "false false false", nullptr, nullptr, nullptr},
        {"an unlocked mark that is no flag reads all false", "MainData = { Rewards = { Hat = 1; Hat_seen = true; } }",
         [] { return State("Hat"); }, S_OK, "false false false", nullptr, nullptr, "token '1'"},
        {"without the rewards group", empty, [] { return State("Hat"); }, E_FAIL, "false false false", nullptr,
         nullptr, nullptr},
        {"of no gamer", kNoGamer, [] { return State("Hat"); }, E_FAIL, "false false false", nullptr, nullptr,
         nullptr},
        {"unlocking makes the group", empty, [] { return Done(SaveData::SetRewardUnlocked(kGamer, "Hat", true)); },
         S_OK, "", "Rewards.Hat", "true", nullptr},
        {"seen", "MainData = { Rewards = { Hat = true; Hat_seen = false; } }",
         []
         {
             // The setter's result is kept and only the text of the re-read state is used.
             // Hat_seen goes from false to true, and the selected mark stays false because it has
             // no key.
             const HRESULT result = SaveData::SetRewardSeen(kGamer, "Hat", true);
             return Answer{result, State("Hat").output};
         },
         S_OK, "true true false", "Rewards.Hat_seen", "true", nullptr},
        {"a flag of no gamer", kNoGamer, [] { return Done(SaveData::SetRewardFlag(kGamer, "Hat", true)); }, E_FAIL, "",
         nullptr, nullptr, nullptr},
        {"an achievement twice is one child",
         empty,
         []
         {
             // The second unlock differs only in case. It finds the first child and adds nothing,
             // so the list keeps the spelling "Ace", and the query for "ACE" matches it too.
             SaveData::UnlockAchievement(kGamer, "Ace");
             SaveData::UnlockAchievement(kGamer, "ace");
             return Answer{S_OK, Text(SaveData::IsAchievementUnlocked(kGamer, "ACE")) + " " + Items("Achievements")};
         },
         S_OK, "true Ace=Unlocked", nullptr, nullptr, nullptr},
        {"an achievement of no gamer", kNoGamer, [] { return Got(SaveData::IsAchievementUnlocked(kGamer, "Ace")); },
         S_OK, "false", nullptr, nullptr, nullptr},
        {"schemes 3 to 1 keep the first", schemes,
         []
         {
             // Shrinking removes items from the end: of A, B and C only A is left.
             SaveData::SetSchemeCount(kGamer, 1);
             return Got(SaveData::GetSchemeCount(kGamer));
         },
         S_OK, "1", "SchemeList.Scheme", "A", nullptr},
        {"schemes 1 to 3 add two placeholders", "MainData = { SchemeList = { Scheme = \"A\"; } }",
         []
         {
             // Growing from 1 to 3 appends two items with the placeholder value "asdf", which hold
             // their places until SetScheme replaces them.
             SaveData::SetSchemeCount(kGamer, 3);
             return Answer{S_OK, Items("SchemeList")};
         },
         S_OK, "Scheme=A,Scheme=asdf,Scheme=asdf", nullptr, nullptr, nullptr},
        {"the scheme at the count is none", schemes, [] { return Got(SaveData::GetScheme(kGamer, 3).Get()); }, S_OK,
         "null", nullptr, nullptr, nullptr},
        {"a scheme is a copy", schemes,
         []
         {
             // Index 2 is the third item, C. Comparing addresses with the child in the save shows
             // that the caller has a datum of its own, so changing it cannot change the installed
             // tree.
             HuxPtr<HuxScript::Datum> scheme = SaveData::GetScheme(kGamer, 2);
             const bool copy = scheme.Get() != SaveData::FindMainDataEntry(kGamer, "SchemeList")->GetChild(2u);
             return Answer{S_OK, std::string(scheme->GetValueText()) + " " + Text(copy)};
         },
         S_OK, "C true", nullptr, nullptr, nullptr},
        {"a scheme stored at its index", schemes,
         []
         {
             // The parsed item has a value and a child, and it takes the place of B at index 1; A
             // and C stay where they were.
             SaveData::SetScheme(kGamer, 1, Parse("Scheme = \"New\" { Name = \"New\"; }"));
             return Answer{S_OK, Items("SchemeList")};
         },
         S_OK, "Scheme=A,Scheme=New,Scheme=C", nullptr, nullptr, nullptr},
        {"a list the save lacks is never made", empty,
         []
         {
             // Neither setter creates SchemeList, so the count stays 0 and the key stays absent.
             // Code that wants to store schemes depends on the save already having the list.
             SaveData::SetSchemeCount(kGamer, 2);
             SaveData::SetScheme(kGamer, 0, Parse("Scheme = \"New\";"));
             return Got(SaveData::GetSchemeCount(kGamer));
         },
         S_OK, "0", "SchemeList", kAbsent, nullptr},
        {"a generic list", "MainData = { Things = { Other = 1; Thing = 2; } }",
         []
         {
             // The index counts only the items with the given name: index 0 of "Thing" is the
             // second child, so Other is skipped and 2 becomes 3. GetListCount does not filter by
             // name and answers 2 for both children.
             SaveData::SetListItem(kGamer, 0, Parse("Thing = 3;"), "Things", "Thing");
             return Answer{S_OK, Items("Things") + " " + Text(SaveData::GetListCount(kGamer, "things"))};
         },
         S_OK, "Other=1,Thing=3 2", nullptr, nullptr, nullptr},
    });
}

// The reward service's catalogue of a hat, a mouth and Rank1.
class SelectedRewardsTest : public AccessorTest
{
protected:
    // The base fixture comes first, then the type id system, then the reward service that reads
    // the catalogue.
    void SetUp() override
    {
        AccessorTest::SetUp();
        XID_TypeIDSystem::GetInstance();
        rewards = HuxPtr<RewardsMan>(new RewardsMan);
        // Emptied before reading, so the catalogue holds just the three rewards below.
        rewards->Clear();
        // The rewards sit in a Rewards group inside the file's Rewards entry. The marks are keyed
        // by the entry names H1, M1 and Rank1, not by the GUIName texts.
        HuxPtr<HuxScript::Datum> file = Parse("Rewards = { Rewards = { H1 = { Type = \"Hat\"; GUIName = \"Hat\"; } "
                                              "M1 = { Type = \"Mouth\"; GUIName = \"Mouth\"; } "
                                              "Rank1 = { Type = \"Ranked\"; GUIName = \"Rank\"; } } }");
        rewards->ReadCatalogue(file.Get());
        // Whatever reading the catalogue logged is dropped, so that the tests start with a clean
        // error count.
        HuxScript::ClearErrors();
    }
    // The service goes before the base fixture. The test below has already released it by then, so
    // resetting an empty pointer is a normal case here.
    void TearDown() override
    {
        rewards.Reset();
        AccessorTest::TearDown();
    }
    HuxPtr<RewardsMan> rewards;
};

// One reward worn: its mark true, every other reward's false, the missing keys made, in one
// install.
TEST_F(SelectedRewardsTest, EveryRewardsSelectedMarkIsWrittenInOneInstall)
{
    // Only M1 has a selected key, and it is true although the slots will not hold M1. One write
    // must therefore clear an existing mark and add two missing ones.
    Start("MainData = { Rewards = { M1_selected = true; } }");
    ASSERT_EQ(rewards->GetRewardCount(), 3u);
    // Only H1 is put in a slot; M1 and Rank1 are in none and must come out false.
    RewardSlots slots;
    slots.Set(0, "H1");
    // Keeps the tree from before the write so that it can be examined after the new one is
    // installed.
    const HuxPtr<HuxScript::Datum> before = SaveData::GetMainData(kGamer);
    EXPECT_EQ(SaveData::SetSelectedRewards(kGamer, slots), S_OK);
    EXPECT_EQ(ValueAt("Rewards.H1_selected"), "true");
    EXPECT_EQ(ValueAt("Rewards.M1_selected"), "false");
    EXPECT_EQ(ValueAt("Rewards.Rank1_selected"), "false");
    // The existing key keeps its place and the new ones follow in the order of the catalogue, H1
    // and then Rank1.
    EXPECT_EQ(Items("Rewards"), "M1_selected=false,H1_selected=true,Rank1_selected=false");
    // The write works on a new tree and leaves the old one as it was: still one child, not three.
    // Code that holds a tree during a write depends on this.
    EXPECT_EQ(before->Find("Rewards")->GetChildCount(), 1u) << "the reader of the old tree sees it whole";
    // The next gamer id has no save data, so there is nothing to write to.
    EXPECT_EQ(SaveData::SetSelectedRewards(kGamer + 1, slots), E_FAIL);
    // The list of rewards to mark comes from the service; once it is gone the call fails even
    // though the gamer and the slots are valid.
    rewards.Reset();
    EXPECT_EQ(SaveData::SetSelectedRewards(kGamer, slots), E_FAIL) << "no reward service";
}

// The primary user's flags: nothing while no primary user is signed in.
TEST_F(AccessorTest, ThePrimaryUsersFlagsNeedAnActivePrimaryUser)
{
    // The gamer's save is loaded, but nobody is the primary user yet, so the calls that take no
    // gamer have no save to work on.
    Start("MainData = { }");
    EXPECT_FALSE(SaveData::HasSeenRankInfo());
    // The setter answers S_OK without a primary user although the key stays absent, so its result
    // does not prove that anything was stored.
    EXPECT_EQ(SaveData::SetSeenRankInfo(true), S_OK);
    EXPECT_EQ(ValueAt("RankInfoSeen"), kAbsent);
    // From here on the gamer is the primary user, and the same setter reaches the save.
    PrimaryUser primary;
    EXPECT_EQ(SaveData::SetSeenRankInfo(true), S_OK);
    EXPECT_TRUE(SaveData::HasSeenRankInfo());
    EXPECT_EQ(SaveData::SetSeenFortsWelcome(false), S_OK);
    EXPECT_EQ(ValueAt("FortsWelcomeSeen"), "false");
    EXPECT_TRUE(SaveData::HasSeenFortsWelcome()) << "never read";
}
} // namespace
