// The Gui's hit test over 1,000 recorded areas (two triangle maps each, newest first) against a
// linear scan of 1,000 axis-aligned rectangles, in the same run; and a collection pass of 200
// items, whose allocations once the pool is warm the counter shows (none expected).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchAllocations.h"
#include "Skurls/Gui/GuiRenderContext.h"
#include "Skurls/Gui/Items/GuiListItem.h"

namespace
{
struct Box
{
    float x0, y0, x1, y1;
    const void* item;
};

// n shown, enabled items of 8 x 8 on a grid of the screen; the probe points fall on and between.
Gui::ListItemImpl* MakeList(int n)
{
    auto* list = new Gui::ListItemImpl();
    list->AddReference();
    list->SetFlags(0x1, 0);
    for (int i = 0; i < n; ++i)
    {
        auto* item = new Gui::BaseItemImpl();
        item->SetFlags(0x3, 0);
        item->SetSize({8.0f, 8.0f});
        list->AddItem(item);
        list->SetItemPosition(i, -500.0f + float(i % 50) * 20.0f, -280.0f + float(i / 50) * 20.0f);
    }
    return list;
}

std::vector<Gui::Vector2> Probes()
{
    std::vector<Gui::Vector2> points;
    for (int i = 0; i < 64; ++i)
        points.push_back({-510.0f + float(i * 37 % 1020), -285.0f + float(i * 53 % 570)});
    return points;
}

void BM_GuiHitTest(benchmark::State& state)
{
    Gui::InitRenderContext({512.0f, 288.0f}, {1024.0f, 576.0f});
    Gui::ListItemImpl* list = MakeList(1000);
    Gui::CollectHitAreasOf(list);
    const std::vector<Gui::Vector2> points = Probes();
    for (auto _ : state)
        for (const Gui::Vector2& p : points)
            benchmark::DoNotOptimize(Gui::HitTest(p));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size()));
    list->ReleaseReference();
    Gui::ShutdownRenderContext();
}
BENCHMARK(BM_GuiHitTest);

void BM_AxisAlignedScan(benchmark::State& state)
{
    std::vector<Box> boxes;
    for (int i = 0; i < 1000; ++i)
    {
        const float x = -500.0f + float(i % 50) * 20.0f, y = -280.0f + float(i / 50) * 20.0f;
        boxes.push_back({x - 4.0f, y - 4.0f, x + 4.0f, y + 4.0f, &boxes});
    }
    const std::vector<Gui::Vector2> points = Probes();
    for (auto _ : state)
        for (const Gui::Vector2& p : points)
        {
            const void* found = nullptr;
            // Newest first, as the hit list is walked.
            for (size_t i = boxes.size(); i-- > 0;)
                if (p.x >= boxes[i].x0 && p.x <= boxes[i].x1 && p.y >= boxes[i].y0 && p.y <= boxes[i].y1)
                {
                    found = boxes[i].item;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size()));
}
BENCHMARK(BM_AxisAlignedScan);

void BM_GuiCollectionPass200(benchmark::State& state)
{
    Gui::InitRenderContext({512.0f, 288.0f}, {1024.0f, 576.0f});
    Gui::ListItemImpl* list = MakeList(199);
    Gui::CollectHitAreasOf(list);
    Gui::CollectHitAreasOf(list);
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        Gui::CollectHitAreasOf(list);
    state.counters["allocations"] = double(g_allocations.load() - before);
    state.counters["areas"] = double(Gui::GetHitAreaCount());
    list->ReleaseReference();
    Gui::ShutdownRenderContext();
}
BENCHMARK(BM_GuiCollectionPass200);
} // namespace

BENCHMARK_MAIN();
