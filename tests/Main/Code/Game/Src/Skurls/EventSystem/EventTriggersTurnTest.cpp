// The mission script's triggers as the game's own turn logic sends them through the program's
// turn services: a script of one waiting event a trigger kind, each recording the turn's main
// state when it runs. Trigger 1 runs on every update of InTurn, WaitQuiescence and RetreatTime,
// 2 once as the turn ends, 3 once the next turn's hot seat is set; none while triggers are
// blocked, and none once the round has cleared the script.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Json/WSJsonDocument.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 1500;

struct Runs
{
    // Runs of each kind's event by the main state they ran in.
    std::map<std::string, std::map<uint32_t, int>> byKind;
    int duringBlock = 0;
    int afterClear = 0;
    int turnsStarted = 0;
    // Unblocked frames that began in InTurn, WaitQuiescence or RetreatTime.
    int playFrames = 0;
    std::map<uint32_t, int> statesSeen;
    // Runs of the kind-1 event that found the frame gate set, by main state.
    std::map<uint32_t, int> turnRunsWithGate;
};

std::string Text(const std::vector<std::string>& sequences)
{
    return EventTestKit::SystemJson(sequences);
}

// frameGate: each frame ends with the gate set, as the effects service sets it for its trigger.
Runs PlayTurn(int blockFrom, int blockTo, bool frameGate = false)
{
    ES_System events;
    EXPECT_TRUE(events.Reset());
    EventTestKit::Register(events.GetRegistry());
    std::vector<std::string> sequences;
    for (uint32_t kind = 1; kind <= 5; ++kind)
    {
        EventTestKit::EventSpec waiting;
        waiting.tag = "T" + std::to_string(kind);
        waiting.kind = kind;
        waiting.result = false;
        sequences.push_back(EventTestKit::SequenceJson(waiting.tag, {waiting}));
    }
    WSJsonDocument document;
    EXPECT_TRUE(document.Parse(Text(sequences).c_str()));
    events.SerialiseIn(document.GetRoot());

    RealTurnKit::Round r;
    EventTestKit::Log().clear();
    EventTestKit::Context() = [&r, &events] { return std::to_string(r.state()) + (events.IsFrameGateSet() ? "g" : ""); };
    r.Open();
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(), [&] {
            if (Skurl* shooter = r.Current())
                shooter->RequestCurrentEquip(int32_t(r.gun), true);
        });
    });
    Runs runs;
    uint32_t previous = r.state();
    for (; frame < kFrames; ++frame)
    {
        events.SetTriggersBlocked(frame >= blockFrom && frame < blockTo);
        const uint32_t at = r.state();
        runs.statesSeen[at]++;
        if (!events.AreTriggersBlocked() && (at == TurnLogic::kMainState_InTurn || at == TurnLogic::kMainState_WaitQuiescence ||
                                             at == TurnLogic::kMainState_RetreatTime))
            ++runs.playFrames;
        const size_t before = EventTestKit::Log().size();
        r.Frame();
        if (frameGate)
            events.SetFrameGate(true);
        if (events.AreTriggersBlocked())
            runs.duringBlock += int(EventTestKit::Log().size() - before);
        if (r.state() == TurnLogic::kMainState_HotSeat && previous != TurnLogic::kMainState_HotSeat)
            ++runs.turnsStarted;
        previous = r.state();
    }
    // The round's end clears the script: later triggers find nothing.
    events.Clear();
    const size_t cleared = EventTestKit::Log().size();
    for (int i = 0; i < 60; ++i)
        r.Frame();
    runs.afterClear = int(EventTestKit::Log().size() - cleared);
    EventTestKit::Context() = nullptr;
    for (const std::string& line : EventTestKit::Log())
    {
        if (line.rfind("run ", 0) != 0)
            continue;
        const size_t at = line.find(" @");
        const uint32_t state = uint32_t(std::stoul(line.substr(at + 2)));
        runs.byKind[line.substr(4, at - 4)][state]++;
        if (line.rfind("run T1 ", 0) == 0 && line.back() == 'g')
            runs.turnRunsWithGate[state]++;
    }
    return runs;
}

TEST(EventTriggersTurnTest, EachTriggerReachesTheScriptAtItsPointOfTheTurnAndNoneWhileBlocked)
{
    // Blocked for a stretch of the first turn's InTurn, as the pause menu blocks them.
    const Runs runs = PlayTurn(150, 400);
    EXPECT_EQ(runs.duringBlock, 0);
    const auto& one = runs.byKind.count("T1") ? runs.byKind.at("T1") : std::map<uint32_t, int>{};
    ASSERT_FALSE(one.empty());
    for (const auto& [state, count] : one)
        EXPECT_TRUE(state == TurnLogic::kMainState_InTurn || state == TurnLogic::kMainState_WaitQuiescence ||
                    state == TurnLogic::kMainState_RetreatTime)
            << state;
    ASSERT_GT(one.count(TurnLogic::kMainState_InTurn), 0u);
    int ones = 0;
    for (const auto& [state, count] : one)
        ones += count;
    std::string seen;
    for (const auto& [state, count] : runs.statesSeen)
        seen += std::to_string(state) + "x" + std::to_string(count) + " ";
    EXPECT_EQ(ones, runs.playFrames) << seen;

    ASSERT_EQ(runs.byKind.count("T2"), 1u);
    ASSERT_EQ(runs.byKind.count("T3"), 1u);
    int ends = 0;
    for (const auto& [state, count] : runs.byKind.at("T2"))
    {
        EXPECT_EQ(state, TurnLogic::kMainState_EndingTurn);
        ends += count;
    }
    int hotSeats = 0;
    for (const auto& [state, count] : runs.byKind.at("T3"))
    {
        EXPECT_EQ(state, TurnLogic::kMainState_HotSeat);
        hotSeats += count;
    }
    // Every turn that ended ran trigger 2 once; every hot seat after the opening one ran 3 once.
    EXPECT_GE(runs.turnsStarted, 2);
    EXPECT_EQ(ends, runs.turnsStarted - 1);
    EXPECT_EQ(hotSeats, runs.turnsStarted);
    // A match type 0 drops its crates without the script; the every-frame trigger is the
    // effects service's, which this round has not.
    EXPECT_EQ(runs.byKind.count("T5"), 0u);
    EXPECT_EQ(runs.byKind.count("T4"), 0u);
    EXPECT_EQ(runs.afterClear, 0);
}

// Through the program's turn services, trigger 1 finds the gate the frame before left set cleared:
// per-frame work (the frame flag) waits for the frame's own trigger, not the turn's. (This round's
// turns are spent in InTurn; the turn logic's own tests cover the other two states.)
TEST(EventTriggersTurnTest, TheTurnTriggerFindsTheFrameGateTheLastFrameSetCleared)
{
    const Runs runs = PlayTurn(-1, -1, true);
    const auto& one = runs.byKind.count("T1") ? runs.byKind.at("T1") : std::map<uint32_t, int>{};
    std::string seen;
    for (const auto& [state, count] : one)
        seen += std::to_string(state) + "x" + std::to_string(count) + " ";
    ASSERT_GT(one.count(TurnLogic::kMainState_InTurn), 0u) << seen;
    EXPECT_EQ(runs.turnRunsWithGate, (std::map<uint32_t, int>{}));
}

} // namespace
