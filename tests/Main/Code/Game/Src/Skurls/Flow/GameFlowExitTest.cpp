// The game flow's exit and the end of a run at any step: the exit's clean-up (the GUI's exit
// mark, the save manager's GUI item, the boot bundles unloaded, the users shut down once, the
// application told to quit), and a game ended by the host at any step of the flow leaving none
// of the game's objects behind.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/EffectsHelper.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Screens/TitleScenes.h"
#include "Skurls/App/SleepService.h"
#include "Skurls/TaskTree/GameAllocator.h"

using GameFlowTestKit::CLSID_FakeMatchLogic;
using GameFlowTestKit::DescribeMatch;
using GameFlowTestKit::FlowDriver;
using GameFlowTestKit::Script;

// The exit from the front end: its render-side clean-up and its last step; the users, shut
// down by the exit, are not shut down again by the application.
TEST(GameFlowExitTest, TheExitCleansUpOnceAndAsksTheApplicationToQuit)
{
    uint32_t shutdowns = 0;
    {
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.RunTo("WaitForRequest"));
        // Counted from the title's wait for a press on: its first update starts the users afresh,
        // and it may come after the flow's wait (the title waits for the platform's player).
        for (uint32_t frame = 0; frame < 600 && !IsTitleWaitingForPress(); ++frame)
            run.Frame();
        ASSERT_TRUE(IsTitleWaitingForPress()) << "the title never waited for a press";
        shutdowns = UserMan::GetShutdownCount();
        EXPECT_FALSE(Gui::IsExiting());
        run.game.app->RequestQuit();
        EXPECT_FALSE(run.game.app->Tick() != 0) << "no frame ticks while quitting";
        ASSERT_TRUE(run.RunTo("ExitStop"));
        EXPECT_TRUE(Gui::IsExiting());
        EXPECT_STREQ(run.flow->GetRenderStep().name, "RenderExitCleanUp");
        run.Frame();
        EXPECT_EQ(run.flow->GetRenderStep().run, nullptr);
        EXPECT_EQ(run.flow->GetLoadedBundles(), GameFlow::kBundle_Font) << "the exit leaves only the font";
        ASSERT_NE(SaveGameMan::GetInstance(), nullptr);
        EXPECT_TRUE(SaveGameMan::GetInstance()->HasReleasedHeldItem());
        EXPECT_STREQ(run.Step(), "Idle");
        EXPECT_FALSE(UserMan::IsInitialised());
        EXPECT_EQ(UserMan::GetShutdownCount(), shutdowns + 1);
        EXPECT_TRUE(run.game.app->IsQuitRequested());
        EXPECT_FALSE(run.game.app->IsRunning()) << "the engine application was asked to stop";
        for (int i = 0; i < 10; ++i)
            run.Frame();
        EXPECT_STREQ(run.Step(), "Idle");
    }
    EXPECT_EQ(UserMan::GetShutdownCount(), shutdowns + 1) << "the application's shutdown found nothing to do";
}

// The host may end the run at any step: the flow lets go of what it made, and the game's
// objects are all gone with the application.
TEST(GameFlowExitTest, AGameEndedAtAnyStepLeavesNoObjectBehind)
{
    struct Stop
    {
        const char* step;
        // Asked for at the front end's wait, for the steps past it; -1 for the boot's.
        int32_t request;
    };
    const Stop stops[] = {
        {"BootLanguage", -1},
        {"BootWaitForLoading", -1},
        {"BootInputAndGui", -1},
        {"BootLoadQueuedBundles", -1},
        {"StartServices", -1},
        {"WaitForRequest", -1},
        {"TearDownDetach", kGameState_InMatch},
        {"WaitMatchReady", kGameState_InMatch},
        {"RunMatch", kGameState_InMatch},
        {"ExitWait", kGameState_Exit},
        {"Idle", kGameState_Exit},
    };
    for (const Stop& stop : stops)
    {
        SCOPED_TRACE(stop.step);
        const size_t live = GetLiveObjectCount();
        {
            FlowDriver run;
            ASSERT_TRUE(run.Started());
            DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
            Script().runningFrames = -1;
            if (stop.request >= 0)
            {
                ASSERT_TRUE(run.RunTo("WaitForRequest"));
                GameState::Get()->Request(stop.request);
                run.Frame();
            }
            ASSERT_TRUE(run.RunTo(stop.step));
        }
        EXPECT_EQ(GetLiveObjectCount(), live);
        EXPECT_EQ(GameFlow::GetInstance(), nullptr);
        EXPECT_EQ(SleepService::GetInstance(), nullptr);
    }
}

// The sleep service may outlive the flow: a flow that goes leaves the service's listeners, and
// a later change of state reaches nobody.
TEST(GameFlowExitTest, AFlowThatGoesLeavesTheSleepService)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    SleepService* sleep = SleepService::GetInstance();
    ASSERT_NE(sleep, nullptr);
    EXPECT_EQ(sleep->GetListenerCount(), 1u) << "the flow's observer";
    run.Frame();
    run.tasks->SetRootTask(nullptr);
    EXPECT_EQ(GameFlow::GetInstance(), nullptr);
    EXPECT_EQ(sleep->GetListenerCount(), 0u);
    sleep->EnterBackground();
    sleep->Wake();
}

// The flow initialised again (made the root a second time) keeps its one observer: a second one
// would stay registered after the flow goes and hand a later change to the freed flow.
TEST(GameFlowExitTest, AFlowInitialisedTwiceLeavesTheSleepServiceAsItGoes)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    SleepService* sleep = SleepService::GetInstance();
    ASSERT_NE(sleep, nullptr);
    HuxPtr<TaskObject> root(run.tasks->GetRootTask());
    run.tasks->SetRootTask(root);
    EXPECT_EQ(sleep->GetListenerCount(), 1u);
    run.tasks->SetRootTask(nullptr);
    root.Reset();
    EXPECT_EQ(GameFlow::GetInstance(), nullptr);
    EXPECT_EQ(sleep->GetListenerCount(), 0u);
    sleep->EnterBackground();
    sleep->Wake();
}

// Once the exit has begun the screen pipeline stops for good, and the exit's clean-up resets
// both renderers to their first state.
TEST(GameFlowExitTest, TheExitStopsTheScreenPipelineAndResetsBothRenderers)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    EffectsHelper* helper = EffectsHelper::GetInstance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->UpdateEveryFrame(1.0f), 0.0f);
    ASSERT_NE(DeferredRenderer::PeekInstance(), nullptr);
    ASSERT_NE(PostProcessor::PeekInstance(), nullptr);
    EXPECT_TRUE(DeferredRenderer::PeekInstance()->IsInitialised());
    EXPECT_TRUE(PostProcessor::PeekInstance()->IsInitialised());
    run.game.app->RequestQuit();
    ASSERT_TRUE(run.RunTo("ExitStop"));
    EXPECT_EQ(helper->UpdateEveryFrame(2.0f), kTaskNever);
    run.Frame();
    EXPECT_FALSE(DeferredRenderer::PeekInstance()->IsInitialised());
    EXPECT_FALSE(PostProcessor::PeekInstance()->IsInitialised());
}
