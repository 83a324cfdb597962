/*
 * Checks a stream over a fixed block of memory that the caller owns. Writes and reads move one
 * position through that block and are clipped at its end; a clipped write fails but keeps what
 * fitted, while a clipped read succeeds. The size never changes, and a seek outside the block is
 * refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/HuxPtr.h"
#include "XBase/XStaticStream.h"

// The caller's buffer is 8 bytes inside a larger guarded array: nothing past it may change.
TEST(XStaticStream, WritePastTheEndStopsThereAndFails)
{
    uint8_t memory[16];
    std::memset(memory, 0xEE, sizeof(memory));
    HuxPtr<XStaticStream> s(XStaticStream::Create(memory, 8));
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    uint32_t written = 99;
    ASSERT_EQ(s->Write(bytes, 6, &written), S_OK);
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(s->Write(bytes, 6, &written), E_OUTOFMEMORY);
    // Six of the 8 bytes were taken, so two more fit; the count tells the caller how much was
    // stored despite the failure.
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(s->GetPosition(), 8u);
    EXPECT_EQ(s->GetSize(), 8u);
    EXPECT_EQ(s->Write(bytes, 1, &written), E_OUTOFMEMORY);
    EXPECT_EQ(written, 0u);

    const uint8_t expected[8] = {1, 2, 3, 4, 5, 6, 1, 2};
    EXPECT_EQ(std::memcmp(memory, expected, 8), 0);
    for (uint32_t i = 8; i < sizeof(memory); ++i)
        EXPECT_EQ(memory[i], 0xEE) << i;
}

TEST(XStaticStream, SizeIsFixedAndReadsAreClipped)
{
    uint8_t memory[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    HuxPtr<XStaticStream> s(XStaticStream::Create(memory, 10));
    // Resizing reports success and does nothing, whether larger or smaller.
    EXPECT_EQ(s->SetSize(100), S_OK);
    EXPECT_EQ(s->GetSize(), 10u);
    EXPECT_EQ(s->SetSize(2), S_OK);
    EXPECT_EQ(s->GetSize(), 10u);

    uint8_t out[20] = {};
    uint32_t read = 0;
    ASSERT_EQ(s->Seek(7, kXSeek_Start, nullptr), S_OK);
    EXPECT_EQ(s->Read(out, 20, &read), S_OK);
    // Three bytes remain from position 7 of 10. At the very end a read still succeeds, with a
    // count of 0.
    EXPECT_EQ(read, 3u);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(s->Read(out, 20, &read), S_OK);
    EXPECT_EQ(read, 0u);

    XStreamStat stat;
    ASSERT_EQ(s->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 10u);
    XStreamBuffer buffer;
    ASSERT_EQ(s->GetBuffer(&buffer), S_OK);
    // The caller's own memory is handed back, not a copy.
    EXPECT_EQ(buffer.data, memory);
    EXPECT_EQ(buffer.capacity, 10u);
}

TEST(XStaticStream, SeekFromTheEndCountsBack)
{
    struct Case
    {
        // From the end the offset counts backwards: 4 gives 10 - 4 = 6, while -1 would give 11 and
        // 11 would give -1, both out of range.
        int32_t offset, origin;
        HRESULT hr;
        uint32_t position; // from position 3 of 10
    } cases[] = {
        {4, kXSeek_End, S_OK, 6},
        {0, kXSeek_End, S_OK, 10},
        {10, kXSeek_End, S_OK, 0},
        {-1, kXSeek_End, E_STREAM_SEEKRANGE, 3},
        {11, kXSeek_End, E_STREAM_SEEKRANGE, 3},
        {11, kXSeek_Start, E_STREAM_SEEKRANGE, 3},
        {2, kXSeek_Current, S_OK, 5},
        {0, 7, E_STREAM_BADORIGIN, 3},
    };
    uint8_t memory[10] = {};
    for (const Case& c : cases)
    {
        HuxPtr<XStaticStream> s(XStaticStream::Create(memory, 10));
        ASSERT_EQ(s->Seek(3, kXSeek_Start, nullptr), S_OK);
        uint32_t previous = 99;
        EXPECT_EQ(s->Seek(c.offset, c.origin, &previous), c.hr) << c.offset << "/" << c.origin;
        // The old position is reported even when the seek fails, and a failed seek doesn't move.
        EXPECT_EQ(previous, 3u);
        EXPECT_EQ(s->GetPosition(), c.position) << c.offset << "/" << c.origin;
    }
}
