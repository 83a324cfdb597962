// The level generator on the test theme: a template's placed pieces for one seed are a golden
// file, the same on the generator's thread (game mode), on the caller's (an editor run mode) and
// after a release; another seed gives another level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RandomLevelKit.h"
#include "WorldSystem/WS_System.h"

using namespace RandomKit;

namespace
{
constexpr uint32_t kSeed = 1234567;

std::string Template()
{
    NodeSpec first(2013, 1, 0, 0, 0.0f, 0.0f);
    first.member = StartMember(0, "group_a", {"1,0:group_a|", "0,1:group_a"});
    NodeSpec second(2013, 2, 0, 0, 0.0f, -600.0f);
    second.member = StartMember(2, "group_b", {"-1,0:group_a|group_a"});
    NodeSpec dressing(2003, 3, 0, 0, 400.0f, 400.0f);
    dressing.member = ListMember({"group_a"});
    NodeSpec decal(2004, 4, 0, 0, -400.0f, 400.0f, 16.0f, 16.0f);
    decal.member = ListMember({"group_a"});
    return SceneDocument({first, second, dressing, decal});
}

std::string GoldenPath()
{
    // The bundle folder names the source tree.
    const std::string bundle = WS_TEST_BUNDLE_DIR;
    return bundle.substr(0, bundle.rfind("/Main/Bundle")) +
           "/tests/Main/Code/Shared/WorldSystem/Random/golden/placed_seed_1234567.txt";
}

std::string ReadGolden()
{
    std::ifstream file(GoldenPath());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class RandomGenerator : public RandomLevels
{
protected:
    std::string Level(uint32_t seed)
    {
        EXPECT_TRUE(LoadTemplate(Template()));
        EXPECT_TRUE(GenerateLevel(seed));
        return DescribePlaced();
    }
};
} // namespace

TEST_F(RandomGenerator, ASeedGivesTheGoldenLevelOnTheThreadOnTheCallerAndAfterARelease)
{
    const std::string level = Level(kSeed);
    if (std::getenv("HUX_WRITE_GOLDEN") != nullptr)
        std::ofstream(GoldenPath()) << level;
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level, ReadGolden());
    EXPECT_TRUE(WS_System::GetInstance()->GetWorldSceneGraph().IsRandomLand());

    // A second generation after the release.
    ASSERT_TRUE(ReleaseLevel());
    EXPECT_EQ(Generator()->GetResourceManager().GetResolvedRandomPrefabCount(), 0u);
    EXPECT_EQ(Level(kSeed), level);

    // On the caller's thread in an editor run mode: the job has run when the update returns.
    ASSERT_TRUE(ReleaseLevel());
    WS_System::GetInstance()->Initialise("data:", 1);
    ASSERT_TRUE(LoadTemplate(Template()));
    Generator()->ChooseWorldSeed(kSeed);
    Generator()->RequestGenerate(&WS_System::GetInstance()->GetWorldSceneGraph(), 1, 2, false);
    Generator()->Update();
    EXPECT_EQ(Generator()->GetState(), WS_RandomGenerator::kState_Idle);
    EXPECT_EQ(DescribePlaced(), level);
}

TEST_F(RandomGenerator, AnotherSeedGivesAnotherLevel)
{
    const std::string level = Level(kSeed);
    ASSERT_TRUE(ReleaseLevel());
    EXPECT_NE(Level(kSeed + 1), level);
}
