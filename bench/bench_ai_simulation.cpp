// The computer player's simulation worlds against the match: one simulated step of a trial in
// world 0 (a phantom walking, one more body listed in the world) against one logic frame of the
// same round with no trial, in the same run; and what making the shipped options' four worlds
// adds to a round's start (a round made with and without them).
#include <benchmark/benchmark.h>

#include "Main/Code/Game/Src/Skurls/Creature/SkurlTestKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/AI/AISimulationManager.h"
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
        manager.Initialise();
        w.Frames(60);
        creatures[0]->SetActive(true);
    }
    ~Round() { manager.Finish(); }
    void StartTrial()
    {
        manager.ReleaseKind(false);
        manager.SelectKind(kSimulationKind_Traversal);
        manager.ClearWorldEntities(0);
        manager.CopySkurlIntoWorld(creatures[0].Get(), 0);
        manager.AddEntity(body.Get(), 0);
        test = AIMoveTest();
        test.world = 0;
        test.startPosition = creatures[0]->GetWorldPosition();
        test.startFacing = 1;
        AISkurlMan::StartSimulatedMove(test, kAIMove_WalkRight);
    }

    CreatureWorld w;
    std::vector<HuxPtr<Skurl>> creatures;
    HuxPtr<PhysicsTestKit::TestCrate> body;
    AISimulationManager manager;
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
            round.manager.BeginWorld(0);
            AISkurlMan::StepSimulation(round.test);
            round.manager.EndWorld(0);
        }
    }
    round.manager.ReleaseKind(false);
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
            AISimulationManager manager;
            manager.Initialise();
            benchmark::DoNotOptimize(manager.GetWorldCount());
            manager.Finish();
        }
    }
}
BENCHMARK(BM_RoundStart)->ArgName("worlds")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
