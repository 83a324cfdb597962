// Bodies stepped a second: the physics manager's frame over 100, 1,000 and 3,199 bodies (the
// table's 3,200 with the land body; half
// falling and bouncing over the fixture land, half at rest on it) against a plain loop over the
// same bodies doing gravity, drag and the same mask-against-land query per pixel crossed, in the
// same run; and a round-sized scene (200 bodies, 30 moving). The general pool runs the steps
// with HUX_BENCH_WORKERS workers (0, the default: on the thread that kicks it), since it is
// started once per process.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Physics/FixtureLand.h"
#include "Main/Code/Game/Src/Skurls/Physics/PhysicsTestKit.h"
#include "BenchBodies.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "XT/XTThreadPool.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

struct World
{
    World(int bodies, int moving)
        : round("GameVars = { ThreadedCollision = true; WorldGravity = 0.15; }")
    {
        StartBenchPool();
        land = round.harness.Attach<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        for (int i = 0; i < bodies; ++i)
        {
            HuxPtr<TestCrate> crate = round.Crate(kGroup_Crate, 3);
            crate->SetCollideWithGroups(1u << kGroup_Land);
            const bool moves = i < moving;
            if (moves)
            {
                // Bouncing for good between the cave's floor, roof and walls.
                crate->SetVerticalBounce(1.0f);
                crate->SetBounce(1.0f);
                crate->SetFriction(1.0f);
                crate->SetElasticWalls(true);
                // No gravity and no loss: the same speed (1 to 4 pixels a frame each way) for good.
                crate->SetGravityScale(0.0f);
                crate->SetPosition({720.0f + float((i * 37) % 160), 80.0f});
                crate->SetVelocity({(i % 2 == 0 ? 1.0f : -1.0f) * float(1 + i % 4), (i % 3 == 0 ? 1.0f : -1.0f) * float(1 + i % 3)});
            }
            else
                crate->SetPosition({-990.0f + float((i * 37) % 380), 93.5f});
            crate->StorePreviousState();
            crates.push_back(crate);
        }
        // Past the start: the resting ones asleep.
        round.harness.Frames(5);
    }
    FixtureLand::Scene scene;
    PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
    std::vector<HuxPtr<TestCrate>> crates;
};

// Moving bodies: the manager's frames through the task manager.
void BM_PhysicsFrame(benchmark::State& state)
{
    const int bodies = int(state.range(0));
    const int moving = bodies / 2;
    World world(bodies, moving);
    for (auto _ : state)
        world.round.harness.tasks->Update(kFrame);
    state.counters["moving body steps/s"] =
        benchmark::Counter(double(moving) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsFrame)->Arg(100)->Arg(1000)->Arg(3199)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The plain loop over the moving bodies.
void BM_PlainLoop(benchmark::State& state)
{
    const int bodies = int(state.range(0));
    const int moving = bodies / 2;
    World world(bodies, moving);
    PhysicsMan* physics = world.round.physics;
    for (auto _ : state)
    {
        for (int i = 0; i < moving; ++i)
            StepPlainBody(physics, *world.crates[size_t(i)]);
        benchmark::ClobberMemory();
    }
    state.counters["moving body steps/s"] =
        benchmark::Counter(double(moving) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLoop)->Arg(100)->Arg(1000)->Arg(3199)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A round-sized scene: 200 bodies, 30 of them moving; frames a second.
void BM_RoundScene(benchmark::State& state)
{
    World world(200, 30);
    for (auto _ : state)
        world.round.harness.tasks->Update(kFrame);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoundScene)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
