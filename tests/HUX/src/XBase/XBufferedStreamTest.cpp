/*
 * Checks a read buffer that loads its source in blocks of 65536 bytes, using a source that counts
 * its reads and moves and can be told to fail. The fixture puts a stream over 70000 patterned
 * bytes, which makes one full block and a tail of 4464. Tests seek and read through the stream,
 * then compare both the bytes and the source's counters to see when the source was touched. The
 * stream keeps a position of its own, apart from the source's, and the write test relies on that
 * difference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "XBase/HuxPtr.h"
#include "XBase/XBufferedStream.h"
#include "XBase/XMemoryStream.h"

namespace
{
// A source that counts the reads it serves and the seeks that move it.
class CountingSource final : public HuxObject<IXStream, HUX::OnHeap>
{
public:
    explicit CountingSource(const std::vector<uint8_t>& bytes)
        : m_inner(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())))
    {
    }
    int reads = 0;
    int moves = 0;
    // While this holds a failure code, Read returns it without touching the buffer or the byte
    // count. The attempt is still counted in reads.
    HRESULT failReadsWith = S_OK;

    HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        ++reads;
        if (FAILED(failReadsWith))
            return failReadsWith;
        return m_inner->Read(buffer, count, bytesRead);
    }
    HRESULT Write(const void* buffer, uint32_t count, uint32_t* written) override
    {
        return m_inner->Write(buffer, count, written);
    }
    HRESULT Seek(int32_t offset, int32_t origin, uint32_t* previous) override
    {
        // A zero offset from the current position merely asks where the source is, so it does not
        // count as a move.
        if (!(offset == 0 && origin == kXSeek_Current))
            ++moves;
        return m_inner->Seek(offset, origin, previous);
    }
    HRESULT SetSize(uint32_t size) override { return m_inner->SetSize(size); }
    HRESULT Stat(XStreamStat* out) override { return m_inner->Stat(out); }

    HUX_BEGIN_INTERFACE_TABLE(CountingSource)
    HUX_INTERFACE_ENTRY(IXStream)
    HUX_END_INTERFACE_TABLE()

private:
    HuxPtr<XMemoryStream> m_inner;
};

// i * 7 alone would repeat every 256 bytes and look identical in both blocks. The i / 251 term
// breaks that: byte 0 is 0, while byte 65536 is 261 reduced to 5, so data taken from the wrong
// block does not match.
std::vector<uint8_t> Pattern(uint32_t n)
{
    std::vector<uint8_t> bytes(n);
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

class BufferedStream : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ArchiveTest::RegisterArchiveClasses();
        // The fixture keeps its own pointer to the source, so tests can read the counters and set
        // failures while the stream is using it.
        source = new CountingSource(Pattern(70000));
        stream = XBufferedStream::Create(source);
        ASSERT_TRUE(stream);
    }
    std::vector<uint8_t> ReadAt(uint32_t position, uint32_t n, uint32_t* got)
    {
        EXPECT_EQ(stream->Seek(static_cast<int32_t>(position), kXSeek_Start, nullptr), S_OK);
        // The 0xEE filling keeps bytes that were not delivered from passing as zeros that were
        // read.
        std::vector<uint8_t> bytes(n, 0xEE);
        EXPECT_EQ(stream->Read(bytes.data(), n, got), S_OK);
        return bytes;
    }

    HuxPtr<CountingSource> source;
    HuxPtr<XBufferedStream> stream;
};
} // namespace

TEST_F(BufferedStream, AReadAcrossABlockBoundaryLoadsBothBlocks)
{
    const std::vector<uint8_t> all = Pattern(70000);
    uint32_t got = 0;
    // Six bytes come from the end of block 0 and four from the start of block 1, hence two source
    // reads.
    const std::vector<uint8_t> bytes = ReadAt(65530, 10, &got);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(bytes, std::vector<uint8_t>(all.begin() + 65530, all.begin() + 65540));
    EXPECT_EQ(source->reads, 2);
}

TEST_F(BufferedStream, ReadsWithinTheLoadedBlockComeFromMemory)
{
    uint32_t got = 0;
    ReadAt(100, 50, &got);
    ASSERT_EQ(source->reads, 1);
    // Position 20 lies before the first read's start at 100. It is still in memory because loading
    // takes in the whole block, not just the part from the requested position on.
    const std::vector<uint8_t> again = ReadAt(20, 30, &got);
    EXPECT_EQ(source->reads, 1);
    const std::vector<uint8_t> all = Pattern(50);
    EXPECT_EQ(again, std::vector<uint8_t>(all.begin() + 20, all.end()));
}

TEST_F(BufferedStream, SequentialReadingNeverSeeksTheSource)
{
    std::vector<uint8_t> all(70000);
    uint32_t total = 0;
    // After 70 reads of 1000 bytes the remaining count is 0, so the next read reports 0 and ends
    // the loop. No move is needed between blocks, because the source already stands at 65536 once
    // block 0 is loaded.
    for (uint32_t got = 1; got != 0; total += got)
        ASSERT_EQ(stream->Read(all.data() + total, std::min<uint32_t>(1000, 70000 - total), &got), S_OK);
    EXPECT_EQ(total, 70000u);
    EXPECT_EQ(all, Pattern(70000));
    EXPECT_EQ(source->moves, 0);
}

TEST_F(BufferedStream, ReadsAtAndPastTheEndAnswerWhatExists)
{
    const struct
    {
        uint32_t position, n, expected;
    } cases[] = {
        {69990, 100, 10}, // the tail of the last block
        {70000, 10, 0},   // exactly at the end
        {70500, 10, 0},   // inside the last block's range, past its data
        {200000, 10, 0},  // blocks beyond the source
        {0x7FFFFFF0u, 100, 0},
    };
    for (const auto& c : cases)
    {
        // Starting at 99 exposes a read that returns without setting the count, since none of the
        // cases expects 99.
        uint32_t got = 99;
        ReadAt(c.position, c.n, &got);
        EXPECT_EQ(got, c.expected) << c.position;
        // The position advances by what was delivered, not by what was asked: 69990 plus 10 gives
        // 70000, and a position past the end stays where the seek put it.
        EXPECT_EQ(stream->GetPosition(), c.position + c.expected) << c.position;
    }
}

TEST_F(BufferedStream, SeeksAreRangeCheckedAndLeaveTheSourceAlone)
{
    uint32_t previous = 0;
    EXPECT_EQ(stream->Seek(500, kXSeek_Start, &previous), S_OK);
    EXPECT_EQ(stream->Seek(-100, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 500u);
    EXPECT_EQ(stream->GetPosition(), 400u);
    EXPECT_EQ(stream->Seek(-10, kXSeek_End, nullptr), S_OK);
    EXPECT_EQ(stream->GetPosition(), 69990u);
    EXPECT_EQ(stream->Seek(-1, kXSeek_Start, nullptr), E_STREAM_SEEKRANGE);
    // 69990 − 70000 would be −10, so the seek is refused and the position stays.
    EXPECT_EQ(stream->Seek(-70000, kXSeek_Current, nullptr), E_STREAM_SEEKRANGE);
    EXPECT_EQ(stream->GetPosition(), 69990u);
    // 3 is not a valid origin. The previous position is reported even so: the variable last held
    // 500 and now reads 69990.
    EXPECT_EQ(stream->Seek(0, 3, &previous), E_INVALIDARG);
    EXPECT_EQ(previous, 69990u);
    EXPECT_EQ(source->moves, 0);
}

TEST_F(BufferedStream, SourceFailuresEndTheReadWithWhatWasCopied)
{
    uint32_t got = 0;
    ReadAt(65000, 10, &got); // block 0 loaded
    source->failReadsWith = E_OUTOFMEMORY;
    std::vector<uint8_t> bytes(1000);
    ASSERT_EQ(stream->Seek(65000, kXSeek_Start, nullptr), S_OK);
    EXPECT_EQ(stream->Read(bytes.data(), 1000, &got), E_OUTOFMEMORY);
    // 65536 − 65000 = 536 bytes were in memory before block 1 had to be loaded. The count must be
    // reported along with the error so the caller knows what it received.
    EXPECT_EQ(got, 536u);
    // The end-of-stream code is no failure: the block is just short.
    source->failReadsWith = E_STREAM_END;
    EXPECT_EQ(stream->Read(bytes.data(), 1000, &got), S_OK);
    EXPECT_EQ(got, 0u);
}

TEST_F(BufferedStream, WritesGoToTheSourceAndDropTheBlock)
{
    uint32_t got = 0;
    ReadAt(0, 4, &got);
    // Writes land at the source's own position, which loading the block moved on, so the source is
    // set back to 0 first.
    ASSERT_EQ(source->Seek(0, kXSeek_Start, nullptr), S_OK);
    const uint8_t patch[4] = {1, 2, 3, 4};
    uint32_t written = 0;
    EXPECT_EQ(stream->Write(patch, 4, &written), S_OK);
    EXPECT_EQ(written, 4u);
    EXPECT_EQ(stream->GetPosition(), 4u); // the buffered position did not move
    // Block 0 was in memory with the old bytes, so getting the patch back shows that the write
    // discarded it.
    EXPECT_EQ(ReadAt(0, 4, &got), std::vector<uint8_t>(patch, patch + 4));
    XStreamStat stat;
    EXPECT_EQ(stream->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 70000u);
}
