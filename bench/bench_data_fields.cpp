// A screen refresh of 200 items bound to plain data fields: each item's field runs on a fresh
// request (six fixed texts of 3,072 bytes among its members) and its answer is applied to the
// item, against clearing the same request bytes 200 times in the same run. The field is the
// how-to-play title, on a page read from a script. Goal: within 3x of the clearing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "XBase/HuxPtr.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr int kItems = 200;
// Serves both as the key given to AddField and as the low half of each item's m_FieldID, so the
// two uses must keep the same value.
constexpr uint32_t kTitleField = 293;

// A minimal item that keeps only the pointer it is handed, so no text copying or layout work of
// its own is added to the refresh time.
class CaptionItem : public cIP2_2DP
{
public:
    // Equals the upper half of the ID each item receives in FieldScreen; change both together.
    uint16_t GetType() const override { return 7001; }
    bool NeedsDataRefresh() const override { return true; }
    void SetDataText(const char* text) override { last = text; }
    const char* last = nullptr;
};

struct FieldScreen
{
    // The page is loaded and the field registered before any item is bound, so the first refresh
    // already finds both in place.
    FieldScreen()
    {
        const std::string text = "HowToPlay = { Page1 = { Title = \"FE.HowToPlay.Move.Title\"; } }\n";
        HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load("howtoplay", text.data(), text.data() + text.size());
        HowToPlay::Reset();
        HowToPlay::Load(file.Get());
        ui.GetNDS().Initialise({&RegisterDataFieldCallbacks});
        ui.GetNDS().AddField(kTitleField)->m_bString = true;
        for (int i = 0; i < kItems; ++i)
        {
            items.push_back(std::make_unique<CaptionItem>());
            CaptionItem& item = *items.back();
            // The upper 16 bits carry the type and the lower 16 a serial from 1, so the items get
            // 200 distinct IDs: i = 0 gives 7001 << 16 | 1.
            item.SetID(7001u << 16 | uint32_t(i + 1));
            scene.AddItem(&item);
            // Every item is bound to the same field and the same m_ID, so the 200 updates repeat
            // one identical piece of work.
            item.GetBinding().m_FieldID = 12002u << 16 | kTitleField;
            item.GetBinding().m_ID = 13033u << 16 | 1u;
        }
    }
    // The scene was given raw pointers, and items, declared last, is destroyed first. Taking each
    // item out here keeps the scene from outliving its items with their pointers still in it.
    ~FieldScreen()
    {
        for (const auto& item : items)
            scene.RemoveItem(item.get());
        HowToPlay::Reset();
    }
    void Refresh()
    {
        for (const auto& item : items)
        {
            // Marked again before each update, so every pass starts from the same state whatever
            // the previous update did to the flag.
            item->SetFlag(cIP2_2DP::kDirty_Data);
            item->UpdateData();
        }
    }

    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    std::vector<std::unique_ptr<CaptionItem>> items;
};

void BM_FieldRefreshAgainstClearing(benchmark::State& state)
{
    FieldScreen screen;
    std::vector<unsigned char> bytes(sizeof(cNDS_FieldRequest));
    double refresh = 0.0, clearing = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        screen.Refresh();
        const auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kItems; ++i)
        {
            // The fill value follows i, and the two calls after it make the buffer observable, so
            // the compiler can't merge or drop the 200 writes.
            std::memset(bytes.data(), i & 0xFF, bytes.size());
            benchmark::DoNotOptimize(bytes.data());
            benchmark::ClobberMemory();
        }
        // t1 ends the refresh and starts the clearing, so both halves are timed back to back in
        // each iteration. The time the library itself reports covers the two together; the
        // separate figures are in the counters.
        const auto t2 = std::chrono::steady_clock::now();
        refresh += std::chrono::duration<double, std::micro>(t1 - t0).count();
        clearing += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["refresh_us"] = refresh / n;
    state.counters["memset_us"] = clearing / n;
    // A ratio of the summed times, not a mean of per-iteration ratios: 300 us against 100 us gives
    // 3. Zero clearing time yields 0 instead of a division by zero.
    state.counters["ratio"] = clearing > 0.0 ? refresh / clearing : 0.0;
    state.counters["request_bytes"] = double(sizeof(cNDS_FieldRequest));
    benchmark::DoNotOptimize(screen.items.front()->last);
}
BENCHMARK(BM_FieldRefreshAgainstClearing)->Unit(benchmark::kMicrosecond);
} // namespace
