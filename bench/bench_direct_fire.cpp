// One gun bullet's hit test: DirectFireGadget::HitTest through 3,200 active bodies (none on the
// line, so every one is measured) and a 10,000-pixel land trace that meets no land, against a
// plain loop taking each body centre's squared distance to the aim line over the same active
// list, in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Physics/FixtureLand.h"
#include "Main/Code/Game/Src/Skurls/Physics/PhysicsTestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "WorldSystem/Driver/WS_System.h"

using namespace PhysicsTestKit;

namespace
{
constexpr int kBodies = 3200;
constexpr float kRange = 10000.0f;
// Right of every fixture shape, above the floor: nothing on the line.
constexpr float kOriginX = 1100.0f;
constexpr float kOriginY = -1500.0f;

struct Range
{
    Range()
    {
        round.harness.MakeLandscape();
        for (int i = 0; i < kBodies; ++i)
        {
            HuxPtr<TestCrate> crate = round.Crate(kGroup_Crate, 3);
            // Beside the line, 30 to 79 pixels off it, spread along the range.
            crate->SetPosition({kOriginX + float((i * 37) % 9000), kOriginY + 30.0f + float(i % 50)});
            crate->StorePreviousState();
            crates.push_back(crate);
        }
        const std::string text = "Equip = { Gadget = { DirectFireMaxRange = 10000; ShockRangeMin = 100; "
                                 "PushRangeMin = 100; NumBullets = 1; } }";
        definition = HuxScript::Datum::Load("definition", text.data(), text.data() + text.size());
        gun = round.harness.Attach<DirectFireGadget>(CLSID_DirectFireGadget);
        gun->Pause();
        gun->SetUp(0, definition.Get());
        ControlState control;
        gun->Equip(&control);
    }
    FixtureLand::Scene scene;
    PhysicsRound round;
    std::vector<HuxPtr<TestCrate>> crates;
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<DirectFireGadget> gun;
};

Range& TheRange()
{
    static Range range;
    return range;
}

void BM_DirectFireHitTest(benchmark::State& state)
{
    Range& range = TheRange();
    DirectFireGadget::HitResult hit{};
    for (auto _ : state)
    {
        const float d = range.gun->HitTest(-1, -1, {kOriginX, -kOriginY}, {1.0f, 0.0f}, &hit);
        benchmark::DoNotOptimize(d);
    }
    state.counters["active"] = float(range.round.physics->GetActiveCount());
    state.counters["hit"] = hit.kind;
}
BENCHMARK(BM_DirectFireHitTest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainAimLineLoop(benchmark::State& state)
{
    Range& range = TheRange();
    PhysicsMan* physics = range.round.physics;
    const float ox = kOriginX;
    const float oy = kOriginY;
    const float dx = 1.0f;
    const float dy = 0.0f;
    for (auto _ : state)
    {
        float nearest = 1e30f;
        const uint32_t count = physics->GetActiveCount();
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* body = physics->GetActiveEntity(slot);
            if (body == nullptr)
                continue;
            const float* c = body->GetPreviousPositionRef();
            const float cross = (c[0] - ox) * dy - (c[1] - oy) * dx;
            const float squared = cross * cross;
            nearest = squared < nearest ? squared : nearest;
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_PlainAimLineLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace


namespace
{
void BM_EntityPartOnly(benchmark::State& state)
{
    Range& range = TheRange();
    DirectFireGadget::HitResult hit{};
    for (auto _ : state)
        benchmark::DoNotOptimize(range.gun->TestEntityHits(-1, -1, {kOriginX, kOriginY}, {1.0f, 0.0f}, &hit));
}
BENCHMARK(BM_EntityPartOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The land part alone: the gun's trace, and one that stays on the map for 9,000 steps of a
// length and slope that round at every step.
void BM_LandTraceOnly(benchmark::State& state)
{
    (void)TheRange();
    const LandscapeMan* land = LandscapeMan::Get();
    const bool across = state.range(0) != 0;
    const XVector2f start = across ? XVector2f{-4000.0f, 1900.0f} : XVector2f{kOriginX, kOriginY};
    const XVector2f step = across ? XVector2f{0.8987941f, -0.4383711f} : XVector2f{1.0f, 0.0f};
    for (auto _ : state)
        benchmark::DoNotOptimize(land->TraceLand(start, step, kRange * kRange));
    const WS_Rect b = WS_System::GetInstance()->GetWorldBounds();
    state.counters["right"] = b.right;
}
BENCHMARK(BM_LandTraceOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK_MAIN();
