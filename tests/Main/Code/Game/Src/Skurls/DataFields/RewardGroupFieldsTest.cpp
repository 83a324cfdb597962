// The reward group fields: a group's unseen mark and the set request that marks its unlocked
// rewards seen (answering 0 either way), the group names past both ends, and the twelve rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomisationKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/RewardGroupFields.h"

namespace
{
using CustomisationKit::Customisation;
using RewardGroupFieldsTest = Customisation;

// Takes the request by reference, so the caller reads the field's results from the same object it
// filled in.
uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
{
    return CallField(&RegisterRewardGroupFields, index, &request);
}
} // namespace

TEST_F(RewardGroupFieldsTest, ASetMarksTheGroupsUnlockedRewardsSeenAndStoresThem)
{
    struct Case
    {
        uint32_t group;
        bool set;
        int32_t unseen;
    };
    // Hats: Cap unlocked and unseen, Lid locked; gravestones: all seen; mouths: none.
    const Case cases[] = {
        {RewardsMan::kHat, false, 1},
        {RewardsMan::kGravestone, false, 0},
        {RewardsMan::kMouth, false, 0},
        {RewardsMan::kHat, true, 0},
        {RewardsMan::kHat, false, 0},
    };
    for (const Case& c : cases)
    {
        cNDS_FieldRequest mark = Asked(GroupId(c.group), c.set);
        EXPECT_EQ(Call(409, mark), 0u) << "the binding applies nothing";
        EXPECT_EQ(mark.m_Value, c.unseen) << c.group << " " << c.set;
    }
    EXPECT_TRUE(Rewards().IsRewardSeen(Rewards().FindReward("Cap")));
    EXPECT_FALSE(Rewards().IsRewardSeen(Rewards().FindReward("Lid"))) << "a locked reward stays unseen";
    EXPECT_EQ(StoredFlag("Cap_seen"), "true");
    // Nothing was stored for the locked reward, which is a different result from a stored "false".
    EXPECT_EQ(StoredFlag("Lid_seen"), "-");
}

TEST_F(RewardGroupFieldsTest, GroupNamesCoverTheTwelveGroupsAndNothingPast)
{
    struct Case
    {
        uint32_t context;
        uint32_t answer;
        const char* textId;
        const char* text;
    };
    // Groups count from 0 but their ids from 1, so GroupId(11) is the last one. Masking GroupId(0)
    // keeps the type and leaves index 0. That id and a reward's id get blanks written, while the
    // index past the end leaves both marks in place.
    const Case cases[] = {
        {GroupId(0), 1, "reward.name.Hat", "kept"},
        {GroupId(4), 1, "reward.name.VictoryDance", "kept"},
        {GroupId(11), 1, "reward.name.Forts", "kept"},
        {GroupId(12), 0, "kept", "kept"},   // index 13: nothing written
        {GroupId(0) & 0xFFFF0000u, 0, "", " "},
        {Id("Cap"), 0, "", " "},
    };
    for (const Case& c : cases)
    {
        cNDS_FieldRequest name = Asked(c.context);
        // Both texts start with a mark, since a name is written as a text id only and the plain
        // text must then stay untouched.
        name.m_TextID.Set("kept");
        name.m_Text.Set("kept");
        EXPECT_EQ(Call(410, name), c.answer) << c.context;
        EXPECT_STREQ(name.m_TextID.GetBuffer(), c.textId) << c.context;
        EXPECT_STREQ(name.m_Text.GetBuffer(), c.text) << c.context;
    }
}

TEST_F(RewardGroupFieldsTest, TheGroupListHoldsTheTwelveGroupsInOrder)
{
    const Listed listed = List(FieldCallback(&RegisterRewardGroupFields, 411));
    EXPECT_EQ(listed.answer, 12u);
    // Has to stop the test on failure, because the loop below indexes twelve rows.
    ASSERT_EQ(listed.rows.size(), 12u);
    for (uint32_t group = 0; group < 12; ++group)
        EXPECT_EQ(listed.rows[group], GroupId(group));
    EXPECT_EQ(RegisteredFields(&RegisterRewardGroupFields), (std::vector<uint32_t>{409, 410, 411}));
}
