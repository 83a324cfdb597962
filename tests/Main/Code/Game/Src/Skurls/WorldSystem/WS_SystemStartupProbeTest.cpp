// The world system as the program starts and runs it: the start-up leaves it initialised in the
// game's mode on the game's data root, with its primitive pools sized on the layers of the
// bundle's scene script read through the game's mounts, and each frame runs the destruction
// display's step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "HUX/src/XBase/RunAlone.h"
#include "Main/Code/Shared/WorldSystem/Driver/DriverLog.h"
#include "Skurls/App/GameApp.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/display/XDisplayManager.h"
#include "Skurls/Render/XGameDisplay.h"

using GameTestKit::StartedGame;

namespace
{
// The capacity the primitive system gave the named layer of the installed script; 0 for a layer
// the script lacks or one never sized.
uint32_t PoolOf(XMetalRenderManager* renderer, const char* name)
{
    SceneScript* script = renderer->GetSceneScript();
    XPrimitiveSystem* primitives = renderer->GetPrimitiveSystem();
    const int32_t layer = script != nullptr ? script->GetLayerIndex(name) : -1;
    const XPrimitiveLayer* pool =
        layer >= 0 && primitives != nullptr ? primitives->GetLayer(static_cast<uint32_t>(layer)) : nullptr;
    return pool != nullptr ? pool->capacity : 0;
}
} // namespace

// The world stays initialised for the life of the process; a game started after another finds it
// so, and its own script's layers are sized all the same.
TEST(WorldSystemStartup, TheGameStartsTheWorldInItsModeAndSizesTheBundlesLayers)
{
    StartedGame game;
    ASSERT_TRUE(game.Started());
    WS_System* world = WS_System::GetInstance();
    ASSERT_TRUE(world->IsInitialised());
    EXPECT_TRUE(world->IsCollisionPrepared());
    EXPECT_EQ(world->GetRunMode(), 3);
    EXPECT_EQ(world->GetRoot(), "data:");
    EXPECT_EQ(world->GetOption(), 0);
    EXPECT_NE(world->GetRunTimeSceneGraph(), nullptr);
    EXPECT_EQ(world->GetSilhouetteRenderer(), nullptr) << "the game has no picking";
    EXPECT_EQ(WS_System::GetLandTextureScale(), 0.5f);
    EXPECT_TRUE(world->GetBuildingManager().IsInitialised());

    XMetalRenderManager* renderer = game.app->GetRenderManager();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSceneScript(), nullptr);
    const struct
    {
        const char* layer;
        uint32_t count;
    } pools[] = {
        {"Pass_OMGOccluder:Layer_OMGOccluder", 100},
        {"FishTankPass:FishTank", 1},
        {"WaterReflectionPassFront:WaterReflectionLayer", 1},
        {"LoadingScreen:FINAL_LoadingScreen", 50},
        {"UIPass:PPL_NEWGUI_1", 3000},
        {"UIPass:PPL_NEWGUI_2", 7000},
    };
    for (const auto& pool : pools)
        EXPECT_EQ(PoolOf(renderer, pool.layer), pool.count) << pool.layer;
}

// The destruction display made by the start-up runs the world's destruction step in its update,
// which the render manager gives it at the end of each frame drawn for it.
TEST(WorldSystemStartup, TheDestructionDisplayRunsTheDestructionStepInItsFrame)
{
    StartedGame game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WS_System::GetInstance()->IsInitialised());
    auto* display = dynamic_cast<XGameDisplay*>(XDisplayManager::GetInstance()->FindByName(XGameDisplay::kName));
    ASSERT_NE(display, nullptr);
    DriverLog log;
    WS_System::GetInstance()->SetLogicFrame(1);
    EXPECT_TRUE(display->Render(1.0f / 60.0f));
    EXPECT_EQ(log.TakeSteps(), std::vector<std::string>({"destruction", "collision read-back"}));
    EXPECT_EQ(WS_System::GetInstance()->GetLogicFrame(), 0) << "the mark is consumed";
}

// The world system outlives a game: a game stopped and another started in one process gives the
// second a scene script of its own, whose damage pass the destruction step must drive, not the
// first game's pass, which went with its script.
TEST(WorldSystemStartup, ASecondGameInOneProcessRunsTheDestructionStepOnItsOwnPass)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "the first game" : "the second game");
        StartedGame game;
        ASSERT_TRUE(game.Started());
        auto* display = dynamic_cast<XGameDisplay*>(XDisplayManager::GetInstance()->FindByName(XGameDisplay::kName));
        ASSERT_NE(display, nullptr);
        DriverLog log;
        WS_System::GetInstance()->SetLogicFrame(1);
        EXPECT_TRUE(display->Render(1.0f / 60.0f));
        EXPECT_EQ(log.TakeSteps(), std::vector<std::string>({"destruction", "collision read-back"}));
        SceneScript* script = game.app->GetRenderManager()->GetSceneScript();
        ASSERT_NE(script, nullptr);
        ASSERT_NE(script->FindPass("DamagePass"), nullptr);
    }
}

// Each game of the process has a scene script of its own: the world, started by the first, sizes
// the second's layers too, and the collision map's dirty region reaches the second's collision
// pass group (the first's went with its script).
TEST(WorldSystemStartup, ASecondGameInOneProcessHasItsLayersSizedAndItsOwnCollisionPass)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "the first game" : "the second game");
        StartedGame game;
        ASSERT_TRUE(game.Started());
        XMetalRenderManager* renderer = game.app->GetRenderManager();
        EXPECT_EQ(PoolOf(renderer, "UIPass:PPL_NEWGUI_2"), 7000u);
        EXPECT_EQ(PoolOf(renderer, "LoadingScreen:FINAL_LoadingScreen"), 50u);
        ScenePass* group = renderer->GetSceneScript()->FindPass(WS_CollisionManager::kPassGroupName);
        ASSERT_NE(group, nullptr);
        group->ClearScissor();
        WS_System::GetInstance()->GetCollisionManager()->SetDirtyRect(80.0f, 300.0f, 160.0f, 100.0f);
        ASSERT_TRUE(group->HasScissor());
        const SceneScissor scissor = group->GetScissor();
        EXPECT_EQ(std::vector<uint32_t>({scissor.x, scissor.y, scissor.width, scissor.height}),
                  std::vector<uint32_t>({10u, 200u, 21u, 100u}));
    }
}

// A world set going before any game (a tool's bake, with neither the collision's camera nor the
// world graph made current) is set up by the game that finds it as by the game that starts it:
// the collision is prepared all the same. In a process of its own, since the preparation is once
// for the process.
TEST(WorldSystemStartup, AWorldSetGoingBeforeAnyGameIsPreparedByTheGameThatFindsIt)
{
    HUX_RUN_ALONE_IN_CHILD();
    WS_System* world = WS_System::GetInstance();
    ASSERT_FALSE(world->IsCollisionPrepared());
    ASSERT_TRUE(world->Initialise(WS_System::kRunMode_Game, "data:", 0));
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(world->IsCollisionPrepared());
    EXPECT_EQ(world->GetRoot(), "data:");
    EXPECT_EQ(world->GetRunMode(), 3);
}
