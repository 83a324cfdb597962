// The generator's request protocol: what each request does in each state, as a table walked
// from idle, and the requests a generator just made refuses; the preview request reaches the
// world system only with a finished level.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "HUX/src/XBase/RunAlone.h"
#include "RandomLevelKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"

using namespace RandomKit;

namespace
{
using State = WS_RandomGenerator::State;

WS_SceneGraph* World()
{
    return &WS_System::GetInstance()->GetWorldSceneGraph();
}

class GeneratorStates : public RandomLevels
{
};
} // namespace

TEST(GeneratorMadeNow, AcceptsNoRequestBeforeItsThemesAreRegistered)
{
    // The generator is made once per process and kept: a fresh one only in a child alone.
    HUX_RUN_ALONE_IN_CHILD();
    WS_RandomGenerator* generator = WS_RandomGenerator::GetInstance();
    ASSERT_FALSE(generator->AreThemesRegistered());
    EXPECT_EQ(generator->GetState(), WS_RandomGenerator::kState_Created);
    EXPECT_TRUE(generator->IsIdle());
    generator->RequestTheme("testland");
    EXPECT_EQ(generator->GetState(), WS_RandomGenerator::kState_Created);
    EXPECT_TRUE(generator->GetCurrentTheme().IsEmpty());
    generator->RequestGenerate(World(), 1, 2, false);
    generator->RequestRelease(World());
    EXPECT_EQ(generator->GetState(), WS_RandomGenerator::kState_Created);
    generator->Update();
    EXPECT_EQ(generator->GetState(), WS_RandomGenerator::kState_Created);
}

TEST_F(GeneratorStates, EachRequestMovesTheStateItIsMadeInOrIsIgnored)
{
    struct Row
    {
        const char* what;
        // Brings the generator to the state of the row (from idle); null: idle.
        std::function<void()> before;
        std::function<void()> request;
        uint8_t after;
    };
    WS_RandomGenerator* g = Generator();
    const auto generate = [g] { g->RequestGenerate(World(), 1, 2, false); };
    const auto generateClearing = [g] { g->RequestGenerate(World(), 1, 2, true); };
    const auto release = [g] { g->RequestRelease(World()); };
    const auto generateNowhere = [g] { g->RequestGenerate(nullptr, 1, 2, false); };
    const auto generateClearingNowhere = [g] { g->RequestGenerate(nullptr, 1, 2, true); };
    const auto sameTheme = [g] { g->RequestTheme("testland"); };
    const auto placeOne = [] {
        ASSERT_TRUE(LoadTemplate(SceneDocument({[] {
            NodeSpec start(2013, 1);
            start.member = StartMember(0, "group_a", {});
            return start;
        }()})));
        ASSERT_TRUE(GenerateLevel(7));
        ASSERT_TRUE(Generator()->IsResolved());
    };
    const Row rows[] = {
        {"theme again in idle", nullptr, sameTheme, State::kState_LoadingTextures},
        {"generate in idle", nullptr, generate, State::kState_GenerateRequested},
        {"generate clearing, nothing placed", nullptr, generateClearing, State::kState_GenerateRequested},
        {"generate clearing, pieces placed", placeOne, generateClearing, State::kState_ReleaseThenGenerate},
        {"release in idle", nullptr, release, State::kState_ReleaseRequested},
        {"theme while generation is asked for", generate, sameTheme, State::kState_GenerateRequested},
        {"release while generation is asked for", generate, release, State::kState_GenerateRequested},
        {"generate while a release is asked for", release, generate, State::kState_ReleaseRequested},
        {"generate while textures load", sameTheme, generate, State::kState_LoadingTextures},
        // Refused: no state could take a request again. The rows after them show the next
        // request is taken.
        {"generate without a graph", nullptr, generateNowhere, State::kState_Idle},
        {"generate clearing without a graph, pieces placed", placeOne, generateClearingNowhere, State::kState_Idle},
        {"generate after one without a graph", generateNowhere, generate, State::kState_GenerateRequested},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(g->GetState(), State::kState_Idle);
        if (row.before)
            row.before();
        row.request();
        EXPECT_EQ(g->GetState(), row.after);
        // Each state's update leads back to idle.
        ASSERT_TRUE(PumpUntilIdle());
        ASSERT_TRUE(ReleaseLevel());
    }

    // Release, then generate: the update releases and asks for the generation.
    placeOne();
    generateClearing();
    g->Update();
    EXPECT_EQ(g->GetState(), State::kState_GenerateRequested);
    EXPECT_FALSE(g->IsResolved());
    ASSERT_TRUE(PumpUntilIdle());
}

TEST_F(GeneratorStates, WithoutACurrentThemeNothingIsGenerated)
{
    Generator()->ReleaseThemeResources(nullptr);
    EXPECT_TRUE(Generator()->GetCurrentTheme().IsEmpty());
    Generator()->RequestGenerate(World(), 1, 2, false);
    EXPECT_EQ(Generator()->GetState(), State::kState_Idle);
    Generator()->RequestTheme("testland");
    EXPECT_TRUE(PumpUntilIdle());
}

TEST_F(GeneratorStates, TheSeedIsTheCallersOrDrawnFromTheLogicalGenerator)
{
    Generator()->ChooseWorldSeed(42);
    EXPECT_EQ(WS_System::GetInstance()->GetWorldInfo().GetWorldSeed(), 42u);
    for (int i = 0; i < 50; ++i)
    {
        Generator()->ChooseWorldSeed(0xFFFFFFFFu);
        EXPECT_LT(WS_System::GetInstance()->GetWorldInfo().GetWorldSeed(), 2147483647u);
    }
}

TEST_F(GeneratorStates, ThePreviewIsAskedForOnceAndOnlyWithAFinishedLevel)
{
    WS_System* world = WS_System::GetInstance();
    world->TakeRandomGenerationDump();
    NodeSpec start(2013, 1);
    start.member = StartMember(0, "group_a", {"1,0:group_a|group_a|group_a"});
    ASSERT_TRUE(LoadTemplate(SceneDocument({start})));
    Generator()->ChooseWorldSeed(99);
    Generator()->RequestGenerate(World(), 1, 2, false);
    int seen = 0;
    for (int frame = 0; frame < 20000 && Generator()->GetState() != State::kState_Idle; ++frame)
    {
        Generator()->Update();
        if (world->TakeRandomGenerationDump())
        {
            ++seen;
            // Everything the job did is visible with the request.
            EXPECT_TRUE(World()->IsRandomLand());
            EXPECT_TRUE(Generator()->IsResolved());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    seen += world->TakeRandomGenerationDump() ? 1 : 0;
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(world->TakeRandomGenerationDump());
}

// A level generated on the generator's thread while the driver's update runs every frame (the
// building registry's fades among its steps): the level's buildings reach the registry from the
// driver's own update once the job is over, never from the job while the registry is updated.
TEST_F(GeneratorStates, AThreadedLevelsBuildingsAreRegisteredByTheDriversUpdate)
{
    WS_System* world = WS_System::GetInstance();
    ASSERT_FALSE(world->isEditorMode());
    NodeSpec start(2013, 1);
    start.member = StartMember(0, "group_b", {"1,0:group_b|group_b|group_b|group_b", "-1,0:group_b|group_b|group_b"});
    ASSERT_TRUE(LoadTemplate(SceneDocument({start})));
    WS_BuildingManager& buildings = world->GetBuildingManager();
    buildings.Clear();
    Generator()->ChooseWorldSeed(7);
    Generator()->RequestGenerate(World(), 1, 2, false);
    ASSERT_EQ(Generator()->GetState(), State::kState_GenerateRequested);
    int frame = 0;
    for (; frame < 20000 && (frame == 0 || Generator()->GetState() != State::kState_Idle); ++frame)
    {
        world->Update(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(Generator()->GetState(), State::kState_Idle);
    world->Update(1.0f / 60.0f);
    std::vector<WS_SGNodePrefabBuilding*> standing;
    World()->CollectBuildings(&standing);
    ASSERT_FALSE(standing.empty()) << "the level has buildings";
    EXPECT_GT(buildings.GetBuildingCount(), 1u) << "registered (the count includes the reserved id 0)";
    EXPECT_TRUE(ReleaseLevel());
}
