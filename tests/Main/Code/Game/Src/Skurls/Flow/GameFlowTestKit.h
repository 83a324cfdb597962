// What the game flow's tests share: a game started as the program starts it, its flow driven
// one engine frame at a time (the render-side update, then one logic frame, as the engine's
// frame runs them) on a tick count the test moves; the trace of the steps and the current game
// states the flow walks; a match logic of the tests' own that walks through its states as a
// test tells it; and the match description naming an ender and a logic.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "ui/Flow/LoadingScreen.h"

namespace GameFlowTestKit
{
// The tick count the flow's deadlines read.
inline uint32_t& Ticks()
{
    static uint32_t ticks = 1000;
    return ticks;
}
inline uint32_t ReadTicks()
{
    return Ticks();
}
// Milliseconds a frame moves the ticks on.
constexpr uint32_t kFrameMs = 16;

// How the tests' match logic behaves: it makes itself ready once given its ender, runs once
// opened, and dies after this many logic frames running (never while it is -1); when it is
// detached it requests the state given (none for -1).
struct FakeMatchScript
{
    int32_t runningFrames = 3;
    int32_t requestOnDetach = -1;
};
FakeMatchScript& Script();

extern const CLSID CLSID_FakeMatchLogic;

// A match logic by kind, as the flow makes only those; its steps are the script's, not the
// match's.
class FakeMatchLogic : public BaseMatchLogic
{
public:
    float Update(float gameTime) override;
    void OnDetached() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    FakeMatchLogic() : BaseMatchLogic(GetStaticClass()) {}
    ~FakeMatchLogic() override = default;

private:
    int32_t m_running = 0;
};

// The match description with these ids, every other field at its initialiser.
void DescribeMatch(const GUID& ender, const GUID& logic);

// A game started on the bundle, its flow driven frame by frame.
class FlowDriver
{
public:
    explicit FlowDriver(const char* commandLine = "");
    ~FlowDriver();
    FlowDriver(const FlowDriver&) = delete;
    FlowDriver& operator=(const FlowDriver&) = delete;

    bool Started() const { return flow != nullptr; }
    // One engine frame: the render-side update, then a logic frame; the ticks move on.
    void Frame();
    // One logic frame alone (no render-side update).
    void LogicFrame();
    // Frames until the flow's current step is the one named; false when it is not reached
    // within limit frames.
    bool RunTo(const char* step, uint32_t limit = 2000);
    // Frames until the step after the one named is reached.
    bool RunPast(const char* step, uint32_t limit = 2000);
    const char* Step() const { return flow->GetStep().name; }
    // The trace from the given step on (the whole trace for null).
    std::vector<std::string> TraceFrom(const char* first) const;

    // The classes are registered before the game starts, as the program's start-up registers them.
    bool classesStarted = GameTestKit::StartClassPasses();
    GameTestKit::StartedGame game;
    GameFlow* flow = nullptr;
    TaskMan* tasks = nullptr;
    // "Name" for each step entered, "=state" for each change of the current state, in order.
    std::vector<std::string> trace;

private:
    void Record();

    float m_time = 0.0f;
    std::string m_lastStep;
    int32_t m_lastState = -1;
};

// The player signed in by the title as a player signs in there: once the title waits for a
// press, the device's pad, "GamePad2", has its "A" pressed for a frame and let go; false when
// nobody was signed in within limit frames. The title waits for the flow's preload, which keeps
// the wall clock's pace while these frames take a millisecond or so: how many frames it takes
// follows the machine's load (from 25 to over 600 seen), so the limit is seconds wide and the wait
// ends as soon as the player is in.
bool SignInAtTheTitle(FlowDriver& run, uint32_t limit = 20000);

// Runs the flow from the boot to a match whose logic runs until the test ends it (the tests'
// logic, a plain ender), the player signed in at the title; false when the match does not run.
bool StartEndlessMatch(FlowDriver& run);

// A platform module installed while it lives, whose objects answer as the test says: at first a
// pending matron, a running portal and no match connection.
class ScriptedPlatform final : public Platform::Module
{
public:
    ScriptedPlatform() { Platform::SetModule(this); }
    ~ScriptedPlatform() override { Platform::SetModule(nullptr); }
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override { closed = true; }
    bool IsClosed() override { return closed; }
    void Pump(uint32_t) override {}
    HuxPlatform::Result GetMatronResult() override { return matron; }
    bool IsMatronAutoBridge() override { return autoBridge; }
    bool IsBridgeValid() override { return true; }
    HuxPlatform::Result GetBridgeResult() override { return bridge; }
    HuxPlatform::Result GetPortalResult() override { return portal; }
    bool HasLocalPlayer() override { return localPlayer; }
    void UpdateInMatch() override { ++inMatchUpdates; }

    HuxPlatform::Result matron = HuxPlatform::kResult_Pending;
    bool autoBridge = false;
    HuxPlatform::Result bridge = HuxPlatform::kResult_Pending;
    HuxPlatform::Result portal = HuxPlatform::kResult_Running;
    uint32_t inMatchUpdates = 0;
    bool closed = false;
    // The device's player signed in to the platform's game service, which the title waits for.
    bool localPlayer = true;
};

// True when the items appear in the trace in this order, each right after the one before.
inline bool TraceHas(const std::vector<std::string>& trace, const std::vector<std::string>& run)
{
    return std::search(trace.begin(), trace.end(), run.begin(), run.end()) != trace.end();
}

inline std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += item + " ";
    return text;
}
} // namespace GameFlowTestKit
