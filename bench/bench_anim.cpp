// Curve evaluation, the animation instance's inner loop: an unweighted (Hermite) curve against
// a weighted (Bezier) one whose time control points are off the thirds, so every call solves
// the time cubic, and a weighted one on the thirds, which skips the solve. Each benchmark
// iteration is 1,000,000 evaluations at times spread over eight keys; items per second counts
// evaluations.
#include <benchmark/benchmark.h>

#include <vector>

#include "XSAnim/XAnimCurveEvaluator.h"

namespace
{
constexpr int kCalls = 1000000;
constexpr int kTimes = 1024;
constexpr int kKeys = 8;

// Keys spacing apart; every key's tangents have time components inX and outX.
XAnimChannelRecord Curve(bool weighted, float spacing, float inX, float outX)
{
    XAnimChannelRecord channel;
    channel.Bits =
        static_cast<uint16_t>(kAnimChannel_MustContribute | (weighted ? kAnimChannel_IsWeighted : 0));
    for (int i = 0; i < kKeys; ++i)
    {
        const float value = (i % 2 == 0) ? 0.0f : 1.0f + 0.25f * static_cast<float>(i);
        channel.Keys.push_back({spacing * static_cast<float>(i), value, inX, 1.5f, outX, -0.5f});
    }
    return channel;
}

// Inside the key range, avoiding the key times themselves (those answer without a segment).
std::vector<float> Times(float spacing)
{
    std::vector<float> times(kTimes);
    const float length = spacing * (kKeys - 1);
    for (int i = 0; i < kTimes; ++i)
        times[i] = length * (static_cast<float>(i) + 0.5f) / kTimes;
    return times;
}

void Run(benchmark::State& state, const XAnimChannelRecord& channel, float spacing)
{
    const std::vector<float> times = Times(spacing);
    XAnimCurveEvaluator evaluator;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kCalls; ++i)
            sum += evaluator.EvaluateCurve(&channel, times[i & (kTimes - 1)]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_Curve_Hermite(benchmark::State& state)
{
    Run(state, Curve(false, 1.0f, 1.0f, 1.5f), 1.0f);
}
BENCHMARK(BM_Curve_Hermite)->Unit(benchmark::kMillisecond);

void BM_Curve_WeightedBezier(benchmark::State& state)
{
    Run(state, Curve(true, 1.0f, 1.0f, 1.5f), 1.0f);
}
BENCHMARK(BM_Curve_WeightedBezier)->Unit(benchmark::kMillisecond);

void BM_Curve_WeightedOnTheThirds(benchmark::State& state)
{
    // Tangent times of 3 over segments of 3: control points at exactly one and two thirds.
    Run(state, Curve(true, 3.0f, 3.0f, 3.0f), 3.0f);
}
BENCHMARK(BM_Curve_WeightedOnTheThirds)->Unit(benchmark::kMillisecond);
} // namespace
