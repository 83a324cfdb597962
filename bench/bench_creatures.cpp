// Creature frames a second: sixteen creatures on the tests' fixture land through the task
// manager, eight walking to and fro on the floor and eight falling from high above over and
// over, with "ThreadedCollision" off and on; against the plain body loop over sixteen bodies on
// the same land in the same run. Each iteration is 600 frames (ten seconds of play). The general
// pool runs with HUX_BENCH_WORKERS workers (0, the default: on the thread that kicks it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Creature/SkurlTestKit.h"
#include "BenchBodies.h"
#include "XT/XTThreadPool.h"

using namespace SkurlTestKit;

namespace
{
constexpr int kFrames = 600;
constexpr int kCreatures = 16;

struct Scene
{
    explicit Scene(bool threaded) : w(threaded, "", false)
    {
        StartBenchPool();
        for (int32_t i = 0; i < kCreatures; ++i)
        {
            const bool walks = i % 2 == 0;
            const float x = walks ? -980.0f + float(i) * 22.0f : 160.0f + float(i / 2) * 30.0f;
            HuxPtr<Skurl> s = w.Creature(i, {x < 245.0f || x > 265.0f ? x : x + 20.0f, 100.0f});
            (walks ? walkers : fallers).push_back(s);
        }
        // Bodies for the plain loop: on the same land, bouncing in the cave, not stepped by the
        // physics manager.
        for (int i = 0; i < kCreatures; ++i)
        {
            HuxPtr<PhysicsTestKit::TestCrate> crate = w.world.round.Crate(kGroup_Crate, 3, false);
            crate->SetGravityScale(0.0f);
            crate->SetPosition({720.0f + float((i * 37) % 160), 80.0f});
            crate->SetVelocity({(i % 2 == 0 ? 1.0f : -1.0f) * float(1 + i % 4),
                                (i % 3 == 0 ? 1.0f : -1.0f) * float(1 + i % 3)});
            crate->StorePreviousState();
            bodies.push_back(crate);
        }
    }
    void Frame()
    {
        const bool right = (frame / 120) % 2 == 0;
        for (const HuxPtr<Skurl>& s : walkers)
        {
            s->SetHeld(right ? Skurl::kRight : Skurl::kLeft, true);
            s->SetWalkScale(1.0f);
        }
        // A faller at rest on the floor goes up again.
        for (const HuxPtr<Skurl>& s : fallers)
        {
            if (s->GetState() == kSkurlState_Standing && s->GetSkurlBlock().restTime > 0.2f)
            {
                s->SetPositionXY(s->GetPosition().x, -300.0f);
                s->StorePreviousState();
            }
        }
        // The logic frame alone, as the physics benchmark times it (the harness's render walk and
        // tree checksum are the tests' own).
        w.world.round.harness.tasks->Update(1.0f / 60.0f);
        ++frame;
    }

    CreatureWorld w;
    std::vector<HuxPtr<Skurl>> walkers, fallers;
    std::vector<HuxPtr<PhysicsTestKit::TestCrate>> bodies;
    int frame = 0;
};

void BM_CreatureFrames(benchmark::State& state)
{
    Scene scene(state.range(0) != 0);
    for (auto _ : state)
    {
        for (int i = 0; i < kFrames; ++i)
            scene.Frame();
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(kFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreatureFrames)
    ->ArgName("threaded")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PlainBodyLoop(benchmark::State& state)
{
    Scene scene(true);
    PhysicsMan* physics = scene.w.Physics();
    for (auto _ : state)
    {
        for (int i = 0; i < kFrames; ++i)
        {
            for (const HuxPtr<PhysicsTestKit::TestCrate>& body : scene.bodies)
                StepPlainBody(physics, *body);
        }
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] =
        benchmark::Counter(double(kFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainBodyLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
