// The actions on the game's clocks and pause: sudden death and the round timer set the round
// clock, the time scale reaches the application as it is (a scale of -1 steps time by the
// minimum, never backwards), the script's pause is one level of the game's nested pause, and a
// particle the effects service refuses holds its sequence at the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "XApp/HuxTaskAppBase.h"

using namespace ScriptFunctionKit;

namespace
{
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;

TEST(ScriptGameActionsTest, SuddenDeathAndTheRoundTimerSetTheRoundClock)
{
    MatchHarness::Harness harness;
    HuxPtr<BaseRoundStats> round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    ASSERT_TRUE(round);
    round->SetRoundTime(600.0f);
    ASSERT_TRUE(Make(kActor, 4)->Run());
    EXPECT_EQ(round->GetRoundTime(), 5.0f);
    ASSERT_TRUE(Make(kActor, 10, {{"Time", "float32", "42.5"}})->Run());
    EXPECT_EQ(round->GetRoundTime(), 42.5f);
    ASSERT_TRUE(Make(kActor, 10)->Run());
    EXPECT_EQ(round->GetRoundTime(), 1.0f) << "the default";
}

class ScaledApp : public HuxHelp::HuxTaskAppBase
{
};

// A negative amount is held at the range's bottom, 0 (ES_SetTimeScaleTest has the rest).
TEST(ScriptGameActionsTest, TheTimeScaleReachesTheApplicationAndANegativeOneStepsByTheMinimum)
{
    ScaledApp app;
    ASSERT_EQ(HuxHelp::HuxTaskAppBase::GetInstance(), &app);
    ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", "0.25"}})->Run());
    EXPECT_EQ(app.GetTimeScale(), 0.25f);
    ASSERT_TRUE(Make(kActor, 7, {{"Amount", "float32", "-1"}})->Run());
    EXPECT_EQ(app.GetTimeScale(), 0.0f);
    EXPECT_EQ(HuxHelp::Hux3dAppBase::ComputeStep(1.0f / 60.0f, app.GetTimeScale(), false), HuxHelp::Hux3dAppBase::kMinStep);
}

TEST(ScriptGameActionsTest, PausingTwiceAndUnpausingOnceLeavesTheGameRunning)
{
    MatchHarness::Harness harness;
    Game::ResetPauseState();
    auto pause = Make(kActor, 8);
    auto unpause = Make(kActor, 9);
    ASSERT_TRUE(pause->Run());
    ASSERT_TRUE(pause->Run());
    EXPECT_TRUE(Game::IsPaused());
    EXPECT_EQ(Game::GetPauseCount(), 1) << "one level however often it runs";
    ASSERT_TRUE(unpause->Run());
    EXPECT_FALSE(Game::IsPaused());
    ASSERT_TRUE(unpause->Run());
    EXPECT_EQ(Game::GetPauseCount(), 0) << "never below 0";
    Game::ResetPauseState();
}

TEST(ScriptGameActionsTest, AParticleWithNoNameHoldsItsSequenceAtTheEventAndIsTriedAtEachTrigger)
{
    Script s({SequenceJson("Sparks", {EventJson(kActor, 5, 1), RecordJson("After")}),
              SequenceJson("Named", {EventJson(kActor, 5, 1, {{"ParticleName", "XString", "\"PFX_Spark\""}}),
                                     RecordJson("Next")})});
    for (int i = 0; i < 3; ++i)
        s.Trigger(1);
    EXPECT_EQ(s.Sequence(0).GetPosition(), 0u);
    EXPECT_TRUE(s.Sequence(0).GetEvent(0)->GetFunction()->IsStarted()) << "begun once, run again";
    EXPECT_EQ(s.Sequence(1).GetPosition(), 2u) << "a named one is queued and the sequence moves on";
    EXPECT_EQ(EventTestKit::Log(), (std::vector<std::string>{"begin Next", "run Next", "end Next"}));
}
} // namespace
