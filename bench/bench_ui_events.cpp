// One item's event system advancing one timeline of 150 steps per frame, against the same
// steps run by a plain loop over an array sorted once, in the same run; goal within 2x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"

namespace
{
constexpr int kSteps = 150;
constexpr float kLength = 600.0f;

// A step with a little work in it, as a value step has.
class Sum final : public cIP2_2DAni
{
public:
    Sum(float start, float length)
    {
        m_time_start = start;
        m_length = length;
    }
    cIP2_2DAni* Clone() const override { return new Sum(m_time_start, m_length); }
    int Apply(float time, float delta) override
    {
        total += time * 0.5f + delta;
        return kAniResult_Continue;
    }
    float total = 0.0f;
};

// Starts spread over the timeline out of order, windows of 1 to 40 ticks.
float StartOf(int i)
{
    return static_cast<float>((i * 37) % 560);
}

float LengthOf(int i)
{
    return static_cast<float>(1 + (i * 13) % 40);
}

void BM_EventSystemUpdate(benchmark::State& state)
{
    cIP2_2DP owner;
    cIP2_2DEventSys events(&owner);
    cIP2_2DEvent* event = events.GetOrCreateEvent(9);
    for (int i = 0; i < kSteps; ++i)
        event->AddStep(new Sum(StartOf(i), LengthOf(i)));
    events.ActivateEvent(9, true, 0.0f);
    for (auto _ : state)
    {
        if (events.Update(0.0, 1.0f) == cIP2_2DEvent::kResult_Abort)
            events.ActivateEvent(9, true, 0.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventSystemUpdate);

void BM_PlainLoopOverSortedSteps(benchmark::State& state)
{
    std::vector<std::unique_ptr<Sum>> steps;
    for (int i = 0; i < kSteps; ++i)
        steps.emplace_back(new Sum(StartOf(i), LengthOf(i)));
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a->GetStart() < b->GetStart(); });
    float t = 0.0f;
    float p = 0.0f;
    for (auto _ : state)
    {
        for (const auto& step : steps)
            if (step->GetStart() <= t && step->GetEnd() > p)
                step->Apply(t, 1.0f);
        p = t;
        t = t + 1.0f >= kLength ? 0.0f : t + 1.0f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoopOverSortedSteps);
} // namespace

BENCHMARK_MAIN();
