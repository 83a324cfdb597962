// The resource name trie against std::unordered_map: 5,000 resource names of the shapes the
// game asks for every frame ("EffectsPass:EffectsLayer", "FWDP_Transparent:PPL_GUIGAMEFG"),
// each looked up once per iteration. The map holds the same folded keys (upper case, one
// separator); it is timed on queries folded beforehand and on queries it folds itself, since
// the trie folds as it walks.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "XBase/XTrie.h"

namespace
{
struct Named
{
    std::string name;
    const char* GetName() const { return name.c_str(); }
};

using Trie = xtl::XTrie<Named>;

constexpr int kNames = 5000;

const char* const kPasses[] = {"EffectsPass", "FWDP_Transparent", "BackgroundPass", "WaterPassFront",
                               "UIPass"};
const char* const kLayers[] = {"EffectsLayer", "PPL_GUIGAMEFG", "WS_Background", "DRL_WaterLayer",
                               "PPL_NEWGUI"};

struct Fixture
{
    std::vector<Named> names;
    std::vector<std::string> queries;       // as callers write them: mixed case, any separator
    std::vector<std::string> foldedQueries; // the same, folded
    Trie trie;
    std::unordered_map<std::string, Named*> map;

    static std::string Fold(const Trie& trie, const std::string& text)
    {
        std::string folded;
        folded.reserve(text.size());
        for (char c : text)
            folded.push_back(trie.SymbolCharacter(trie.Symbol(c)));
        return folded;
    }

    Fixture()
    {
        names.reserve(kNames);
        for (int i = 0; i < kNames; ++i)
        {
            const std::string name =
                std::string(kPasses[i % 5]) + ":" + kLayers[(i / 5) % 5] + "_" + std::to_string(i);
            names.push_back({name});
        }
        for (Named& named : names)
        {
            trie.Insert(&named);
            map.emplace(Fold(trie, named.name), &named);
            std::string query = named.name;
            for (char& c : query)
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : (c == ':' ? '.' : c);
            queries.push_back(query);
            foldedQueries.push_back(Fold(trie, query));
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_Find5000_Trie(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        for (const std::string& query : f.queries)
            benchmark::DoNotOptimize(f.trie.Find(query.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_Find5000_Trie);

void BM_Find5000_UnorderedMapPrefolded(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state)
    {
        for (const std::string& query : f.foldedQueries)
            benchmark::DoNotOptimize(f.map.find(query));
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_Find5000_UnorderedMapPrefolded);

void BM_Find5000_UnorderedMapFolding(benchmark::State& state)
{
    Fixture& f = Shared();
    std::string folded;
    for (auto _ : state)
    {
        for (const std::string& query : f.queries)
        {
            folded.clear();
            for (char c : query)
                folded.push_back(f.trie.SymbolCharacter(f.trie.Symbol(c)));
            benchmark::DoNotOptimize(f.map.find(folded));
        }
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_Find5000_UnorderedMapFolding);
} // namespace
