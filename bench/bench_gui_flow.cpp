// The text flow's line and page search over 1,000 and 10,000 words in the front end's shipped
// styles (the 1,000-word layout the anchor: the 10,000-word one should take no more than about
// 15 times as long), a greedy first-fit breaker of the same measured words beside it for the
// record, and the allocations of one whole set-text (the document, its measuring and its pages)
// against the arena blocks and the state table it is allowed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "BenchAllocations.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiDrawables.h"
#include "Skurls/Gui/Items/GuiFlowItem.h"
#include "Skurls/Gui/Items/GuiFlowLayout.h"

namespace
{
constexpr Gui::Vector2 kPage{900.0f, 600.0f};

// Half a unit a byte, as a proportional font averages; no drawables are made.
class Measurer final : public Gui::IDrawableProvider
{
public:
    std::unique_ptr<Gui::ISprite> CreateSprite(const char*, const char*) override { return nullptr; }
    std::unique_ptr<Gui::IText> CreateText(const char*, const char*) override { return nullptr; }
    std::unique_ptr<Gui::IMesh> CreateMesh(const char*, const char*) override { return nullptr; }
    std::unique_ptr<Gui::IMovieQuad> CreateMovieQuad(const char*, const char*) override { return nullptr; }
    Gui::IMovies* GetMovies() override { return nullptr; }
    float GetSoundGroupVolume(uint32_t) override { return 1.0f; }
    float MeasureText(const char*, const char* begin, const char* end) override { return 0.5f * float(end - begin); }
};

// Words of 2 to 11 letters, a paragraph every 60 words and a page every 600.
std::string Words(int n)
{
    std::string text;
    uint32_t seed = 12345;
    for (int i = 0; i < n; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const int length = 2 + int((seed >> 16) % 10);
        text.append(size_t(length), char('a' + (seed >> 8) % 26));
        text += (i + 1) % 600 == 0 ? " {Page} " : (i + 1) % 60 == 0 ? " {Para} " : " ";
    }
    return text;
}

struct Fixture
{
    explicit Fixture(int n)
    {
        Gui::SetDrawableProvider(&measurer);
        Gui::LoadBlob(HUX_BUNDLE_SOURCE_DIR "/DataIOS/FrontEnd.gui64");
        text = Gui::Text(Words(n).c_str());
        document = std::make_unique<Gui::Flow::Document>(text);
        document->Measure();
    }
    ~Fixture()
    {
        document.reset();
        Gui::UnloadBlob();
        Gui::SetDrawableProvider(nullptr);
    }

    Measurer measurer;
    Gui::Text text;
    std::unique_ptr<Gui::Flow::Document> document;
};

void BM_FlowSearch(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    int32_t pages = 0;
    for (auto _ : state)
    {
        Gui::Flow::Pagination pagination;
        benchmark::DoNotOptimize(Gui::Flow::Paginate(*f.document, kPage, &pagination));
        pages = pagination.GetPageCount();
    }
    state.counters["pages"] = double(pages);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FlowSearch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Lines filled word by word with the font's usual space, a line too full broken before the word.
void BM_GreedyFirstFit(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    int lines = 0;
    for (auto _ : state)
    {
        float x = 0.0f;
        float space = 0.0f;
        lines = 1;
        for (Gui::Flow::Node* n = f.document->GetFirst(); n != nullptr; n = n->next)
        {
            if (n->kind == Gui::Flow::kNode_Font)
                space = float(static_cast<Gui::Flow::FontNode*>(n)->space);
            if (n->kind != Gui::Flow::kNode_Word)
                continue;
            auto* word = static_cast<Gui::Flow::WordNode*>(n);
            if (x > 0.0f && x + space + word->width > kPage.x)
            {
                x = 0.0f;
                ++lines;
            }
            word->x = x > 0.0f ? x + space : 0.0f;
            x = word->x + word->width;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_GreedyFirstFit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What one set-text allocates: the document and the pagination themselves and their arena
// blocks, and the search's blocks (its states, tables and queue, and the lines it hands on);
// "other" counts anything else (none expected). "search_mib" is the most the search held.
void BM_SetTextAllocations(benchmark::State& state)
{
    Fixture f(int(state.range(0)));
    uint64_t allocations = 0;
    uint32_t blocks = 0;
    uint64_t bytes = 0;
    for (auto _ : state)
    {
        const uint64_t before = g_allocations.load();
        auto document = std::make_unique<Gui::Flow::Document>(f.text);
        document->Measure();
        auto pagination = std::make_unique<Gui::Flow::Pagination>();
        benchmark::DoNotOptimize(Gui::Flow::Paginate(*document, kPage, pagination.get()));
        allocations = g_allocations.load() - before;
        blocks = document->GetArena().GetBlockCount() + pagination->GetArena().GetBlockCount() +
                 pagination->GetSearchBlocks();
        bytes = pagination->GetSearchBytes();
    }
    state.counters["allocations"] = double(allocations);
    state.counters["arena_blocks"] = double(blocks);
    state.counters["search_mib"] = double(bytes) / double(1 << 20);
    // Less the two objects.
    state.counters["other"] = double(int64_t(allocations) - int64_t(blocks) - 2);
}
BENCHMARK(BM_SetTextAllocations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
