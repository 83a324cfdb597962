// The CPU half of a primitive layer's flush for 1,500 and 19,999 HUD quads (mixed keys, eight
// textures, a few rotated): the draw-order sort, batching and vertex building, against the
// floor of std::sort over the same pointers plus a memcpy of the same amount of vertex data,
// in one run. A third case runs whole frames (records taken and filled, then flushed) and
// reports the allocations each frame makes once the layer is warm (the goal is none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchAllocations.h"
#include "XRender/primitives/XPrimitiveSort.h"
#include "XRender/primitives/XPrimitiveSystem.h"

namespace
{
constexpr uint32_t kLayer = 0;

// The primitive system with its Metal side left out: the flush stops where drawing would start.
class CpuPrimitiveSystem final : public XPrimitiveSystem
{
public:
    ~CpuPrimitiveSystem() override { Shutdown(); }

    uint32_t FlushLayer(uint32_t index, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        XPrimitiveLayer* layer = GetLayer(index);
        if (layer == nullptr)
            return 0;
        SortAndBuild(*layer);
        layer->count = 0;
        layer->batchCount = 0;
        return 1;
    }
    // Resolve, sort, batch and build every batch's vertices, as a flush does before drawing.
    void SortAndBuild(XPrimitiveLayer& layer)
    {
        ResolveIndirectPrimitives(layer.order.get(), layer.count);
        SortPrimitives(layer.order.get(), layer.count);
        GroupPrimitiveBatches(layer.order.get(), layer.count);
        uint64_t next = 0;
        for (uint64_t i = 0; i < layer.count; ++i)
        {
            const XPrimitive& head = *layer.order[i];
            if (head.batchSize == 0)
                continue;
            XPrimitiveBatch& batch = layer.batches[next++];
            batch.StartFrom(head);
            BuildQuadVertices(layer, batch, i, head.batchSize);
        }
        layer.batchCount = next;
    }
    void OnShutdown() override {}
    void BuildQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                           uint64_t count) override
    {
        WriteQuadVertices(layer, batch, first, count, nullptr);
    }
    void BuildLineVertices(XPrimitiveLayer&, XPrimitiveBatch&, uint64_t, uint64_t) override {}
    uint32_t DrawModelBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 0; }
    uint32_t DrawQuadBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 0; }
    uint32_t DrawLineBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 0; }
    uint32_t DrawSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 0;
    }
    uint32_t DrawWorldSilhouetteBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override
    {
        return 0;
    }
    uint32_t DrawGlyphBatch(XPrimitiveBatch&, const XMatrix4f&, HMetalRenderEncoder*) override { return 0; }
    void BindBatchTextures(XPrimitiveBatch&, HMetalRenderEncoder*) override {}

protected:
    uint8_t* GetUniformBlock(XPrimitiveBatch&) override { return m_block; }
    void ReleaseBatchBuffers(XPrimitiveBatch&) override {}

private:
    uint8_t m_block[XPrimitiveBatch::kUniformBlockSize] = {};
};

uint32_t Next(uint32_t* state)
{
    *state = *state * 1664525u + 1013904223u;
    return *state >> 8;
}

// One frame's HUD: quads at scattered places, keys 0 to 7, eight textures, one in sixteen
// rotated, every fourth untextured.
void FillLayer(CpuPrimitiveSystem& system, uint32_t count)
{
    uint32_t state = 12345;
    for (uint32_t i = 0; i < count; ++i)
    {
        XPrimitive* p = system.NewPrimitive(kLayer, 0);
        if (p == nullptr)
            return;
        const uint32_t r = Next(&state);
        p->type = kPrimitive_Quad;
        p->key = static_cast<int32_t>(r % 8);
        const uintptr_t texture = (r >> 3) % 8;
        p->texture0 = texture % 4 != 0 ? reinterpret_cast<HMetalTexture*>(texture * 0x1000) : nullptr;
        p->x = static_cast<float>(Next(&state) % 2400) + 0.5f;
        p->y = static_cast<float>(Next(&state) % 1100) + 0.25f;
        p->width = 32.0f + static_cast<float>(r % 64);
        p->height = 24.0f;
        if ((r >> 6) % 16 == 0)
            p->rotation = 0.3f;
        p->colours[0] = {1.0f, 1.0f, 1.0f, 0.5f};
    }
}

struct PreparedLayer
{
    CpuPrimitiveSystem system;
    std::vector<XPrimitive*> created; // the order array as the records were handed out

    explicit PreparedLayer(uint32_t count)
    {
        system.Initialise(1, count, 0);
        system.AllocateLayer(kLayer, count);
        FillLayer(system, count);
        XPrimitiveLayer& layer = *system.GetLayer(kLayer);
        created.assign(layer.order.get(), layer.order.get() + layer.count);
        // Warm: vertex space grows to its high-water mark on the first pass.
        system.SortAndBuild(layer);
    }
};

void BM_SortAndBuildVertices(benchmark::State& state)
{
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    PreparedLayer prepared(count);
    XPrimitiveLayer& layer = *prepared.system.GetLayer(kLayer);
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
    {
        std::memcpy(layer.order.get(), prepared.created.data(), count * sizeof(XPrimitive*));
        prepared.system.SortAndBuild(layer);
        benchmark::DoNotOptimize(layer.batches[0].vertexData.get());
        benchmark::ClobberMemory();
    }
    const uint64_t allocations = g_allocations.load() - before;
    state.counters["allocs/iter"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["batches"] = static_cast<double>(layer.batchCount);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

// The floor: the same pointers through std::sort with the same comparison (the records here
// are consistent, so it is a strict order), and the vertex bytes of every quad copied once.
void BM_StdSortAndMemcpy(benchmark::State& state)
{
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    PreparedLayer prepared(count);
    std::vector<XPrimitive*> order(count);
    std::vector<XPrimitiveVertex> source(count * 4, XPrimitiveVertex{1, 2, 0, 1, 1, 1, 1, 1, 0, 1});
    std::vector<XPrimitiveVertex> target(count * 4);
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
    {
        std::memcpy(order.data(), prepared.created.data(), count * sizeof(XPrimitive*));
        std::sort(order.begin(), order.end(),
                  [](const XPrimitive* a, const XPrimitive* b) { return ComparePrimitives(a, b) < 0; });
        std::memcpy(target.data(), source.data(), target.size() * sizeof(XPrimitiveVertex));
        benchmark::DoNotOptimize(order.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs/iter"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

// Whole frames after a warm-up frame: begin, take and fill every record, flush.
void BM_PrimitiveFrame(benchmark::State& state)
{
    const uint32_t count = static_cast<uint32_t>(state.range(0));
    CpuPrimitiveSystem system;
    system.Initialise(XPrimitiveSystem::kDefaultLayerCount, XPrimitiveSystem::kDefaultCapacity, 0);
    const XMatrix4f identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    uint32_t frame = 0;
    auto runFrame = [&]
    {
        system.BeginFrame(++frame, 1.0f / 60.0f);
        FillLayer(system, count);
        system.FlushLayer(kLayer, identity, nullptr);
    };
    runFrame();
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        runFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

BENCHMARK(BM_SortAndBuildVertices)->Arg(1500)->Arg(19999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdSortAndMemcpy)->Arg(1500)->Arg(19999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrimitiveFrame)->Arg(1500)->Arg(19999)->Unit(benchmark::kMicrosecond);
} // namespace
