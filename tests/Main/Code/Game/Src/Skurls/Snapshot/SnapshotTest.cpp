#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
struct HashCase
{
    std::vector<uint8_t> bytes;
    uint32_t hash;
};

std::vector<uint8_t> Counting(size_t n, int step, int from = 0)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>((from + static_cast<int>(i) * step) & 0xFF);
    return bytes;
}

TEST(SnapshotHashTest, HalvesAreHashedAndJoinedAsTheFormatSays)
{
    const std::vector<HashCase> cases = {
        {{}, 0x00000001u},
        {{0x01}, 0x35A20054u},
        {{0xFF}, 0x6C5E52AEu},
        {{'a', 'b', 'c'}, 0x980C5F53u},
        {Counting(16, 1), 0x480AA519u},
        {Counting(17, 1, 1), 0xBD3F772Au},
        {std::vector<uint8_t>(24, 0xFF), 0xF04C55CDu},
        {Counting(1000, 7), 0x7BEEACECu},
    };
    for (const HashCase& c : cases)
        EXPECT_EQ(GameSnapshot::Hash(c.bytes.data(), static_cast<uint32_t>(c.bytes.size())), c.hash)
            << c.bytes.size() << " bytes";
}

TEST(SnapshotHashTest, WordsAreReadAtAnyAlignment)
{
    std::vector<uint8_t> storage(1 + 1000);
    const std::vector<uint8_t> bytes = Counting(1000, 7);
    std::copy(bytes.begin(), bytes.end(), storage.begin() + 1);
    EXPECT_EQ(GameSnapshot::Hash(storage.data() + 1, 1000), 0x7BEEACECu);
}

// A pool with room for one job more takes the first half's job and refuses the second. The
// hash must still be right, and no job of it may stay queued: the pool's next batch would run
// a job that lived on the stack of a call long gone.
// A job that counts its runs.
struct Noted : XTTask
{
    int Run() override
    {
        ++runs;
        return 1;
    }
    int runs = 0;
};

TEST(SnapshotHashTest, APoolThatTakesOneOfTheTwoJobsLeavesNoneQueued)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    std::vector<Noted> others(XTThreadPoolLocal::kMaxTasks - 1);
    for (Noted& other : others)
        ASSERT_EQ(pool.AddTask(&other), S_OK);
    GameSnapshot::SetHashPool(&pool);
    const std::vector<uint8_t> bytes = Counting(1000, 7);
    EXPECT_EQ(GameSnapshot::Hash(bytes.data(), 1000), 0x7BEEACECu);
    GameSnapshot::SetHashPool(nullptr);
    EXPECT_FALSE(pool.IsBusy());
    for (const Noted& other : others)
        ASSERT_EQ(other.runs, 1) << "the batch the hash joined has run";
    // A batch of the pool's own after the hash: nothing of the hash is left in it.
    Noted mine;
    ASSERT_EQ(pool.AddTask(&mine), S_OK);
    pool.Kick();
    pool.Wait();
    EXPECT_EQ(mine.runs, 1);
    for (const Noted& other : others)
        EXPECT_EQ(other.runs, 1);
}

// Both halves' fates on a pool with no workers, which runs a kicked batch on the thread that
// kicks it: here another thread keeps kicking, so the hash's first job is now and then run in
// that thread's batch while the hash's own kick finds the pool busy. The value must be the
// started pool's and the one worked out here, and no job of the hash may be queued or running
// once the call has returned.
TEST(SnapshotHashTest, APoolWithoutWorkersThatAnotherThreadKicksGivesTheSameHashAndKeepsNoJob)
{
    const std::vector<uint8_t> bytes = Counting(16, 1);
    constexpr uint32_t kExpected = 0x480AA519u;
    XTThreadPoolLocal started;
    ASSERT_EQ(started.Start(2, -1, -1), 0);
    GameSnapshot::SetHashPool(&started);
    EXPECT_EQ(GameSnapshot::Hash(bytes.data(), 16), kExpected);

    XTThreadPoolLocal unstarted;
    GameSnapshot::SetHashPool(&unstarted);
    EXPECT_EQ(GameSnapshot::Hash(bytes.data(), 16), kExpected) << "nobody else kicking";
    std::atomic<bool> stop{false};
    std::thread kicker(
        [&]
        {
            while (!stop.load())
            {
                unstarted.Kick();
                unstarted.Wait();
            }
        });
    int wrong = 0;
    for (int i = 0; i < 3000; ++i)
        wrong += GameSnapshot::Hash(bytes.data(), 16) != kExpected;
    stop.store(true);
    kicker.join();
    GameSnapshot::SetHashPool(nullptr);
    EXPECT_EQ(wrong, 0);
    // Nothing of the hash was left behind: the pool takes a whole batch of slots again.
    EXPECT_FALSE(unstarted.IsBusy());
    std::vector<Noted> mine(XTThreadPoolLocal::kMaxTasks);
    for (Noted& task : mine)
        ASSERT_EQ(unstarted.AddTask(&task), S_OK);
    EXPECT_EQ(unstarted.Kick(), S_OK);
    for (const Noted& task : mine)
        ASSERT_EQ(task.runs, 1);
}

TEST(SnapshotChecksumTest, TheLowHalfOfTheFirstTigerWord)
{
    // Digests 81E74664... (empty: one padded block whose length word is 448) and F5CD607D... (abc).
    EXPECT_EQ(Snapshot::Checksum(nullptr, 0), 0x6446E781u);
    EXPECT_EQ(Snapshot::Checksum("abc", 3), 0x7D60CDF5u);
}

TEST(SnapshotBytesTest, CompareCountsTheDifferingBytesAndNotesTheFirst)
{
    const uint8_t a[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const uint8_t b[] = {1, 2, 9, 4, 5, 0, 0, 8};
    SnapshotCompare compare;
    compare.start = a - 10;
    EXPECT_EQ(Snapshot::CompareBytes("Probe", a, b, 8, 1, &compare), 8u);
    EXPECT_EQ(compare.differing, 3u);
    EXPECT_EQ(compare.firstOffset, 12u);
    EXPECT_STREQ(compare.firstClass, "Probe");

    SnapshotCompare unchecked;
    EXPECT_EQ(Snapshot::CompareBytes("Probe", a, b, 8, 0, &unchecked), 8u) << "the walk still advances";
    EXPECT_EQ(unchecked.differing, 0u) << "a block that is not desync-checked counts nothing";
    EXPECT_EQ(unchecked.firstOffset, SnapshotCompare::kNoDifference);
}

TEST(SnapshotBytesTest, ReadAndWriteMoveTheBlock)
{
    const uint8_t block[] = {0xAA, 0xBB, 0xCC};
    uint8_t out[3] = {};
    EXPECT_EQ(Snapshot::WriteBytes("Probe", out, block, 3), 3u);
    uint8_t back[3] = {};
    uint32_t count = 99;
    const uint8_t* from = Snapshot::ReportDiff("Probe", back, out, 3, 1, &count);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Snapshot::ReadBytes(back, out, from, 3), 3u);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(block, block + 3));
}

TEST(SnapshotFlagsTest, TheFlagSetsAndTheBufferLayout)
{
    const struct
    {
        uint16_t set;
        uint16_t bits;
    } sets[] = {
        {kSnapshot_RoundOpen, 0x001D},
        {kSnapshot_OnlineSync, 0xF80D},
        {kSnapshot_ReplayLive, 0xF81D},
        {kSnapshot_ReplayFileCheck, 0x0005},
        {static_cast<uint16_t>(kSnapshot_Tasks | kSnapshot_SizeFlag | kSnapshot_Hash | kSnapshot_Carried |
                               kSnapshot_World | kSnapshot_GuiRecord0),
         0x003F},
    };
    for (const auto& s : sets)
        EXPECT_EQ(s.set, s.bits) << std::hex << s.bits;
    EXPECT_EQ(kSnapshotRandomOffset, 2u);
    EXPECT_EQ(kSnapshotRandomSize, 24u);
    EXPECT_EQ(kSnapshotTaskOffset, 26u);
    EXPECT_EQ(GameSnapshot::kQueueSlots, 8u);
}
} // namespace
