// The bake's hooks called from another thread while the loading scenes run their frames: the
// hooks only post, the scene runs each finishing step once on its own thread, and a scene closed
// while the hooks still run leaves them nothing but their mailbox.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "LoadingSceneKit.h"
#include "MatchLoadingPortsFake.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Screens/MatchLoadingScreens.h"
#include "Skurls/Screens/MatchStartScene.h"
#include "Skurls/Screens/RandomLandscapeLoadState.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
class MatchLoadingHooksRaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(cache, nullptr);
        ASSERT_EQ(GameVars::Create(), S_OK);
        cIP2_2DP* root = LoadingSceneKit::MakeItem(1, "Root");
        ASSERT_TRUE(scene.InsertItemTree(root));
        item = root;
        // The preview's land is the described one: no regeneration.
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetWorldTheme(ports.rules.GetWorldTheme());
        MatchSpec::SetWorldThemeTemplate(ports.rules.GetWorldThemeTemplate());
        MatchSpec::SetWorldSeed(ports.rules.GetWorldSeed());
        MatchSpec::SetWorldSize(ports.rules.GetWorldSize());
        MatchSpec::SetWorldBuildings(ports.rules.GetWorldBuildings());
        MatchSpec::EndEdit();
    }
    void TearDown() override
    {
        UICallback_Loading_Random_Landscape(nullptr, 3);
        GameVars::Destroy();
        MatchSpec::Reset();
        MatchSpec::Invalidate();
        UICBInterface_ALL_SCENE::m_bOnLoadingScreen = false;
    }
    void Frame()
    {
        UICallback_Loading_Random_Landscape(item, 6);
        UICallback_Loading_Random_Landscape(item, 2);
    }
    // Entered (the scene has no fade item, so nothing waits on one) and framed until the bake
    // has started.
    void EnterAndStartBake()
    {
        UICallback_Loading_Random_Landscape(item, 1);
        for (int i = 0; i < 8 && !ports.completion; ++i)
            Frame();
        ASSERT_TRUE(ports.progress && ports.completion);
    }

    HuxPtr<NUI_Cache> cache = MakeCache();
    MatchLoadingPortsFake ports;
    cIP2_2DScene scene;
    cIP2_2DP* item = nullptr;
};
} // namespace

TEST_F(MatchLoadingHooksRaceTest, HooksFromTheBakersThreadAreTakenOnceByTheScene)
{
    EnterAndStartBake();
    const auto progress = ports.progress;
    const auto completion = ports.completion;
    std::atomic<bool> posted{false};
    std::thread baker([&] {
        for (int i = 0; i < 200; ++i)
            progress(float(i) / 200.0f, true, i == 199);
        completion(true);
        completion(true);
        posted.store(true);
    });
    // The scene's frames go on while the baker calls; the trace is written only here.
    while (!posted.load())
        Frame();
    baker.join();
    Frame();
    Frame();
    EXPECT_EQ(ports.Count("CollisionPass"), 1u);
    EXPECT_EQ(ports.Count("FinishBaker"), 1u);
    EXPECT_EQ(ports.Count("GameState 4"), 1u);
    EXPECT_TRUE(RandomLandscapeLoadState::Get().m_bBakeDone);
}

TEST_F(MatchLoadingHooksRaceTest, ASceneClosedWhileTheHooksRunLeavesThemOnlyTheirMailbox)
{
    EnterAndStartBake();
    const auto progress = ports.progress;
    const auto completion = ports.completion;
    ports.progress = {};
    ports.completion = {};
    std::thread baker([&] {
        for (int i = 0; i < 200; ++i)
            progress(1.0f, true, true);
        completion(true);
    });
    UICallback_Loading_Random_Landscape(item, 9);
    UICallback_Loading_Random_Landscape(item, 3);
    baker.join();
    const size_t before = ports.trace.size();
    Frame();
    EXPECT_FALSE(ports.Has("FinishBaker"));
    EXPECT_FALSE(RandomLandscapeLoadState::Get().m_bBakeDone);
    EXPECT_LE(ports.trace.size(), before + 1u) << "a frame after the exit runs no finishing step";
}
