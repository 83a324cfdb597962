/*
 * Checks the counted pause of the game on a small task tree: a pause stops the root's direct
 * children and leaves the flags of the root and of deeper tasks alone, and the tasks resume once
 * the count is back at zero. The same count stops the particle clock and, the other way round,
 * lets a camera proxy task run. The pause state belongs to Game and not to the fixture, so it is
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include "Skurls/Flow/GamePause.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxStartup.h"
#include "XSPx/service/ParticleService.h"

namespace
{
class GamePauseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The proxy is made by class id.
        HuxRegisterClasses();
        Game::ResetPauseState();
        // Game::Pause is handed no tree, so this one has to stand before a test pauses. The
        // grandchild is there to show how deep a pause reaches.
        tasks = HuxCreateObjectOf<TaskMan>();
        root = HuxCreateObjectOf<BaseManager>();
        tasks->SetRootTask(root);
        first = HuxCreateObjectOf<BaseManager>();
        second = HuxCreateObjectOf<BaseManager>();
        grandchild = HuxCreateObjectOf<BaseManager>();
        root->AddChild(first);
        root->AddChild(second);
        first->AddChild(grandchild);
    }
    void TearDown() override { Game::ResetPauseState(); }

    HuxPtr<TaskMan> tasks;
    HuxPtr<BaseManager> root, first, second, grandchild;
};

TEST_F(GamePauseTest, PausesNestAndOnlyTheLastUnpauseResumes)
{
    // A paused child goes from 0x21 to 0x2A: bit 0 is cleared, bits 1 and 3 are set and bit 5
    // stays. The count runs 1, 2, 1 and then 0 through SetPaused(false), which takes off one pause
    // as Unpause does.
    Game::Pause();
    EXPECT_TRUE(Game::IsPaused());
    EXPECT_EQ(root->GetFlags(), 0x21) << "the root keeps running";
    EXPECT_EQ(first->GetFlags(), 0x2A);
    EXPECT_EQ(second->GetFlags(), 0x2A);
    EXPECT_EQ(grandchild->GetFlags(), 0x21) << "only the root's children, without cascade bits";
    Game::Pause();
    Game::Unpause();
    EXPECT_TRUE(Game::IsPaused());
    EXPECT_EQ(first->GetFlags(), 0x2A);
    Game::SetPaused(false);
    EXPECT_FALSE(Game::IsPaused());
    EXPECT_EQ(first->GetFlags(), 0x21);
}

TEST_F(GamePauseTest, AnUnpauseAtZeroStillResumesAndNeverGoesNegative)
{
    // Paused directly, past the count, so the Unpause below meets a count of 0 and must still
    // resume the child. A count of -1 there would swallow the next Pause.
    first->PauseNow();
    Game::Unpause();
    EXPECT_EQ(Game::GetPauseCount(), 0);
    EXPECT_EQ(first->GetFlags(), 0x21);
    Game::Pause();
    EXPECT_TRUE(Game::IsPaused()) << "one pause is enough after the extra unpause";
}

TEST_F(GamePauseTest, TheSyncPauseDrawsEveryTaskUntilTheUnpause)
{
    Game::SetPauseMode(Game::kPauseMode_Sync);
    Game::Pause();
    EXPECT_EQ(tasks->GetRenderFrames(), -1);
    EXPECT_EQ(first->GetFlags(), 0x2A);
    // Changed in mid-pause: the nested pause must not take the new mode up, so the render frames
    // stay at -1 until the second Unpause brings the count to 0.
    Game::SetPauseMode(Game::kPauseMode_Normal);
    Game::Pause();
    EXPECT_EQ(tasks->GetRenderFrames(), -1) << "a mode change waits for the next first pause";
    Game::Unpause();
    Game::Unpause();
    EXPECT_EQ(tasks->GetRenderFrames(), 0);
    EXPECT_EQ(first->GetFlags(), 0x21);
}

TEST_F(GamePauseTest, ExitRequestsReplaceEachOtherAndSignOutNeedsAMatch)
{
    Game::RequestSignOutExit();
    EXPECT_FALSE(Game::IsSignOutExitRequested()) << "no match is on";
    Game::RequestMatchExit();
    EXPECT_TRUE(Game::IsMatchExitRequested());
    Game::ResetMatchRequests();
    EXPECT_FALSE(Game::IsMatchExitRequested());
    EXPECT_FALSE(Game::IsCountActive());
    EXPECT_EQ(Game::GetFactor(), 2.0f);
}

TEST_F(GamePauseTest, TheParticleClockStandsStillFromTheFirstPauseToTheLastUnpauseInBothModes)
{
    HuxPtr<ParticleService> particles(
        static_cast<ParticleService*>(static_cast<IXSerializable*>(ParticleService::Create())));
    ASSERT_EQ(ParticleService::GetInstance(), particles.Get());
    // Each round ends with the count at 0, so the second mode starts unpaused like the first.
    for (int32_t mode : {Game::kPauseMode_Normal, Game::kPauseMode_Sync})
    {
        SCOPED_TRACE(mode);
        Game::SetPauseMode(mode);
        Game::Pause();
        EXPECT_TRUE(particles->IsPaused());
        Game::Pause();
        Game::Unpause();
        EXPECT_TRUE(particles->IsPaused()) << "still paused once";
        Game::Unpause();
        EXPECT_FALSE(particles->IsPaused());
    }
}

TEST_F(GamePauseTest, TheCameraProxyJoinsTheRootPausedRunsWhileTheGameIsPausedAndLeaves)
{
    Game::CreateCameraProxy();
    TaskObject* proxy = Game::GetCameraProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(root->GetChildCount(), 3u);
    EXPECT_EQ(proxy->GetFlags() & kTaskFlag_Running, 0) << "paused at once";
    Game::Pause();
    EXPECT_NE(proxy->GetFlags() & kTaskFlag_Running, 0) << "runs while the game is paused";
    Game::Unpause();
    EXPECT_EQ(proxy->GetFlags() & kTaskFlag_Running, 0);
    Game::DestroyCameraProxy();
    EXPECT_EQ(Game::GetCameraProxy(), nullptr);
    EXPECT_EQ(root->GetChildCount(), 2u);
}
} // namespace
