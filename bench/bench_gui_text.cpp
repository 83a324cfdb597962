// Text lookups in a loaded language table of 10,000 ids, through the table's 64-slot cache and
// past it (binary search), against an unordered_map of the same ids in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "Skurls/Gui/GuiLanguage.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
// A language file is built in memory, written to a temporary path and loaded by the Gui, while the
// same entries go into an unordered_map. Get() does this once, on first use, and the four
// benchmarks share the result. They run in pairs, table against map, and both of a pair walk the
// same ids in the same order.
constexpr int kIds = 10000;

// Writes the low 32 bits, lowest byte first whatever the host's order: 0x01020304 becomes 04 03 02
// 01. Higher bits are dropped, which Put64 relies on for its two halves.
void Put32(std::string& out, uint64_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void Put64(std::string& out, uint64_t value)
{
    Put32(out, value & 0xFFFFFFFFu);
    Put32(out, value >> 32);
}

struct Fixture
{
    std::vector<uint32_t> ids;  // in lookup order
    std::vector<uint32_t> hot;  // ids of 64 distinct cache slots
    std::unordered_map<uint32_t, const char*> map;
    std::vector<std::string> texts;

    Fixture()
    {
        std::vector<std::pair<uint32_t, std::string>> entries;
        for (int i = 0; i < kIds; ++i)
        {
            const std::string id = "Bench.Text." + std::to_string(i);
            entries.push_back({Gui::Hash(id.c_str()), "Text number " + std::to_string(i)});
        }
        // The table is binary searched, so its entries must be written in rising id order.
        std::sort(entries.begin(), entries.end());
        std::string strings;
        std::vector<uint64_t> offsets;
        for (const auto& entry : entries)
        {
            // Offsets count from the start of the blob, whose header takes 16 bytes (4 + 4 + 8).
            // If the first text has 16 letters, it starts at 16 and the second at 33, after the
            // terminating zero.
            offsets.push_back(16 + strings.size());
            strings += entry.second + '\0';
        }
        std::string blob;
        Put32(blob, entries.size());
        Put32(blob, 0);
        // Where the entry table begins: after the header and all the strings. Each entry is again
        // 16 bytes: id, zero, 64-bit text offset.
        Put64(blob, 16 + strings.size());
        blob += strings;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            Put32(blob, entries[i].first);
            Put32(blob, 0);
            Put64(blob, offsets[i]);
        }
        std::string file;
        Put32(file, 1);
        Put32(file, blob.size());
        file += blob;
        // A writable array, because mkstemp replaces the X's in place with the name it chose.
        char path[] = "/tmp/bench_gui_text_XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0 || write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()))
            std::abort();
        close(fd);
        // The table is read through the engine's file layer, as the game reads it.
        XDefaultIOSStorage::Install();
        Gui::ResetLanguages();
        Gui::LoadLanguage(path);
        // Removed before the check below, so a failed load leaves no file behind either.
        unlink(path);
        if (!Gui::IsLanguageLoaded())
            std::abort();
        for (const auto& entry : entries)
        {
            texts.push_back(entry.second);
            map.emplace(entry.first, texts.back().c_str());
            ids.push_back(entry.first);
        }
        // Shuffled so that lookups do not follow the table's sorted order; the fixed seed repeats
        // the order from run to run.
        std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
        bool taken[64] = {};
        // An id's slot is its low six bits, so 0x1043 falls in slot 3 and later ids for slot 3 are
        // passed over. The hot ids therefore never push each other out. The benchmarks that wrap
        // with & 63 rely on all 64 slots being filled.
        for (uint32_t id : ids)
            if (!taken[id & 63] && hot.size() < 64)
            {
                taken[id & 63] = true;
                hot.push_back(id);
            }
    }
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void BM_FindTextUncached(benchmark::State& state)
{
    Fixture& f = Get();
    size_t at = 0;
    for (auto _ : state)
    {
        // FromValue takes the finished hash, so no string hashing is timed. An id returns only
        // after the whole list has been walked, long after other ids have used its slot.
        benchmark::DoNotOptimize(Gui::FindText(Gui::Hash::FromValue(f.ids[at])));
        at = at + 1 == f.ids.size() ? 0 : at + 1;
    }
}
BENCHMARK(BM_FindTextUncached);

void BM_UnorderedMapAllIds(benchmark::State& state)
{
    Fixture& f = Get();
    size_t at = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(f.map.find(f.ids[at]));
        at = at + 1 == f.ids.size() ? 0 : at + 1;
    }
}
BENCHMARK(BM_UnorderedMapAllIds);

void BM_FindTextCached(benchmark::State& state)
{
    Fixture& f = Get();
    // Looks each hot id up once before timing, so the loop finds them already cached.
    for (uint32_t id : f.hot)
        Gui::FindText(Gui::Hash::FromValue(id));
    size_t at = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Gui::FindText(Gui::Hash::FromValue(f.hot[at])));
        at = (at + 1) & 63;
    }
}
BENCHMARK(BM_FindTextCached);

void BM_UnorderedMapHotIds(benchmark::State& state)
{
    Fixture& f = Get();
    size_t at = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(f.map.find(f.hot[at]));
        at = (at + 1) & 63;
    }
}
BENCHMARK(BM_UnorderedMapHotIds);
} // namespace


