// The level generator on the test theme: a template's placed pieces for one seed are a golden
// file, the same on the generator's thread (game mode), on the caller's (an editor run mode) and
// after a release; another seed gives another level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>
#include <fstream>
#include <sstream>

#include "RandomLevelKit.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Resources/WSRM_System.h"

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

// The resource tables made again (a second start-up, or a test of the resource system) delete
// every prefab and texture the generator's pools were built from, with textures still queued
// for binding: the theme started again registers its pools afresh, binds only their textures,
// and the seed gives the golden level again.
TEST_F(RandomGenerator, ThemesStartedAgainOverNewResourceTablesGiveTheGoldenLevel)
{
    const std::string level = Level(kSeed);
    ASSERT_FALSE(level.empty());
    ASSERT_TRUE(ReleaseLevel());
    Generator()->GetResourceManager().LoadThemeTextures("testland", false);
    ASSERT_GT(Generator()->GetResourceManager().GetPendingTextureCount(), 0u);

    WSRM_System::GetInstance()->CreateKindTables();
    EXPECT_FALSE(Generator()->AreThemesRegistered()) << "registered from tables that are gone";
    ASSERT_TRUE(EnsureTestTheme());
    EXPECT_TRUE(Generator()->AreThemesRegistered());
    EXPECT_EQ(Level(kSeed), level);
}

TEST_F(RandomGenerator, AnotherSeedGivesAnotherLevel)
{
    const std::string level = Level(kSeed);
    ASSERT_TRUE(ReleaseLevel());
    EXPECT_NE(Level(kSeed + 1), level);
}

namespace
{
struct TemplateRow
{
    const char* what;
    std::vector<NodeSpec> nodes;
    int32_t mapSize;
    uint8_t buildings;
    // Checks the placed list.
    std::function<void(const std::vector<WS_SGNodePrefabRandom*>&)> check;
};

NodeSpec Start(int mapSize, const std::string& origin, const std::vector<std::string>& chains, int originAngle = 0,
               float probability = 1.0f, float y = 0.0f)
{
    NodeSpec start(2013, 1, 0, 0, 0.0f, y);
    start.member = StartMember(mapSize, origin, chains, originAngle, probability);
    return start;
}

bool Shows(const std::vector<WS_SGNodePrefabRandom*>& placed, uint32_t candidate)
{
    for (const WS_SGNodePrefabRandom* piece : placed)
        if (piece->GetActiveNodeID() == candidate)
            return true;
    return false;
}
} // namespace

TEST_F(RandomGenerator, SmallTemplatesPlaceWhatTheirStartsAllow)
{
    NodeSpec zone(2006, 2, 0, 0, 0.0f, 0.0f, 400.0f, 400.0f);
    const TemplateRow rows[] = {
        {"a start for a larger map", {Start(2, "group_a", {"1,0:group_a"})}, 1, 1,
         [](const auto& placed) { EXPECT_TRUE(placed.empty()); }},
        {"a start for this map size", {Start(1, "group_a", {"1,0:group_a"})}, 1, 1,
         [](const auto& placed) { EXPECT_EQ(placed.size(), 2u); }},
        {"probability 0", {Start(0, "group_a", {"1,0:group_a"}, 0, 0.0f)}, 2, 1,
         [](const auto& placed) { EXPECT_TRUE(placed.empty()); }},
        {"probability 1", {Start(0, "group_a", {"1,0:group_a|group_a"}, 0, 1.0f)}, 2, 1,
         [](const auto& placed) { EXPECT_EQ(placed.size(), 3u); }},
        // Every candidate's texture lies in the zone: five failed fits end the whole start.
        {"five failed fits", {Start(0, "group_a", {"1,0:group_a", "0,1:group_a"}), zone}, 2, 1,
         [](const auto& placed) { EXPECT_TRUE(placed.empty()); }},
        {"buildings switched off",
         {Start(0, "group_b", {"1,0:group_b|group_b|group_b|group_b", "-1,0:group_b|group_b|group_b"})}, 2, 0,
         [](const auto& placed) {
             EXPECT_FALSE(placed.empty());
             EXPECT_FALSE(Shows(placed, Full(kBuildingKind, 14)));
         }},
        {"buildings allowed",
         {Start(0, "group_b", {"1,0:group_b|group_b|group_b|group_b", "-1,0:group_b|group_b|group_b"})}, 2, 1,
         [](const auto& placed) {
             ASSERT_TRUE(Shows(placed, Full(kBuildingKind, 14)));
             for (const WS_SGNodePrefabRandom* piece : placed)
             {
                 if (piece->GetActiveNodeID() == Full(kBuildingKind, 14))
                 {
                     EXPECT_EQ(piece->GetCurrentlyActiveNode()->GetRenderPriority(), 20u);
                 }
             }
         }},
        // The branch of the predecessor names group_b for a step that names nothing.
        {"an unspecified step", {Start(0, "group_a", {"1,0:"})}, 2, 1,
         [](const auto& placed) {
             ASSERT_EQ(placed.size(), 2u);
             EXPECT_EQ(placed[1]->GetResID().GetIndex(), 21);
         }},
        {"an angle range of 2^30", {Start(0, "group_a", {}, 1 << 30)}, 2, 1,
         [](const auto& placed) {
             ASSERT_EQ(placed.size(), 1u);
             EXPECT_GE(placed[0]->GetAngle(), -1073741824.0f);
             EXPECT_LT(placed[0]->GetAngle(), 1073741824.0f);
         }},
        {"chain pieces keep priorities 0 to 17",
         {Start(0, "group_a", {"0,-1:group_a|group_a|group_a|group_a|group_a|group_a|group_a|group_a"})}, 2, 1,
         [](const auto& placed) {
             ASSERT_GT(placed.size(), 3u);
             for (const WS_SGNodePrefabRandom* piece : placed)
                 EXPECT_LE(piece->GetRenderPriority(), 17u);
         }},
    };
    uint32_t seed = 11;
    for (const TemplateRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(LoadTemplate(SceneDocument(row.nodes)));
        ASSERT_TRUE(GenerateLevel(seed++, row.mapSize, row.buildings));
        row.check(Generator()->GetResourceManager().GetPlacedList());
        ASSERT_TRUE(ReleaseLevel());
    }
}
