/*
 * Hands bare messages straight to GameApp::HandleMessage and checks their effect on the pause
 * count, the requested game state, the frame loop and the sleep service. Every test starts its own
 * game first, because the state objects it reads are reached through global accessors rather than
 * through the application.
 */
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/App/SleepService.h"
#include "XTask/Message.h"

using GameTestKit::StartedGame;

namespace
{
int32_t Send(GameApp* app, uint16_t type)
{
    const Message message(type);
    return app->HandleMessage(&message);
}
} // namespace

// A quit while the game is paused twice leaves it unpaused, asks for the exit state, and no
// further frame ticks.
TEST(GameAppMessagesTest, AQuitWhilePausedTwiceUnpausesAsksForExitAndStopsTheFrames)
{
    // Each quit message gets a fresh game, since a requested exit cannot be taken back.
    for (uint16_t quit : {GameApp::kMsg_Quit, GameApp::kMsg_Close})
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
        game.shell->TickIfUiReady();
        const uint32_t frames = game.app->GetFrameCount();
        ASSERT_EQ(frames, 1u);
        Game::SetPaused(true);
        Game::SetPaused(true);
        // Pauses are counted, so undoing just one would leave the count at 1 and the game still
        // paused.
        ASSERT_EQ(Game::GetPauseCount(), 2);
        EXPECT_EQ(Send(game.app, quit), 0) << "the frame's own handling of a quit";
        EXPECT_FALSE(Game::IsPaused());
        EXPECT_EQ(Game::GetPauseCount(), 0);
        ASSERT_NE(GameState::Get(), nullptr);
        EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_Exit));
        EXPECT_TRUE(game.app->IsQuitRequested());
        EXPECT_EQ(game.shell->TickIfUiReady(), 0);
        EXPECT_EQ(game.app->GetFrameCount(), frames) << "no frame after the quit";
        GameState::Get()->Request(kGameState_FrontEnd);
        EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_Exit)) << "Exit is never replaced";
    }
}

TEST(GameAppMessagesTest, RequestQuitAsksForExitWithoutUnpausing)
{
    StartedGame game;
    ASSERT_TRUE(game.Started());
    Game::SetPaused(true);
    game.app->RequestQuit();
    EXPECT_TRUE(game.app->IsQuitRequested());
    EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_Exit));
    EXPECT_TRUE(Game::IsPaused());
    // RequestQuit left the pause in place, so the test gives back the one it took.
    Game::SetPaused(false);
}

// The background messages put the sleep service in the background, the wake message wakes
// it; each goes on to the base as well.
TEST(GameAppMessagesTest, BackgroundAndWakeMessagesReachTheSleepService)
{
    StartedGame game;
    ASSERT_TRUE(game.Started());
    SleepService* sleep = SleepService::GetInstance();
    ASSERT_NE(sleep, nullptr);
    for (uint16_t background : {GameApp::kMsg_Background, GameApp::kMsg_Suspend})
    {
        EXPECT_EQ(Send(game.app, background), 1);
        EXPECT_EQ(sleep->GetState(), kSleepState_Background);
        // Waking between the two background messages makes the second one prove itself; otherwise
        // the service would already be in the background.
        EXPECT_EQ(Send(game.app, GameApp::kMsg_Wake), 1);
        EXPECT_EQ(sleep->GetState(), kSleepState_Awake);
    }
    EXPECT_FALSE(game.app->IsQuitRequested());
    EXPECT_EQ(game.shell->TickIfUiReady(), 1) << "the frames go on";
}
