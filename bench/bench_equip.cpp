// The equipment lookups: a name to its row through the trie against a case-blind scan of the
// 78 names (the 78 names and 78 names no row bears, in one run), and the definition registry's
// two lookups over 1,000 entries against std::map. The allocation counter shows what a lookup
// allocates.
#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <string>
#include <strings.h>
#include <vector>

#include "BenchAllocations.h"
#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (uint32_t row = 0; row < kEquipCount; ++row)
        names.emplace_back(GetEquipName(row));
    // As long and as alike as the real names, but borne by no row.
    for (uint32_t row = 0; row < kEquipCount; ++row)
        names.emplace_back(std::string(GetEquipName(row)) + "X");
    return names;
}

uint32_t ScanIndex(const char* name)
{
    for (uint32_t row = 0; row < kEquipCount; ++row)
        if (strcasecmp(GetEquipName(row), name) == 0)
            return row;
    return kEquipCount;
}

void BM_EquipIndexTrie(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    GetEquipIndex("Bazooka"); // the first lookup fills the trie
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(GetEquipIndex(name.c_str()));
    state.counters["allocations"] = double(g_allocations.load() - before);
    state.SetItemsProcessed(int64_t(state.iterations() * names.size()));
}
BENCHMARK(BM_EquipIndexTrie);

void BM_EquipIndexScan(benchmark::State& state)
{
    const std::vector<std::string> names = Names();
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(ScanIndex(name.c_str()));
    state.SetItemsProcessed(int64_t(state.iterations() * names.size()));
}
BENCHMARK(BM_EquipIndexScan);

struct Definitions
{
    Definitions()
    {
        HuxScript::InitialiseDatums();
        DefinitionRegistry::Reset();
        for (uint32_t i = 0; i < 1000; ++i)
        {
            const std::string text = "D" + std::to_string(i) + " = { Key = " + std::to_string(i) + "; }";
            datums.push_back(HuxScript::Datum::Load("bench", text.data(), text.data() + text.size()));
            DefinitionRegistry::Register(datums.back().Get());
            byId[i + 1] = datums.back().Get();
            byDatum[datums.back().Get()] = i + 1;
        }
        // Gadgets, posers and vehicles ask for ids in no order: the lookups visit the entries in
        // a fixed shuffle, the same for the registry and the map.
        for (uint32_t i = 0; i < 1000; ++i)
            order.push_back(i);
        uint32_t state = 12345;
        for (uint32_t i = 999; i > 0; --i)
        {
            state = state * 1664525u + 1013904223u;
            std::swap(order[i], order[state % (i + 1)]);
        }
    }
    std::vector<uint32_t> order;
    std::vector<HuxPtr<HuxScript::Datum>> datums;
    std::map<uint32_t, const HuxScript::Datum*> byId;
    std::map<const HuxScript::Datum*, uint32_t> byDatum;
};

Definitions& TheDefinitions()
{
    static Definitions* definitions = new Definitions; // kept to the end: the registry holds them
    return *definitions;
}

void BM_RegistryGetId(benchmark::State& state)
{
    Definitions& d = TheDefinitions();
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        for (const uint32_t i : d.order)
            benchmark::DoNotOptimize(DefinitionRegistry::GetId(d.datums[i].Get()));
    state.counters["allocations"] = double(g_allocations.load() - before);
    state.SetItemsProcessed(int64_t(state.iterations() * d.datums.size()));
}
BENCHMARK(BM_RegistryGetId);

void BM_MapGetId(benchmark::State& state)
{
    Definitions& d = TheDefinitions();
    for (auto _ : state)
        for (const uint32_t i : d.order)
            benchmark::DoNotOptimize(d.byDatum.find(d.datums[i].Get())->second);
    state.SetItemsProcessed(int64_t(state.iterations() * d.datums.size()));
}
BENCHMARK(BM_MapGetId);

void BM_RegistryGetDefinition(benchmark::State& state)
{
    Definitions& d = TheDefinitions();
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        for (const uint32_t i : d.order)
            benchmark::DoNotOptimize(DefinitionRegistry::GetDefinition(i + 1));
    state.counters["allocations"] = double(g_allocations.load() - before);
    state.SetItemsProcessed(int64_t(state.iterations() * 1000));
}
BENCHMARK(BM_RegistryGetDefinition);

void BM_MapGetDefinition(benchmark::State& state)
{
    Definitions& d = TheDefinitions();
    for (auto _ : state)
        for (const uint32_t i : d.order)
            benchmark::DoNotOptimize(d.byId.find(i + 1)->second);
    state.SetItemsProcessed(int64_t(state.iterations() * 1000));
}
BENCHMARK(BM_MapGetDefinition);
} // namespace
