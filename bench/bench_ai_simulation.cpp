// The computer player's simulation worlds against the match: one simulated step of a trial in
// world 0 (a phantom walking, one more body listed in the world) against one logic frame of the
// same round with no trial, in the same run, on the fixture land's bare physics round and on a
// computer team's turn on the data set through the game's own turn logic with the AI service
// made by class id; and what making the shipped options' four worlds adds to a round's start (a
// round made with and without them).
#include <benchmark/benchmark.h>

#include "Main/Code/Game/Src/Skurls/AI/AISimulationKit.h"
#include "Main/Code/Game/Src/Skurls/Creature/SkurlTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/ClassSwap.h"
#include "Main/Code/Game/Src/Skurls/Snapshot/RealTurnKit.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/AISkurlMan.h"

using namespace SkurlTestKit;

namespace
{
constexpr const char* kWorlds = "AIMaxSimulations = { Traversal = 4; Shot = 2; Legacy = 1; } "
                                "AIThreadedSimEnabled = { Traversal = true; Shot = true; }";
constexpr int kTrialSteps = 120;

struct Round
{
    Round() : w(false, kWorlds, false)
    {
        for (int32_t i = 0; i < 4; ++i)
            creatures.push_back(w.Creature(i, {FixtureLand::kFloorX + 60.0f * float(i), 100.0f}));
        body = w.world.round.Crate(kGroup_Crate, 3, false);
        body->SetPosition({FixtureLand::kFloorX + 90.0f, 60.0f});
        body->StorePreviousState();
        manager->Initialise();
        w.Frames(60);
        creatures[0]->SetActive(true);
    }
    ~Round() { manager->Finish(); }
    void StartTrial()
    {
        manager->ReleaseKind(false);
        manager->SelectKind(kSimulationKind_Traversal);
        manager->ClearWorldEntities(0);
        manager->CopySkurlIntoWorld(creatures[0].Get(), 0);
        manager->AddEntity(body.Get(), 0);
        test = AIMoveTest();
        test.world = 0;
        test.startPosition = creatures[0]->GetWorldPosition();
        test.startFacing = 1;
        AISkurlMan::StartSimulatedMove(test, kAIMove_WalkRight);
    }

    CreatureWorld w;
    std::vector<HuxPtr<Skurl>> creatures;
    HuxPtr<PhysicsTestKit::TestCrate> body;
    HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager(false);
    AIMoveTest test;
};

// Each iteration is one trial's 120 steps; the trial restarts outside the timing.
void BM_SimulatedStep(benchmark::State& state)
{
    Round round;
    for (auto _ : state)
    {
        state.PauseTiming();
        round.StartTrial();
        state.ResumeTiming();
        for (int step = 0; step < kTrialSteps; ++step)
        {
            round.manager->BeginWorld(0);
            AISkurlMan::StepSimulation(round.test);
            round.manager->EndWorld(0);
        }
    }
    round.manager->ReleaseKind(false);
    state.counters["us/step"] = benchmark::Counter(double(kTrialSteps) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulatedStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same round's logic frame, 120 of them an iteration.
void BM_LogicFrame(benchmark::State& state)
{
    Round round;
    for (auto _ : state)
        for (int frame = 0; frame < kTrialSteps; ++frame)
            round.w.world.round.harness.tasks->Update(1.0f / 60.0f);
    state.counters["us/frame"] = benchmark::Counter(double(kTrialSteps) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A computer team's turn on the data set, as the program plays it: the game's turn logic, the
// AI service made by class id with the shipped options' four worlds, their tables closed as the
// round closes them, and the processor's own kind choices sent to a manager without worlds so
// that only the benchmark's trial uses them. A bazooka shell flies high over the land; a trial
// lists it in world 0 beside the turn creature's walking phantom.
struct DataSetTurn
{
    DataSetTurn()
        : r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
            std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false, kWorlds)
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(0, XString("Graboid"));
        MatchSpec::EndEdit();
        r.Open();
        {
            // The game's own payload manager, its pools made from the data set's definitions.
            MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
            payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        }
        {
            MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
            ai = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
        }
        // Under the round as the round makes it.
        worlds = r.harness.Attach<AISimulationManager>(CLSID_AISimulationManager);
        AISimulationManager::LockWorldPhysicsTables();
        planKinds = AISimulationKit::MakeManager(false);
        ai->GetProcessor().UseSimulationManager(planKinds.Get());
        r.EndInputFrames([] {});
        for (int frame = 0; frame < 150; ++frame)
            r.Frame();
    }
    ~DataSetTurn()
    {
        ai->GetProcessor().UseSimulationManager(nullptr);
        ai->FinishSimulations();
    }
    AISimulationManager& simulation() { return *worlds; }
    // A shell of the match's, launched where it flies for a whole trial without landing.
    BasePayload* Shell()
    {
        PayloadSpawnDesc description(kPayload_Bazooka, {300.0f, -400.0f}, -1);
        description.Direction = {0.5f, -0.5f};
        description.LaunchTime = 0.0f;
        description.OwnerTeam = 0;
        return payloads ? payloads->CreatePayload(description) : nullptr;
    }
    // Whether the phantom started its walk with the shell listed.
    bool StartTrial(BasePayload* listed)
    {
        simulation().ReleaseKind(false);
        simulation().SelectKind(kSimulationKind_Traversal);
        simulation().ClearWorldEntities(0);
        if (listed != nullptr)
            simulation().AddEntity(listed, 0);
        Skurl* creature = r.Current();
        test = AIMoveTest();
        test.world = 0;
        test.startPosition = creature != nullptr ? creature->GetWorldPosition() : XVector2f{0.0f, 0.0f};
        test.startFacing = 1;
        const bool listedOk = listed == nullptr || simulation().GetWorld(0) == nullptr ||
                              simulation().GetWorld(0)->GetEntityCount() == 1;
        const bool started = AISkurlMan::StartSimulatedMove(test, kAIMove_WalkRight);
        return started && listedOk && simulation().GetCurrentSkurl(0) != nullptr;
    }

    RealTurnKit::Round r;
    HuxPtr<PayloadMan> payloads;
    HuxPtr<AIMan> ai;
    HuxPtr<AISimulationManager> worlds;
    HuxPtr<AISimulationManager> planKinds;
    AIMoveTest test;
};

void BM_DataSetSimulatedStep(benchmark::State& state)
{
    DataSetTurn turn;
    BasePayload* shell = turn.Shell();
    if (shell == nullptr)
    {
        state.SkipWithError("no shell");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!turn.StartTrial(shell))
        {
            state.SkipWithError("the trial did not start");
            break;
        }
        state.ResumeTiming();
        for (int step = 0; step < kTrialSteps; ++step)
        {
            turn.simulation().BeginWorld(0);
            AISkurlMan::StepSimulation(turn.test);
            turn.simulation().EndWorld(0);
        }
    }
    AISkurlMan::ReleaseSimulatedControls(turn.test);
    turn.simulation().ReleaseKind(false);
    state.counters["us/step"] = benchmark::Counter(double(kTrialSteps) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DataSetSimulatedStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same turn's logic frame with no trial, 120 of them an iteration.
void BM_DataSetLogicFrame(benchmark::State& state)
{
    DataSetTurn turn;
    for (auto _ : state)
        for (int frame = 0; frame < kTrialSteps; ++frame)
            turn.r.harness.tasks->Update(1.0f / 60.0f);
    state.counters["us/frame"] = benchmark::Counter(double(kTrialSteps) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DataSetLogicFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A round's start on the fixture land, with the four worlds made (1) or not (0).
void BM_RoundStart(benchmark::State& state)
{
    const bool worlds = state.range(0) != 0;
    for (auto _ : state)
    {
        CreatureWorld w(false, kWorlds, false);
        for (int32_t i = 0; i < 4; ++i)
            w.Creature(i, {FixtureLand::kFloorX + 60.0f * float(i), 100.0f});
        if (worlds)
        {
            HuxPtr<AISimulationManager> manager = AISimulationKit::MakeManager();
            benchmark::DoNotOptimize(manager->GetWorldCount());
            manager->Finish();
        }
    }
}
BENCHMARK(BM_RoundStart)->ArgName("worlds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
