/*
 * Builds small archives in memory and checks, by changing the bytes, the length or the offset
 * handed over, where the end record is found and when a directory header is refused.
 */
#include <gtest/gtest.h>

#include "XZip/XZipFormat.h"
#include "ZipBuilder.h"

namespace
{
TEST(XZipFormatTest, EndRecordIsTheLastSignatureThatLeavesRoomForARecord)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"a.txt", "hello", false}}, "trailing comment");
    const int64_t at = XZipFormat::FindEndRecord(zip.bytes.data(), static_cast<uint32_t>(zip.bytes.size()));
    ASSERT_EQ(at, zip.endOffset);
    const XZipFormat::EndRecord end = XZipFormat::ParseEndRecord(zip.bytes.data() + at);
    EXPECT_EQ(end.entryCount, 1u);
    EXPECT_EQ(end.directoryOffset, zip.directoryOffset);
    EXPECT_EQ(end.directorySize, zip.endOffset - zip.directoryOffset);

    // A signature in the last 21 bytes cannot start a record and is passed over.
    std::vector<uint8_t> tail = zip.bytes;
    ZipBuilder::Put32(tail, 0x06054B50);
    EXPECT_EQ(XZipFormat::FindEndRecord(tail.data(), static_cast<uint32_t>(tail.size())), zip.endOffset);
    // An end record takes 22 bytes even without a comment, so 21 bytes cannot hold one whatever
    // they contain.
    EXPECT_EQ(XZipFormat::FindEndRecord(tail.data(), 21), -1);
}

TEST(XZipFormatTest, CentralHeaderRunningPastTheDirectoryIsRefused)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"name.txt", "x", false}});
    const uint8_t* directory = zip.bytes.data() + zip.directoryOffset;
    const uint32_t size = zip.endOffset - zip.directoryOffset;
    XZipFormat::CentralHeader header;
    ASSERT_EQ(XZipFormat::ParseCentralHeader(directory, size, 0, &header), S_OK);
    EXPECT_EQ(header.totalSize, size);
    EXPECT_EQ(std::string(header.name, header.nameLength), "name.txt");
    // The header is 46 fixed bytes plus 8 of name, so size is 54. With 53 the name is cut short,
    // offset 54 leaves nothing to read, and at offset 59 an unsigned size minus offset would wrap
    // to a huge number.
    EXPECT_EQ(XZipFormat::ParseCentralHeader(directory, size - 1, 0, &header), E_FAIL);
    EXPECT_EQ(XZipFormat::ParseCentralHeader(directory, size, size, &header), E_FAIL);
    EXPECT_EQ(XZipFormat::ParseCentralHeader(directory, size, size + 5, &header), E_FAIL);
}
} // namespace
