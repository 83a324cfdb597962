/*
 * Checks the pair that writes and reads single values behind a two-byte mark. Attaching a writer
 * puts the mark at the start of the stream, and attaching a reader consumes it to decide whether
 * later values are reversed. The tests compare exact bytes, then cover the failures: no mark, a
 * refused width, a full stream and a value cut short. In the failed reads the destination must
 * keep its old content.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XStaticStream.h"

namespace
{
// Gives each reader a stream of its own over the given bytes, starting at the mark.
HuxPtr<XMemoryStream> Copy(const std::vector<uint8_t>& bytes)
{
    return HuxPtr<XMemoryStream>(
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
}
} // namespace

TEST(StreamReaderWriter, TheMarkTellsTheReaderWhetherToSwap)
{
    // The expected bytes assume a little-endian machine: unswapped, 0x11223344 is stored as 44 33
    // 22 11 after FF 00; swapped, it is 11 22 33 44 after 00 FF.
    const struct
    {
        int swap;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {0xFF, 0x00, 0x44, 0x33, 0x22, 0x11, 0xAB}},
        {1, {0x00, 0xFF, 0x11, 0x22, 0x33, 0x44, 0xAB}},
    };
    for (const auto& c : cases)
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        StreamWriter writer;
        ASSERT_EQ(writer.Attach(stream, c.swap), S_OK);
        EXPECT_EQ(writer.WriteValue<uint32_t>(0x11223344u), S_OK);
        EXPECT_EQ(writer.WriteValue<uint8_t>(0xAB), S_OK); // one byte is never reversed
        EXPECT_EQ(ArchiveTest::StreamBytes(stream), c.bytes) << c.swap;

        StreamReader reader;
        ASSERT_EQ(reader.Attach(Copy(c.bytes)), S_OK);
        EXPECT_EQ(reader.IsSwapping(), c.swap != 0);
        uint32_t value = 0;
        uint8_t byte = 0;
        EXPECT_EQ(reader.ReadValue(&value), S_OK);
        EXPECT_EQ(reader.ReadValue(&byte), S_OK);
        EXPECT_EQ(value, 0x11223344u);
        EXPECT_EQ(byte, 0xAB);
        // Nothing left: the value stays as it was.
        EXPECT_EQ(reader.ReadValue(&value), E_FAIL);
        EXPECT_EQ(value, 0x11223344u);
    }
}

TEST(StreamReaderWriter, AnEmptyStreamFailsTheAttachAndKeepsTheSwapFlag)
{
    StreamReader reader;
    ASSERT_EQ(reader.Attach(Copy({0x00, 0xFF})), S_OK);
    ASSERT_TRUE(reader.IsSwapping());
    // The reader is first put into the swapping state, so that a failed attach which reset the
    // flag would be noticed.
    EXPECT_EQ(reader.Attach(Copy({})), E_FAIL);
    EXPECT_TRUE(reader.IsSwapping());
    EXPECT_NE(reader.GetStream(), nullptr);
    EXPECT_EQ(reader.Detach(), S_OK);
    EXPECT_EQ(reader.GetStream(), nullptr);
    uint16_t value = 0;
    EXPECT_EQ(reader.ReadValue(&value), E_FAIL);
}

TEST(StreamReaderWriter, ValuesWiderThanEightBytesAreRefusedInBothOrders)
{
    uint8_t wide[9] = {};
    for (int swap : {0, 1})
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        StreamWriter writer;
        writer.Attach(stream, swap);
        EXPECT_EQ(writer.WriteValue(wide, 9), E_INVALIDARG);
        EXPECT_EQ(writer.WriteValue(wide, 0), E_INVALIDARG);
        // Only the mark is in the stream: a refused width must be rejected before a byte of it is
        // written.
        EXPECT_EQ(stream->GetSize(), 2u);
        StreamReader reader;
        // Nine bytes do follow the mark, so the refusal comes from the width and not from a lack
        // of data.
        reader.Attach(Copy(std::vector<uint8_t>{0xFF, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(reader.ReadValue(wide, 9), E_INVALIDARG);
    }
}

TEST(StreamReaderWriter, AWriteThatDoesNotFitFails)
{
    // The mark takes two of the five bytes and the first value two more; the single byte left
    // cannot hold the second value.
    uint8_t room[5];
    HuxPtr<XStaticStream> stream(XStaticStream::Create(room, sizeof(room)));
    StreamWriter writer;
    ASSERT_EQ(writer.Attach(stream, 0), S_OK);
    EXPECT_EQ(writer.WriteValue<uint16_t>(1), S_OK);
    EXPECT_TRUE(FAILED(writer.WriteValue<uint16_t>(2)));
}

TEST(StreamReaderWriter, AValueCutShortLeavesItsDestinationAsItWasInBothOrders)
{
    // Three bytes follow each mark where a uint32_t needs four. The filled pattern in value would
    // show even a partial copy.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0xFF, 0x00, 0x11, 0x22, 0x33},
                                              std::vector<uint8_t>{0x00, 0xFF, 0x11, 0x22, 0x33}})
    {
        StreamReader reader;
        ASSERT_EQ(reader.Attach(Copy(bytes)), S_OK);
        uint32_t value = 0xA5A5A5A5u;
        EXPECT_EQ(reader.ReadValue(&value), E_FAIL) << reader.IsSwapping();
        EXPECT_EQ(value, 0xA5A5A5A5u) << reader.IsSwapping();
    }
}
