// Reading every entry of a 20 MB deflated zip through the zip storage, against zlib's
// uncompress of the same entries held in memory. The archive is generated here and written
// to a temporary file read through the platform storage, as the game reads its packs.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
constexpr uint32_t kEntrySize = 1u << 20; // uncompressed bytes per entry
constexpr uint32_t kTargetZipBytes = 20u << 20;

// Zip fields are little-endian, so the low byte goes first; bits above the low 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // Low half first: 0x04034B50 goes out as the bytes 50 4B 03 04.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Text-like data that deflates to about a third: words from a small vocabulary, random order.
std::vector<uint8_t> MakeEntry(uint32_t seed)
{
    static const char* const kWords[] = {"Skurl ",   "crate ", "rope ",    "girder ", "{ ",      "} ",
                                         "= ",       "1.25\n", "0\n",      "Damage ", "Radius ", "Fuse ",
                                         "\"Jet\" ", "\t",     "Payload ", "42\n"};
    std::vector<uint8_t> data;
    data.reserve(kEntrySize);
    // A linear congruential sequence modulo 2^32, so a seed gives the same text in every run. Seed
    // 0 starts at state 1; the first step gives 1015568748, whose bits 24 to 27 are 12, picking
    // the quoted Jet word, and whose low byte 108 is not below 40, so no letter follows.
    uint32_t state = seed * 2654435761u + 1;
    while (data.size() < kEntrySize)
    {
        state = state * 1664525u + 1013904223u;
        const char* word = kWords[(state >> 24) & 15];
        for (const char* c = word; *c != '\0' && data.size() < kEntrySize; ++c)
            data.push_back(static_cast<uint8_t>(*c));
        if ((state & 0xFF) < 40)
            data.push_back(static_cast<uint8_t>('a' + (state >> 8) % 26));
    }
    return data;
}

// wrapped[i] and names[i] belong to the same entry. zipPath stays empty when no temporary file
// could be made, which ReadThroughStorage reports as an error.
struct Corpus
{
    std::vector<std::vector<uint8_t>> wrapped; // zlib format, for uncompress
    std::vector<std::string> names;
    std::string zipPath;
    uint64_t totalBytes = 0;
    uint64_t zipBytes = 0;
};

// Deflates at the default level; zlib's own wrapper around it gives the raw data back after
// its 2-byte header, so both sides inflate the same deflate stream.
Corpus BuildCorpus()
{
    Corpus corpus;
    std::vector<uint8_t> zip;
    std::vector<uint8_t> directory;
    uint32_t count = 0;
    while (zip.size() < kTargetZipBytes)
    {
        const std::vector<uint8_t> data = MakeEntry(count);
        // compressBound gives the worst-case size; compress2 then overwrites packedSize with the
        // length really used, and the resize trims to it.
        uLongf packedSize = compressBound(kEntrySize);
        std::vector<uint8_t> packed(packedSize);
        compress2(packed.data(), &packedSize, data.data(), kEntrySize, Z_DEFAULT_COMPRESSION);
        packed.resize(packedSize);
        const uint32_t rawSize = static_cast<uint32_t>(packedSize - 6); // no header, no Adler-32
        const uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), kEntrySize));
        const std::string name = "Data\\Entry" + std::to_string(count) + ".txt";

        // Taken before the local header is appended, because the directory record must hold the
        // offset where that header starts.
        const uint32_t local = static_cast<uint32_t>(zip.size());
        Put32(zip, 0x04034B50);
        Put16(zip, 20);
        Put16(zip, 0);
        // Method 8 is deflate; the flag word of 0 before it means that sizes and checksum stand in
        // this header, not after the data.
        Put16(zip, 8);
        Put32(zip, 0);
        Put32(zip, crc);
        Put32(zip, rawSize);
        Put32(zip, kEntrySize);
        Put16(zip, static_cast<uint32_t>(name.size()));
        Put16(zip, 0);
        zip.insert(zip.end(), name.begin(), name.end());
        // For a packed length of 300006, rawSize is 300000 and bytes 2 to 300001 are copied.
        zip.insert(zip.end(), packed.begin() + 2, packed.begin() + 2 + rawSize);

        Put32(directory, 0x02014B50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, 8);
        Put32(directory, 0);
        Put32(directory, crc);
        Put32(directory, rawSize);
        Put32(directory, kEntrySize);
        Put16(directory, static_cast<uint32_t>(name.size()));
        // Extra length, comment length, disk number and internal attributes; the external
        // attributes follow as 32 bits.
        for (int i = 0; i < 4; ++i)
            Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, local);
        directory.insert(directory.end(), name.begin(), name.end());

        // Moved only after the raw slice was copied into the zip, since the move empties packed.
        corpus.wrapped.push_back(std::move(packed));
        // Asked for with another slash and letter case than the stored name, so each open depends
        // on the archive matching data/entry0.TXT to Data\Entry0.txt.
        corpus.names.push_back("data/entry" + std::to_string(count) + ".TXT");
        corpus.totalBytes += kEntrySize;
        ++count;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    Put32(zip, 0x06054B50);
    Put32(zip, 0);
    Put16(zip, count);
    Put16(zip, count);
    Put32(zip, static_cast<uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    corpus.zipBytes = zip.size();

    // mkstemp writes the chosen name over the X's, so this must be a writable array.
    char path[] = "/tmp/bench_xzip_XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
    {
        FILE* file = fdopen(fd, "wb");
        std::fwrite(zip.data(), 1, zip.size(), file);
        std::fclose(file);
        corpus.zipPath = path;
    }
    return corpus;
}

bool g_corpusBuilt = false;

Corpus& GetCorpus()
{
    // Built on the first call only and shared by the benchmarks, which call this before their
    // timed loops.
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
            // uncompress reads size as the room in out and writes back the length produced, so it
            // is set again for each entry.
            uLongf size = kEntrySize;
            if (uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
                size != kEntrySize)
                state.SkipWithError("uncompress failed");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.totalBytes));
    state.counters["zip_MB"] = static_cast<double>(corpus.zipBytes) / (1 << 20);
}

// Opens the archive once, as a mount does, then opens and reads every entry per iteration.
void ReadThroughStorage(benchmark::State& state, uint32_t step)
{
    Corpus& corpus = GetCorpus();
    HuxPtr<IXStorage> platform;
    platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
    HuxPtr<IXStream> file;
    if (corpus.zipPath.empty() ||
        FAILED(platform->OpenStream(corpus.zipPath.c_str(), kXStorage_Read, file.Receive())))
    {
        state.SkipWithError("no archive file");
        return;
    }
    HuxPtr<IXStorage> archive;
    if (FAILED(XZipManager::GetInstance()->OpenArchiveFromStream(file, archive.Receive())))
    {
        state.SkipWithError("archive did not load");
        return;
    }
    std::vector<uint8_t> out(kEntrySize);
    for (auto _ : state)
    {
        for (const std::string& name : corpus.names)
        {
            // Released at the end of each pass, so opening and releasing the stream are part of
            // the measured time.
            HuxPtr<IXStream> entry;
            if (FAILED(archive->OpenStream(name.c_str(), kXStorage_Read, entry.Receive())))
            {
                state.SkipWithError("entry missing");
                return;
            }
            uint32_t total = 0;
            uint32_t got = 0;
            // min keeps the last read inside the buffer. A status other than S_OK or a zero count
            // ends the loop, and bytes reported with such a status are not added, so the entry
            // then counts as short.
            while (total < kEntrySize &&
                   entry->Read(out.data() + total, std::min(step, kEntrySize - total), &got) == S_OK &&
                   got != 0)
                total += got;
            if (total != kEntrySize)
                state.SkipWithError("short entry");
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.totalBytes));
}

void BM_ZipStorage_WholeEntry(benchmark::State& state)
{
    ReadThroughStorage(state, kEntrySize);
}
void BM_ZipStorage_16KiBReads(benchmark::State& state)
{
    // A 1 MiB entry takes 64 reads when each one is filled.
    ReadThroughStorage(state, 16384);
}

BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipStorage_WholeEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipStorage_16KiBReads)->Unit(benchmark::kMillisecond);

// The temporary archive goes when the program ends.
struct RemoveArchive
{
    ~RemoveArchive()
    {
        if (g_corpusBuilt && !GetCorpus().zipPath.empty())
            std::remove(GetCorpus().zipPath.c_str());
    }
} g_removeArchive;
} // namespace
