// Image level production: Lanczos3 halving of a 2048 x 2048 A8R8G8B8 level and of its whole mip
// chain (down to 1 x 1), ours also as it runs without wide registers, against libvips's Lanczos3
// reduction of the same levels (on one thread, as ours runs, and on as many as libvips takes by
// default) and a plain 2 x 2 box average, in the same run; and the box-reduced mip step of a
// 16-bit level, square and one row high. Bytes per second counts the source bytes read.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "XS/images/ResampleChannel.h"
#include "XS/images/ResampleImageLevel.h"
#include "XS/images/XImageFormat.h"
#include "XS/shaders/XShader.h"

namespace
{
constexpr uint32_t kSide = 2048;
constexpr uint32_t kPixelBytes = 4;

// A level with detail in both directions, so neither filter sees flat input.
std::vector<uint8_t> MakeLevel(uint32_t side)
{
    std::vector<uint8_t> pixels(size_t(side) * side * kPixelBytes);
    uint32_t state = 0x12345678u;
    for (uint8_t& byte : pixels)
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return pixels;
}

// The reference: each channel the mean of its 2 x 2 block, rounded down.
void BoxHalve(const uint8_t* source, uint32_t sourceSide, uint8_t* target)
{
    const uint32_t side = sourceSide / 2;
    const size_t sourceStride = size_t(sourceSide) * kPixelBytes;
    for (uint32_t y = 0; y < side; ++y)
    {
        const uint8_t* top = source + size_t(2 * y) * sourceStride;
        const uint8_t* bottom = top + sourceStride;
        uint8_t* out = target + size_t(y) * side * kPixelBytes;
        for (uint32_t x = 0; x < side; ++x)
            for (uint32_t c = 0; c < kPixelBytes; ++c)
            {
                const size_t at = size_t(2 * x) * kPixelBytes + c;
                out[size_t(x) * kPixelBytes + c] = static_cast<uint8_t>(
                    (top[at] + top[at + kPixelBytes] + bottom[at] + bottom[at + kPixelBytes]) / 4);
            }
    }
}

void Lanczos3Halve(const uint8_t* source, uint32_t sourceSide, uint8_t* target)
{
    const uint32_t side = sourceSide / 2;
    ResampleImageLevel(source, sourceSide * kPixelBytes, sourceSide, sourceSide, target, side * kPixelBytes,
                       side, side, kImageFormat_A8R8G8B8, kXAlphaKind_Blended);
}

// libvips is started once; its operation cache stays off, or repeated reductions of the same
// pixels would be answered from it.
int VipsDefaultThreads()
{
    static const int threads = []
    {
        if (vips_init("bench_image") != 0)
            std::abort();
        vips_cache_set_max(0);
        return vips_concurrency_get();
    }();
    return threads;
}

void VipsHalve(const uint8_t* source, uint32_t sourceSide, uint8_t* target)
{
    const uint32_t side = sourceSide / 2;
    const size_t bytes = size_t(sourceSide) * sourceSide * kPixelBytes;
    VipsImage* in = vips_image_new_from_memory(source, bytes, int(sourceSide), int(sourceSide), int(kPixelBytes),
                                               VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    if (in == nullptr || vips_reduce(in, &out, 2.0, 2.0, "kernel", VIPS_KERNEL_LANCZOS3, nullptr) != 0)
        std::abort();
    // The reduction runs when its pixels are written out; they are then copied where ours go.
    size_t written = 0;
    void* pixels = vips_image_write_to_memory(out, &written);
    if (pixels == nullptr || written != size_t(side) * side * kPixelBytes)
        std::abort();
    std::copy_n(static_cast<const uint8_t*>(pixels), written, target);
    g_free(pixels);
    g_object_unref(out);
    g_object_unref(in);
}

// Every level below level 0, each made from the one above.
template <void (*Halve)(const uint8_t*, uint32_t, uint8_t*)>
void BuildChain(const std::vector<uint8_t>& level0, std::vector<std::vector<uint8_t>>& chain)
{
    const uint8_t* source = level0.data();
    uint32_t side = kSide;
    for (std::vector<uint8_t>& level : chain)
    {
        Halve(source, side, level.data());
        source = level.data();
        side /= 2;
    }
}

std::vector<std::vector<uint8_t>> MakeChainStorage()
{
    std::vector<std::vector<uint8_t>> chain;
    for (uint32_t side = kSide / 2; side >= 1; side /= 2)
        chain.emplace_back(size_t(side) * side * kPixelBytes);
    return chain;
}

template <void (*Halve)(const uint8_t*, uint32_t, uint8_t*)> void BM_HalveLevel(benchmark::State& state)
{
    const std::vector<uint8_t> source = MakeLevel(kSide);
    std::vector<uint8_t> target(source.size() / 4);
    for (auto _ : state)
    {
        Halve(source.data(), kSide, target.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

template <void (*Halve)(const uint8_t*, uint32_t, uint8_t*)> void BM_MipChain(benchmark::State& state)
{
    const std::vector<uint8_t> level0 = MakeLevel(kSide);
    std::vector<std::vector<uint8_t>> chain = MakeChainStorage();
    int64_t bytesRead = int64_t(level0.size());
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        bytesRead += int64_t(chain[i].size());
    for (auto _ : state)
    {
        BuildChain<Halve>(level0, chain);
        benchmark::DoNotOptimize(chain.back().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytesRead);
}

// Ours summing two doubles at a time, as on processors without the wide registers.
template <void (*Bench)(benchmark::State&)> void InPairs(benchmark::State& state)
{
    const bool previous = SetResampleWideLanes(false);
    Bench(state);
    SetResampleWideLanes(previous);
}

// libvips on one thread, as ours runs, and on its default number of threads.
template <void (*Bench)(benchmark::State&)> void OnVipsThreads(benchmark::State& state)
{
    const int threads = state.range(0) == 0 ? VipsDefaultThreads() : int(state.range(0));
    VipsDefaultThreads();
    vips_concurrency_set(threads);
    state.counters["threads"] = threads;
    Bench(state);
}

// One R5G6B5 mip step of a width x height level: 2 x 2 blocks, or pairs along a row of 1.
void BM_MipStep565(benchmark::State& state)
{
    const uint32_t width = uint32_t(state.range(0));
    const uint32_t height = uint32_t(state.range(1));
    std::vector<uint8_t> source(size_t(width) * height * 2);
    uint32_t seed = 0x9E3779B9u;
    for (uint8_t& byte : source)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    const uint32_t targetWidth = std::max(1u, width / 2);
    std::vector<uint8_t> target(size_t(targetWidth) * std::max(1u, height / 2) * 2);
    for (auto _ : state)
    {
        ResampleMipLevel(source.data(), width * 2, width, height, target.data(), targetWidth * 2,
                         kImageFormat_R5G6B5, kXAlphaKind_Opaque);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

BENCHMARK_TEMPLATE(BM_HalveLevel, Lanczos3Halve)->Name("Halve2048_Lanczos3")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(InPairs, BM_HalveLevel<Lanczos3Halve>)
    ->Name("Halve2048_Lanczos3Pairs")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(OnVipsThreads, BM_HalveLevel<VipsHalve>)
    ->Name("Halve2048_VipsLanczos3")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_HalveLevel, BoxHalve)->Name("Halve2048_Box")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MipChain, Lanczos3Halve)->Name("MipChain2048_Lanczos3")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(InPairs, BM_MipChain<Lanczos3Halve>)
    ->Name("MipChain2048_Lanczos3Pairs")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(OnVipsThreads, BM_MipChain<VipsHalve>)
    ->Name("MipChain2048_VipsLanczos3")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_MipChain, BoxHalve)->Name("MipChain2048_Box")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MipStep565)
    ->Name("MipStep_R5G6B5")
    ->Args({2048, 2048})
    ->Args({1 << 22, 1})
    ->Unit(benchmark::kMillisecond);
} // namespace
