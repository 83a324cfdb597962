// Reading every compressed entry of a 20 MB wad through the wad system, against zlib's
// uncompress of the same entries held in memory. The wad is generated here with XWadWriter and
// written to a temporary file that the wad system opens through the platform storage, as the
// game opens its UI wads.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XWad/XWadSystem.h"
#include "XWad/XWadWriter.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
constexpr uint32_t kEntrySize = 512u * 1024u; // uncompressed bytes per entry: a 256x512 RGBA page
constexpr uint32_t kTargetWadBytes = 20u << 20;

// Atlas-like pixels: flat runs and gradients with some noise, about 5:3 under zlib.
std::string MakePage(uint32_t seed)
{
    std::string data(kEntrySize, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (uint32_t i = 0; i < kEntrySize; i += 4)
    {
        state = state * 1664525u + 1013904223u;
        const uint32_t x = (i / 4) % 256;
        const uint32_t y = (i / 4) / 256;
        const bool flat = ((x / 32 + y / 32 + seed) & 3) == 0;
        const uint8_t noise = static_cast<uint8_t>((state >> 24) & 7);
        data[i + 0] = static_cast<char>(flat ? 40 : (x + seed) + noise);
        data[i + 1] = static_cast<char>(flat ? 80 : y + noise);
        data[i + 2] = static_cast<char>(flat ? 120 : (x ^ y) + noise);
        data[i + 3] = static_cast<char>(flat || ((x + y) & 15) != 0 ? 255 : noise * 32);
    }
    return data;
}

struct Corpus
{
    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> wrapped; // the zlib streams, for uncompress
    std::string wadPath;
    uint64_t totalBytes = 0;
    uint64_t wadBytes = 0;
};

Corpus BuildCorpus()
{
    Corpus corpus;
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("uidata/pages");
    uint64_t stored = 0;
    for (uint32_t count = 0; stored < kTargetWadBytes; ++count)
    {
        XWadWriterEntry entry;
        entry.name = "page" + std::to_string(count) + ".png";
        entry.data = MakePage(count);
        entry.compress = true;
        const std::string packed = XWadWriter::Compress(entry.data);
        stored += packed.size();
        corpus.wrapped.emplace_back(packed.begin() + 4, packed.end());
        corpus.names.push_back("uidata/pages/" + entry.name);
        corpus.totalBytes += kEntrySize;
        group.entries.push_back(std::move(entry));
    }
    const std::vector<uint8_t> wad = writer.Build();
    corpus.wadBytes = wad.size();

    char path[] = "/tmp/bench_xwad_XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
    {
        FILE* file = fdopen(fd, "wb");
        std::fwrite(wad.data(), 1, wad.size(), file);
        std::fclose(file);
        corpus.wadPath = path;
    }
    return corpus;
}

bool g_corpusBuilt = false;

Corpus& GetCorpus()
{
    static Corpus corpus = BuildCorpus();
    g_corpusBuilt = true;
    return corpus;
}

void BM_Uncompress(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    std::vector<uint8_t> out(kEntrySize);
    for (auto _ : state)
    {
        for (const std::vector<uint8_t>& packed : corpus.wrapped)
        {
            uLongf size = kEntrySize;
            if (uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
                size != kEntrySize)
                state.SkipWithError("uncompress failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.totalBytes));
    state.counters["wad_MB"] = static_cast<double>(corpus.wadBytes) / (1 << 20);
    state.counters["entries"] = static_cast<double>(corpus.names.size());
}

// Opens the wad once, as the game does at start-up, then opens, sizes and reads every entry
// per iteration, each in the one read a compressed entry takes.
void BM_WadSystem(benchmark::State& state)
{
    Corpus& corpus = GetCorpus();
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr); // the platform storage: paths as given
    XWadSystem* wads = XWadSystem::GetInstance();
    if (corpus.wadPath.empty() ||
        (wads->GetWadCount() == 0 && FAILED(wads->OpenWad(corpus.wadPath.c_str(), 1, nullptr))))
    {
        state.SkipWithError("the wad did not open");
        return;
    }
    std::vector<uint8_t> out(kEntrySize);
    for (auto _ : state)
    {
        for (const std::string& name : corpus.names)
        {
            HuxPtr<IXStream> entry;
            XStreamStat stat;
            uint32_t got = 0;
            if (FAILED(wads->OpenStream(name.c_str(), kXStorage_Read, entry.Receive())) ||
                FAILED(entry->Stat(&stat)) || stat.size != kEntrySize ||
                entry->Read(out.data(), stat.size, &got) != S_OK || got != kEntrySize)
            {
                state.SkipWithError("entry not read");
                return;
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.totalBytes));
}

BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WadSystem)->Unit(benchmark::kMillisecond);

// The temporary wad goes when the program ends.
struct RemoveWad
{
    ~RemoveWad()
    {
        if (g_corpusBuilt && !GetCorpus().wadPath.empty())
            std::remove(GetCorpus().wadPath.c_str());
    }
} g_removeWad;
} // namespace
