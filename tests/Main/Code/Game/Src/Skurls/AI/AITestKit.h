// The computer player's test rig: the program's AI service made by class id (the harness's fake
// set aside) over a described match of its own, the round and turn statistics under the
// harness's root, one creature made by class id standing for the current one, the traces caught,
// and recording stand-ins for the simulation manager and the families' handlers. A frame is the
// program's: the logic frame (game time on), the service's scheduled update, then the turn
// logic's per-frame step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../Match/Flow/TurnLogicTestKit.h"
#include "../Match/Harness/ClassSwap.h"
#include "../Match/Harness/MatchHarness.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace AITestKit
{
constexpr const char* kGameVars = "GameVars = { AIHotSeatTimeOut = 2.0; AIEquipSwapDelay = 0.5; }";

// Both traces, in order; a detailed line starts with "detail: ".
struct TraceCatch : AITraceSink
{
    TraceCatch() { AIMan::SetTraceSink(this); }
    ~TraceCatch() { AIMan::SetTraceSink(nullptr); }
    TraceCatch(const TraceCatch&) = delete;
    TraceCatch& operator=(const TraceCatch&) = delete;
    void Write(bool detail, const char* text) override { lines.push_back((detail ? "detail: " : "") + std::string(text)); }
    std::string Text() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line;
        return all;
    }
    std::vector<std::string> lines;
};

// Every kind call, by name.
struct RecordingSimulation : AISimulationManager
{
    void SelectKind(SimulationKind kind) override
    {
        calls.push_back("Select " + std::to_string(kind));
        AISimulationManager::SelectKind(kind);
    }
    void ReleaseKind(bool keep) override
    {
        calls.push_back("Release");
        AISimulationManager::ReleaseKind(keep);
    }
    std::vector<std::string> calls;
};

// Each family's handler a test's own; the default pops the command.
struct ScriptedHandlers : AICommandHandlers
{
    using Handler = std::function<void(AIProcessor&)>;
    void DoThink(AIProcessor& p) override { Run(think, p, "think"); }
    void DoWait(AIProcessor& p) override { Run(wait, p, "wait"); }
    void DoMove(AIProcessor& p) override { Run(move, p, "move"); }
    void DoPad(AIProcessor& p) override { Run(pad, p, "pad"); }
    void DoShot(AIProcessor& p) override { Run(shot, p, "shot"); }
    void Run(const Handler& handler, AIProcessor& p, const char* family)
    {
        const char* name = GetAICommandName(p.GetPlan().Peek(0));
        handled.push_back(std::string(family) + " " + (name != nullptr ? name : "?"));
        if (handler)
            handler(p);
        else
            p.GetPlan().Pop(1);
    }
    Handler think, wait, move, pad, shot;
    std::vector<std::string> handled;
};

// The plan from the top down, by name.
inline std::vector<std::string> PlanNames(AIProcessor& processor)
{
    std::vector<std::string> names;
    const BasicAICommandStack& plan = processor.GetPlan();
    for (int32_t i = 0; i < plan.GetCount(); ++i)
    {
        const char* name = GetAICommandName(plan.Peek(-i));
        names.push_back(name != nullptr ? name : std::to_string(plan.Peek(-i)));
    }
    return names;
}

inline MatchHarness::HarnessOptions Options(const char* vars)
{
    MatchHarness::HarnessOptions options;
    options.gameVars = vars;
    return options;
}

struct Rig
{
    // Two teams of the setup's alliances; team 0 is the computer's ("Graboid") unless the
    // setup's extra says otherwise.
    explicit Rig(TurnKit::Setup setup = DefaultSetup(), const char* vars = kGameVars)
        : harness(Options(vars))
    {
        TurnKit::Describe(setup);
        round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        turn->SetCurrentTeam(0);
        {
            MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
            ai = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
        }
        skurl = MatchHarness::Harness::Make<Skurl>(CLSID_Skurl);
        XVector2f at{100.0f, 100.0f};
        skurl->SetUp(7, 0, 0, &at);
        processor().UseCurrentSkurl(skurl.Get());
        processor().UseSimulationManager(&simulation);
        processor().SetHandlers(&handlers);
    }
    ~Rig()
    {
        processor().SetHandlers(nullptr);
        processor().UseSimulationManager(nullptr);
        processor().UseCurrentSkurl(nullptr);
        MatchSpec::Invalidate();
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    static TurnKit::Setup DefaultSetup()
    {
        TurnKit::Setup setup;
        setup.turnSecs = 30;
        setup.extra = [] { MatchSpec::SetTeamAICharacter(0, XString("Graboid")); };
        return setup;
    }
    AIProcessor& processor() { return ai->GetProcessor(); }
    // The service's slice, then the turn logic's step, after the logic frame.
    void Frame()
    {
        harness.Frame();
        ai->UpdateScheduled(0.0f);
        ai->FrameUpdate();
    }
    float Now() const { return harness.tasks->GetGameTime(); }

    MatchHarness::Harness harness;
    HuxPtr<BaseRoundStats> round;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<AIMan> ai;
    HuxPtr<Skurl> skurl;
    // A task: on the heap, let go of by its count (its class's live list forgets it then).
    HuxPtr<RecordingSimulation> heldSimulation{new RecordingSimulation};
    RecordingSimulation& simulation = *heldSimulation;
    ScriptedHandlers handlers;
    TraceCatch traces;
};
} // namespace AITestKit
