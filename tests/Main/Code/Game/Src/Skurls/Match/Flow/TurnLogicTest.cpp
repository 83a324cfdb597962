// The turn machine played over the harness's round: the transitions, scripted turns with their
// notices in order, the clocks, sudden death, the end of the round and the online hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../Harness/FakeLog.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Replay/ReplayMan.h"
#include "XApp/HuxAppCreate.h"
#include "TurnLogicTestKit.h"

using namespace MatchHarness;
using TL = TurnLogic;

namespace
{
// The log lines of the turn logic's neighbours and trace points, from a mark on.
std::vector<std::string> NoticesSince(size_t mark)
{
    std::vector<std::string> out;
    const std::vector<std::string>& lines = Lines();
    // The mark is an index taken from Lines().size() earlier. It goes stale if the log is emptied
    // in between, so callers take it after any ClearLog.
    for (size_t i = mark; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test. Other log lines are dropped, so neighbours in the result need not be
        // neighbours in the log.
        if (line.rfind("Turn.", 0) == 0 || line.rfind("NetGame.", 0) == 0 || line.rfind("CommentaryMan.Add", 0) == 0)
            out.push_back(line);
    }
    return out;
}


// ---- transitions ---------------------------------------------------------------------------

struct Transition
{
    const char* name;
    // Brings the machine to its state (by play) and sets the world.
    std::function<void(TurnKit::Rig&)> arrange;
    // The state trace the next frames must begin with.
    std::vector<std::string> expected;
    // An upper limit, not an exact count: the loop stops as soon as enough states were traced. The
    // hot seat row gives 121, for 2 s at 60 frames a second and one frame to move on.
    int frames = 1;
    // Optional changes to the setup, applied before the rig is built. Rows without them leave the
    // function empty.
    std::function<void(TurnKit::Setup&)> describe = {};
};

// Sets result 3 on the turn's ender and nothing else. The machine does not move until its next
// frame finds the result, so callers must still run one.
void EndTurnByResult(TurnKit::Rig& rig)
{
    rig.ender->SetResult(kFlowResult_Over);
}

// Each row plays the machine into a state, arranges the condition under test and compares the
// states traced from there on. The part after the slash in an expected entry is the sub-state.
TEST(TurnLogicTest, EachStateLeadsWhereItsConditionsSay)
{
    const std::vector<Transition> rows = {
        {"Born waits for the ender, WaitInit takes one frame, Init waits for the opening",
         [](TurnKit::Rig& r) { r.Frames(30); r.logic->Open(); },
         {"WaitOpen/Invalid", "InitTurn/Invalid"}, 3},
        {"WaitOpen: the intro camera holds it",
         [](TurnKit::Rig& r) { r.services.introRunning = true; r.Frames(2); r.logic->Open(); r.Frames(20); r.services.introRunning = false; },
         {"InitTurn/Invalid"}},
        {"SuddenDeath and CrateDrop wait for a quiet world and the drop",
         [](TurnKit::Rig& r) {
             // Both holds are in place before the opening. Only the world is set quiet at the end
             // and the drop stays unfinished, so the single frame allowed can get as far as
             // CrateDrop and no further.
             r.SetBusy(true); r.services.crateDropFinished = false; r.Frames(2); r.logic->Open();
             ASSERT_TRUE(r.RunTo(TL::kMainState_SuddenDeath)); r.Frames(20); r.SetBusy(false);
         },
         {"CrateDrop/Invalid"}, 1},
        {"CrateDrop waits for the crate manager's drop",
         [](TurnKit::Rig& r) {
             // The drop has to be marked unfinished before the state is reached, or CrateDrop
             // would be left during the 20 frames that are meant to show it waiting.
             r.services.crateDropFinished = false; r.Frames(2); r.logic->Open();
             ASSERT_TRUE(r.RunTo(TL::kMainState_CrateDrop)); r.Frames(20); r.services.crateDropFinished = true;
         },
         {"KnockoutCycle/Invalid", "HotSeat/Invalid"}, 2},
        {"HotSeat: the clock's end starts the turn",
         [](TurnKit::Rig& r) { r.Open(); ASSERT_TRUE(r.RunTo(TL::kMainState_HotSeat)); },
         {"SkurlSelect/Invalid", "InTurn/Invalid"}, 121},
        {"InTurn: the turn ender's result 3 ends the turn",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); EndTurnByResult(r); },
         {"EndingTurn/Invalid"}},
        {"InTurn: a result of 1 counts as 3",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.ender->SetResult(kFlowResult_Draw); },
         {"EndingTurn/Invalid"}},
        {"InTurn: a retreat requested",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.turn().SetRetreatRequested(true); },
         {"RetreatTime/Invalid"}},
        {"InTurn: damage dealt waits for the world",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.turn().SetAttackMade(true); r.turn().SetDamageDealt(true); r.SetBusy(true); },
         {"WaitQuiescence/Invalid"}, 2},
        {"WaitQuiescence: a quiet world applies the damage, then the turn goes on",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.turn().SetAttackMade(true); r.turn().SetDamageDealt(true); },
         {"WaitQuiescence/Invalid", "ApplyingDamage1/Invalid", "ApplyingDamage1/PreApplyDamageDelay",
          "ApplyingDamage1/ApplyingDamage", "InTurn/Invalid"}, 5},
        {"WaitQuiescence: a retreat requested while the world moves",
         [](TurnKit::Rig& r) {
             // The extra frame takes the machine into WaitQuiescence before the trace is marked,
             // and the busy world keeps it there. The row therefore records just the way out.
             r.PlayToInTurn(); r.turn().SetAttackMade(true); r.turn().SetDamageDealt(true); r.SetBusy(true); r.Frame();
             r.turn().SetRetreatRequested(true);
         },
         {"RetreatTime/Invalid"}},
        {"WaitQuiescence: result 3 while the world moves",
         [](TurnKit::Rig& r) {
             // The same entry as in the row above, but left through the ender's result. No damage
             // round appears, as the world has not come to rest.
             r.PlayToInTurn(); r.turn().SetAttackMade(true); r.turn().SetDamageDealt(true); r.SetBusy(true); r.Frame();
             r.turn().SetUsedWeapon(true); EndTurnByResult(r);
         },
         {"EndingTurn/Invalid"}},
        {"RetreatTime: the retreat clock runs out and ends the turn",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.turn().SetRetreatTime(0.05f); r.turn().SetRetreatRequested(true); },
         {"RetreatTime/Invalid", "EndingTurn/Invalid"}, 5},
        {"SkurlSelect: a team that is out ends the turn there",
         [](TurnKit::Rig& r) {
             // A running selection holds the machine in SkurlSelect, which it would otherwise pass
             // through within a frame. The result is put back to None after the surrender, so the
             // end of the turn must come from the team being out and not from a waiting result.
             r.services.selecting = true; r.Open(); ASSERT_TRUE(r.RunTo(TL::kMainState_SkurlSelect));
             r.teams->SurrenderTeam(uint32_t(r.turn().GetCurrentTeam()), "Test");
             r.ender->SetResult(kFlowResult_None);
         },
         {"EndingTurn/Invalid"}, 1,
         [](TurnKit::Setup& s) { s.extra = [] { for (uint32_t t = 0; t < 2; ++t) MatchSpec::SetTeamSkurlSelectEnabled(t, true); }; }},
        {"SkurlSelect: with creature selection the selector decides",
         [](TurnKit::Rig& r) {
             // Three frames with the selection running show that the state waits. Ending the
             // selection is then the one change before the frame that enters InTurn.
             r.services.selecting = true; r.Open(); ASSERT_TRUE(r.RunTo(TL::kMainState_SkurlSelect));
             r.Frames(3); r.services.selecting = false;
         },
         {"InTurn/Invalid"}, 1,
         [](TurnKit::Setup& s) { s.extra = [] { for (uint32_t t = 0; t < 2; ++t) MatchSpec::SetTeamSkurlSelectEnabled(t, true); }; }},
        {"EndingTurn: a payload's end-of-turn action is a damage round first",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.services.endOfTurnAction = true; EndTurnByResult(r); r.Frame(); },
         {"ApplyingDamage1/Invalid", "ApplyingDamage1/PreApplyDamageDelay"}},
        {"EndingTurn to RaisingWater in a quiet world",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); EndTurnByResult(r); r.Frame(); },
         // WaitReactions keeps the sub-state it finds.
         {"ApplyingDamage2/Invalid", "ApplyingDamage2/PreApplyDamageDelay", "ApplyingDamage2/ApplyingDamage",
          "WaitReactions/ApplyingDamage", "Replay1/Invalid", "Replay2/Invalid", "RaisingWater/Invalid"}, 10},
        {"WaitReactions: a creature's speech holds it",
         [](TurnKit::Rig& r) {
             // Ten frames of speech must not move the machine. If they did, Replay1 would be
             // traced before the mark and be missing from the row.
             r.PlayToInTurn(); EndTurnByResult(r); ASSERT_TRUE(r.RunTo(TL::kMainState_WaitReactions));
             r.services.speechPlaying = true; r.Frames(10); r.services.speechPlaying = false;
         },
         {"Replay1/Invalid"}},
        {"RaisingWater to Sync and the next turn",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); EndTurnByResult(r); ASSERT_TRUE(r.RunTo(TL::kMainState_RaisingWater)); },
         {"ApplyingDamage3/Invalid", "ApplyingDamage3/PreApplyDamageDelay", "ApplyingDamage3/ApplyingDamage",
          "WaitForScript/Invalid", "Sync/Invalid", "InitTurn/Invalid"}, 140},
        {"RaisingWater goes straight to Sync when the round is over",
         [](TurnKit::Rig& r) {
             // This sets the round's ender, not the turn's. From Replay2 the next entry traced is
             // already Sync: RaisingWater does not show up, nor does its third damage round.
             r.PlayToInTurn(); EndTurnByResult(r); ASSERT_TRUE(r.RunTo(TL::kMainState_Replay2)); r.roundEnder->SetResult(kFlowResult_Over);
         },
         {"Sync/Invalid"}},
        {"Sync ends the flow and the logic dies once the round is over",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); EndTurnByResult(r); ASSERT_TRUE(r.RunTo(TL::kMainState_Sync)); r.roundEnder->SetResult(kFlowResult_Over); },
         {"Dead/Invalid"}, 80},
        {"InTurn's entry finds the round over and goes to Sync",
         [](TurnKit::Rig& r) { r.Open(); ASSERT_TRUE(r.RunTo(TL::kMainState_HotSeat)); r.roundEnder->SetResult(kFlowResult_Over); },
         {"SkurlSelect/Invalid", "InTurn/Invalid", "Sync/Invalid"}, 140},
    };
    for (const Transition& row : rows)
    {
        SCOPED_TRACE(row.name);
        TurnKit::Setup setup;
        // Calling an empty std::function throws, so rows without setup changes skip this.
        if (row.describe)
            row.describe(setup);
        TurnKit::Rig rig(setup);
        row.arrange(rig);
        // Marked after the arrangement, so whatever the machine did on its way is left out, and a
        // state it left too early makes the row fail.
        const size_t mark = rig.services.states.size();
        std::vector<std::string> trace;
        for (int i = 0; i < row.frames && trace.size() < row.expected.size(); ++i)
        {
            rig.Frame();
            trace = rig.TraceSince(mark);
        }
        // One frame can pass through several states, as from HotSeat through SkurlSelect to
        // InTurn, so the trace may overshoot. It is cut to the expected length, while a trace that
        // is too short stays short and fails.
        if (trace.size() > row.expected.size())
            trace.resize(row.expected.size());
        EXPECT_EQ(trace, row.expected);
    }
}

TEST(TurnLogicTest, ResultFourLeadsToDeadOnTheNextFrameFromAnyState)
{
    // A sample from each stretch of the machine: before the opening, before the turn, within it
    // and after it.
    for (uint32_t target : {uint32_t(TL::kMainState_Init), uint32_t(TL::kMainState_HotSeat), uint32_t(TL::kMainState_InTurn),
                            uint32_t(TL::kMainState_RaisingWater)})
    {
        SCOPED_TRACE(TL::GetMainStateName(target));
        TurnKit::Rig rig;
        rig.Frames(2);
        rig.logic->Open();
        // RaisingWater lies behind a finished turn, so the turn has to be ended with result 3
        // first. Result 4 below then replaces it.
        if (target == TL::kMainState_RaisingWater)
        {
            ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
            EndTurnByResult(rig);
        }
        ASSERT_TRUE(rig.RunTo(target));
        rig.ender->SetResult(kFlowResult_Ended);
        rig.Frame();
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_Dead));
        // The flow's own state dies in the same frame as the turn machine's main state.
        EXPECT_EQ(rig.logic->GetState(), kFlowState_Dead);
        // A late result 3 must neither wake the machine nor replace the 4: Dead is final, and the
        // ender goes on reporting Ended.
        rig.ender->SetResult(kFlowResult_Over);
        rig.Frames(3);
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_Dead));
        EXPECT_EQ(rig.ender->GetResult(), kFlowResult_Ended);
    }
}

TEST(TurnLogicTest, TheSessionShutDownHoldsTheMachineWhereItIs)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    // The closing session is set before the result, so the five frames find a turn that should end
    // and still does not.
    rig.services.closingSession = true;
    EndTurnByResult(rig);
    rig.Frames(5);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn));
    rig.services.closingSession = false;
    // The result set during the hold was kept. The first frame after the hold acts on it, without
    // being told again.
    rig.Frame();
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_EndingTurn));
}

// The front end learns that the first turn's opening is over (the HUD follows no turn before it):
// not while the intro camera holds the opening, at once when it lets go, and once only.
TEST(TurnLogicTest, TheEndOfTheOpeningIsMarkedForTheFrontEnd)
{
    // Made before the rig and held for the whole test. The assertion makes sure that this object
    // is the one found through GetInstance, since a mark on another would go unseen.
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    ASSERT_EQ(NUI_Cache::GetInstance(), cache.Get());
    TurnKit::Rig rig;
    rig.services.introRunning = true;
    rig.Frames(2);
    rig.logic->Open();
    // Open has already been called, so for these 20 frames nothing but the intro camera keeps the
    // machine in WaitOpen.
    rig.Frames(20);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_WaitOpen));
    EXPECT_EQ(cache->FirstTurnOpened, 0) << "marked while the intro camera runs";
    rig.services.introRunning = false;
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InitTurn, 10));
    EXPECT_EQ(cache->FirstTurnOpened, 1);
    // The restart paths clear it; later turns open no more.
    cache->FirstTurnOpened = 0;
    // Goes through the rest of the preparation into the turn itself. The mark was cleared by hand,
    // so any second marking on the way would show as 1.
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    EXPECT_EQ(cache->FirstTurnOpened, 0);
}

// A save loaded into a world whose opening has not ended (or whose mark the restart paths
// cleared) marks the opening's end when the save was taken after it: the opening does not run
// again. A save taken during the opening leaves the mark alone.
TEST(TurnLogicTest, ASaveLoadedPastTheOpeningMarksItsEnd)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    ASSERT_EQ(NUI_Cache::GetInstance(), cache.Get());
    TurnKit::Rig rig;
    rig.services.introRunning = true;
    rig.Frames(2);
    rig.logic->Open();
    rig.Frames(20);
    ASSERT_EQ(rig.state(), uint32_t(TL::kMainState_WaitOpen));
    // Both saves come from one run: this one while the camera holds WaitOpen, the other in the
    // turn. They differ in which side of the opening they were taken on.
    std::vector<uint8_t> opening(rig.logic->GetSnapshotSize(0));
    ASSERT_EQ(rig.logic->SaveSnapshot(opening.data()), opening.size());
    rig.services.introRunning = false;
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    std::vector<uint8_t> inTurn(rig.logic->GetSnapshotSize(0));
    ASSERT_EQ(rig.logic->SaveSnapshot(inTurn.data()), inTurn.size());
    struct Row
    {
        const char* name;
        // A reference, so the two buffers must outlive the table.
        const std::vector<uint8_t>& save;
        uint8_t marked;
    };
    const Row rows[] = {{"in a turn", inTurn, 1}, {"in the opening", opening, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Cleared for each row, or the 1 left by the turn's save would still be there when the
        // opening's save is checked.
        cache->FirstTurnOpened = 0;
        // The load is a sequence of three calls: prepare, read the bytes, then act on what was
        // read. No frame runs afterwards, so a mark can only come from the load itself.
        rig.logic->PreSnapshotLoad();
        ASSERT_EQ(rig.logic->LoadSnapshot(row.save.data()), row.save.size());
        rig.logic->PostSnapshotLoad();
        EXPECT_EQ(cache->FirstTurnOpened, row.marked);
    }
}

// ---- scripted turns -------------------------------------------------------------------------

TEST(TurnLogicTest, AHotSeatAndATurnEndTellTheirNeighboursInOrder)
{
    TurnKit::Rig rig;
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_CrateDrop));
    // Taken in CrateDrop, so the first notice expected is the end of the drop. The list is
    // compared in full, which makes an extra notice a failure too.
    size_t mark = Lines().size();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_HotSeat));
    const int32_t team = rig.turn().GetCurrentTeam();
    // The number in a LogStateChange line follows the turn clock: -1 before the hot seat, then its
    // 2 s. The 29.8167 further down is 30 s less eleven steps of 1/60, for the ten frames played
    // and the one that finds the result.
    const std::vector<std::string> hotSeat = {
        "Turn.CratesDropOver(0)",
        "Turn.LogStateChange(KnockoutCycle, Invalid, -1.0000)",
        "Turn.LogStateChange(HotSeat, Invalid, 2.0000)",
        "Turn.GadgetsTurnAboutToStart(0)",
        "Turn.SkurlActivateTurnSkurl(0)",
        "Turn.VehiclesHotSeat(0)",
        "Turn.BuildingsHotSeat(0)",
        "Turn.CameraHotSeat(0)",
        "Turn.SpeechHotSeat(0)",
        "Turn.CraftingHotSeat(0)",
        "Turn.EventTrigger(3)",
    };
    EXPECT_EQ(NoticesSince(mark), hotSeat);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));

    rig.Frames(10);
    EndTurnByResult(rig);
    mark = Lines().size();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InitTurn));
    // The team is read from the running turn and put into the line, so the expectation does not
    // depend on which team starts.
    char tally[64];
    std::snprintf(tally, sizeof(tally), "Turn.TallyEvent(1, turn 1, team %d)", team);
    const std::vector<std::string> ending = {
        // The frame's turn step runs before it finds the result.
        "Turn.EventClearTriggerFlag(0)",
        "Turn.EventTrigger(1)",
        "Turn.SkurlStopInput(0)",
        "Turn.LogStateChange(EndingTurn, Invalid, 29.8167)",
        "Turn.VehiclesTurnEnding(0)",
        "NetGame.LogSyncPoint(UpdateMain_EndingTurn() - ActivityFinished, 0)",
        "Turn.CraftingTurnEnds(0)",
        "Turn.GadgetsTurnEnds(0)",
        "Turn.SkurlTurnEnds(0)",
        "Turn.SpeechTurnEnds(0)",
        "Turn.VehiclesTurnEnds(0)",
        "Turn.HudTurnEnds(0)",
        "Turn.EventClearTriggerFlag(0)",
        "Turn.EventTrigger(2)",
        tally,
        "Turn.SkurlsPrepareDamage(0)",
        "Turn.LogStateChange(ApplyingDamage2, Invalid, 29.8167)",
        "Turn.LogStateChange(ApplyingDamage2, PreApplyDamageDelay, 29.8167)",
        "Turn.DetachInputHandler(1, 1)",
    };
    std::vector<std::string> seen = NoticesSince(mark);
    // Must come before the cut below, since a range reaching past the end of a shorter list would
    // be invalid.
    ASSERT_GE(seen.size(), ending.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + long(ending.size())), ending);
    // Then the damage round, reactions, replay, water, the synchronisation and the next turn.
    const std::vector<std::string> rest = {
        "Turn.SkurlsApplyDamage(0)", "Turn.VehiclesApplyDamage(0)", "Turn.SpeechDamageReactions(0)",
        "Turn.LogStateChange(WaitReactions, ApplyingDamage, 29.8167)",
        "Turn.LogStateChange(Replay1, Invalid, 29.8167)",
        "NetGame.LogSyncPoint(TurnLogic::UpdateMain_Replay1 HasActivityFinished, 1)",
        "Turn.LogStateChange(Replay2, Invalid, 29.8167)",
        "Turn.LogStateChange(RaisingWater, Invalid, 29.8167)",
    };
    // Keeps the first occurrence of each wanted line, in the order seen. Notices in between are
    // allowed here, and the later damage round after the water may log the same lines again.
    std::vector<std::string> middle;
    for (const std::string& line : seen)
        if (std::find(rest.begin(), rest.end(), line) != rest.end() && std::find(middle.begin(), middle.end(), line) == middle.end())
            middle.push_back(line);
    EXPECT_EQ(middle, rest);
    const std::vector<std::string> sync = {"Turn.LogStateChange(Sync, Invalid, 29.8167)", "Turn.BuildingsTurnEnd(0)",
                                           "Turn.NetEndTurn(0)"};
    auto at = std::find(seen.begin(), seen.end(), sync[0]);
    ASSERT_NE(at, seen.end());
    // From the Sync entry on the three notices must follow each other directly, with nothing in
    // between.
    EXPECT_EQ(std::vector<std::string>(at, at + 3), sync);
    EXPECT_EQ(rig.turn().GetTurnNumber(), 2u);
}

TEST(TurnLogicTest, TheClocksRunInTurnAndStandInTheHotSeatAndSync)
{
    TurnKit::Rig rig;
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_HotSeat));
    const float roundAtHotSeat = rig.round->GetRoundTime();
    EXPECT_EQ(roundAtHotSeat, 600.0f);
    // Half a second of the hot seat's 2 s. The turn clock counts the hot seat down meanwhile, but
    // the round clock must not move.
    rig.Frames(30);
    EXPECT_EQ(rig.round->GetRoundTime(), roundAtHotSeat);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    EXPECT_EQ(rig.turn().GetTurnTime(), 30.0f);
    const float matchBefore = rig.match->GetMatchTime();
    const float elapsedBefore = rig.round->GetElapsedTime();
    const int n = 90;
    rig.Frames(n);
    // All four clocks are followed by the same repeated additions and subtractions, one step at a
    // time. Computing 90 steps in one multiplication could round differently and fail the exact
    // comparisons.
    float turnClock = 30.0f;
    float roundClock = 600.0f;
    float matchTime = matchBefore;
    float elapsed = elapsedBefore;
    for (int i = 0; i < n; ++i)
    {
        turnClock -= kLogicStep;
        roundClock -= kLogicStep;
        matchTime += kLogicStep;
        elapsed += kLogicStep;
    }
    EXPECT_EQ(rig.turn().GetTurnTime(), turnClock);
    EXPECT_EQ(rig.round->GetRoundTime(), roundClock);
    EXPECT_EQ(rig.match->GetMatchTime(), matchTime);
    EXPECT_EQ(rig.round->GetElapsedTime(), elapsed);

    // A weapon at work stops both clocks (outside training).
    rig.turn().SetTurnClockRunning(false);
    rig.Frames(20);
    EXPECT_EQ(rig.turn().GetTurnTime(), turnClock);
    EXPECT_EQ(rig.round->GetRoundTime(), roundClock);
    // Needed again before the turn is ended, so that the rest of the test runs with clocks that
    // count.
    rig.turn().SetTurnClockRunning(true);

    EndTurnByResult(rig);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_Sync));
    // The round clock is floored as Sync starts and stands still through the grace period.
    EXPECT_EQ(rig.round->GetRoundTime(), 598.0f);
    // The turn clock is reused for the grace period after the turn, here 1 s.
    EXPECT_EQ(rig.turn().GetTurnTime(), 1.0f);
    // Half of the grace second. The state holds and the other half passes in the next run, for
    // which 40 frames leave some room.
    rig.Frames(30);
    EXPECT_EQ(rig.round->GetRoundTime(), 598.0f);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_Sync));
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InitTurn, 40));
}

TEST(TurnLogicTest, SyncHoldsEveryClockWhileTheTurnSynchronisationIsPending)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    EndTurnByResult(rig);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_Sync));
    // Set once Sync has been entered, so it stops a grace period that has already been loaded.
    rig.services.turnSyncPending = true;
    const float round = rig.round->GetRoundTime();
    const float match = rig.match->GetMatchTime();
    // More than three times the 60 frames the grace second needs, so a clock that ran on would
    // have left Sync long ago.
    rig.Frames(200);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_Sync));
    EXPECT_EQ(rig.turn().GetTurnTime(), 1.0f);
    EXPECT_EQ(rig.round->GetRoundTime(), round);
    EXPECT_EQ(rig.match->GetMatchTime(), match);
    rig.services.turnSyncPending = false;
    // One frame short of the full second. The whole second is still due after the hold, as none of
    // the 200 frames counted towards it.
    rig.Frames(59);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_Sync));
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InitTurn, 3));
}

TEST(TurnLogicTest, UntimedTurnsKeepMinusOneUntilAWaitForTheWorldMakesItZero)
{
    TurnKit::Setup setup;
    // Zero seconds means a turn without a limit. The clock then shows -1, which must not be taken
    // for a clock that has run out.
    setup.turnSecs = 0;
    TurnKit::Rig rig(setup);
    ClearLog();
    rig.PlayToInTurn();
    EXPECT_NE(rig.logic->GetFlags() & TL::kFlag_Untimed, 0);
    EXPECT_TRUE(LinesWith("GetRandomText(0)").empty()) << "no turn announcement";
    rig.Frames(120);
    EXPECT_EQ(rig.turn().GetTurnTime(), -1.0f);
    EXPECT_TRUE(LinesWith("Turn.Say(").empty()) << "an untimed turn runs short of nothing";
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn));

    rig.turn().SetAttackMade(true);
    rig.turn().SetDamageDealt(true);
    // The busy world keeps the machine in WaitQuiescence, where the change from -1 to 0 can be
    // seen. In a quiet world the state would be left again at once.
    rig.SetBusy(true);
    rig.Frames(2);
    ASSERT_EQ(rig.state(), uint32_t(TL::kMainState_WaitQuiescence));
    EXPECT_EQ(rig.turn().GetTurnTime(), 0.0f);
    rig.SetBusy(false);
    // With no weapon used the clock at 0 ends the turn at the next common step; the damage
    // round still runs first.
    const size_t mark = rig.services.states.size();
    // Six frames are enough for the damage round and the end of the turn. EndingTurn shows the
    // sub-state ApplyingDamage because its entry keeps the one it finds.
    rig.Frames(6);
    const std::vector<std::string> expected = {"ApplyingDamage1/Invalid", "ApplyingDamage1/PreApplyDamageDelay",
                                               "ApplyingDamage1/ApplyingDamage", "EndingTurn/ApplyingDamage"};
    std::vector<std::string> trace = rig.TraceSince(mark);
    // Cut with the smaller of both sizes: a plain resize would fill a short trace with empty
    // strings.
    trace.resize(std::min(trace.size(), expected.size()));
    EXPECT_EQ(trace, expected);
    // The clock's end signals the turn's end once, even though the machine runs on for further
    // frames.
    EXPECT_EQ(LinesWith("SignalTurnEnd(TurnLogic::UpdateMain_TurnCommon), 1").size(), 1u);
}

TEST(TurnLogicTest, NoHotSeatTimeStartsTheTurnOnTheFirstHotSeatFrame)
{
    TurnKit::Setup setup;
    setup.hotSeatSecs = 0;
    TurnKit::Rig rig(setup);
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_HotSeat));
    // The request is already there when HotSeat has just been entered, so it comes from the entry
    // and not from a clock running down.
    EXPECT_TRUE(rig.turn().IsEndOfHotSeatRequested());
    // A single frame goes from HotSeat through SkurlSelect into InTurn, where the full 30 s are
    // waiting.
    rig.Frame();
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn));
    EXPECT_EQ(rig.turn().GetTurnTime(), 30.0f);
}

TEST(TurnLogicTest, SuddenDeathBeginsAtTheNextTurnAndRaisesTheWaterAfterIt)
{
    TurnKit::Setup setup;
    // One minute is short enough for the warning to come in the first turn and long enough for
    // sudden death not to.
    setup.roundMins = 1;
    TurnKit::Rig rig(setup);
    ClearLog();
    rig.PlayToInTurn();
    // The warning came with this turn: one minute left is below three.
    EXPECT_EQ(LinesWith("GetRandomText(20)").size(), 1u);
    EXPECT_NE(rig.logic->GetFlags() & TL::kFlag_SuddenDeathWarned, 0);
    // Sets the clock close to its end instead of playing a minute. It runs out after about 30 of
    // the 60 frames and must then stay at 0 without going below.
    rig.round->SetRoundTime(0.5f);
    rig.Frames(60);
    EXPECT_EQ(rig.round->GetRoundTime(), 0.0f);
    EXPECT_TRUE(LinesWith("Turn.Music").empty()) << "not in the middle of a turn";
    EXPECT_EQ(rig.logic->GetFlags() & TL::kFlag_SuddenDeath, 0);
    EndTurnByResult(rig);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_RaisingWater));
    // The clock ran out during this turn, yet the water stays: the flag is not set before the next
    // turn begins.
    EXPECT_TRUE(LinesWith("BackgroundRaiseWater").empty());
    // Runs on through Sync into the second turn and past its SuddenDeath state, where the flag,
    // the music, the text and the tally are due.
    ASSERT_TRUE(rig.RunTo(TL::kMainState_CrateDrop));
    EXPECT_NE(rig.logic->GetFlags() & TL::kFlag_SuddenDeath, 0);
    const std::vector<std::string> music = {
        "Turn.Music(0, 0, Skurls/Themes/SuddenDeath, Skurls/Themes/SuddenDeath/Music/SuddenDeath, 1)",
        "Turn.Music(0, 1, , Skurls/Weapons/SuddenDeathAlert, 1)"};
    EXPECT_EQ(LinesWith("Turn.Music"), music);
    EXPECT_EQ(LinesWith("GetRandomText(21)").size(), 1u);
    EXPECT_EQ(LinesWith("Turn.TallyEvent(2,").size(), 1u);
    // The log has not been emptied since the start, so this count covers both turns.
    EXPECT_EQ(LinesWith("GetRandomText(20)").size(), 1u) << "the warning is given once";

    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    // Read before the turn ends, as the base for the target below. The water is to rise by 10 from
    // here.
    const float level = BaseTurnStats::GetWaterLevel(false);
    EndTurnByResult(rig);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_RaisingWater));
    EXPECT_EQ(LinesWith("Turn.BackgroundRaiseWater(1)").size(), 1u);
    EXPECT_EQ(LinesWith("Turn.PlaySound(Skurls/Weapons/WaterRise)").size(), 1u);
    EXPECT_EQ(rig.turn().GetTargetWaterLevel(), level + 10.0f);
}

TEST(TurnLogicTest, ARoundClockThatCountsUpNeverBringsSuddenDeath)
{
    TurnKit::Setup setup;
    // 255 makes the round clock count up, and it starts at 255 * 60 = 15300 s. The hot seat does
    // not move it, so the exact value can still be read as the turn begins.
    setup.roundMins = 255;
    TurnKit::Rig rig(setup);
    ClearLog();
    rig.PlayToInTurn();
    EXPECT_TRUE(rig.round->IsClockCountingUp());
    EXPECT_EQ(rig.round->GetRoundTime(), 15300.0f);
    // One second of play is enough to show the direction of the clock. The warning text is looked
    // for over the whole run.
    rig.Frames(60);
    EXPECT_GT(rig.round->GetRoundTime(), 15300.0f);
    EXPECT_TRUE(LinesWith("GetRandomText(20)").empty());
}

TEST(TurnLogicTest, AReplayIsRequestedOnlyDuringATurnAndOnlyByItsAction)
{
    TurnKit::Setup setup;
    setup.allowReplays = true;
    TurnKit::Rig rig(setup);
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    rig.Open();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_HotSeat));
    rig.logic->HandleInput(TL::kHandler_Replay, 14, "SkurlRequestReplay");
    EXPECT_FALSE(replays->IsReplayRequested()) << "not before InTurn";
    ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
    // Each of these three calls has one thing wrong: the handler, the input number 15 or the
    // action's name. The turn is running, so the state cannot be the reason for the refusal.
    rig.logic->HandleInput(TL::kHandler_Ignore, 14, "SkurlRequestReplay");
    rig.logic->HandleInput(TL::kHandler_Replay, 15, "SkurlRequestReplay");
    rig.logic->HandleInput(TL::kHandler_Replay, 14, "SkurlFire");
    EXPECT_FALSE(replays->IsReplayRequested());
    rig.logic->HandleInput(TL::kHandler_Replay, 16, "SkurlRequestReplay");
    EXPECT_TRUE(replays->IsReplayRequested());
    // A second request while one is waiting. The counter read next must still be 1.
    rig.logic->HandleInput(TL::kHandler_Replay, 14, "SkurlRequestReplay");
    EXPECT_EQ(rig.stats->GetBlock().turn[15], 1u) << "a request counts once";
    EndTurnByResult(rig);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_Replay1));
    // The request made in the turn is still waiting here. It has to be cleared first, or the check
    // could not tell it from a new one.
    replays->ClearReplayRequest();
    rig.logic->HandleInput(TL::kHandler_Replay, 14, "SkurlRequestReplay");
    EXPECT_FALSE(replays->IsReplayRequested()) << "Replay1 and later ignore it";
}
} // namespace

namespace
{
// Every turn trigger the turn's own states send comes right after the frame gate is cleared, so
// per-frame script work waits for the frame's own trigger.
TEST(TurnLogicTest, EveryTurnTriggerFollowsAClearedFrameGate)
{
    struct Row
    {
        const char* name;
        std::function<void(TurnKit::Rig&)> arrange;
        uint32_t state;
    };
    const std::vector<Row> rows = {
        {"InTurn", [](TurnKit::Rig& r) { r.PlayToInTurn(); }, TL::kMainState_InTurn},
        {"WaitQuiescence",
         [](TurnKit::Rig& r) { r.PlayToInTurn(); r.turn().SetAttackMade(true); r.turn().SetDamageDealt(true); r.SetBusy(true); r.Frame(); },
         TL::kMainState_WaitQuiescence},
        {"RetreatTime", [](TurnKit::Rig& r) { r.PlayToInTurn(); r.turn().SetRetreatRequested(true); r.Frame(); },
         TL::kMainState_RetreatTime},
    };
    for (const Row& row : rows)
    {
        TurnKit::Rig rig;
        row.arrange(rig);
        ASSERT_EQ(rig.state(), row.state) << row.name;
        const size_t mark = Lines().size();
        // Three frames inside one state. The state is compared before and after, so the triggers
        // counted belong to that state and not to a transition.
        rig.Frames(3);
        const std::vector<std::string> seen = NoticesSince(mark);
        int triggers = 0;
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == "Turn.EventTrigger(1)")
            {
                ++triggers;
                // The index is tested first, so a trigger at the very front counts as a failure
                // and does not read before the list.
                EXPECT_TRUE(i > 0 && seen[i - 1] == "Turn.EventClearTriggerFlag(0)") << row.name << " at " << i;
            }
        // One trigger for each frame. Without this count a state that sent none would pass, as the
        // loop would have nothing to check.
        EXPECT_EQ(triggers, 3) << row.name;
        EXPECT_EQ(rig.state(), row.state) << row.name;
    }
}
// A mission (match type not 0) has its script drop the turn's crates: trigger 5, once, on entering
// CrateDrop; other matches never send it.
TEST(TurnLogicTest, OnlyAMissionSendsTheCrateDropTrigger)
{
    for (const uint32_t type : {0u, 1u, 3u})
    {
        TurnKit::Setup setup;
        setup.matchType = type;
        TurnKit::Rig rig(setup);
        // Marked before the opening, so that a trigger sent too early would be counted as well.
        const size_t mark = Lines().size();
        rig.Open();
        // HotSeat lies behind CrateDrop, so the trigger must have been sent by then. Type 0 checks
        // that it is absent, types 1 and 3 that it comes exactly once.
        ASSERT_TRUE(rig.RunTo(TL::kMainState_HotSeat)) << type;
        const std::vector<std::string> seen = NoticesSince(mark);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "Turn.EventTrigger(5)"), type != 0 ? 1 : 0) << type;
    }
}
} // namespace
