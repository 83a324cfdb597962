// Looking up data resources by name against std::unordered_map over the same names: 4,000
// tuning values in the manager's table of 6,050 slots (the game's size), found by names held
// in separate strings (so the address cache rarely helps), by one name asked again and again
// (so it always does), and by names that are absent.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "Xrm/data/XDataResourceManager.h"

namespace
{
constexpr int kResources = 4000;

// Holds one set of names for both containers, so hits and misses ask the manager and the map for
// exactly the same strings.
struct Fixture
{
    std::vector<std::string> names;
    std::vector<std::string> absent;
    std::unordered_map<std::string, int32_t> map;
    XDataResourceManager* manager = nullptr;

    Fixture()
    {
        HuxRunStartupPasses();
        // The list ends with a null pair. 4,000 values in 6,050 slots leave the table about 66%
        // full.
        const EngineSetting settings[] = {{"DRM.MaxInstances", "6050"}, {nullptr, nullptr}};
        manager = XDataResourceManager::CreateFrom(settings);
        for (int i = 0; i < kResources; ++i)
        {
            // The running number keeps every name unique while the remainder makes many share a
            // prefix: i = 100 gives "Tuning.Weapon3.Value100".
            names.push_back("Tuning.Weapon" + std::to_string(i % 97) + ".Value" + std::to_string(i));
            absent.push_back("Tuning.Missing" + std::to_string(i));
            manager->CreateInt(names.back().c_str(), i, 0, 0);
            map.emplace(names.back(), i);
        }
    }
};

Fixture& Get()
{
    // Built on the first call, which each benchmark makes before its timed loop, so filling the
    // containers is never measured. Later benchmarks reuse the same contents.
    static Fixture fixture;
    return fixture;
}

void BM_DataResourceHit(benchmark::State& state)
{
    Fixture& f = Get();
    IXDataResourceManager* drm = f.manager;
    size_t i = 0;
    for (auto _ : state)
    {
        int32_t value = 0;
        drm->GetInt(f.names[i].c_str(), &value);
        benchmark::DoNotOptimize(value);
        // Wraps by comparison instead of a remainder, which keeps a division out of the timed
        // loop.
        i = i + 1 == f.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_DataResourceHit);

void BM_DataResourceHitSameName(benchmark::State& state)
{
    Fixture& f = Get();
    IXDataResourceManager* drm = f.manager;
    // The pointer is taken once, so each lookup passes the same address as well as the same text.
    const char* name = f.names[1234].c_str();
    for (auto _ : state)
    {
        int32_t value = 0;
        drm->GetInt(name, &value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_DataResourceHitSameName);

void BM_DataResourceMiss(benchmark::State& state)
{
    Fixture& f = Get();
    IXDataResourceManager* drm = f.manager;
    size_t i = 0;
    for (auto _ : state)
    {
        int32_t value = 0;
        // The return value is what is kept alive here, since a miss has no stored value to read.
        benchmark::DoNotOptimize(drm->GetInt(f.absent[i].c_str(), &value));
        i = i + 1 == f.absent.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_DataResourceMiss);

void BM_UnorderedMapHit(benchmark::State& state)
{
    Fixture& f = Get();
    size_t i = 0;
    for (auto _ : state)
    {
        // The key is already a std::string, so no temporary is built and the time is the hash, the
        // bucket walk and the comparison.
        auto it = f.map.find(f.names[i]);
        // Read without an end check: every name in the list was also put in the map, so find can't
        // fail.
        benchmark::DoNotOptimize(it->second);
        i = i + 1 == f.names.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_UnorderedMapHit);

void BM_UnorderedMapMiss(benchmark::State& state)
{
    Fixture& f = Get();
    size_t i = 0;
    for (auto _ : state)
    {
        // Comparing with end() turns the miss into a value the compiler must produce.
        benchmark::DoNotOptimize(f.map.find(f.absent[i]) == f.map.end());
        i = i + 1 == f.absent.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_UnorderedMapMiss);
} // namespace
