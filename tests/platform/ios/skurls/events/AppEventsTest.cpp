// The mission script in the running program: a world of the data tree with a trigger node and an
// "EventSystem" member is loaded and baked as the loading screen will load it (the run-time graph
// from the world graph, the script read, the triggers registered, the world graph cleared with the
// entity map switched off), then a mission (match type 1) on it is requested as the automatic
// start does. The script has one waiting recording event per trigger kind, so each run of the
// game's own triggers leaves a line naming the frame, the turn's main state and the frame gate.
// The probe ends each turn as a script's end-turn step will (a mission keeps no turn clock),
// blocks triggers for a stretch as the pause does, saves the game mid-turn and puts it back as a
// skipped replay does, and ends the round; the script must have run at each trigger's point of
// the turn and nowhere else, and play the steps after the save the same way twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Events/EventTestKit.h"
#include "Skurls/EventSystem/GameEventSystem.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/worldkit/StagedWorldRun.h"
#include "platform/ios/skurls/worldkit/WorldProbe.h"

namespace
{
const std::vector<WorldKit::Tile> kTiles = {
    {1, 2, -1536.0f, -256.0f, {200, 60, 40, 255}},
    {2, 2, 1024.0f, 0.0f, {40, 160, 220, 255}},
};
// A trigger node stored with a scene-node event id, where a script names it.
constexpr uint32_t kTriggerEventId = (2016u << 16) | 7u;
const WorldKit::TriggerNode kTrigger = {3, kTriggerEventId, 0.0f, 512.0f};
constexpr uint32_t kMatchType_Mission = 1;
constexpr float kStandAbove = 96.0f;
// A level with medal times is a course against the clock: the loading screen gives the front-end
// cache its limit from the level's medal times; this one is far beyond the run.
constexpr float kCourseTimeLimit = 3600.0f;
// The bake, the match's set-up and the turns, with room for a busy machine.
constexpr uint32_t kFrameLimit = 2400;
// Frames of play a turn before the probe ends it; the turns ended before the round is.
constexpr uint32_t kPlayFrames = 40;
constexpr uint32_t kTurns = 3;
// In the second turn's play, triggers are blocked for these frames of it.
constexpr uint32_t kBlockFrom = 10, kBlockTo = 25;
// The moving sequence's events and the failed runs each waits.
constexpr uint32_t kMovingEvents = 200, kMovingWaits = 20;
// In the third turn's play, the game is saved at one frame and put back at a later one, as a
// skipped replay puts the live game back.
constexpr uint32_t kSaveAt = 8, kRestoreAt = 24;
// Frames watched after the round cleared the script.
constexpr uint32_t kAfterClear = 60;

std::string Script()
{
    std::vector<std::string> sequences;
    for (uint32_t kind = 1; kind <= 5; ++kind)
    {
        EventTestKit::EventSpec waiting;
        waiting.tag = "T" + std::to_string(kind);
        waiting.kind = kind;
        waiting.result = false;
        sequences.push_back(EventTestKit::SequenceJson(waiting.tag, {waiting}));
    }
    // A sequence that moves on: each event ends after its turn trigger's runs fail a while.
    std::vector<EventTestKit::EventSpec> moving;
    for (uint32_t i = 0; i < kMovingEvents; ++i)
    {
        EventTestKit::EventSpec e;
        e.tag = "P" + std::to_string(i);
        e.fails = kMovingWaits;
        moving.push_back(e);
    }
    sequences.push_back(EventTestKit::SequenceJson("P", moving));
    return EventTestKit::SystemJson(sequences);
}

TurnLogic* FindTurnLogic()
{
    GameFlow* flow = GameFlow::GetInstance();
    auto* match = flow != nullptr ? dynamic_cast<BaseMatchLogic*>(flow->GetMatchLogic()) : nullptr;
    auto* round = match != nullptr ? dynamic_cast<BaseRoundLogic*>(match->GetRoundLogic()) : nullptr;
    return round != nullptr ? dynamic_cast<TurnLogic*>(round->GetTurnLogic()) : nullptr;
}

// One run of a recording event: its trigger kind, the probe's frame count when it ran, the turn's
// main state then and whether the frame gate was set.
struct ScriptRun
{
    uint32_t kind;
    uint32_t frame;
    uint32_t logic;
    int32_t state;
    bool gate;
};

class EventsProbe : public WorldProbe
{
public:
    EventsProbe() : WorldProbe(kTiles, kFrameLimit, true) {}

    // At the load: the start-up's registry, the entries after the mission's reset, the script.
    bool readyAtLoad = false, fillerInstalled = false;
    uint32_t entriesAtLoad = 0, entriesAfterLoad = 0, sequences = 0;
    bool triggerRegistered = false;
    HRESULT levelLoaded = E_FAIL;
    uint32_t matchType = 0;
    uint32_t requestFrame = 0;
    // The first frame the turn logic was there; each frame's main state at the probe, from then.
    uint32_t firstTurnFrame = 0;
    std::map<uint32_t, int32_t> stateAt;
    // The task manager's logic frames counted by each probe frame, from the turn logic's first.
    std::map<uint32_t, uint32_t> logicAt;
    // Frames the probe blocked triggers after (the logic of the next frames ran blocked).
    uint32_t blockedAt = 0, unblockedAt = 0;
    uint32_t turnsEnded = 0, hotSeats = 0;
    uint32_t roundEndedAt = 0, clearedAt = 0;
    std::vector<ScriptRun> runs;
    // Each change of the flow's step and the turn's main state, by frame.
    std::string trace;
    // The save and the restore: the frames asked, the results, the logic frame at the restore's
    // request, the script's log before and after it.
    uint32_t savedAt = 0, restoredAt = 0, restoreLogic = 0;
    HRESULT saveResult = E_FAIL, restoreResult = E_FAIL, againResult = E_FAIL;
    // The game saved at once after the restore against the save it restored.
    uint32_t savedHash = 0, againHash = 0, savedSize = 0, againSize = 0, differingBytes = 0;
    uint32_t firstDifference = UINT32_MAX;
    size_t restoreLine = 0;
    // The logic frame when the probe ended the turn it put back (later steps differ by design).
    uint32_t endAfterRestoreLogic = 0;
    std::vector<std::string> beforeRestore, afterRestore;

protected:
    void OnWorldDocument(const rapidjson::Value& document) override
    {
        ES_System* events = ES_System::GetInstance();
        readyAtLoad = events->IsReady();
        fillerInstalled = ES_AvatarRegistrySystem::GetFiller() == &GameEventSystem::FillRegistry;
        // The test's recording kind joins the game's functions, as II and III's rows will.
        EventTestKit::Register(events->GetRegistry());
        entriesAtLoad = events->GetRegistry().GetEntryCount();
        WorldKit::FinishWorldFromDocument(document);
        entriesAfterLoad = events->GetRegistry().GetEntryCount();
        sequences = events->GetSequenceCount();
        const void* found = ES_EntityManager::Find(XID(uint16_t(kTriggerEventId >> 16), uint16_t(kTriggerEventId)));
        // Read through the entry: a node the world graph's clear had deleted would be reported here.
        triggerRegistered = found != nullptr &&
                            static_cast<const WS_RSGNodeTrigger*>(found)->GetEventID().GetFull() == kTriggerEventId;
        EventTestKit::Log().clear();
        EventTestKit::Context() = [this] {
            const TurnLogic* logic = FindTurnLogic();
            const int32_t state = logic != nullptr ? int32_t(logic->GetMainState()) : -1;
            const TaskMan* tasks = TaskMan::GetInstance();
            return std::to_string(frames) + " " + std::to_string(tasks != nullptr ? tasks->GetFrameCount() : 0u) + " " +
                   std::to_string(state) + (ES_System::GetInstance()->IsFrameGateSet() ? " g" : " -");
        };
    }

    void OnWorldStarted() override { WS_System::GetInstance()->GetCollisionManager()->StartForWorld(); }

    void OnStartedFrame() override
    {
        if (requestFrame == 0)
        {
            if (!RoundServices::Get().IsCollisionReady())
                return;
            requestFrame = frames;
            std::vector<std::pair<float, float>> at;
            for (const auto& [x, y] : centresWorld)
                at.push_back({x, y + kStandAbove});
            if (NUI_Cache* cache = NUI_Cache::GetInstance())
                cache->MedalTimes[2] = kCourseTimeLimit;
            levelLoaded = WorldKit::RequestMatch(WorldKit::LevelText(at, kMatchType_Mission));
            matchType = MatchSpec::GetMatchType();
            if (FAILED(levelLoaded))
                End();
            return;
        }
        const TurnLogic* logic = FindTurnLogic();
        Trace(logic);
        if (logic == nullptr && firstTurnFrame == 0)
            return;
        if (firstTurnFrame == 0)
            firstTurnFrame = frames;
        const int32_t state = logic != nullptr ? int32_t(logic->GetMainState()) : -1;
        const int32_t before = stateAt.empty() ? -1 : stateAt.rbegin()->second;
        stateAt[frames] = state;
        if (const TaskMan* tasks = TaskMan::GetInstance())
            logicAt[frames] = tasks->GetFrameCount();
        if (roundEndedAt != 0)
            return WatchTheEnd();
        if (state == TurnLogic::kMainState_HotSeat && before != TurnLogic::kMainState_HotSeat)
        {
            ++hotSeats;
            m_played = 0;
        }
        if (state != TurnLogic::kMainState_InTurn)
            return;
        ++m_played;
        // A pause in the second turn's play.
        if (hotSeats == 2 && m_played == kBlockFrom)
        {
            ES_System::GetInstance()->SetTriggersBlocked(true);
            blockedAt = frames;
        }
        if (hotSeats == 2 && m_played == kBlockTo)
        {
            ES_System::GetInstance()->SetTriggersBlocked(false);
            unblockedAt = frames;
        }
        if (hotSeats == 3)
            SaveAndRestore();
        if (m_played != kPlayFrames)
            return;
        if (turnsEnded == kTurns)
        {
            // The round's end, as a script's win or loss step will end it.
            if (BaseRoundEnder* ender = BaseRoundEnder::GetInstance())
                ender->SetResult(kFlowResult_Over);
            roundEndedAt = frames;
            return;
        }
        // The turn's end, as a script's end-turn step will end it.
        if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
        {
            if (restoredAt != 0 && endAfterRestoreLogic == 0)
                endAfterRestoreLogic = TaskMan::GetInstance()->GetFrameCount();
            ender->SetResult(kFlowResult_Over);
            ++turnsEnded;
        }
    }

    void OnTakeDown() override { Collect(); }

private:
    void Trace(const TurnLogic* logic)
    {
        GameFlow* flow = GameFlow::GetInstance();
        const char* step = flow != nullptr ? flow->GetStep().name : nullptr;
        const std::string seen = std::string(step != nullptr ? step : "-") + " " +
                                 std::to_string(logic != nullptr ? int32_t(logic->GetMainState()) : -1) + "\n";
        if (m_seen != seen)
            trace += std::to_string(frames) + ": " + seen;
        m_seen = seen;
    }

    void SaveAndRestore()
    {
        if (m_played == kSaveAt)
        {
            saveResult = GameSnapshot::RequestSave(&m_snapshot, kSnapshotFlags);
            savedAt = frames;
        }
        if (m_played == kRestoreAt && !GameSnapshot::IsPending(&m_snapshot))
        {
            saveResult = SUCCEEDED(saveResult) ? m_snapshot.GetLastResult() : saveResult;
            if (FAILED(saveResult) || !m_snapshot.IsUsable())
                return;
            restoreResult = GameSnapshot::RequestRestore(&m_snapshot);
            // Saved again in the same step, just after the restore: the game put back.
            againResult = GameSnapshot::RequestSave(&m_again, kSnapshotFlags);
            restoredAt = frames;
            restoreLine = EventTestKit::Log().size();
            restoreLogic = TaskMan::GetInstance()->GetFrameCount();
        }
        if (restoredAt != 0 && frames == restoredAt + 1 && SUCCEEDED(restoreResult))
        {
            restoreResult = m_snapshot.GetLastResult();
            againResult = SUCCEEDED(againResult) ? m_again.GetLastResult() : againResult;
            savedHash = m_snapshot.GetHash();
            againHash = m_again.GetHash();
            savedSize = m_snapshot.GetSize();
            differingBytes = 0;
            firstDifference = UINT32_MAX;
            for (uint32_t i = 0; i < std::min(savedSize, m_again.GetSize()); ++i)
                if (m_snapshot.GetBuffer()[i] != m_again.GetBuffer()[i])
                {
                    firstDifference = std::min(firstDifference, i);
                    ++differingBytes;
                }
            againSize = m_again.GetSize();
        }
    }

    void WatchTheEnd()
    {
        if (clearedAt == 0 && !ES_System::GetInstance()->IsInitialised())
            clearedAt = frames;
        if (clearedAt != 0 && frames >= clearedAt + kAfterClear)
            End();
    }

    void Collect()
    {
        if (!runs.empty())
            return;
        const std::vector<std::string>& log = EventTestKit::Log();
        for (size_t i = 0; i < log.size(); ++i)
            if (restoreLine != 0)
                (i < restoreLine ? beforeRestore : afterRestore).push_back(log[i]);
        for (const std::string& line : log)
        {
            if (line.rfind("run T", 0) != 0)
                continue;
            ScriptRun run{};
            char gate = '-';
            if (std::sscanf(line.c_str(), "run T%u @%u %u %d %c", &run.kind, &run.frame, &run.logic, &run.state, &gate) != 5)
                continue;
            run.gate = gate == 'g';
            runs.push_back(run);
        }
        EventTestKit::Context() = nullptr;
    }

    // The run ends after this frame, the match taken down by the program's exit.
    void End()
    {
        Collect();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    uint32_t m_played = 0;
    std::string m_seen;
    static constexpr uint16_t kSnapshotFlags = kSnapshot_Tasks | kSnapshot_World | kSnapshot_Hash;
    GameSnapshot m_snapshot, m_again;
};

struct EventsRun : ProgramRunKit::StagedRun
{
    EventsProbe probe;
};

EventsRun& RunOnce()
{
    return WorldKit::RunOnceOnStagedWorld<EventsRun>(kTiles, {{kTrigger}, Script()}, kFrameLimit,
                                                     WorldKit::RunClocks::Program);
}

std::string Describe(const std::vector<ScriptRun>& runs, size_t most = 40)
{
    std::string text;
    for (size_t i = 0; i < runs.size() && i < most; ++i)
        text += "T" + std::to_string(runs[i].kind) + "@" + std::to_string(runs[i].frame) + ":" +
                std::to_string(runs[i].state) + (runs[i].gate ? "g " : " ");
    return text;
}
} // namespace

// The start-up filled the registry once; the mission's load resets the system without adding to
// it, reads the script's five sequences and registers the world's trigger node.
TEST(AppEventsTest, TheMissionsLoadReadsItsScriptIntoTheStartUpsEventSystem)
{
    const EventsRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EventsProbe& probe = run.probe;
    ASSERT_TRUE(probe.started) << "the world never started\n" << run.log;
    EXPECT_TRUE(probe.readyAtLoad);
    EXPECT_TRUE(probe.fillerInstalled);
    EXPECT_EQ(probe.entriesAfterLoad, probe.entriesAtLoad) << "a second reset adds nothing";
    EXPECT_EQ(probe.sequences, 6u);
    EXPECT_TRUE(probe.triggerRegistered);
    EXPECT_EQ(probe.levelLoaded, S_OK);
    EXPECT_EQ(probe.matchType, kMatchType_Mission);
}

// Each of the game's triggers reaches the script at its point of the turn: 3 once a turn in the
// hot seat, 1 in every frame of play with the frame gate clear, 2 once as each turn ends, 4 every
// frame with the gate set, 5 at the crate drops; none while blocked, none after the round.
TEST(AppEventsTest, TheGamesTriggersRunTheScriptAtTheirPointsOfTheTurn)
{
    const EventsRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EventsProbe& probe = run.probe;
    ASSERT_NE(probe.firstTurnFrame, 0u) << "the mission never ran\n" << probe.trace;
    std::vector<ScriptRun> turnRuns;
    for (const ScriptRun& r : probe.runs)
        if (r.kind != ES_System::kTrigger_EveryFrame)
            turnRuns.push_back(r);
    ASSERT_EQ(probe.turnsEnded, kTurns) << probe.trace << Describe(turnRuns, 200);
    ASSERT_NE(probe.roundEndedAt, 0u);
    ASSERT_NE(probe.clearedAt, 0u) << "the round's end never cleared the script";
    ASSERT_NE(probe.blockedAt, 0u);
    ASSERT_NE(probe.unblockedAt, 0u);

    std::map<uint32_t, std::map<uint32_t, int>> perFrame; // kind -> frame -> runs
    std::map<uint32_t, std::set<int32_t>> states;         // kind -> main states it ran in
    for (const ScriptRun& r : probe.runs)
    {
        perFrame[r.kind][r.frame]++;
        states[r.kind].insert(r.state);
        // A run in the logic after the probe's frame f carries f.
        EXPECT_FALSE(r.frame >= probe.blockedAt && r.frame < probe.unblockedAt) << "blocked: " << Describe({r});
        EXPECT_LT(r.frame, probe.clearedAt) << "after the round: " << Describe({r});
        if (r.kind == ES_System::kTrigger_Turn || r.kind == ES_System::kTrigger_EveryFrame)
        {
            EXPECT_EQ(r.gate, r.kind == ES_System::kTrigger_EveryFrame) << Describe({r});
        }
    }
    const std::set<int32_t> play = {TurnLogic::kMainState_InTurn, TurnLogic::kMainState_WaitQuiescence,
                                    TurnLogic::kMainState_RetreatTime};
    for (int32_t state : states[ES_System::kTrigger_Turn])
        EXPECT_TRUE(play.count(state)) << "trigger 1 in state " << state;
    EXPECT_EQ(states[ES_System::kTrigger_TurnEnd], (std::set<int32_t>{TurnLogic::kMainState_EndingTurn}));
    EXPECT_EQ(states[ES_System::kTrigger_HotSeat], (std::set<int32_t>{TurnLogic::kMainState_HotSeat}));
    EXPECT_EQ(states[ES_System::kTrigger_CrateDrop], (std::set<int32_t>{TurnLogic::kMainState_CrateDrop}));

    // The program runs as many logic steps between two probe frames as the time between them
    // holds: each step in play sends trigger 1 once; the effects service sends trigger 4 once a
    // displayed frame. A run between probe frames f and f + 1 carries f.
    const auto steps = [&probe](uint32_t f) { return int(probe.logicAt.at(f + 1) - probe.logicAt.at(f)); };
    const auto blocked = [&probe](uint32_t f) { return f >= probe.blockedAt && f < probe.unblockedAt; };
    int playFrames = 0, blockedSteps = 0;
    for (auto it = probe.stateAt.begin(); std::next(it) != probe.stateAt.end(); ++it)
    {
        const uint32_t f = it->first;
        const auto next = std::next(it);
        // The restore takes the logic frames back in the frame it runs in.
        if (next->first != f + 1 || !probe.logicAt.count(f) || !probe.logicAt.count(f + 1) || f >= probe.roundEndedAt ||
            f == probe.restoredAt)
            continue;
        if (blocked(f))
        {
            blockedSteps += steps(f);
            continue;
        }
        EXPECT_EQ(perFrame[ES_System::kTrigger_EveryFrame][f], 1) << "frame " << f;
        if (it->second != TurnLogic::kMainState_InTurn || next->second != TurnLogic::kMainState_InTurn)
            continue;
        ++playFrames;
        EXPECT_EQ(perFrame[ES_System::kTrigger_Turn][f], steps(f)) << "frame " << f;
    }
    EXPECT_GT(playFrames, int(kTurns * (kPlayFrames - 5)));
    EXPECT_GT(blockedSteps, 0) << "the block held over logic steps";

    int ends = 0, hotSeats = 0, drops = 0;
    for (const auto& [frame, count] : perFrame[ES_System::kTrigger_TurnEnd])
        ends += count;
    for (const auto& [frame, count] : perFrame[ES_System::kTrigger_HotSeat])
        hotSeats += count;
    for (const auto& [frame, count] : perFrame[ES_System::kTrigger_CrateDrop])
        drops += count;
    EXPECT_EQ(ends, int(kTurns)) << Describe(probe.runs, 400);
    EXPECT_EQ(hotSeats, int(probe.hotSeats));
    EXPECT_GE(drops, 1);
    EXPECT_LE(drops, int(probe.hotSeats));
}

namespace
{
// The script's lines whose logic frame lies in [first, last], but for the every-frame trigger's,
// which follow the displayed frames and not the logic steps.
std::vector<std::string> Within(const std::vector<std::string>& lines, uint32_t first, uint32_t last)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines)
    {
        const size_t at = line.find(" @");
        unsigned frame = 0, logic = 0;
        if (at == std::string::npos || std::sscanf(line.c_str() + at + 2, "%u %u", &frame, &logic) != 2)
            continue;
        if (logic >= first && logic <= last && line.find(" T4 @") == std::string::npos)
            kept.push_back(line.substr(0, at) + " " + line.substr(line.find(' ', at + 2) + 1));
    }
    return kept;
}

uint32_t FirstLogic(const std::vector<std::string>& lines)
{
    uint32_t first = UINT32_MAX;
    for (const std::string& line : lines)
    {
        const size_t at = line.find(" @");
        unsigned frame = 0, logic = 0;
        if (at != std::string::npos && std::sscanf(line.c_str() + at + 2, "%u %u", &frame, &logic) == 2)
            first = std::min(first, uint32_t(logic));
    }
    return first;
}
} // namespace

// A game saved mid-turn (the world's part with it) and put back some frames later, as a skipped
// replay puts the live game back: saved again at once it gives the same bytes and checksum, and
// it plays the same logic steps again the same way: the script's every begin, run and end, its
// moving sequence's included, at the same logic frames in the same states.
TEST(AppEventsTest, AGamePutBackMidTurnPlaysTheScriptOnAsBefore)
{
    const EventsRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EventsProbe& probe = run.probe;
    ASSERT_NE(probe.savedAt, 0u) << probe.trace;
    EXPECT_EQ(probe.saveResult, S_OK);
    ASSERT_NE(probe.restoredAt, 0u) << probe.trace;
    ASSERT_EQ(probe.restoreResult, S_OK);
    // The game put back saves the very bytes it was put back from.
    EXPECT_EQ(probe.againResult, S_OK);
    EXPECT_GT(probe.savedSize, 0u);
    EXPECT_EQ(probe.againSize, probe.savedSize);
    EXPECT_EQ(probe.differingBytes, 0u) << "first at " << probe.firstDifference;
    EXPECT_EQ(probe.againHash, probe.savedHash);
    // The steps played again: from the saved frame to the one the restore was asked in.
    const uint32_t first = FirstLogic(probe.afterRestore);
    ASSERT_LE(first, probe.restoreLogic) << "the logic frames did not go back";
    // The probe ends the turn after as many frames of it as before, which the steps played again
    // reach sooner: they are compared up to there.
    const uint32_t last =
        probe.endAfterRestoreLogic != 0 ? std::min(probe.restoreLogic, probe.endAfterRestoreLogic) : probe.restoreLogic;
    const std::vector<std::string> live = Within(probe.beforeRestore, first, last);
    const std::vector<std::string> again = Within(probe.afterRestore, first, last);
    ASSERT_GT(last - first, 20u);
    size_t ends = 0;
    for (const std::string& line : live)
        ends += line.rfind("end P", 0) == 0 ? 1 : 0;
    EXPECT_GE(ends, 1u) << "the moving sequence moved on in the steps played again";
    size_t same = 0;
    while (same < live.size() && same < again.size() && live[same] == again[same])
        ++same;
    const auto around = [same](const std::vector<std::string>& lines) {
        std::string text;
        for (size_t i = same > 2 ? same - 2 : 0; i < lines.size() && i < same + 4; ++i)
            text += lines[i] + "; ";
        return text;
    };
    EXPECT_EQ(same, live.size()) << "first difference at " << same << " of " << live.size() << " and "
                                 << again.size() << ":\n live: " << around(live) << "\n again: " << around(again);
    EXPECT_EQ(again.size(), live.size());
}
