// Memory stream writes against appends to a standard byte vector: the same chunks, the same
// total, each run starting from an empty container and ending with it freed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
// Arguments: chunk size, total bytes written per run.
void Shapes(benchmark::internal::Benchmark* b)
{
    for (int64_t total : {64 << 10, 1 << 20, 8 << 20})
        for (int64_t chunk : {4, 16, 64, 1024})
            b->Args({chunk, total});
}

void BM_XMemoryStreamWrite(benchmark::State& state)
{
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    const uint32_t writes = static_cast<uint32_t>(state.range(1)) / chunk;
    std::vector<uint8_t> source(chunk, 0x5A);
    for (auto _ : state)
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        IXSequentialStream* sink = stream.Get();
        benchmark::DoNotOptimize(sink); // callers reach streams through the interface
        for (uint32_t i = 0; i < writes; ++i)
            sink->Write(source.data(), chunk, nullptr);
        benchmark::DoNotOptimize(stream->GetData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * writes * chunk);
}
BENCHMARK(BM_XMemoryStreamWrite)->Apply(Shapes);

void BM_VectorAppend(benchmark::State& state)
{
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    const uint32_t writes = static_cast<uint32_t>(state.range(1)) / chunk;
    std::vector<uint8_t> source(chunk, 0x5A);
    for (auto _ : state)
    {
        std::vector<uint8_t> sink;
        for (uint32_t i = 0; i < writes; ++i)
            sink.insert(sink.end(), source.begin(), source.end());
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * writes * chunk);
}
BENCHMARK(BM_VectorAppend)->Apply(Shapes);
} // namespace
