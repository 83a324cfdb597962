// The rope strips of a full frame: 18 ropes of 129 points written into their vertex arrays, against
// a copy of the same vertex bytes. The strips are rewritten in place every frame: no allocation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "BenchAllocations.h"
#include "Skurls/Render/RopeStrip.h"

namespace
{
constexpr uint32_t kRopes = 18;
constexpr size_t kVertexFloats = RopeStrip::kVertices * 5;

struct Frame
{
    float points[kRopes][RopeStrip::kMaxPoints][2];
    std::vector<float> positions[kRopes];
    std::vector<float> texCoords[kRopes];

    Frame()
    {
        // Hanging ropes that swing: a gentle curve with a bend every few points.
        for (uint32_t r = 0; r < kRopes; ++r)
        {
            for (uint32_t i = 0; i < RopeStrip::kMaxPoints; ++i)
            {
                points[r][i][0] = 100.0f * float(r) + 6.0f * std::sin(0.1f * float(i) + float(r));
                points[r][i][1] = 16.0f * float(i);
            }
            positions[r].assign(RopeStrip::kVertices * 3, 0.0f);
            texCoords[r].assign(RopeStrip::kVertices * 2, 0.0f);
        }
    }
};

void BM_RopeStrips(benchmark::State& state)
{
    Frame frame;
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
    {
        for (uint32_t r = 0; r < kRopes; ++r)
        {
            const RopeStrip::Result result = RopeStrip::Write(
                frame.points[r], RopeStrip::kMaxPoints, {frame.positions[r].data(), frame.texCoords[r].data()});
            benchmark::DoNotOptimize(result);
        }
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = double(g_allocations.load() - before);
}
BENCHMARK(BM_RopeStrips);

void BM_RopeVertexCopy(benchmark::State& state)
{
    std::vector<float> from(kRopes * kVertexFloats, 1.0f);
    std::vector<float> to(kRopes * kVertexFloats, 0.0f);
    for (auto _ : state)
    {
        for (uint32_t r = 0; r < kRopes; ++r)
            std::memcpy(to.data() + r * kVertexFloats, from.data() + r * kVertexFloats, kVertexFloats * sizeof(float));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RopeVertexCopy);
} // namespace

BENCHMARK_MAIN();
