// The block checksum cache: a walk's checksums are the blocks' own hashes whatever changed since
// the last walk; only blocks whose bytes (or length, or zeroed range) changed are hashed again.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/Snapshot/SnapshotChecksumCache.h"

namespace
{
// One input to the checksum: its bytes plus a range inside them whose values do not count towards
// the sum. A keptLength of 0 means that no range is left out.
struct Block
{
    std::vector<uint8_t> bytes;
    uint32_t keptOffset = 0;
    uint32_t keptLength = 0;
};

// Tests address these blocks by index: 0 has 24 bytes, 1 has 130, 2 has one, 3 is empty and 4 has
// 64. Changing the order or the sizes changes the expected counts below.
std::vector<Block> BaseBlocks()
{
    // Sizes on both sides of the hash's 64-byte block, one byte, none; the last keeps a range.
    std::vector<Block> blocks;
    for (uint32_t size : {24u, 130u, 1u, 0u, 64u})
    {
        Block block;
        // The start value depends on the size, so blocks differ in content as well as length: the
        // 24-byte one starts at 168, the one-byte one at 7 (1 * 7).
        for (uint32_t i = 0; i < size; ++i)
            block.bytes.push_back(uint8_t(size * 7 + i * 13));
        blocks.push_back(block);
    }
    // Bytes 8 to 15 of the 64-byte block are kept out of its sum.
    blocks.back().keptOffset = 8;
    blocks.back().keptLength = 8;
    return blocks;
}

// Carries no cache of its own: it uses whichever one is current on the thread. Called outside a
// Scope it gives the plain hashes that cached walks are compared with.
std::vector<uint32_t> Walk(const std::vector<Block>& blocks)
{
    std::vector<uint32_t> sums;
    for (const Block& block : blocks)
        sums.push_back(Snapshot::ChecksumKeeping(block.bytes.data(), uint32_t(block.bytes.size()),
                                                 block.keptOffset, block.keptLength));
    return sums;
}

// The scope spans exactly one walk, so each call starts matching again at the first block, and the
// cache is no longer current on return.
std::vector<uint32_t> CachedWalk(SnapshotChecksumCache& cache, const std::vector<Block>& blocks)
{
    const SnapshotChecksumCache::Scope scope(&cache);
    return Walk(blocks);
}

TEST(SnapshotChecksumCacheTest, AWalkAfterAChangeHashesOnlyWhatChanged)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<Block>&)> change;
        // Both counts are for the walk after the change alone.
        uint64_t hashed;
        uint64_t reused;
    };
    // Blocks are matched by their place in the walk, not by content: the copy of block 1 added at
    // the end is still hashed. A length change also shifts what follows: a byte in the empty block
    // moves the last block's start from 155 to 156, so both are hashed and the three before them
    // reused.
    const Case cases[] = {
        {"nothing changed", [](std::vector<Block>&) {}, 0, 5},
        {"one byte of the long block", [](std::vector<Block>& b) { b[1].bytes[129] ^= 1; }, 1, 4},
        {"the one-byte block", [](std::vector<Block>& b) { b[2].bytes[0] += 1; }, 1, 4},
        {"the first block a byte longer: every block after it is copied afresh",
         [](std::vector<Block>& b) { b[0].bytes.push_back(0); }, 5, 0},
        {"the empty block given a byte", [](std::vector<Block>& b) { b[3].bytes.push_back(0); }, 2, 3},
        {"only the kept bytes", [](std::vector<Block>& b) { b[4].bytes[10] ^= 0xFF; }, 0, 5},
        {"the kept range moved", [](std::vector<Block>& b) { b[4].keptOffset = 9; }, 1, 4},
        {"the kept range gone", [](std::vector<Block>& b) { b[4].keptLength = 0; }, 1, 4},
        {"a block added at the end", [](std::vector<Block>& b) { b.push_back(b[1]); }, 1, 5},
        {"the last block gone", [](std::vector<Block>& b) { b.pop_back(); }, 0, 4},
        {"the first block gone", [](std::vector<Block>& b) { b.erase(b.begin()); }, 4, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<Block> blocks = BaseBlocks();
        // A new cache for each case keeps the running totals from carrying over.
        SnapshotChecksumCache cache;
        ASSERT_EQ(CachedWalk(cache, blocks), Walk(blocks)) << c.what;
        ASSERT_EQ(cache.GetHashed(), blocks.size()) << c.what;
        c.change(blocks);
        EXPECT_EQ(CachedWalk(cache, blocks), Walk(blocks)) << c.what;
        // The totals accumulate over walks, so the first walk's five hashes are taken off.
        EXPECT_EQ(cache.GetHashed() - 5, c.hashed) << c.what;
        EXPECT_EQ(cache.GetReused(), c.reused) << c.what;
        // And the walk after it reads what this one copied.
        EXPECT_EQ(CachedWalk(cache, blocks), Walk(blocks)) << c.what;
        // Uses the size after the change: with a block added, 5 reused before plus 6 now gives 11.
        EXPECT_EQ(cache.GetReused(), c.reused + blocks.size()) << c.what;
    }
}

TEST(SnapshotChecksumCacheTest, AWalkThatEndedShortForgetsTheRest)
{
    std::vector<Block> blocks = BaseBlocks();
    SnapshotChecksumCache cache;
    CachedWalk(cache, blocks);
    const std::vector<Block> whole = blocks;
    blocks.resize(2);
    CachedWalk(cache, blocks);
    EXPECT_EQ(CachedWalk(cache, whole), Walk(whole));
    // Five from the first walk, none from the short one, then three: blocks 0 and 1 are still
    // reused.
    EXPECT_EQ(cache.GetHashed(), 5u + 3u) << "the blocks past the short walk were hashed again";
}

TEST(SnapshotChecksumCacheTest, ResetHashesEveryBlockAgain)
{
    const std::vector<Block> blocks = BaseBlocks();
    SnapshotChecksumCache cache;
    CachedWalk(cache, blocks);
    CachedWalk(cache, blocks);
    ASSERT_EQ(cache.GetReused(), 5u);
    cache.Reset();
    EXPECT_EQ(cache.GetHashed(), 0u);
    EXPECT_EQ(cache.GetReused(), 0u);
    // The blocks are unchanged, so five new hashes show that Reset dropped the stored copies as
    // well as the counters.
    EXPECT_EQ(CachedWalk(cache, blocks), Walk(blocks));
    EXPECT_EQ(cache.GetHashed(), 5u);
    EXPECT_EQ(cache.GetReused(), 0u);
}

TEST(SnapshotChecksumCacheTest, AScopeHoldsForItsThreadAndItsExtentOnly)
{
    const std::vector<Block> blocks = BaseBlocks();
    SnapshotChecksumCache cache;
    EXPECT_EQ(SnapshotChecksumCache::GetCurrent(), nullptr);
    {
        const SnapshotChecksumCache::Scope outer(&cache);
        EXPECT_EQ(SnapshotChecksumCache::GetCurrent(), &cache);
        // Starts non-null so that the null found afterwards must have been written by the thread;
        // the join makes it readable here.
        SnapshotChecksumCache* seen = &cache;
        std::thread([&seen] { seen = SnapshotChecksumCache::GetCurrent(); }).join();
        EXPECT_EQ(seen, nullptr) << "another thread's checksums never reach this walk's cache";
        {
            // A null scope switches caching off for its extent, and its end brings the outer cache
            // back.
            const SnapshotChecksumCache::Scope inner(nullptr);
            EXPECT_EQ(SnapshotChecksumCache::GetCurrent(), nullptr);
            Walk(blocks);
            EXPECT_EQ(cache.GetHashed(), 0u) << "an uncached walk inside a cached one";
        }
        EXPECT_EQ(SnapshotChecksumCache::GetCurrent(), &cache);
        Walk(blocks);
        EXPECT_EQ(cache.GetHashed(), 5u);
    }
    EXPECT_EQ(SnapshotChecksumCache::GetCurrent(), nullptr);
    Walk(blocks);
    EXPECT_EQ(cache.GetHashed(), 5u);
}
} // namespace
