/*
 * Drives the AI processor through a test rig and checks the command plan it keeps as a stack.
 * Starting a turn lays an opening plan, the scheduled slice runs think commands inside simulation
 * worlds, and the frame update handles waits, pad presses, shown equipment and deadlines. The
 * rig's handlers stand in for the work of the commands and record what was handled, so a test can
 * hold a command on top or pop it at will. Times in the turn state are absolute clock values, with
 * -1 for unset, and the last test checks that nothing of one turn leaks into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AITestKit.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/Equip/EquipTable.h"

using AITestKit::PlanNames;

namespace
{
// A shot tester whose best-shot table holds every equipment or none, and whose phase the test sets.
struct TableShots : AIShotMan
{
    // Gives one answer for whatever index is asked, so a row's result depends on the flag and not
    // on the contents of a real table.
    bool IsEquipInTable(uint32_t) const override { return inTable; }
    bool inTable = false;
};

uint32_t Thoughts(AITestKit::Rig& rig)
{
    // The requests are bits, one per thought, so callers either mask one bit or compare the whole
    // word to prove that no other thought was asked for.
    return rig.skurl->GetSkurlBlock().thoughtRequests;
}
} // namespace

TEST(AIProcessorTest, StartTurnWritesTheBannerAndLaysTheOpeningPlan)
{
    AITestKit::Rig rig;
    rig.processor().SetInHotSeat(true);
    rig.processor().StartTurn();
    const std::string& banner = rig.traces.Text();
    const std::string build = std::string("Build: ") + GetBuildTag() + "[" + std::to_string(GetBuildNumber()) + "]\n";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the banner must come before any other trace.
    EXPECT_EQ(banner.rfind("\n=============================================================\nAI takes turn!\n" + build, 0),
              0u)
        << banner;
    EXPECT_NE(banner.find("Turn: 0 -- Round Time: "), std::string::npos) << banner;
    EXPECT_NE(banner.find("My CPU character is level #4, which is called 'Graboid'\n"), std::string::npos) << banner;
    EXPECT_NE(banner.find("I am team '"), std::string::npos) << banner;
    EXPECT_NE(banner.find("' (#0)\nI am controlling skurl '"), std::string::npos) << banner;
    EXPECT_NE(banner.find("' (#7)\n=============================================================\n\n"), std::string::npos)
        << banner;
    // PlanNames lists the plan from the top down, so the first name is the next command to run.
    // Handing back the hot seat comes after the thinking and before the shot.
    EXPECT_EQ(PlanNames(rig.processor()),
              (std::vector<std::string>{"kAICommand_Think_Reset", "kAICommand_Think_AssessSituation",
                                        "kAICommand_Think_CrateSearch", "kAICommand_Think_FindBestShot",
                                        "kAICommand_Pad_CancelHotseat", "kAICommand_Shot_TakeShot"}));
    EXPECT_NE(Thoughts(rig) & (1u << AIProcessor::kThought_Thinking), 0u);
    EXPECT_EQ(rig.processor().GetState().moveWatchTime, -1.0f);
    EXPECT_EQ(rig.processor().GetState().moveWatchNode, -1);
    EXPECT_TRUE(rig.processor().GetState().inHotSeat) << "the turn logic's mark is kept";
}

TEST(AIProcessorTest, TheSimulationKindFollowsTheCommandOnTop)
{
    struct Row
    {
        const char* name;
        std::vector<uint32_t> tops;
        std::vector<std::string> calls;
    };
    // The numbers in the calls are simulation kinds. In the third row Search selects 0,
    // CrateSearch releases it and selects 2, and Reset, also of kind 2, adds no call.
    const std::vector<Row> rows = {
        {"think after a non-think command selects its kind",
         {kAICommand_Wait_OneUpdate, kAICommand_Think_Search},
         {"Select 0"}},
        {"think after think of another kind releases and selects",
         {kAICommand_Think_Search, kAICommand_Think_TestEquip},
         {"Select 0", "Release", "Select 1"}},
        {"think after think of the same kind keeps it",
         {kAICommand_Think_Search, kAICommand_Think_CrateSearch, kAICommand_Think_Reset},
         {"Select 0", "Release", "Select 2"}},
        {"non-think after think releases", {kAICommand_Think_ChooseShot, kAICommand_Pad_PressFireBtn}, {"Select 1", "Release"}},
        {"between non-think commands nothing", {kAICommand_Wait_OneUpdate, kAICommand_Pad_PressFireBtn, kAICommand_Shot_Aim}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AITestKit::Rig rig;
        // Each top held for one frame: the handler pops it and the next is pushed.
        for (uint32_t top : row.tops)
        {
            // Emptying the plan first leaves a single command in it, so each pass changes only
            // what is on top. The handlers do nothing, and the previous top goes with this Clear.
            rig.processor().GetPlan().Clear();
            rig.processor().GetPlan().Push(top, "top");
            rig.handlers.think = [](AIProcessor&) {};
            rig.handlers.wait = rig.handlers.pad = rig.handlers.shot = [](AIProcessor&) {};
            // Both entry points run for each top, since think commands are handled in the
            // scheduled slice and the others in the frame update.
            rig.ai->UpdateScheduled(0.0f);
            rig.ai->FrameUpdate();
        }
        EXPECT_EQ(rig.simulation.calls, row.calls);
    }
}

TEST(AIProcessorTest, AThinkCommandRunsInsideItsKindsWorlds)
{
    AITestKit::Rig rig;
    rig.processor().GetPlan().Push(kAICommand_Think_TestEquip, "top");
    // Stays false if the handler is not reached, so the check also proves that the command ran.
    bool begun = false;
    rig.handlers.think = [&](AIProcessor& p)
    {
        begun = p.GetSimulation().AreWorldsBegun() && p.GetSimulation().GetCurrentKind() == kSimulationKind_Shot;
        p.GetPlan().Pop(1);
    };
    rig.ai->UpdateScheduled(0.0f);
    EXPECT_TRUE(begun);
    // The worlds are open only while the think command runs; the slice ends them before it
    // returns, even though the handler has popped its command.
    EXPECT_FALSE(rig.simulation.AreWorldsBegun());
}

TEST(AIProcessorTest, RedoPlanLaysTheShotPhasesPlanInTurnAndOnlyEmptiesOutOfIt)
{
    struct Row
    {
        const char* name;
        bool inTurn;
        uint32_t phase;
        float clock;
        std::vector<std::string> plan;
        const char* trace;
    };
    // The match's turn is 30 s.
    const char* aborted = "@@@@@@@@@@@@@@@@ AI ABORTED PLAN!!! @@@@@@@@@@@@@@@@@@ - Formulating another plan...\n";
    // The clock counts up from the turn's start: 10.0 leaves 20 s and a full search, while 28.6
    // leaves 1.4 s and the cheaper redo. The later rows keep the clock at 1.0, so there the phase
    // or the lost turn decides the plan.
    const std::vector<Row> rows = {
        {"first shot with 20 s left", true, 0, 10.0f,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Think_FindBestShot", "kAICommand_Shot_TakeShot"}, aborted},
        {"first shot with 1.4 s left: no budget", true, 0, 28.6f,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Think_RedoFindBestShot", "kAICommand_Shot_TakeShot"}, aborted},
        {"a follow-up shot", true, 2, 1.0f,
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Think_FindNextShot", "kAICommand_Shot_TakeShot"}, aborted},
        {"retreating", true, 3, 1.0f, {"kAICommand_Wait_SkurlIdle", "kAICommand_Think_RetreatQuick"}, aborted},
        {"another phase", true, 4, 1.0f, {}, aborted},
        {"out of turn", false, 0, 1.0f, {},
         "detail: [AIProcessor::RedoPlan] Oops, AI lost control (hurt itself?) so can't move any more. This is "
         "expected."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AITestKit::Rig rig;
        // Not passed to the rig, yet its phase picks the plan: the processor finds the tester by
        // itself, so this object has to stay alive until RedoPlan has run.
        auto shots = std::make_unique<TableShots>();
        rig.processor().StartTurn();
        EXPECT_EQ(shots->GetShotPhase(), 0u) << "a turn starts at its first shot";
        // Set after StartTurn, which begins a turn at phase 0.
        shots->SetShotPhase(row.phase);
        rig.processor().GetState().turnClock = row.clock;
        // Values that differ from their reset ones, so that a reset shows. RedoPlan clears the
        // fire deadline in and out of turn, but zeroes this threshold only in turn.
        rig.processor().GetState().timeLeftThreshold = 4.0f;
        rig.processor().GetState().fireDeadline = 3.0f;
        rig.processor().SetInTurn(row.inTurn);
        // Drops the banner that StartTurn wrote, so the first line left is the one from RedoPlan.
        rig.traces.lines.clear();
        rig.processor().RedoPlan();
        // StartTurn had laid six commands, so an exact match also shows that the old plan was
        // emptied before the new one was laid.
        EXPECT_EQ(PlanNames(rig.processor()), row.plan);
        ASSERT_FALSE(rig.traces.lines.empty());
        EXPECT_EQ(rig.traces.lines[0], row.trace);
        EXPECT_EQ(rig.processor().GetState().fireDeadline, -1.0f);
        EXPECT_EQ(rig.processor().GetState().timeLeftThreshold, row.inTurn ? 0.0f : 4.0f);
    }
}

TEST(AIProcessorTest, TheHotSeatIsHandedBackAtItsTimeOutWhateverThePlanDoes)
{
    AITestKit::Rig rig;
    rig.harness.Frame();
    rig.processor().SetInHotSeat(true);
    rig.processor().StartTurn();
    const float start = rig.Now();
    // A handler that pops nothing keeps Reset on top, so the plan's own CancelHotseat command is
    // not reached and only the time-out can hand the seat back.
    rig.handlers.think = [](AIProcessor&) {};
    int frames = 0;
    while (!rig.turn->IsEndOfHotSeatRequested() && frames < 300)
    {
        rig.Frame();
        ++frames;
    }
    ASSERT_TRUE(rig.turn->IsEndOfHotSeatRequested());
    // The time-out is noticed on whole logic steps, so the request may come up to a step off the 2
    // s; the extra half step absorbs rounding in the clock.
    EXPECT_NEAR(rig.Now() - start, 2.0f, 1.5f * kLogicStep);
    EXPECT_EQ(PlanNames(rig.processor()).front(), "kAICommand_Think_Reset") << "the plan is where it was";

    // Out of the hot seat nothing is asked.
    AITestKit::Rig later;
    // The same stuck plan without the hot-seat mark, which shows that the request depends on the
    // mark and not on how long the plan takes.
    later.processor().StartTurn();
    later.handlers.think = [](AIProcessor&) {};
    for (int i = 0; i < 180; ++i)
        later.Frame();
    EXPECT_FALSE(later.turn->IsEndOfHotSeatRequested());
}

TEST(AIProcessorTest, APassedFireDeadlineJumpsToTheFirePressOrRePlans)
{
    struct Row
    {
        const char* name;
        std::vector<uint32_t> plan;  // bottom first
        bool inTurn;
        std::vector<std::string> after;
        std::vector<std::string> handled;
    };
    // In the first row PowerUp and Aim are dropped, the fire press is handled and popped in the
    // same update, and OneSecond beneath it survives. In the second the whole plan is replaced,
    // and the new plan's leading wait is already handled, so only two of its three commands
    // remain.
    const std::vector<Row> rows = {
        {"pops to the fire press",
         {kAICommand_Wait_OneSecond, kAICommand_Pad_PressFireBtn, kAICommand_Shot_Aim, kAICommand_Shot_PowerUp},
         true, {"kAICommand_Wait_OneSecond"}, {"pad kAICommand_Pad_PressFireBtn"}},
        {"no fire press in turn: a new plan", {kAICommand_Shot_Aim}, true,
         {"kAICommand_Think_FindBestShot", "kAICommand_Shot_TakeShot"}, {"wait kAICommand_Wait_SkurlIdle"}},
        {"no fire press out of turn: the update ends", {kAICommand_Shot_Aim}, false, {}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AITestKit::Rig rig;
        rig.harness.Frame();
        rig.processor().SetInTurn(row.inTurn);
        for (uint32_t command : row.plan)
            rig.processor().GetPlan().Push(command, "plan");
        // Half a step ahead of the clock, and no harness frame runs before the update, yet the
        // deadline counts as passed: the processor acts on one that falls within the coming step
        // instead of firing late.
        rig.processor().GetState().fireDeadline = rig.Now() + kLogicStep * 0.5f;
        // Forgets what the harness frame above may have handled, so the list holds only this
        // update's commands.
        rig.handlers.handled.clear();
        rig.ai->FrameUpdate();
        EXPECT_EQ(rig.handlers.handled, row.handled);
        EXPECT_EQ(PlanNames(rig.processor()), row.after);
        EXPECT_EQ(rig.processor().GetState().fireDeadline, -1.0f);
    }
}

TEST(AIProcessorTest, ADeadOrDyingCreatureOrNoneResetsThePlan)
{
    struct Row
    {
        const char* name;
        bool think;
        int32_t state;
        bool none;
    };
    // Each cause is tried through one of the two entry points or both, because either may be the
    // first to run after the creature is lost.
    const std::vector<Row> rows = {
        {"explosion scheduled, think", true, kSkurlState_LandDieing, false},
        {"explosion scheduled, frame", false, kSkurlState_LandDieingTeleport, false},
        {"no creature, think", true, kSkurlState_Standing, true},
        {"no creature, frame", false, kSkurlState_Standing, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AITestKit::Rig rig;
        rig.processor().StartTurn();
        // Changed after StartTurn, so there is a full plan to throw away and the empty one below
        // is a real reset.
        rig.skurl->SetState(row.state);
        if (row.none)
            rig.processor().UseCurrentSkurl(nullptr);
        rig.handlers.handled.clear();
        if (row.think)
            rig.ai->UpdateScheduled(0.0f);
        else
            rig.ai->FrameUpdate();
        EXPECT_TRUE(rig.processor().GetPlan().IsEmpty());
        // The reset comes before any command is run, so no handler gets to act for a creature that
        // is dying or missing.
        EXPECT_TRUE(rig.handlers.handled.empty());
        EXPECT_EQ(rig.processor().GetState().fireDeadline, -1.0f);
    }
}

TEST(AIProcessorTest, TheTestedEquipmentIsShownOnceThenOnlyAfterTheDelayAndFromTheTable)
{
    struct Row
    {
        const char* name;
        const char* equip;
        int32_t state;
        bool holding;
        bool inTable;
        float sinceLast;  // -1: never shown
        bool shown;
    };
    // A first show needs no table entry, but a repeat needs both the entry and the delay, which
    // lies between the 0.4 s and 0.6 s tried here. The four equipments that are not shown have
    // inTable set and no earlier show, so neither the table nor the delay can be what holds them
    // back.
    const std::vector<Row> rows = {
        {"first show", "Bazooka", kSkurlState_Standing, false, false, -1.0f, true},
        {"aiming shows too", "Bazooka", kSkurlState_Aiming, false, false, -1.0f, true},
        {"walking shows nothing", "Bazooka", kSkurlState_Walking, false, false, -1.0f, false},
        {"already held", "Bazooka", kSkurlState_Standing, true, false, -1.0f, false},
        {"an air strike is never shown", "AirStrike", kSkurlState_Standing, false, true, -1.0f, false},
        {"nor a homing missile", "HomingMissile", kSkurlState_Standing, false, true, -1.0f, false},
        {"nor the turn skip", "SkipGo", kSkurlState_Standing, false, true, -1.0f, false},
        {"nor the girder", "Girder", kSkurlState_Standing, false, true, -1.0f, false},
        {"again after the delay, in the table", "Bazooka", kSkurlState_Standing, false, true, 0.6f, true},
        {"again after the delay, not in the table", "Bazooka", kSkurlState_Standing, false, false, 0.6f, false},
        {"again within the delay", "Bazooka", kSkurlState_Standing, false, true, 0.4f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AITestKit::Rig rig;
        auto shots = std::make_unique<TableShots>();
        shots->inTable = row.inTable;
        // Moves the clock on far enough that subtracting 0.6 s still gives a valid time, distinct
        // from the -1 that means no show yet.
        rig.harness.Frames(60);
        const uint32_t equip = GetEquipIndex(row.equip);
        // A name missing from the table fails here, instead of passing as a row that shows
        // nothing.
        ASSERT_LT(equip, AIProcessor::kEquipCount);
        rig.skurl->SetState(row.state);
        rig.skurl->SkurlBlock().currentEquip = row.holding ? int32_t(equip) : int32_t(GetEquipIndex("Nothing"));
        // The equipment index is the command's operand and lies just beneath it, so it has to be
        // pushed first.
        rig.processor().GetPlan().Push(equip, "EquipID");
        rig.processor().GetPlan().Push(kAICommand_Think_TestEquip, "kAICommand_Think_TestEquip");
        const float last = row.sinceLast < 0.0f ? -1.0f : rig.Now() - row.sinceLast;
        rig.processor().GetState().lastEquipShowTime = last;
        rig.ai->FrameUpdate();
        // The show time is the evidence: a show stamps it with the current clock, and a refusal
        // leaves the earlier value untouched.
        EXPECT_EQ(rig.processor().GetState().lastEquipShowTime, row.shown ? rig.Now() : last);
    }
}

TEST(AIProcessorTest, ThinkingShowsTheSimulationEventsUntilTheShotIsCommitted)
{
    AITestKit::Rig rig;
    rig.processor().GetPlan().Push(kAICommand_Think_RetreatFull, "top");
    rig.skurl->ClearThoughtRequests();
    // Bits 3 and 10 become thoughts and bit 20 does not, but all three are taken from the
    // simulation. The retreating thought comes from the command on top, not from an event.
    rig.processor().GetSimulation().AddEvents((1u << 3) | (1u << 10) | (1u << 20));
    rig.ai->FrameUpdate();
    EXPECT_EQ(Thoughts(rig), (1u << 3) | (1u << 10) | (1u << AIProcessor::kThought_Retreating));
    EXPECT_EQ(rig.processor().GetSimulation().TakeEvents(), 0u) << "taken";

    // Once the shot is committed the update wipes the thoughts and does not collect events, so bit
    // 2 is still there to be taken afterwards.
    rig.processor().GetState().shotCommitted = true;
    rig.processor().GetSimulation().AddEvents(1u << 2);
    rig.ai->FrameUpdate();
    EXPECT_EQ(Thoughts(rig), 0u) << "a committed shot clears them";
    EXPECT_EQ(rig.processor().GetSimulation().TakeEvents(), 1u << 2) << "and leaves the events";
}

TEST(AIProcessorTest, TheGadgetWatcherSetsItsThreeFlags)
{
    AITestKit::Rig rig;
    GadgetWatcher& watcher = rig.processor().GetGadgetWatcher();
    // A reference to the live state, so each notice from the watcher can be seen at once. The
    // negated flags show that a notice does not set the ones after it.
    const AITurnState& state = rig.processor().GetState();
    watcher.OnDeployed();
    EXPECT_TRUE(state.gadgetResponded && !state.gadgetCompleted && !state.gadgetThirdNotice);
    watcher.OnFinished();
    EXPECT_TRUE(state.gadgetCompleted && !state.gadgetThirdNotice);
    watcher.OnThirdNotice();
    EXPECT_TRUE(state.gadgetThirdNotice);
}

// A turn that ended while picking equipment leaves its kind, its commands and its picking and
// show times behind; the next turn must play as it would on a processor made afresh (after a
// load, say).
TEST(AIProcessorTest, TheNextTurnPlaysAsOnAProcessorMadeAfresh)
{
    AITestKit::Rig played;
    played.harness.Frames(30);
    played.processor().SetInHotSeat(true);
    played.processor().StartTurn();
    // Every think command pops but picking, which records its start and shows an equipment.
    played.handlers.think = [&played](AIProcessor& p)
    {
        if (p.GetPlan().Peek(0) == kAICommand_Think_FindBestShot)
        {
            // Popped before the push, so picking takes the search's place and the commands below
            // it stay as they were.
            p.GetPlan().Pop(1);
            p.GetPlan().Push(kAICommand_Think_PickEquip, "kAICommand_Think_PickEquip");
            return;
        }
        if (p.GetPlan().Peek(0) == kAICommand_Think_PickEquip)
        {
            p.GetState().pickStartTime = 25.0f;
            p.GetState().lastEquipShowTime = played.Now();
            // Returns without popping, so picking stays on top and the turn ends in the middle of
            // it.
            return;
        }
        p.GetPlan().Pop(1);
    };
    // Enough frames to get through Reset, AssessSituation and CrateSearch and then swap the search
    // for picking; the asserts below confirm that it got there.
    for (int i = 0; i < 10; ++i)
        played.Frame();
    ASSERT_EQ(PlanNames(played.processor()).front(), "kAICommand_Think_PickEquip");
    ASSERT_EQ(played.simulation.GetCurrentKind(), kSimulationKind_Legacy);
    played.processor().EndTurn();

    AITestKit::Rig fresh;
    fresh.harness.Frames(40);
    // Brings the played rig level with the fresh one. The difference is rounded to whole steps
    // because float division may land just beside an integer.
    played.harness.Frames(int(std::lround((fresh.Now() - played.Now()) / kLogicStep)));
    // Has to be exact: deadlines are stored as absolute times and compared with equality below, so
    // clocks one step apart would fail for no fault of the turn start.
    ASSERT_EQ(played.Now(), fresh.Now());
    for (AITestKit::Rig* rig : {&played, &fresh})
    {
        rig->processor().SetInHotSeat(true);
        rig->processor().SetInTurn(false);
        // Forgets the first turn's calls, so the comparison at the end covers only the second
        // turn.
        rig->simulation.calls.clear();
        rig->processor().StartTurn();
    }
    const AITurnState& a = played.processor().GetState();
    const AITurnState& b = fresh.processor().GetState();
    EXPECT_EQ(a.previousCommand, b.previousCommand);
    EXPECT_EQ(a.currentCommand, b.currentCommand);
    EXPECT_EQ(a.pickStartTime, b.pickStartTime);
    EXPECT_EQ(a.lastEquipShowTime, b.lastEquipShowTime);
    EXPECT_EQ(a.turnClock, b.turnClock);
    EXPECT_EQ(a.moveThinkingCredit, b.moveThinkingCredit);
    EXPECT_EQ(a.hotSeatDeadline, b.hotSeatDeadline);
    // The fields above are compared one by one to name the culprit on a failure; this also covers
    // the ones not listed.
    EXPECT_TRUE(a == b) << "every field";
    EXPECT_EQ(played.simulation.GetCurrentKind(), kSimulationKind_None);
    EXPECT_EQ(PlanNames(played.processor()), PlanNames(fresh.processor()));
    // And the frames that follow match too, under the same handlers.
    played.handlers.think = nullptr;
    // With the custom think handler gone both rigs handle commands alike, so a difference in these
    // frames can only come from something the first turn left behind.
    for (int i = 0; i < 5; ++i)
    {
        played.Frame();
        fresh.Frame();
        EXPECT_TRUE(played.processor().GetState() == fresh.processor().GetState()) << "frame " << i;
        EXPECT_EQ(PlanNames(played.processor()), PlanNames(fresh.processor())) << "frame " << i;
    }
    EXPECT_EQ(played.simulation.calls, fresh.simulation.calls);
}
