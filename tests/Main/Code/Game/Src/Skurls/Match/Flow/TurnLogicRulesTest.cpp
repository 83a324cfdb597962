// The turn logic's smaller rules: what it sets up when made, the effects bus's fade, the turn's
// speech, the retreat clock, the automatic replay decision and what it leaves as it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../Harness/FakeLog.h"
#include "../Harness/SeatedUsersKit.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "TurnLogicTestKit.h"
#include "XApp/HuxAppCreate.h"

using namespace MatchHarness;
using TL = TurnLogic;

namespace
{

TEST(TurnLogicRulesTest, MadeByIdItRegistersItsHandlersAndStartsTheRoundClock)
{
    // The log is emptied before the rig exists because the registrations are logged while the rig
    // is being made. Emptied any later, it would lose the lines this test reads.
    ClearLog();
    TurnKit::Rig rig;
    ASSERT_TRUE(rig.logic);
    const std::vector<std::string> handlers = {
        "Turn.RegisterInputHandler(TurnLogic, 0)", "Turn.RegisterInputHandler(TurnLogic, 1)",
        "Turn.AttachInputHandler(0, 0)", "Turn.AttachInputHandler(1, 1)"};
    // The whole list is compared, so a missing, repeated or reordered line fails: both handlers
    // are registered first, then each is attached.
    EXPECT_EQ(LinesWith("InputHandler("), handlers);
    // Ten minutes in seconds, counting down. No frame has run yet, so the value is the one set at
    // creation.
    EXPECT_EQ(rig.round->GetRoundTime(), 600.0f);
    EXPECT_FALSE(rig.round->IsClockCountingUp());
    EXPECT_EQ(rig.services.states.front(), "Born/Invalid");
    EXPECT_EQ(rig.logic->GetBlock().reservedWord, 0u);
    EXPECT_EQ(rig.logic->GetBlock().damageDelay, -1.0f);

    TurnKit::Setup training;
    training.matchType = 1;
    // A second rig stands beside the first. With match type 1 the round clock starts from 0
    // instead of 600.
    TurnKit::Rig trainingRig(training);
    EXPECT_EQ(trainingRig.round->GetRoundTime(), 0.0f);
}

TEST(TurnLogicRulesTest, TheEffectsBusIsSilentUntilTheCrateDropThenRisesAtHalfScaleASecond)
{
    TurnKit::Rig rig;
    rig.Frames(2);
    EXPECT_EQ(rig.services.busVolume, 0.0f) << "cut as the ender is set";
    rig.logic->Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_CrateDrop));
    // The frame the drop begins already takes the first step.
    float expected = kLogicStep * 0.5f;
    // One step is 1/60 s at half scale, so the first value is 1/120 and not 0. The fade starts in
    // the frame that enters CrateDrop, not in the one after it.
    EXPECT_EQ(rig.services.busVolume, expected);
    // Up to the user's volume (1 here) in two seconds, and no further.
    for (int i = 0; i < 150; ++i)
    {
        rig.Frame();
        // The expected volume is built by the same repeated addition and clamp as the fade. A
        // product such as i * step could round differently and miss the exact comparison. About
        // 120 steps reach 1, so the rest of the 150 frames test that the volume stays there.
        expected = std::fmin(1.0f, expected + kLogicStep * 0.5f);
        ASSERT_EQ(rig.services.busVolume, expected) << i;
    }
    EXPECT_EQ(rig.services.busVolume, 1.0f);
}

TEST(TurnLogicRulesTest, AHumanTeamHearsTheClockAndIdlenessOnceEachTurn)
{
    TurnKit::Setup setup;
    setup.turnSecs = 20;
    TurnKit::Rig rig(setup);
    rig.PlayToInTurn();
    // Emptied once the turn has begun, so that the counts below start with the turn clock at its
    // full 20 seconds.
    ClearLog();
    // At 60 frames a second this is 4 s into the turn with 16 s left, still too early for any
    // line.
    rig.Frames(4 * 60);
    EXPECT_TRUE(LinesWith("Turn.Say(").empty());
    // Now 6 s in with 14 s left, so the first warning falls somewhere between 16 and 14 s left.
    // Comparing the full list also shows that it is not repeated.
    rig.Frames(2 * 60);
    EXPECT_EQ(LinesWith("Turn.Say("), (std::vector<std::string>{"Turn.Say(ShortOnTime)"}));
    rig.Frames(4 * 60);
    EXPECT_EQ(LinesWith("Turn.Say("),
              (std::vector<std::string>{"Turn.Say(ShortOnTime)", "Turn.Say(NoAction)"})) << "10 s idle";
    // 16 s in, 4 s left. The two earlier lines still stand once each, although their conditions
    // have held for many frames.
    rig.Frames(6 * 60);
    EXPECT_EQ(LinesWith("Turn.Say("), (std::vector<std::string>{"Turn.Say(ShortOnTime)", "Turn.Say(NoAction)",
                                                                "Turn.Say(FiveSecondsLeft)"}));

    // A copy of the same setup, so that the 20 s turn stays equal and the kind of team is the one
    // difference.
    TurnKit::Setup computers = setup;
    computers.computers = true;
    TurnKit::Rig bots(computers);
    bots.PlayToInTurn();
    ClearLog();
    // Stops one second short of the clock's end: the moments of all three human lines have passed,
    // yet the turn has not run out.
    bots.Frames(19 * 60);
    EXPECT_TRUE(LinesWith("Turn.Say(").empty());
}

TEST(TurnLogicRulesTest, TheRetreatTakesTheGadgetsTimeOrTheRopesAndEndsTheTurnAtZero)
{
    for (bool rope : {false, true})
    {
        SCOPED_TRACE(rope ? "on a rope" : "on the ground");
        TurnKit::Setup setup;
        // The rope's time is a match setting while the ground time is set on the turn below. They
        // differ (2 and 3 s) so that the clock shows which one was taken.
        setup.extra = [] { MatchSpec::SetRopeRetreatTimeSecs(2); };
        TurnKit::Rig rig(setup);
        rig.PlayToInTurn();
        rig.services.onRope = rope;
        rig.turn().SetRetreatTime(3.0f);
        rig.turn().SetUsedWeapon(true);
        rig.turn().SetRetreatRequested(true);
        rig.Frame();
        ASSERT_EQ(rig.state(), uint32_t(TL::kMainState_RetreatTime));
        // The frame that enters RetreatTime loads the clock without taking a step off it, so the
        // full value is still there.
        EXPECT_EQ(rig.turn().GetTurnTime(), rope ? 2.0f : 3.0f);
        // Entering the state uses the request up.
        EXPECT_FALSE(rig.turn().IsRetreatRequested());
        const int frames = rope ? 120 : 180;
        // The check brackets the end instead of naming one frame, since repeated subtraction of
        // 1/60 need not hit 0 exactly. On the ground the state must hold after 178 frames and be
        // over after 181, around the nominal 180.
        rig.Frames(frames - 2);
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_RetreatTime));
        rig.Frames(3);
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_EndingTurn));
    }
}

// The first case meets every condition and each of the others breaks exactly one of them, so a
// replay that starts or fails to start points at a single rule.
TEST(TurnLogicRulesTest, AnAutomaticReplayNeedsAPermittedReplayableHumanTurn)
{
    struct Case
    {
        const char* name;
        bool allow;
        const char* vars;
        bool replayable;
        bool computer;
        bool starts;
    };
    // Cuts the last character, which has to be the closing brace, then adds one variable and a new
    // brace: "{ A = 1; }" would become "{ A = 1;  DebugAllowReplays = false; }". The string is a
    // local of its own because the case table keeps a bare pointer into it.
    const std::string noDebug = std::string(TurnKit::kGameVars).substr(0, std::string(TurnKit::kGameVars).size() - 1) +
                                " DebugAllowReplays = false; }";
    const Case cases[] = {
        {"a requested, replayable human turn", true, TurnKit::kGameVars, true, false, true},
        {"replays not allowed by the match", false, TurnKit::kGameVars, true, false, false},
        {"replays switched off for debugging", true, noDebug.c_str(), true, false, false},
        {"nothing replayable recorded", true, TurnKit::kGameVars, false, false, false},
        {"a computer's turn", true, TurnKit::kGameVars, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TurnKit::Setup setup;
        setup.allowReplays = c.allow;
        setup.gameVars = c.vars;
        setup.computers = c.computer;
        TurnKit::Rig rig(setup);
        HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
        rig.PlayToInTurn();
        replays->RequestReplay();
        rig.turn().SetReplayable(c.replayable);
        rig.ender->SetResult(kFlowResult_Over);
        ASSERT_TRUE(rig.RunTo(TL::kMainState_Replay1));
        ClearLog();
        // Replay1 decides in this one frame and moves on to Replay2 whether or not a replay
        // starts, so the state alone does not tell the cases apart.
        rig.Frame();
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_Replay2));
        EXPECT_EQ(InstantReplay::IsRunning(), c.starts);
        EXPECT_EQ(LinesWith("GetRandomText(26)").size(), c.starts ? 1u : 0u);
        // The running replay is asked for without any object, so it is not tied to this rig. Left
        // running, it would show up in the next case.
        InstantReplay::Stop();
    }
}

TEST(TurnLogicRulesTest, GoingItLeavesTheScreenClearAndTheActivityTableEmpty)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    rig.services.dyingSkurls = {1};
    rig.turn().SetUsedWeapon(true);
    rig.turn().SetAttackMade(true);
    rig.turn().SetDamageDealt(true);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    // These frames let the damage round open its activity. The two assertions after them matter:
    // with no activity open, the empty table at the end would prove nothing.
    rig.Frames(3);
    ASSERT_NE(rig.logic->GetBlock().activityId, -1);
    ASSERT_EQ(rig.activities->GetCount(), 1u);
    ClearLog();
    // Detaching takes the logic out of the tree, while rig.logic still holds the object, which is
    // why its block can be read afterwards.
    TaskMan::DetachChild(rig.harness.root.Get(), rig.logic.Get());
    EXPECT_EQ(rig.activities->GetCount(), 0u);
    EXPECT_EQ(rig.logic->GetBlock().activityId, -1);
    EXPECT_EQ(LinesWith("Turn.Tint(0.000, 0.000, 0.000, 1.000, 0.000)").size(), 1u);
    EXPECT_EQ(LinesWith("Turn.Vignette(0.000)").size(), 1u);
}
TEST(TurnLogicRulesTest, EachEntrySetsTheComputerPlayersPhaseMarks)
{
    TurnKit::Rig rig;
    rig.harness.MakeAI();
    ClearLog();
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    rig.turn().SetUsedWeapon(true);
    rig.turn().SetRetreatTime(0.5f);
    rig.turn().SetRetreatRequested(true);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_EndingTurn));
    // Rebuilds a readable trace from three kinds of log line: the hot seat line opens a pair, the
    // turn line closes it and a state change adds its name. Hot seat 1 and turn 0 followed by
    // HotSeat give "(1, 0)", "HotSeat", so the marks are set before the change is logged.
    std::vector<std::string> marks;
    for (const std::string& line : Lines())
    {
        // The offsets 19, 16 and 20 are the lengths of the prefixes up to and including the
        // bracket, and must change with them. The name runs up to the first comma.
        if (line.rfind("AIMan.SetInHotSeat(", 0) == 0)
            marks.push_back("(" + line.substr(19, 1));
        else if (line.rfind("AIMan.SetInTurn(", 0) == 0 && !marks.empty())
            marks.back() += ", " + line.substr(16, 1) + ")";
        else if (line.rfind("Turn.LogStateChange(", 0) == 0)
            marks.push_back(line.substr(20, line.find(',') - 20));
    }
    // Init clears them without an entry of its own; KnockoutCycle has none. The retreat has no
    // mark the computer player reads.
    const std::vector<std::string> expected = {
        "(0, 0)", "WaitInit", "(0, 0)", "Init", "(0, 0)", "WaitOpen", "(0, 0)", "InitTurn",
        "(0, 0)", "SuddenDeath", "(0, 0)", "CrateDrop", "KnockoutCycle", "(1, 0)", "HotSeat",
        "(0, 0)", "SkurlSelect", "(0, 1)", "InTurn", "(0, 0)", "RetreatTime", "(0, 0)", "EndingTurn"};
    EXPECT_EQ(marks, expected);
}

TEST(TurnLogicRulesTest, SuddenDeathPlaysTheScreenEffectsTheVariablesDescribe)
{
    TurnKit::Setup setup;
    // With no minutes on the round clock sudden death comes in the very first turn, so no turn has
    // to be played out to reach it.
    setup.roundMins = 0;
    setup.gameVars =
        "GameVars = { WaterRiseAmount_Slow = 10.0; EndOfTurnGracePeriod = 1; PostProcess = { VignetteDefault = 0.4; "
        "TintDefaults = { Colour = { r = 0.5; g = 0.25; b = 0.125; a = 0.75; } } ShakeDuration = 2.0; "
        "ShakeFadeOffDuration = 0.5; ShakeMagnitudeX = 3.0; ShakeMagnitudeY = 4.0; ShakeFrequencyX = 5.0; "
        "ShakeFrequencyY = 6.0; } }";
    TurnKit::Rig rig(setup);
    // The fake accepts two effects. The third is still asked for and answered with 0, which shows
    // that the logic requests all three.
    rig.services.postEffects = 2;
    ClearLog();
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_CrateDrop));
    const std::vector<std::string> effects = {
        "Turn.PlayPostEffect(SuddenDeathEffect1) -> 1", "Turn.PlayPostEffect(SuddenDeathEffect2) -> 1",
        "Turn.PlayPostEffect(SuddenDeathEffect3) -> 0"};
    EXPECT_EQ(LinesWith("Turn.PlayPostEffect"), effects);
    // Red, green and blue come first, then a constant 1, and the variables' alpha goes last.
    EXPECT_EQ(LinesWith("Turn.Tint"), (std::vector<std::string>{"Turn.Tint(0.500, 0.250, 0.125, 1.000, 0.750)"}));
    EXPECT_EQ(LinesWith("Turn.Vignette"), (std::vector<std::string>{"Turn.Vignette(0.400)"}));
    // The order is magnitudes, frequencies, duration, fade-off, unlike the variables, which name
    // the durations first.
    EXPECT_EQ(LinesWith("Turn.Shake"),
              (std::vector<std::string>{"Turn.Shake(3.000, 4.000, 5.000, 6.000, 2.000, 0.500)"}));
}
TEST(TurnLogicRulesTest, EachTurnRoutesInputToItsPlayerAndACameraToAllForAComputer)
{
    for (bool computers : {false, true})
    {
        SCOPED_TRACE(computers ? "computer teams" : "human teams");
        // Real users on the players' slots; at microsecond 5 slot s takes Gui index 6 + s.
        MatchHarness::SeatedUsers users(4, 5);
        TurnKit::Setup setup;
        setup.computers = computers;
        TurnKit::Rig rig(setup);
        rig.Frames(2);
        rig.logic->Open();
        ClearLog();
        ASSERT_TRUE(rig.RunTo(TL::kMainState_SuddenDeath));
        const int32_t team = rig.turn().GetCurrentTeam();
        ASSERT_GE(team, 0);
        char line[48];
        std::snprintf(line, sizeof(line), "Turn.ApplyPlayerBindings(%d)", team);
        std::vector<std::string> expected;
        if (!computers)
            expected.push_back(line);
        // The player's own Gui bit, never bit 0 the slot number would give.
        const uint32_t own = 0x40u << team;
        // The lambda writes into the shared line buffer. That does no harm to the bindings line,
        // which was copied into expected before the first call.
        const auto mask = [&line](uint32_t node, uint32_t bits)
        {
            std::snprintf(line, sizeof(line), "Turn.NodeUserMask(%u, 0x%x)", node, bits);
            return std::string(line);
        };
        expected.push_back(mask(0, 0xf));
        // For a computer's turn nodes 7 and 2 open to all four users, while node 1 keeps the
        // player's own bit and node 0 has all four in both cases.
        expected.push_back(mask(7, computers ? 0xf : own));
        expected.push_back(mask(1, own));
        expected.push_back(mask(2, computers ? 0xf : own));
        std::vector<std::string> seen = LinesWith("Turn.NodeUserMask");
        const std::vector<std::string> bound = LinesWith("Turn.ApplyPlayerBindings");
        // The two kinds of line are gathered separately and joined, so the order between bindings
        // and masks is not tested, only the order within each kind.
        seen.insert(seen.begin(), bound.begin(), bound.end());
        EXPECT_EQ(seen, expected);
    }
}
} // namespace
