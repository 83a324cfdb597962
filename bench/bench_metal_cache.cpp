// The Metal device's pipeline cache at its full capacity of 100 keys: the look-up that tries every
// entry in order against the one that tries only the entries of the query's bucket (colour
// count, functions, render pass). Two caches: 25 function pairs with four blend and format
// variants each, as a frame of many shaders sees it, and 100 keys of one function pair that
// differ only in their vertex stride, where every entry shares the bucket. Each iteration looks
// every cached key up once, and one key that is not cached.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalPipelineCache.h"

namespace
{
constexpr uint32_t kCapacity = 100;

HMetalFunction g_functions[2 * kCapacity];

PipelineKey Key(uint32_t pair, uint32_t variant, uint32_t stride)
{
    PipelineKey key;
    key.vertexFunction = &g_functions[2 * pair];
    key.fragmentFunction = &g_functions[2 * pair + 1];
    key.colourAttachmentCount = 1;
    key.colourFormats[0] = variant % 2 == 0 ? 29 : 34;
    if (variant >= 2)
        key.colourAttachments[0] = {0, 0, 4, 4, 5, variant == 2 ? 5u : 1u, 1};
    key.depthFormat = 103;
    key.attributeCount = 2;
    key.attributes[0] = {0, 0, 0, 30};
    key.attributes[1] = {1, 12, 0, 29};
    key.layoutCount = 1;
    key.layouts[0] = {0, stride, 1, 1};
    return key;
}

std::vector<PipelineKey> ManyShaders()
{
    std::vector<PipelineKey> keys;
    for (uint32_t pair = 0; pair < kCapacity / 4; ++pair)
    {
        for (uint32_t variant = 0; variant < 4; ++variant)
            keys.push_back(Key(pair, variant, 20));
    }
    return keys;
}

std::vector<PipelineKey> OneShader()
{
    std::vector<PipelineKey> keys;
    for (uint32_t i = 0; i < kCapacity; ++i)
        keys.push_back(Key(0, 0, 20 + 4 * i));
    return keys;
}

// The formats the key's pipeline is built for, as the device works them out.
HMetalPipelineFormats Built(const PipelineKey& key)
{
    HMetalPipelineFormats formats;
    formats.colour[0] = key.colourFormats[0] == 29 ? 70 : 80;
    formats.depth = 252;
    return formats;
}

template <bool Linear> void LookUp(benchmark::State& state, const std::vector<PipelineKey>& keys)
{
    HMetalPipelineCache cache;
    for (const PipelineKey& key : keys)
        cache.Add(key, Built(key), nullptr);
    PipelineKey missing = keys.back();
    missing.writeMasks[0] = 0x07;
    int64_t found = 0;
    for (auto _ : state)
    {
        for (const PipelineKey& key : keys)
            found += Linear ? cache.FindLinear(key, Built(key)) : cache.Find(key, Built(key));
        found += Linear ? cache.FindLinear(missing, Built(missing)) : cache.Find(missing, Built(missing));
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size() + 1));
}

void BM_PipelineCache_ManyShaders_Linear(benchmark::State& state)
{
    LookUp<true>(state, ManyShaders());
}
void BM_PipelineCache_ManyShaders_Bucketed(benchmark::State& state)
{
    LookUp<false>(state, ManyShaders());
}
void BM_PipelineCache_OneShader_Linear(benchmark::State& state)
{
    LookUp<true>(state, OneShader());
}
void BM_PipelineCache_OneShader_Bucketed(benchmark::State& state)
{
    LookUp<false>(state, OneShader());
}
} // namespace

BENCHMARK(BM_PipelineCache_ManyShaders_Linear);
BENCHMARK(BM_PipelineCache_ManyShaders_Bucketed);
BENCHMARK(BM_PipelineCache_OneShader_Linear);
BENCHMARK(BM_PipelineCache_OneShader_Bucketed);
