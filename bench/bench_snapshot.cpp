// Whole-game snapshots: a save and a restore of a task tree of 1 MiB (256 tasks of a 4 KiB
// block each) against a plain memcpy of the same bytes, and the snapshot hash of 1 to 8 MiB
// (two halves on the general job pool) against zlib's crc32 of the same bytes; the tree checksum
// of the same tree hashed afresh and through a block checksum cache, with no block changed and
// with one block changed each time.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/Snapshot/SnapshotChecksumCache.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XT/XTThreadPool.h"

namespace
{
// Builds a task tree whose root holds the block tasks and times work on it, with plain byte
// buffers as the yardstick. Each block task handles its own bytes first and then hands over to
// BaseManager, so its size, save and load methods must stay in step. The tree benchmarks each
// build a tree before their timed loop. The two hash benchmarks draw their input from the same
// generator, so equal sizes mean equal bytes.
constexpr uint32_t kBlock = 4096;
constexpr uint32_t kTasks = 256;

class BlockTask : public BaseManager
{
public:
    explicit BlockTask(uint8_t seed)
    {
        // The cast keeps the low eight bits: with seed 250 the byte at index 10 is 260 - 256 = 4.
        // Tree passes seeds 0 to 255, so no two of its blocks start out equal.
        for (uint32_t i = 0; i < kBlock; ++i)
            m_block[i] = static_cast<uint8_t>(seed + i);
    }
    uint32_t GetSnapshotSize(uint8_t flag) override { return kBlock + BaseManager::GetSnapshotSize(flag); }
    uint32_t SaveSnapshot(uint8_t* out) override
    {
        const uint32_t own = Snapshot::WriteBytes("BlockTask", out, m_block, kBlock);
        return own + BaseManager::SaveSnapshot(out + own);
    }
    uint32_t LoadSnapshot(const uint8_t* in) override
    {
        uint32_t count = 0;
        // The comparison needs the live block, so it must come before ReadBytes overwrites it; the
        // pointer it returns is also the source that ReadBytes takes.
        const uint8_t* from = Snapshot::ReportDiff("BlockTask", m_block, in, kBlock, 1, &count);
        const uint32_t own = Snapshot::ReadBytes(m_block, in, from, kBlock);
        return own + BaseManager::LoadSnapshot(in + own);
    }
    uint32_t GetSnapshotChecksum() override
    {
        return Snapshot::Checksum(m_block, kBlock) + BaseManager::GetSnapshotChecksum();
    }
    // Adding one always changes the byte, with 255 wrapping to 0, so the block differs from what
    // the previous checksum saw.
    void Touch() { ++m_block[kBlock / 2]; }

private:
    uint8_t m_block[kBlock];
};

void StartGeneralPool()
{
    // A function-local static runs its initialiser once, so the pool is not started again for each
    // size the hash benchmark runs.
    static const bool started = []
    {
        // hardware_concurrency may return 0 when the count is unknown, hence the fallback to one
        // thread.
        const unsigned threads = std::thread::hardware_concurrency();
        XTThreadPool::GetInstance()->Start(threads != 0 ? threads : 1, -1, -1);
        return true;
    }();
    (void)started;
}

struct Tree
{
    Tree()
    {
        tasks = HuxCreateObjectOf<TaskMan>();
        root = HuxCreateObjectOf<BaseManager>();
        tasks->SetRootTask(root);
        for (uint32_t i = 0; i < kTasks; ++i)
        {
            HuxPtr<BlockTask> task(new BlockTask(static_cast<uint8_t>(i)));
            root->AddChild(task);
            blocks.push_back(task);
        }
    }
    HuxPtr<TaskMan> tasks;
    HuxPtr<BaseManager> root;
    std::vector<HuxPtr<BlockTask>> blocks;
};

void BM_SnapshotSaveRestore1MiB(benchmark::State& state)
{
    Tree tree;
    GameSnapshot snapshot;
    for (auto _ : state)
    {
        snapshot.Save(kSnapshot_Tasks);
        snapshot.Restore();
        benchmark::DoNotOptimize(snapshot.GetBuffer());
    }
    // Counts the save and the restore. The int64_t cast comes first so that the whole product is
    // taken in 64 bits.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * snapshot.GetSize());
}
BENCHMARK(BM_SnapshotSaveRestore1MiB);

void BM_MemcpyTwice1MiB(benchmark::State& state)
{
    std::vector<uint8_t> source(kTasks * kBlock, 1);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        std::memcpy(source.data(), target.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 *
                            static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_MemcpyTwice1MiB);

// range(0): 0 hashed afresh; 1 through a cache, no block changed; 2 through a cache, one block
// of the 256 changed before each checksum.
void BM_TreeChecksum1MiB(benchmark::State& state)
{
    Tree tree;
    SnapshotChecksumCache cache;
    const int64_t mode = state.range(0);
    uint32_t next = 0;
    for (auto _ : state)
    {
        // Blocks are touched in turn, 0 to 255 and round again. The counter's own wrap at 2^32
        // keeps that order, since 256 divides it.
        if (mode == 2)
            tree.blocks[next++ % kTasks]->Touch();
        // The scope ends with the iteration but the cache outlives the loop, so entries can carry
        // over from one checksum to the next.
        const SnapshotChecksumCache::Scope scope(mode != 0 ? &cache : nullptr);
        benchmark::DoNotOptimize(TaskMan::GetTreeChecksum(tree.root.Get()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTasks * kBlock);
}
BENCHMARK(BM_TreeChecksum1MiB)->DenseRange(0, 2, 1);

std::vector<uint8_t> MakeBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // i * 131 alone repeats every 256 bytes; the shifted term adds one every 512, so byte 0 is 0
    // and byte 512 is 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    return bytes;
}

void BM_SnapshotHash(benchmark::State& state)
{
    StartGeneralPool();
    const std::vector<uint8_t> bytes = MakeBytes(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(GameSnapshot::Hash(bytes.data(), static_cast<uint32_t>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
// Part of the hash runs on pool threads, whose work the calling thread's CPU time would miss, so
// wall time is used.
BENCHMARK(BM_SnapshotHash)->DenseRange(1, 8, 1)->UseRealTime();

void BM_ZlibCrc32(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = MakeBytes(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ZlibCrc32)->DenseRange(1, 8, 1)->UseRealTime();
} // namespace
