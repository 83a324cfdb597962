// What the generator meets outside its happy path: the world graph emptied while the pool still
// holds the placed pieces, themes and groups nobody registered, and requests posted while a job
// runs on the generator's thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RandomLevelKit.h"
#include "WorldSystem/Driver/WS_System.h"

using namespace RandomKit;

namespace
{
WS_SceneGraph* World()
{
    return &WS_System::GetInstance()->GetWorldSceneGraph();
}

NodeSpec Start(uint16_t index, float x, const std::string& origin, const std::vector<std::string>& chains)
{
    NodeSpec start(2013, index, 0, 0, x, 0.0f);
    start.member = StartMember(0, origin, chains);
    return start;
}

// Enough starts and chains that a generation on the thread lasts a while.
std::string LongTemplate()
{
    std::vector<NodeSpec> nodes;
    for (uint16_t i = 0; i < 12; ++i)
        nodes.push_back(Start(static_cast<uint16_t>(i + 1), -3600.0f + 600.0f * i, "bulk_" + std::to_string(i % kBulkGroups),
                              {"1,0:group_a|group_a|group_a", "0,1:group_a|group_a", "-1,0:group_a|group_a"}));
    return SceneDocument(nodes);
}

class GeneratorProbes : public RandomLevels
{
};
} // namespace

// A reset of the world (the graph emptied, as loading another world does) deletes the placed
// pieces under the pool: releasing the level afterwards must not touch them again, and the next
// level must still be generated.
TEST_F(GeneratorProbes, TheWorldGraphEmptiedUnderPlacedPiecesLeavesThePoolSound)
{
    ASSERT_TRUE(LoadTemplate(SceneDocument({Start(1, 0.0f, "group_a", {"1,0:group_a|group_a"})})));
    ASSERT_TRUE(GenerateLevel(99));
    ASSERT_TRUE(Generator()->IsResolved());
    const std::string first = DescribePlaced();

    World()->Clear();
    EXPECT_FALSE(Generator()->IsResolved());
    ASSERT_TRUE(ReleaseLevel());

    ASSERT_TRUE(LoadTemplate(SceneDocument({Start(1, 0.0f, "group_a", {"1,0:group_a|group_a"})})));
    ASSERT_TRUE(GenerateLevel(99));
    EXPECT_EQ(DescribePlaced(), first);
}

TEST_F(GeneratorProbes, AGroupTheThemeDoesNotHavePlacesNothing)
{
    ASSERT_TRUE(LoadTemplate(SceneDocument(
        {Start(1, 0.0f, "group_missing", {"1,0:group_a"}), Start(2, 1200.0f, "group_a", {"1,0:group_missing|group_a"})})));
    ASSERT_TRUE(GenerateLevel(5));
    // The first start ends at its origin; the second places its origin and stops at the missing step.
    ASSERT_EQ(Generator()->GetResourceManager().GetPlacedList().size(), 1u);
    EXPECT_EQ(Generator()->GetState(), WS_RandomGenerator::kState_Idle);
}

TEST_F(GeneratorProbes, AThemeNeverRegisteredPlacesNothingAndTheOldOneComesBack)
{
    Generator()->RequestTheme("nowhere");
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_TRUE(LoadTemplate(SceneDocument({Start(1, 0.0f, "group_a", {"1,0:group_a"})})));
    ASSERT_TRUE(GenerateLevel(5));
    EXPECT_FALSE(Generator()->IsResolved());
    ASSERT_TRUE(ReleaseLevel());

    Generator()->RequestTheme("testland");
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_STREQ(static_cast<const char*>(Generator()->GetCurrentTheme()), "testland");
    ASSERT_TRUE(GenerateLevel(5));
    EXPECT_TRUE(Generator()->IsResolved());
}

// Requests posted while the thread generates are dropped: the job's level is the one it would
// have been alone, and the state the thread leaves is idle.
TEST_F(GeneratorProbes, RequestsWhileTheThreadGeneratesAreDroppedAndChangeNothing)
{
    ASSERT_TRUE(LoadTemplate(LongTemplate()));
    ASSERT_TRUE(GenerateLevel(4242));
    const std::string alone = DescribePlaced();
    ASSERT_FALSE(alone.empty());
    ASSERT_TRUE(ReleaseLevel());

    ASSERT_TRUE(LoadTemplate(LongTemplate()));
    Generator()->ChooseWorldSeed(4242);
    Generator()->RequestGenerate(World(), 1, 2, false);
    Generator()->Update();
    int seenRunning = 0;
    for (int i = 0; i < 50 && Generator()->GetState() == WS_RandomGenerator::kState_Generating; ++i)
    {
        ++seenRunning;
        Generator()->RequestTheme("testland");
        Generator()->RequestGenerate(World(), 0, 0, true);
        Generator()->RequestRelease(World());
        Generator()->StartThemeRegistration();
        EXPECT_FALSE(Generator()->IsIdle());
        const uint8_t state = Generator()->GetState();
        EXPECT_TRUE(state == WS_RandomGenerator::kState_Generating || state == WS_RandomGenerator::kState_Idle)
            << int(state);
        Generator()->Update();
    }
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(DescribePlaced(), alone) << "the job was seen running " << seenRunning << " times";
}

// Emptied while the thread still generates into it, the world graph waits for the job, then the
// job's pieces leave the pool before the graph deletes them.
TEST_F(GeneratorProbes, TheWorldGraphEmptiedWhileTheThreadGeneratesWaitsForTheJob)
{
    ASSERT_TRUE(LoadTemplate(LongTemplate()));
    Generator()->ChooseWorldSeed(4242);
    Generator()->RequestGenerate(World(), 1, 2, false);
    Generator()->Update();
    World()->Clear();
    EXPECT_EQ(Generator()->GetState(), WS_RandomGenerator::kState_Idle);
    EXPECT_FALSE(Generator()->IsResolved());
    WS_System::GetInstance()->TakeRandomGenerationDump();

    ASSERT_TRUE(LoadTemplate(SceneDocument({Start(1, 0.0f, "group_a", {"1,0:group_a"})})));
    ASSERT_TRUE(GenerateLevel(5));
    EXPECT_TRUE(Generator()->IsResolved());
}
