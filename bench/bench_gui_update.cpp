// The Gui's update step for its 12 users, every one let in, with a pointer moving over a tree of
// 200 items under "GuiMain" and a button pressed and let go in turn, against a memcpy of the 12
// users' input state in the same run; and the allocations a frame makes once warm (none
// expected), from the program-wide counter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchAllocations.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/Items/GuiListItem.h"

namespace
{
constexpr int32_t kPointerX = 126;
constexpr int32_t kPointerY = 127;
constexpr int32_t kButton = 3;
constexpr int kItems = 200;

void StartGui()
{
    Gui::InitParams params;
    params.pointerXInput = kPointerX;
    params.pointerYInput = kPointerY;
    Gui::Initialise(params);
    Gui::SetClampRect({0.0f, 0.0f}, {1024.0f, 576.0f});
    Gui::ListItemImpl* main = Gui::GetMain().Get();
    for (int i = 0; i < kItems; ++i)
    {
        auto* item = new Gui::BaseItemImpl();
        item->SetFlags(i % 2 == 0 ? 0x7 : 0x3, 0);
        item->SetSize({16.0f, 16.0f});
        main->AddItem(item);
        main->SetItemPosition(i, -500.0f + float(i % 20) * 50.0f, -270.0f + float(i / 20) * 50.0f);
    }
    for (uint32_t user = 0; user < Gui::kUserCount; ++user)
        Gui::LockUser(user, true);
    // The hit areas the hover step tests.
    Gui::Render();
}

void HandIn(int64_t frame)
{
    for (uint32_t user = 0; user < Gui::kUserCount; ++user)
    {
        const float t = float((frame + user * 7) % 64) / 64.0f;
        Gui::SetInputValue(int32_t(user), kPointerX, t);
        Gui::SetInputValue(int32_t(user), kPointerY, 1.0f - t);
        Gui::SetInputValue(int32_t(user), kButton, (frame / 8 + user) % 2 == 0 ? 1.0f : 0.0f);
    }
}

void BM_GuiUpdate12Users(benchmark::State& state)
{
    StartGui();
    int64_t frame = 0;
    for (int i = 0; i < 64; ++i)
    {
        HandIn(frame++);
        Gui::Update();
    }
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
    {
        HandIn(frame++);
        Gui::Update();
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
    Gui::Shutdown();
}
BENCHMARK(BM_GuiUpdate12Users);

// The yardstick: the 12 users' input state copied out, as much memory as the step reads.
void BM_MemcpyUserState(benchmark::State& state)
{
    std::vector<Gui::UserInputState> from(Gui::kUserCount), to(Gui::kUserCount);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), sizeof(Gui::UserInputState) * Gui::kUserCount);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        from[0].analog[0][0] += 1.0f;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof(Gui::UserInputState) * Gui::kUserCount));
}
BENCHMARK(BM_MemcpyUserState);
} // namespace

BENCHMARK_MAIN();
