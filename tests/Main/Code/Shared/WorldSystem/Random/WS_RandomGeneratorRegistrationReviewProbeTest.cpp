// A generated level whose buildings wait for the driver's update when the world is emptied, a
// new generation is asked for: the registry never takes buildings
// of a graph that is gone, and a second level registers its own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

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

class GeneratorRegistration : public RandomLevels
{
protected:
    void SetUp() override
    {
        RandomLevels::SetUp();
        NodeSpec start(2013, 1);
        start.member =
            StartMember(0, "group_b", {"1,0:group_b|group_b|group_b|group_b", "-1,0:group_b|group_b|group_b"});
        ASSERT_TRUE(LoadTemplate(SceneDocument({start})));
    }
    // A generation through the driver's frames until the job has started, then no frame more
    // until the job is over: the level's buildings are left waiting for the next update.
    static bool GenerateAndLeaveWaiting(uint32_t seed)
    {
        WS_System* world = WS_System::GetInstance();
        Generator()->ChooseWorldSeed(seed);
        Generator()->RequestGenerate(World(), 1, 2, false);
        for (int frame = 0; frame < 1000 && Generator()->GetState() != State::kState_Generating &&
                            Generator()->GetState() != State::kState_Idle;
             ++frame)
            world->Update(1.0f / 60.0f);
        for (int wait = 0; wait < 200000 && Generator()->GetState() != State::kState_Idle; ++wait)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        return Generator()->GetState() == State::kState_Idle;
    }
    static size_t StandingBuildings()
    {
        std::vector<WS_SGNodePrefabBuilding*> standing;
        World()->CollectBuildings(&standing);
        return standing.size();
    }
};
} // namespace

TEST_F(GeneratorRegistration, AWorldEmptiedWhileItsBuildingsWaitRegistersNone)
{
    WS_BuildingManager& buildings = WS_System::GetInstance()->GetBuildingManager();
    buildings.Clear();
    ASSERT_TRUE(GenerateAndLeaveWaiting(7));
    ASSERT_GT(StandingBuildings(), 0u);
    EXPECT_LE(buildings.GetBuildingCount(), 1u) << "nothing registered from the job";
    World()->Clear();
    WS_System::GetInstance()->Update(1.0f / 60.0f);
    WS_System::GetInstance()->Update(1.0f / 60.0f);
    EXPECT_LE(buildings.GetBuildingCount(), 1u) << "the emptied world's buildings are not registered";
}

// A second generation asked for while the first level's buildings wait: the frames that follow
// run it to its end and the registry then holds what the second level alone registers.
TEST_F(GeneratorRegistration, AGenerationAskedForWhileBuildingsWaitRegistersTheNewLevel)
{
    WS_System* world = WS_System::GetInstance();
    WS_BuildingManager& buildings = world->GetBuildingManager();
    buildings.Clear();
    ASSERT_TRUE(GenerateAndLeaveWaiting(11));
    world->Update(1.0f / 60.0f);
    const uint32_t alone = buildings.GetBuildingCount();
    ASSERT_GT(alone, 1u);
    ASSERT_TRUE(ReleaseLevel());

    buildings.Clear();
    ASSERT_TRUE(GenerateAndLeaveWaiting(7));
    ASSERT_TRUE(GenerateAndLeaveWaiting(11));
    world->Update(1.0f / 60.0f);
    world->Update(1.0f / 60.0f);
    EXPECT_EQ(buildings.GetBuildingCount(), alone);
    EXPECT_TRUE(ReleaseLevel());
}
