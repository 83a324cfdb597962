// The image format converters on one 2048 x 2048 level, each against a memcpy of the same
// source bytes in the same run. Bytes per second counts the source bytes read, so the ratio of
// a converter's rate to the copy's says how far from memory speed it runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "XS/actions/convert/ImageFormatConverters.h"
#include "XS/images/XImageFormat.h"

namespace
{
constexpr uint32_t kSide = 2048;

// Sizes both the source level and the row strides; P8 takes the default of one byte, as would any
// format not listed here.
uint32_t PixelBytes(uint32_t format)
{
    switch (format)
    {
    case kImageFormat_R8G8B8:
        return 3;
    case kImageFormat_A8R8G8B8:
        return 4;
    case kImageFormat_A1R5G5B5:
    case kImageFormat_R5G6B5:
        return 2;
    default:
        return 1;
    }
}

std::vector<uint8_t> MakeLevel(uint32_t format)
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * PixelBytes(format));
    // The seed is fixed, so each run converts the same bytes.
    uint32_t state = 0x12345678u;
    for (uint8_t& byte : pixels)
    {
        state = state * 1664525u + 1013904223u;
        // The top byte is kept because the low bits of a generator with a power-of-two modulus
        // repeat after short periods.
        byte = static_cast<uint8_t>(state >> 24);
    }
    return pixels;
}

void Convert(benchmark::State& state, uint32_t source, uint32_t target)
{
    const ImageFormatConverter convert = XSFindImageFormatConverter(source, target);
    const std::vector<uint8_t> pixels = MakeLevel(source);
    // Rows are packed without padding: 2048 pixels of A8R8G8B8 take 8192 bytes.
    const uint32_t destinationStride = kSide * PixelBytes(target);
    std::vector<uint8_t> destination(
        ImageFormatConverterOutputBytes(target, kSide, kSide, destinationStride));
    for (auto _ : state)
    {
        uint32_t written = 0;
        convert(pixels.data(), source, kSide * PixelBytes(source), kSide, kSide, destination.data(), target,
                destinationStride, &written);
        // These two calls make the compiler treat the output as read, so the writes are not
        // dropped as dead stores.
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    // Source bytes are counted here as in Copy, so the rates stay comparable when the target pixel
    // is wider or narrower.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}

void Copy(benchmark::State& state, uint32_t source)
{
    const std::vector<uint8_t> pixels = MakeLevel(source);
    std::vector<uint8_t> destination(pixels.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), pixels.data(), pixels.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}

// The pairs with a routine, and a copy of each source format's level.
void RegisterAll()
{
    // The lambda captures the format by value, since the benchmark runs after the loop variable is
    // gone.
    for (const uint32_t format : {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, kImageFormat_A1R5G5B5,
                                  kImageFormat_R5G6B5, kImageFormat_P8})
        benchmark::RegisterBenchmark((std::string("memcpy/") + g_ImageFormat_Items[format]).c_str(),
                                     [format](benchmark::State& s) { Copy(s, format); })
            ->Unit(benchmark::kMillisecond);
    for (const ImageFormatConverterEntry& entry : ImageFormatConverters)
    {
        // Timing the placeholder routine would say nothing about a conversion, so its pairs get no
        // benchmark.
        if (entry.converter == &XSConvertNotImplemented)
            continue;
        const std::string name =
            std::string(g_ImageFormat_Items[entry.source]) + "->" + g_ImageFormat_Items[entry.target];
        // Plain copies for the lambda to keep, so it needs nothing from the loop's entry later.
        const uint32_t source = entry.source;
        const uint32_t target = entry.target;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [source, target](benchmark::State& s) { Convert(s, source, target); })
            ->Unit(benchmark::kMillisecond);
    }
}

// Initialising this constant registers the benchmarks before main starts; the comma discards the
// void call and yields 0. The name and converter tables must be usable by then.
const int s_registered = (RegisterAll(), 0);
} // namespace
