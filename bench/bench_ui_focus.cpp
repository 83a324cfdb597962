// A scene's focus system rebuilding its 199 candidates (the tree walked, the candidates sorted,
// a focus chosen) and then moving the focus one step down or up by its ray search, against a
// plain nearest-point scan of the same candidates for the same step, in the same run; goal
// within 3x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "XMath/XMatrix4.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
constexpr int kCandidates = 199;
constexpr int kColumns = 20;

// A scene on screen holding 199 focusable items in a grid of 20 columns, each placed; the tree
// lists them top row first, or (bottomFirst) bottom row first, a walk the sort must reorder.
struct Screen
{
    explicit Screen(bool bottomFirst = false)
    {
        flow.SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
        scene.Initialise(0);
        for (int n = 0; n < kCandidates; ++n)
        {
            const int i = bottomFirst ? kCandidates - 1 - n : n;
            auto item = std::make_unique<cIP2_2DP>();
            item->SetID((7001u << 16) | uint32_t(i + 10));
            item->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
            scene.AddItem(item.get());
            item->SetParent(scene.GetRoot());
            Place(*item, i, 0.0f);
            items.push_back(std::move(item));
        }
        if (bottomFirst)
            std::reverse(items.begin(), items.end());
    }
    // Item i at its place in the grid, raised by lift.
    static void Place(cIP2_2DP& item, int i, float lift)
    {
        item.SetRectXYWH(float(i % kColumns) * 90.0f - 900.0f, 450.0f - float(i / kColumns) * 90.0f + lift, 80.0f, 60.0f);
        item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
    }
    ~Screen()
    {
        for (auto& item : items)
            scene.RemoveItem(item.get());
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }

    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    std::vector<std::unique_ptr<cIP2_2DP>> items;
};

void BM_FocusRefreshAndMove(benchmark::State& state)
{
    Screen screen;
    cIP2_FocusSystem& focus = screen.scene.GetFocusSystem();
    focus.Refresh(nullptr, false);
    focus.FocusItem(screen.items[kColumns * 5 + 7].get(), 2);
    bool down = true;
    for (auto _ : state)
    {
        focus.Refresh(nullptr, false);
        const bool moved = down ? focus.MoveFocusDown() : focus.MoveFocusUp();
        benchmark::DoNotOptimize(moved);
        down = !down;
    }
    state.counters["candidates"] = focus.GetCandidateCount();
}
BENCHMARK(BM_FocusRefreshAndMove);

// The same after a layout change each time: one item moves a little between rebuilds, so the
// order of the last rebuild cannot be kept, and the tree lists the items bottom row first, so
// the walk is out of order and the candidates are sorted in full (the item's move is timed too).
void BM_FocusRefreshAndMoveAfterLayoutChange(benchmark::State& state)
{
    Screen screen(true);
    cIP2_FocusSystem& focus = screen.scene.GetFocusSystem();
    focus.Refresh(nullptr, false);
    focus.FocusItem(screen.items[kColumns * 5 + 7].get(), 2);
    bool down = true;
    for (auto _ : state)
    {
        Screen::Place(*screen.items[kCandidates - 1], kCandidates - 1, down ? 1.0f : 0.0f);
        focus.Refresh(nullptr, false);
        const bool moved = down ? focus.MoveFocusDown() : focus.MoveFocusUp();
        benchmark::DoNotOptimize(moved);
        down = !down;
    }
    state.counters["candidates"] = focus.GetCandidateCount();
}
BENCHMARK(BM_FocusRefreshAndMoveAfterLayoutChange);

// The yardstick: the nearest anchor below (or above) the focused item among the same items.
void BM_PlainNearestScan(benchmark::State& state)
{
    Screen screen;
    std::vector<const cIP2_2DP*> candidates;
    for (const auto& item : screen.items)
        candidates.push_back(item.get());
    const cIP2_2DP* from = candidates[kColumns * 5 + 7];
    bool down = true;
    for (auto _ : state)
    {
        float anchor[3];
        from->GetFocusAnchor(anchor);
        const cIP2_2DP* best = nullptr;
        float bestDistance = 1e8f;
        for (const cIP2_2DP* item : candidates)
        {
            if (item == from || (down ? item->GetTopEdge() >= from->GetTopEdge() : item->GetBottomEdge() <= from->GetBottomEdge()))
                continue;
            float other[3];
            item->GetFocusAnchor(other);
            const float dx = other[0] - anchor[0], dy = other[1] - anchor[1], dz = other[2] - anchor[2];
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (distance < bestDistance)
                bestDistance = distance, best = item;
        }
        if (best != nullptr)
            from = best;
        benchmark::DoNotOptimize(from);
        down = !down;
    }
}
BENCHMARK(BM_PlainNearestScan);
} // namespace

BENCHMARK_MAIN();
