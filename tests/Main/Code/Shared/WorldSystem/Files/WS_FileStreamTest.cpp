// The world system's file stream over real files in a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/ios/TempDir.h"
#include "WorldSystem/Files/WSRM_RootPrefix.h"
#include "WorldSystem/Files/WS_FileStream.h"

namespace
{
// Drives WS_FileStream against real files and /dev/full, checking its answers, the state it keeps
// and what ends up on the disk. ExpectReset is the shared check after a refused open: no path,
// mode or buffer may remain. State carried between calls is central: a null path means the stored
// one, a write after a read opens that path for writing, and a length once learned is answered
// without the file. Written text is compared only after Close or Reset, which bring it to the
// disk.
void ExpectReset(const WS_FileStream& stream)
{
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetMode(), 0u);
    EXPECT_TRUE(stream.GetPath().IsEmpty());
    EXPECT_TRUE(stream.GetFileName().IsEmpty());
    EXPECT_TRUE(stream.GetRelativePath().IsEmpty());
    EXPECT_EQ(stream.GetBuffer(), nullptr);
}

TEST(WS_FileStreamTest, ModesOutsideOneToFiveLeaveItReset)
{
    TempDir folder;
    const std::string path = Put(folder, "a.txt", "0123456789");
    // 0 and 6 lie just outside the valid range of 1 to 5, and 0xFFFFFFFF is the largest value the
    // parameter can hold.
    for (uint32_t mode : {0u, 6u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(mode);
        WS_FileStream stream;
        // A successful open comes first so that the stream has a path and a mode to lose when the
        // bad mode is refused.
        ASSERT_NE(stream.Open(path.c_str(), WS_FileStream::kModeReadBinary), nullptr);
        EXPECT_EQ(stream.Open(path.c_str(), mode), nullptr);
        ExpectReset(stream);
        // With the stored path gone there is no file to measure, so the length is 0 and not the 10
        // bytes of the file opened before.
        EXPECT_EQ(stream.GetLength(), 0u);
    }
}

TEST(WS_FileStreamTest, OpenStoresThePathsAndTheLength)
{
    TempDir folder;
    Put(folder, "themes.thm", "0123456789");
    // The prefix is shared by the whole program and not held by the stream, so the test has to
    // clear it again.
    WSRM_SetRootPrefix((folder.Path() + "/").c_str());
    WS_FileStream stream;
    // The doubled slash must be folded to one before the path is stored; the stored path and the
    // relative path are both expected without it.
    const std::string given = folder.Path() + "//themes.thm";
    ASSERT_NE(stream.Open(given.c_str(), WS_FileStream::kModeReadText), nullptr);
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetMode(), 1u);
    EXPECT_STREQ(stream.GetPath().GetBuffer(), folder.File("themes.thm").c_str());
    EXPECT_STREQ(stream.GetFileName().GetBuffer(), "themes.thm");
    EXPECT_STREQ(stream.GetRelativePath().GetBuffer(), "themes.thm");
    EXPECT_EQ(stream.GetLength(), 10u);
    WSRM_SetRootPrefix(nullptr);

    // No path: the stored one, opened again.
    ASSERT_NE(stream.Open(nullptr, WS_FileStream::kModeReadBinary), nullptr);
    EXPECT_EQ(stream.GetMode(), 2u);
    EXPECT_STREQ(stream.GetFileName().GetBuffer(), "themes.thm");
    // With the prefix cleared, nothing is cut off and the relative path is the full path. This
    // also shows that it is worked out anew on each open.
    EXPECT_STREQ(stream.GetRelativePath().GetBuffer(), folder.File("themes.thm").c_str());
}

TEST(WS_FileStreamTest, AnEmptyNameLeavesTheStreamAsItWas)
{
    WS_FileStream fresh;
    EXPECT_EQ(fresh.Open(nullptr, WS_FileStream::kModeReadBinary), nullptr);
    EXPECT_EQ(fresh.Open("", WS_FileStream::kModeReadBinary), nullptr);
    ExpectReset(fresh);

    TempDir folder;
    WS_FileStream missing;
    EXPECT_EQ(missing.Open(folder.File("none").c_str(), WS_FileStream::kModeReadBinary), nullptr);
    ExpectReset(missing);
}

TEST(WS_FileStreamTest, AClimbingPathOpensNothing)
{
    TempDir folder;
    // The folder must exist so that "sub/../secret.txt" would really lead to the file; the null
    // answer then comes from the refusal and not from a missing folder.
    std::filesystem::create_directory(folder.File("sub"));
    Put(folder, "secret.txt", "key");
    for (const std::string& path :
         {folder.Path() + "/sub/../secret.txt", folder.Path() + "/sub\\..\\secret.txt", std::string("..")})
    {
        SCOPED_TRACE(path);
        WS_FileStream stream;
        EXPECT_EQ(stream.Open(path.c_str(), WS_FileStream::kModeReadBinary), nullptr);
        ExpectReset(stream);
        EXPECT_EQ(stream.Read(path.c_str(), nullptr, WS_FileStream::kModeReadBinary), nullptr);
        // An open for writing would empty the file it reached, which the content check after the
        // loop would show.
        EXPECT_EQ(stream.Open(path.c_str(), WS_FileStream::kModeWriteBinary), nullptr);
    }
    EXPECT_EQ(folder.Read("secret.txt"), "key");

    // Dots that are part of a name are no climb.
    Put(folder, "..name", "ok");
    WS_FileStream stream;
    EXPECT_NE(stream.Open(folder.File("..name").c_str(), WS_FileStream::kModeReadBinary), nullptr);
}

TEST(WS_FileStreamTest, ReadsTheWholeFileIntoAZeroEndedBuffer)
{
    TempDir folder;
    const std::string path = Put(folder, "list.txt", "0123456789");
    WS_FileStream stream;
    const uint8_t* data = stream.Read(path.c_str(), nullptr, WS_FileStream::kModeReadBinary);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data)), "0123456789");
    // The ten bytes are followed by four zeros, at indexes 10 to 13, which is what lets the data
    // be used as a C string above.
    for (int i = 10; i < 14; ++i)
        EXPECT_EQ(data[i], 0) << i;
    // A successful read closes the file but keeps the names, the buffer and the length.
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_STREQ(stream.GetFileName().GetBuffer(), "list.txt");

    // The length is known: the file is not opened again, even once it is gone.
    std::filesystem::remove(path);
    EXPECT_EQ(stream.GetLength(), 10u);
}

TEST(WS_FileStreamTest, ReadsIntoTheCallersBuffer)
{
    TempDir folder;
    const std::string path = Put(folder, "list.txt", "abc");
    WS_FileStream stream;
    // Filled with 9 so that any byte written past the file's three shows up.
    uint8_t buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(stream.Read(path.c_str(), buffer, WS_FileStream::kModeReadBinary), buffer);
    // The fourth byte is still 9: a caller's buffer gets no terminating zeros, so it needs room
    // for the file's bytes only.
    EXPECT_EQ(std::memcmp(buffer, "abc\x09", 4), 0);
    stream.Reset(); // not the stream's to free
    EXPECT_EQ(buffer[0], 'a');
}

TEST(WS_FileStreamTest, AnEmptyFileReadsNullAndStaysOpen)
{
    TempDir folder;
    const std::string path = Put(folder, "empty.txt", "");
    WS_FileStream stream;
    EXPECT_EQ(stream.Read(path.c_str(), nullptr, WS_FileStream::kModeReadBinary), nullptr);
    // An empty file differs from a failed open and from a short read: the answer is null as well,
    // but the file stays open and the caller has to close it.
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetLength(), 0u);
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_FALSE(stream.IsOpen());
    // Closed and knowing no length: GetLength opens the stored path to learn it.
    Put(folder, "empty.txt", "1234");
    EXPECT_EQ(stream.GetLength(), 4u);
    EXPECT_FALSE(stream.IsOpen());
}

TEST(WS_FileStreamTest, AShortReadAnswersNull)
{
    TempDir folder;
    // Larger than the C library's buffer, so the read goes to the file after it shrank.
    const std::string path = Put(folder, "shrinks.txt", std::string(1 << 16, 'a'));
    WS_FileStream stream;
    ASSERT_NE(stream.Open(path.c_str(), WS_FileStream::kModeReadBinary), nullptr);
    // Asking for the length now fixes it at 65,536, so the read expects that many bytes and finds
    // only the 4 left by the resize.
    ASSERT_EQ(stream.GetLength(), 1u << 16);
    std::filesystem::resize_file(path, 4);
    EXPECT_EQ(stream.Read(nullptr, nullptr, WS_FileStream::kModeReadBinary), nullptr);
    EXPECT_EQ(stream.GetBuffer(), nullptr);
    EXPECT_FALSE(stream.IsOpen());
}

TEST(WS_FileStreamTest, AFileTooLargeForItsBufferIsRefused)
{
    // Sparse files: their length plus the four terminating bytes does not fit 32 bits.
    TempDir folder;
    // 0xFFFFFFFE + 4 is 2^32 + 2, which would wrap to a buffer of 2 bytes. 0x10000000A is 2^32 +
    // 10, where the length alone would already wrap to 10.
    ForEachSparseFile(
        folder, {0xFFFFFFFEu, 0x10000000Au},
        [](const std::string& path, uintmax_t size)
        {
            WS_FileStream stream;
            EXPECT_EQ(stream.Read(path.c_str(), nullptr, WS_FileStream::kModeReadBinary), nullptr);
            EXPECT_EQ(stream.GetBuffer(), nullptr);
            // Held at the largest length rather than wrapped to a small one.
            EXPECT_EQ(stream.GetLength(), size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size));
        });
}

TEST(WS_FileStreamTest, WritesOpenTheStoredPathAndCloseFlushes)
{
    TempDir folder;
    const std::string path = Put(folder, "theme.thm", "old text");
    WS_FileStream stream;
    ASSERT_NE(stream.Read(path.c_str(), nullptr, WS_FileStream::kModeReadText), nullptr);
    ASSERT_FALSE(stream.IsOpen());

    const char text[] = "{\"Theme_[1]\": {}}";
    // No open is needed: the path stored by the read is opened in mode 4, which replaces the old
    // text. The count leaves out the terminating zero of the array.
    EXPECT_TRUE(stream.Write(text, 1, sizeof(text) - 1));
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetMode(), 4u);
    EXPECT_EQ(stream.Close(), 0);
    EXPECT_EQ(folder.Read("theme.thm"), text);

    ASSERT_NE(stream.Open(path.c_str(), WS_FileStream::kModeAppend), nullptr);
    EXPECT_TRUE(stream.Write("!", 1, 1));
    // Reset must close the file as well, or the appended character could still be waiting in the
    // buffer when the file is read back.
    stream.Reset();
    EXPECT_EQ(folder.Read("theme.thm"), std::string(text) + "!");
}

TEST(WS_FileStreamTest, WritingNothingOpensNothing)
{
    TempDir folder;
    const std::string path = Put(folder, "theme.thm", "abc");
    WS_FileStream stream;
    ASSERT_NE(stream.Read(path.c_str(), nullptr, WS_FileStream::kModeReadBinary), nullptr);
    // A size or a count of zero succeeds before any file is opened. Opening for writing first
    // would already have emptied the file.
    EXPECT_TRUE(stream.Write("x", 1, 0));
    EXPECT_TRUE(stream.Write("x", 0, 1));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(folder.Read("theme.thm"), "abc"); // not truncated by an open for writing
    EXPECT_FALSE(stream.Write(nullptr, 1, 1));

    WS_FileStream fresh;
    EXPECT_FALSE(fresh.Write("x", 1, 1)); // no stored path to open
}

TEST(WS_FileStreamTest, AShortWriteAnswersFalse)
{
    WS_FileStream stream;
    // On Linux this device accepts an open, but writes to it fail as if the disk were full.
    ASSERT_NE(stream.Open("/dev/full", WS_FileStream::kModeWriteBinary), nullptr);
    // Far larger than the C library's buffer, so the failure reaches Write itself and does not
    // wait for the close.
    const std::vector<uint8_t> mebibyte(1 << 20, 0x5A);
    EXPECT_FALSE(stream.Write(mebibyte.data(), 1, static_cast<uint32_t>(mebibyte.size())));
    // A small write stays buffered and succeeds; the close that cannot flush it reports.
    ASSERT_NE(stream.Open("/dev/full", WS_FileStream::kModeWriteBinary), nullptr);
    EXPECT_TRUE(stream.Write("x", 1, 1));
    EXPECT_NE(stream.Close(), 0);
    EXPECT_FALSE(stream.IsOpen());
}
} // namespace
