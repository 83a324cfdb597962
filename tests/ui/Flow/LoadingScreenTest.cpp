// The boot's loading screen: with a flow scene on show it ends when that scene raises its
// signal while the game waits, taking the signal; with none it ends at once.
#include <gtest/gtest.h>

#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/LoadingScreen.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace FlowTest;

namespace
{
int g_done = 0;
bool g_waiting = true;
bool Waiting()
{
    return g_waiting;
}
void Done()
{
    ++g_done;
}

struct Hooks
{
    Hooks()
    {
        g_done = 0;
        g_waiting = true;
        LoadingScreen::SetHooks(&Waiting, &Done);
    }
    ~Hooks() { LoadingScreen::SetHooks(nullptr, nullptr); }
};
} // namespace

TEST(LoadingScreenTest, TheScreenOnShowEndsItWithItsSignalWhileTheGameWaits)
{
    Hooks hooks;
    Kit kit;
    kit.Scene("legal.json");
    ASSERT_TRUE(kit.Start({Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))}),
                           Item(Id(kScene, 2), SceneKeys("legal.json", "\"m_Name\": \"Legal\""))}));
    cIP2_2DScene* shown = kit.flow.GetCurrentScene2D();
    ASSERT_NE(shown, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        LoadingScreen::Render();
    EXPECT_EQ(g_done, 0) << "nothing raised yet";

    g_waiting = false;
    shown->SetSignal(LoadingScreen::kDoneSignal, 1);
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 0) << "the game does not wait yet";
    EXPECT_EQ(shown->GetSignal(LoadingScreen::kDoneSignal, false), 1) << "kept for when it does";
    g_waiting = true;
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 1);
    EXPECT_EQ(shown->GetSignal(LoadingScreen::kDoneSignal, false), 0) << "taken";
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 1);

    LoadingScreen::SetHeldBack(true);
    shown->SetSignal(LoadingScreen::kDoneSignal, 1);
    LoadingScreen::Render();
    LoadingScreen::SetHeldBack(false);
    EXPECT_EQ(g_done, 1) << "held back";
}

TEST(LoadingScreenTest, WithNoFlowSceneOnShowItEndsAtOnce)
{
    Hooks hooks;
    LoadingScreen::Render();
    EXPECT_EQ(g_done, 1);
}
