/*
 * Checks a growable stream held in one memory block. Size, position and capacity are separate:
 * writes and SetSize change the size, shrinking leaves both the position and the block alone, and
 * growth goes in 16 KiB steps. Because a position can end up past the size, several tests shrink
 * the stream after seeking and then check what reads and writes do there. Refused calls must leave
 * the size and position as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
HuxPtr<XMemoryStream> MakeStream(const std::vector<uint8_t>& bytes = {})
{
    return HuxPtr<XMemoryStream>(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

std::vector<uint8_t> Bytes(uint32_t n, uint8_t value)
{
    return std::vector<uint8_t>(n, value);
}
} // namespace

TEST(XMemoryStream, CapacityIsNextMultipleOf16KiBStrictlyAboveSize)
{
    // Strictly above means that a full step already asks for the next one: 16383 fits in 16384,
    // while 16384 needs 32768. From 0xFFFFC000 on, the next multiple would be 2^32, which does not
    // fit in 32 bits.
    struct Case
    {
        uint32_t n, capacity;
    } cases[] = {
        {0, 16384},       {1, 16384},       {16383, 16384},
        {16384, 32768},   {40000, 49152},   {0xFFFFBFFFu, 0xFFFFC000u},
        {0xFFFFC000u, 0}, {0xFFFFFFFFu, 0}, // 0: no 32-bit block holds it
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMemoryStream::CapacityFor(c.n), c.capacity) << c.n;
}

TEST(XMemoryStream, CreateCopyHoldsTheBytesAtPositionZero)
{
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    HuxPtr<XMemoryStream> s = MakeStream(bytes);
    EXPECT_EQ(s->GetSize(), 5u);
    EXPECT_EQ(s->GetPosition(), 0u);
    EXPECT_EQ(s->GetCapacity(), 16384u);
    uint8_t out[8] = {};
    uint32_t read = 99;
    // A short read is a success, so callers have to look at the count: 8 bytes asked for, 5
    // delivered.
    EXPECT_EQ(s->Read(out, 8, &read), S_OK);
    EXPECT_EQ(read, 5u);
    EXPECT_EQ(std::memcmp(out, bytes.data(), 5), 0);

    // A null source gives an empty stream whatever length is stated, and no block is allocated.
    HuxPtr<XMemoryStream> empty(XMemoryStream::CreateCopy(nullptr, 10));
    EXPECT_EQ(empty->GetSize(), 0u);
    EXPECT_EQ(empty->GetData(), nullptr);
}

TEST(XMemoryStream, WritesAcrossGrowthStepsKeepEarlierBytes)
{
    HuxPtr<XMemoryStream> s(XMemoryStream::Create());
    std::vector<uint8_t> expected;
    // 5000 chunks of 7 bytes make 35000, which crosses both 16384 and 32768. As 2340 chunks end at
    // 16380, the next one straddles the first block end, and the block finishes at a capacity of
    // 49152.
    for (uint32_t i = 0; i < 5000; ++i)
    {
        const uint8_t chunk[7] = {uint8_t(i), uint8_t(i >> 8), 1, 2, 3, 4, uint8_t(i * 3)};
        uint32_t written = 0;
        ASSERT_EQ(s->Write(chunk, sizeof(chunk), &written), S_OK);
        ASSERT_EQ(written, sizeof(chunk));
        expected.insert(expected.end(), chunk, chunk + sizeof(chunk));
    }
    ASSERT_EQ(s->GetSize(), expected.size());
    EXPECT_EQ(s->GetCapacity(), XMemoryStream::CapacityFor(s->GetSize()));
    EXPECT_EQ(std::memcmp(s->GetData(), expected.data(), expected.size()), 0);

    XStreamBuffer buffer;
    EXPECT_EQ(s->GetBuffer(&buffer), S_OK);
    // The buffer is the stream's own memory and not a copy.
    EXPECT_EQ(buffer.data, s->GetData());
    EXPECT_EQ(buffer.capacity, s->GetCapacity());
}

TEST(XMemoryStream, EveryWriteLengthLandsIntactAcrossTheBlockEnd)
{
    HuxPtr<XMemoryStream> s(XMemoryStream::Create());
    std::vector<uint8_t> expected;
    uint8_t next = 1;
    // Lengths 0 to 40, repeated until well past the first 16 KiB block.
    for (uint32_t round = 0; expected.size() < 40000; ++round)
    {
        // One round adds 0 + 1 + ... + 40 = 820 bytes, so 49 rounds reach 40180. The shifting
        // start positions exercise short copies at many alignments.
        for (uint32_t length = 0; length <= 40; ++length)
        {
            std::vector<uint8_t> chunk(length);
            for (uint8_t& b : chunk)
                b = next++;
            uint32_t written = 99;
            // For length 0 the vector may hand over a null pointer, which must still be accepted.
            ASSERT_EQ(s->Write(chunk.data(), length, &written), S_OK);
            ASSERT_EQ(written, length);
            expected.insert(expected.end(), chunk.begin(), chunk.end());
        }
    }
    ASSERT_EQ(s->GetSize(), expected.size());
    EXPECT_EQ(std::memcmp(s->GetData(), expected.data(), expected.size()), 0);
}

TEST(XMemoryStream, WriteOfNothingSucceedsAndANullBufferIsRefused)
{
    HuxPtr<XMemoryStream> s(XMemoryStream::Create());
    uint32_t written = 99;
    EXPECT_EQ(s->Write(nullptr, 0, &written), S_OK);
    EXPECT_EQ(written, 0u);
    // The length decides whether null is allowed: with bytes to copy it is refused, and the count
    // is still reset to 0.
    EXPECT_EQ(s->Write(nullptr, 4, &written), E_INVALIDARG);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(s->GetSize(), 0u);
    EXPECT_EQ(s->GetData(), nullptr); // nothing allocated for nothing
}

// A write past the end only ever skips zero bytes, and the block beyond the size stays zero,
// so a checksum over the whole block never sees stale memory.
TEST(XMemoryStream, BytesSkippedOrGivenUpAreZero)
{
    HuxPtr<XMemoryStream> s = MakeStream(Bytes(100, 0xAB));
    ASSERT_EQ(s->Seek(0, kXSeek_End, nullptr), S_OK); // position 100
    ASSERT_EQ(s->SetSize(10), S_OK);                  // position now past the end
    const uint8_t tail = 0x77;
    // The write lands at position 100, not at the new size of 10, so the size becomes 101. Bytes
    // 10 to 99 held 0xAB before the shrink and must now read as zero.
    ASSERT_EQ(s->Write(&tail, 1, nullptr), S_OK);
    ASSERT_EQ(s->GetSize(), 101u);

    const uint8_t* data = s->GetData();
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(data[i], 0xAB) << i;
    for (uint32_t i = 10; i < 100; ++i)
        ASSERT_EQ(data[i], 0) << i;
    EXPECT_EQ(data[100], 0x77);
    for (uint32_t i = 101; i < s->GetCapacity(); ++i)
        ASSERT_EQ(data[i], 0) << i;
}

TEST(XMemoryStream, EmptyStreamWrittenAtPositionTenHoldsZerosBeforeIt)
{
    HuxPtr<XMemoryStream> s(XMemoryStream::Create());
    // Seek refuses positions past the size, so the stream is first made 10 bytes long to reach
    // position 10, then emptied with the position left there. The write of 3 bytes then gives a
    // size of 13.
    ASSERT_EQ(s->SetSize(10), S_OK);
    ASSERT_EQ(s->Seek(10, kXSeek_Start, nullptr), S_OK);
    ASSERT_EQ(s->SetSize(0), S_OK);
    const uint8_t bytes[3] = {7, 8, 9};
    ASSERT_EQ(s->Write(bytes, 3, nullptr), S_OK);
    ASSERT_EQ(s->GetSize(), 13u);
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(s->GetData()[i], 0) << i;
    EXPECT_EQ(std::memcmp(s->GetData() + 10, bytes, 3), 0);
}

TEST(XMemoryStream, ReadPastTheSizeReadsNothing)
{
    HuxPtr<XMemoryStream> s = MakeStream(Bytes(20, 1));
    ASSERT_EQ(s->Seek(15, kXSeek_Start, nullptr), S_OK);
    ASSERT_EQ(s->SetSize(4), S_OK); // the position stays at 15, past the end
    uint8_t out[32];
    uint32_t read = 99;
    // With size 4 and position 15, an unsigned 4 - 15 would wrap to a huge remainder, so this case
    // needs its own check before the copy.
    EXPECT_EQ(s->Read(out, sizeof(out), &read), S_OK);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(s->GetPosition(), 15u);

    ASSERT_EQ(s->Seek(4, kXSeek_Start, nullptr), S_OK);
    EXPECT_EQ(s->Read(out, sizeof(out), &read), S_OK); // at the end: success, zero bytes
    EXPECT_EQ(read, 0u);
}

TEST(XMemoryStream, SeekAnswersThePreviousPositionAndChecksTheRange)
{
    // Targets from 0 up to and including the size are valid. From the end, -4 gives 10 - 4 = 6,
    // while -4 from the current position 3 gives -1 and is refused.
    struct Case
    {
        int32_t offset, origin;
        HRESULT hr;
        uint32_t position; // after the seek, starting from position 3 of 10 bytes
    } cases[] = {
        {-4, kXSeek_End, S_OK, 6},
        {0, kXSeek_End, S_OK, 10},
        {4, kXSeek_Current, S_OK, 7},
        {0, kXSeek_Start, S_OK, 0},
        {10, kXSeek_Start, S_OK, 10},
        {11, kXSeek_Start, E_STREAM_SEEKRANGE, 3},
        {-1, kXSeek_Start, E_STREAM_SEEKRANGE, 3},
        {-4, kXSeek_Current, E_STREAM_SEEKRANGE, 3},
        {1, kXSeek_End, E_STREAM_SEEKRANGE, 3},
        {0, 3, E_STREAM_BADORIGIN, 3},
    };
    for (const Case& c : cases)
    {
        HuxPtr<XMemoryStream> s = MakeStream(Bytes(10, 0));
        ASSERT_EQ(s->Seek(3, kXSeek_Start, nullptr), S_OK);
        uint32_t previous = 99;
        EXPECT_EQ(s->Seek(c.offset, c.origin, &previous), c.hr) << c.offset << "/" << c.origin;
        // The previous position is reported even when the seek is refused.
        EXPECT_EQ(previous, 3u);
        EXPECT_EQ(s->GetPosition(), c.position) << c.offset << "/" << c.origin;
    }
}

TEST(XMemoryStream, SeekToEndThenCurrentReportsTheSize)
{
    HuxPtr<XMemoryStream> s = MakeStream(Bytes(37, 0));
    uint32_t previous = 0;
    // This pair of seeks measures a stream without asking for its size: go to the end, then let a
    // move by zero report the position.
    ASSERT_EQ(s->Seek(0, kXSeek_End, nullptr), S_OK);
    ASSERT_EQ(s->Seek(0, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 37u);
}

TEST(XMemoryStream, SetSizeShrinkKeepsTheBlockAndImpossibleGrowthFails)
{
    HuxPtr<XMemoryStream> s = MakeStream(Bytes(40000, 5));
    const uint32_t capacity = s->GetCapacity();
    ASSERT_EQ(s->SetSize(3), S_OK);
    EXPECT_EQ(s->GetCapacity(), capacity);
    XStreamStat stat;
    // Values that Stat must overwrite, so that the checks below cannot pass by chance.
    stat.name = "x";
    stat.type = 0;
    ASSERT_EQ(s->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 3u);
    EXPECT_EQ(stat.name, nullptr);
    EXPECT_EQ(stat.type, 2u);

    // No 32-bit capacity exists for this size. The failure has to come before anything changes, so
    // size and block stay as they were.
    EXPECT_EQ(s->SetSize(0xFFFFFFFFu), E_OUTOFMEMORY);
    EXPECT_EQ(s->GetSize(), 3u);
    EXPECT_EQ(s->GetCapacity(), capacity);
}

TEST(XMemoryStream, AnswersItsThreeInterfacesOnly)
{
    HuxPtr<XMemoryStream> s(XMemoryStream::Create());
    for (const IID* iid : {&IID_IXMemoryMappedStream, &IID_IXStream, &IID_IXSequentialStream, &IID_IXUnknown})
    {
        // The smart pointer gives its reference back at the end of each pass, which the final
        // count of 1 relies on.
        HuxPtr<IXUnknown> part;
        EXPECT_EQ(s->QueryInterface(iid, part.ReceiveVoid()), S_OK);
    }
    // Starts as a non-null value to show that a failed query clears the output.
    void* out = &out;
    EXPECT_EQ(s->QueryInterface(&IID_IXExtendedStream, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(s->GetRefCount(), 1u);
}
