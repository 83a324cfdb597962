#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "Skurls/BakedFile/SectionFile.h"
#include "XBase/IXStream.h"

using GameTestKit::ScratchFolder;

namespace
{
class SectionFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
    }
    void TearDown() override { SetDefaultStorage(nullptr); }

    // A file of little-endian words, then the extra bytes.
    std::string WriteWords(const std::vector<uint32_t>& words, const std::string& extra = "")
    {
        std::string bytes;
        for (uint32_t word : words)
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>(word >> (8 * i) & 0xFF);
        return folder.Write("Level.bin", bytes + extra);
    }
    std::string Read(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScratchFolder folder;
};

std::string ReadAt(IXStream* stream, uint32_t count)
{
    std::string text(count, '\0');
    uint32_t read = 0;
    if (stream == nullptr || FAILED(stream->Read(text.data(), count, &read)))
        return "<no stream>";
    text.resize(read);
    return text;
}
} // namespace

// The writer lays out ids 1 to 6 with offsets it never records: six zeros.
TEST_F(SectionFileTest, TheWriterLaysOutVersionThreeAndSixEntries)
{
    const std::string path = folder.path + "/Written.bin";
    {
        SectionFile file;
        ASSERT_EQ(file.Open(path.c_str(), SectionFile::kMode_Write), S_OK);
        EXPECT_EQ(file.SeekSection(1), nullptr) << "write mode seeks nothing";
    }
    std::string expected;
    for (uint32_t word : {3u, 7u, 1u, 0u, 2u, 0u, 3u, 0u, 4u, 0u, 5u, 0u, 6u, 0u})
        for (int i = 0; i < 4; ++i)
            expected += static_cast<char>(word >> (8 * i) & 0xFF);
    EXPECT_EQ(Read(path), expected);

    SectionFile reread;
    ASSERT_EQ(reread.Open(path.c_str(), SectionFile::kMode_Read), S_OK);
    EXPECT_EQ(reread.GetDirectory(),
              (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST_F(SectionFileTest, SectionsAreFoundByIdAndAnUnlistedIdIsNone)
{
    // Ids 1 to 6 point at the letters after the header; id 2 is listed twice, the later wins.
    const std::string path = WriteWords({3, 8, 1, 64, 2, 65, 3, 66, 4, 67, 5, 68, 6, 69, 2, 70}, "ABCDEFG");
    SectionFile file;
    ASSERT_EQ(file.Open(path.c_str(), SectionFile::kMode_Read), S_OK);
    EXPECT_EQ(file.GetDirectory().size(), 6u);
    EXPECT_EQ(ReadAt(file.SeekSection(3), 1), "C");
    EXPECT_EQ(ReadAt(file.SeekSection(2), 1), "G");
    EXPECT_EQ(ReadAt(file.SeekSection(1), 1), "A");
    EXPECT_EQ(file.SeekSection(9), nullptr) << "section 9 would be the header";
    EXPECT_EQ(file.GetDirectory().size(), 6u) << "nothing added";
    file.Close();
    EXPECT_EQ(file.SeekSection(1), nullptr);
    EXPECT_TRUE(file.GetDirectory().empty());
}

TEST_F(SectionFileTest, CountsOfZeroOrOneGiveAnEmptyDirectory)
{
    for (uint32_t count : {0u, 1u})
    {
        const std::string path = WriteWords({3, count, 1, 8});
        SectionFile file;
        ASSERT_EQ(file.Open(path.c_str(), SectionFile::kMode_Read), S_OK);
        EXPECT_TRUE(file.GetDirectory().empty()) << count;
        EXPECT_EQ(file.SeekSection(1), nullptr) << count;
    }
}

// The count comes from the file: a huge one over 20 bytes reads the one whole entry there is.
TEST_F(SectionFileTest, ACountPastTheFilesEndStopsAtTheLastWholeEntry)
{
    const std::string path = WriteWords({3, 0xFFFFFFFFu, 1, 16, 2});
    SectionFile file;
    ASSERT_EQ(file.Open(path.c_str(), SectionFile::kMode_Read), S_OK);
    EXPECT_EQ(file.GetDirectory(), (std::map<int32_t, int32_t>{{1, 16}}));
    EXPECT_EQ(ReadAt(file.SeekSection(1), 4), std::string("\x02\0\0\0", 4));

    const std::string shortHeader = folder.Write("Short.bin", std::string("\x03\0\0", 3));
    ASSERT_EQ(file.Open(shortHeader.c_str(), SectionFile::kMode_Read), S_OK);
    EXPECT_TRUE(file.GetDirectory().empty());
}

TEST_F(SectionFileTest, AFileThatDoesNotOpenHasNoSections)
{
    SectionFile file;
    EXPECT_EQ(file.Open((folder.path + "/Missing.bin").c_str(), SectionFile::kMode_Read), E_FAIL);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.GetDirectory().empty());
    EXPECT_EQ(file.SeekSection(1), nullptr);
    // An offset past the file's end is not reached either.
    const std::string path = WriteWords({3, 2, 1, 4000});
    ASSERT_EQ(file.Open(path.c_str(), SectionFile::kMode_Read), S_OK);
    EXPECT_EQ(file.GetDirectory().size(), 1u);
}

// Offsets come from the file: one past its end, or one that reads as negative, is no section of
// it; one at the very end is an empty section.
TEST_F(SectionFileTest, AnOffsetPastTheFilesEndIsNoSection)
{
    // 34 bytes: the header, three entries and "AB".
    const std::string path = WriteWords({3, 4, 1, 4000, 2, 0xFFFFFFF0u, 3, 34}, "AB");
    SectionFile file;
    ASSERT_EQ(file.Open(path.c_str(), SectionFile::kMode_Read), S_OK);
    ASSERT_EQ(file.GetDirectory().size(), 3u);
    EXPECT_EQ(file.SeekSection(1), nullptr) << "past the end";
    EXPECT_EQ(file.SeekSection(2), nullptr) << "negative";
    EXPECT_NE(file.SeekSection(3), nullptr) << "at the end: a section of no bytes";
}
