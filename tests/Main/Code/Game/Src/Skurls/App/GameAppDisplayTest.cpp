#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"
#include "XRender/scenescript/SceneScript.h"
#include "Xrm/images/XResourceManager.h"
#include "XS/actions/camera/XCamera.h"
#include "ui/Items/cIP2_2DSystem.h"

using GameTestKit::Logged;
using GameTestKit::StartedGame;

namespace
{
// A game whose window registered the physical display as display 1, with the 2-D interface up.
class GameAppDisplayTest : public GameTestKit::DisplayGameTest
{
protected:
    SceneViewport PassViewport(const char* pass) const
    {
        ScenePass* found = app->GetRenderManager()->GetSceneScript()->FindPass(pass);
        return found != nullptr ? found->GetViewport() : SceneViewport{-1, -1, -1, -1};
    }
    XDisplayBase* FirstDisplay() const { return XDisplayManager::GetInstance()->FindByName(nullptr); }

    // Up before the game and gone after it.
    cIP2_2DSystem ui;
};
} // namespace

// A 4:3 tablet heightens the interface's layout space, a wide phone widens it; every part of
// the resize follows the new size.
TEST_F(GameAppDisplayTest, ResizesLayOutTheInterfaceForTheScreensShape)
{
    const bool released = XResourceManager::GetInstance()->IsReleased();
    app->OnDisplayChanged({2048, 1536, 1});
    EXPECT_FLOAT_EQ(ui.GetViewport().width, 1920.0f);
    EXPECT_FLOAT_EQ(ui.GetViewport().height, 1440.0f);
    // What is laid out, pointed at and drawn measures the layout space; the display keeps its
    // pixels, which say the screen is not the design's shape.
    EXPECT_FLOAT_EQ(ui.GetScreenSize().width, 1920.0f);
    EXPECT_FLOAT_EQ(ui.GetScreenSize().height, 1440.0f);
    ASSERT_NE(ui.GetCamera(), nullptr) << "the UI's start gave it its passes";
    EXPECT_FLOAT_EQ(ui.GetCamera()->GetProjection()->Right, 960.0f);
    EXPECT_FLOAT_EQ(ui.GetCamera()->GetProjection()->Top, 720.0f);
    EXPECT_EQ(ui.GetDisplaySize().width, 2048.0f);
    EXPECT_EQ(ui.GetDisplaySize().height, 1536.0f);
    EXPECT_FALSE(ui.IsDisplay16x9());
    EXPECT_EQ(FirstDisplay()->GetWidth(), 2048.0f);
    EXPECT_EQ(FirstDisplay()->GetHeight(), 1536.0f);
    DisplayModeRecord mode;
    app->GetRenderManager()->GetDisplayMode(&mode);
    EXPECT_EQ(mode.Width, 2048u);
    EXPECT_EQ(mode.Height, 1536u);
    EXPECT_EQ(app->GetRenderManager()->GetSceneScript()->GetDisplayWidth(), 2048);
    EXPECT_EQ(app->GetRenderManager()->GetSceneScript()->GetDisplayHeight(), 1536);
    EXPECT_EQ(PassViewport("EffectsPass").width, 2048.0f);
    EXPECT_EQ(PassViewport("EffectsPass").height, 1536.0f);
    EXPECT_EQ(PassViewport("UIPass").width, 2048.0f);
    EXPECT_EQ(XDisplayManager::GetInstance()->GetCurrent(), FirstDisplay())
        << "made current to take the size";
    EXPECT_EQ(app->GetAspect(), 2048.0f / 1536.0f);
    EXPECT_EQ(XResourceManager::GetInstance()->IsReleased(), released) << "held only for the resize";

    app->OnDisplayChanged({2436, 1125, 0});
    EXPECT_FLOAT_EQ(ui.GetViewport().width, 2338.56f);
    EXPECT_FLOAT_EQ(ui.GetViewport().height, 1080.0f);
    EXPECT_FLOAT_EQ(ui.GetCamera()->GetProjection()->Right, 1169.28f);
    EXPECT_EQ(PassViewport("EffectsPass").width, 2436.0f);
    EXPECT_EQ(app->GetAspect(), 2436.0f / 1125.0f);

    app->OnDisplayChanged({1920, 1080, 0});
    EXPECT_TRUE(ui.IsDisplay16x9());
}

TEST_F(GameAppDisplayTest, ASizeOfZeroIsIgnored)
{
    app->OnDisplayChanged({2048, 1536, 1});
    GameTestKit::Log().text.clear();
    for (const GameDisplayChange change : {GameDisplayChange{0, 0, 1}, GameDisplayChange{2048, 0, 1},
                                           GameDisplayChange{0, 1536, 0}, GameDisplayChange{-5, 1536, 0}})
        app->OnDisplayChanged(change);
    EXPECT_FLOAT_EQ(ui.GetViewport().width, 1920.0f);
    EXPECT_FLOAT_EQ(ui.GetViewport().height, 1440.0f);
    EXPECT_EQ(FirstDisplay()->GetWidth(), 2048.0f);
    EXPECT_EQ(PassViewport("EffectsPass").width, 2048.0f);
    EXPECT_EQ(app->GetAspect(), 2048.0f / 1536.0f);
    EXPECT_TRUE(Logged("display size 0 x 0 ignored")) << GameTestKit::Log().text;
}

// Another display current (the manager answers 10) or none to make current: the display is
// asked once and the rest of the resize still runs. The UI start-up made the window's display
// current, and a physical display stays current: the manager starts again with a first display
// that is not, and another that is.
TEST_F(GameAppDisplayTest, ADisplayManagerThatRefusesTheDisplayDoesNotStopTheResize)
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    displays->Reset();
    XMetalDisplay* first = new XMetalDisplay;
    first->Reset();
    ASSERT_EQ(displays->Create(first, "HuxManualDisplay", nullptr), 1u);
    XMetalDisplay* other = new XMetalDisplay;
    other->Reset();
    const uint32_t id = displays->Create(other, "Other", nullptr);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(displays->Get(id), XDisplayManager::kGet_Current);
    app->OnDisplayChanged({2048, 1536, 1});
    EXPECT_EQ(displays->GetCurrent(), other) << "asked once, refused, nothing changed";
    EXPECT_FLOAT_EQ(ui.GetViewport().height, 1440.0f);
    EXPECT_EQ(app->GetAspect(), 2048.0f / 1536.0f);

    displays->Reset();
    ASSERT_EQ(displays->Get(1), XDisplayManager::kGet_NoDisplay);
    app->OnDisplayChanged({2436, 1125, 1});
    EXPECT_FLOAT_EQ(ui.GetViewport().width, 2338.56f);
    EXPECT_EQ(app->GetAspect(), 2436.0f / 1125.0f);
}

// The options screens ask the base for a new mode; the next frame serves it as the player's.
TEST_F(GameAppDisplayTest, AModeChangeOfTheOptionsScreensResizesInTheNextFrame)
{
    app->SetDisplayMode(2436, 1125, 60, 32, 2, 1);
    game->shell->TickIfUiReady();
    EXPECT_FALSE(app->IsModeChangeRequested());
    EXPECT_FLOAT_EQ(ui.GetViewport().width, 2338.56f);
    EXPECT_EQ(PassViewport("UIPass").width, 2436.0f);
    EXPECT_EQ(FirstDisplay()->GetWidth(), 2436.0f);
    EXPECT_EQ(app->GetAspect(), 2436.0f / 1125.0f);
}
