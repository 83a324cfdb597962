// The names the shipped defaults and the creature name generator give, which the team screens
// keep as a team's restricted form.
#include <gtest/gtest.h>

#include "../Physics/Collision/MaskTestKit.h"
#include "SaveDataKitScope.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/Profile/SaveData.h"

TEST(SaveDataDefaultNamesTest, TheShippedDefaultsAndTheGeneratorNameTeamsAndCreatures)
{
    MaskTestKit::MountedBundle bundle;
    FreshSaveTree tree;
    // One generated name is asked about before and after the defaults load, and as both a team and
    // a creature name, so its recognition can't depend on the loaded defaults.
    const XString generated = SkurlNameGenerator::GetRandomName();
    EXPECT_FALSE(SaveData::IsDefaultTeamName("FE.DefaultTeamName")) << "the defaults not loaded yet";
    EXPECT_TRUE(SaveData::IsDefaultTeamName(generated));
    SaveData::AddDefaultGamer(9);
    ASSERT_NE(SaveData::GetDefaultMainData(), nullptr);
    // Only some keys count: creature name 4 is a default and 5 is not. The lower-case row shows
    // that the match is case sensitive, and the empty name belongs to neither kind.
    const struct
    {
        const char* name;
        bool team, skurl;
    } cases[] = {
        {"FE.DefaultTeamName", true, false},
        {"FE.DefaultSkurlName1", false, true},
        {"FE.DefaultSkurlName4", false, true},
        {"FE.DefaultSkurlName5", false, false},
        {"fe.defaultteamname", false, false},
        {"Bob", false, false},
        {"", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SaveData::IsDefaultTeamName(c.name), c.team) << c.name;
        EXPECT_EQ(SaveData::IsDefaultSkurlName(c.name), c.skurl) << c.name;
    }
    EXPECT_TRUE(SaveData::IsDefaultSkurlName(generated));
    // A null name is answered with false, like an unknown one.
    EXPECT_FALSE(SaveData::IsDefaultTeamName(nullptr));
}
