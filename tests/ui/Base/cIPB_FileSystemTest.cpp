// The UI file system over the platform's default storage: the open modes and the write-open
// callback, reads that must come whole, and the whole-file read every UI reader uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ios/TempDir.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/UiLogCapture.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"

namespace
{
// The callback is a plain function that gets only the path, so the count has to live outside the
// class that installs it.
int s_writeOpens = 0;

bool CountWriteOpen(const char*)
{
    ++s_writeOpens;
    return false; // not used
}

// The write-open callback counting, for one test.
class WriteOpens
{
public:
    // Keeps the callback in place before and restarts the count, so each object counts from 0.
    WriteOpens() : m_previous(cIPB_WriteOpenCallback)
    {
        s_writeOpens = 0;
        cIPB_WriteOpenCallback = &CountWriteOpen;
    }
    // Restoring in the destructor also covers a test that an ASSERT leaves early.
    ~WriteOpens() { cIPB_WriteOpenCallback = m_previous; }

private:
    cIPB_WriteOpenCallbackFunc m_previous;
};

// The file system is one shared instance with one open file, so each test closes it at the end.
// TearDown runs before the members are destroyed, so the file is closed before its temporary
// folder goes.
class cIPB_FileSystemTest : public testing::Test
{
protected:
    void SetUp() override { XDefaultIOSStorage::Install(); }
    void TearDown() override { files->Close(); }

    cIPB_FileSystem_IOS* files = cIPB_FileSystem_IOS::GetInstance();
    TempDir folder;
};
} // namespace

// Modes 1 and 2 only read, 3 and 4 empty the file first, and 5 appends. The values 0 and 6 on
// either side have no flags, and opening with them neither reports a write nor changes the file.
TEST_F(cIPB_FileSystemTest, TheModesOpenAsTheirFlagsSay)
{
    const struct
    {
        uint32_t mode;
        uint32_t flags;
        int writeOpens;
        const char* after; // the file's bytes after "new" is written through the handle
    } cases[] = {
        {1, 1, 0, "old"}, {2, 1, 0, "old"}, {3, 2, 1, "new"}, {4, 2, 1, "new"}, {5, 8, 1, "oldnew"}, {0, 0, 0, "old"},
        {6, 0, 0, "old"},
    };
    for (const auto& c : cases)
    {
        WriteOpens counter;
        // Written again for each mode, since the writing modes change the file.
        folder.Write("f.txt", "old");
        EXPECT_EQ(cIPB_FileSystem_IOS::GetOpenFlags(c.mode), c.flags) << c.mode;
        cIPB_FileHandle handle = files->Open(folder.File("f.txt").c_str(), c.mode);
        EXPECT_EQ(s_writeOpens, c.writeOpens) << c.mode;
        // The write's answer is left unchecked on purpose of the table: what counts is the file
        // afterwards, which must still be "old" for the reading modes.
        if (handle != nullptr)
            files->Write(handle, "new", 1, 3);
        // The bytes are read back by another route, so the file is closed first.
        files->Close();
        EXPECT_EQ(folder.Read("f.txt"), c.after) << c.mode;
    }
}

TEST_F(cIPB_FileSystemTest, AReadAnswersWhetherEveryByteCame)
{
    folder.Write("ten.bin", "0123456789");
    const std::string path = folder.File("ten.bin");
    char buffer[16] = {};
    // The size and the count are multiplied: 2 * 5 asks for exactly the ten bytes there are, while
    // 4 * 3 below asks for twelve and fails.
    EXPECT_TRUE(files->ReadFile(path.c_str(), buffer, 2, 5));
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_FALSE(files->ReadFile(path.c_str(), buffer, 1, 11)) << "past the end";
    EXPECT_FALSE(files->ReadBinaryFile(path.c_str(), buffer, 4, 3));
    EXPECT_FALSE(files->ReadFile(nullptr, buffer, 1, 1));
    EXPECT_FALSE(files->ReadFile(path.c_str(), nullptr, 1, 1));
    EXPECT_FALSE(files->ReadFile(folder.File("missing").c_str(), buffer, 1, 1));
    // Sizes whose product passes 32 bits are refused, not wrapped to a small read.
    EXPECT_FALSE(files->ReadFile(path.c_str(), buffer, 0x10000, 0x10001));

    cIPB_FileHandle handle = files->Open(path.c_str(), cIPB_FileSystem::kMode_Read);
    ASSERT_NE(handle, nullptr);
    // The size and the position are asked without a handle: they are those of the one open file.
    EXPECT_EQ(files->GetSize(), 10u);
    // Origin 0 counts from the start, so the position becomes 8 and two bytes remain.
    EXPECT_EQ(files->Seek(handle, 8, 0), 0);
    EXPECT_EQ(files->Tell(), 8u);
    EXPECT_FALSE(files->Read(handle, buffer, 1, 4)) << "two of four bytes left";
    EXPECT_TRUE(files->Exists(path.c_str()));
    EXPECT_FALSE(files->Exists(folder.File("missing").c_str()));
    EXPECT_TRUE(files->IsUsable());
    EXPECT_FALSE(files->IsValidPath(""));
}

TEST_F(cIPB_FileSystemTest, WritesCreateAndAppend)
{
    const std::string path = folder.File("out.txt");
    EXPECT_TRUE(files->WriteFile(path.c_str(), "abcd", 2, 2));
    files->Close(); // the file stays open after the write, as the one file of the system
    EXPECT_EQ(folder.Read("out.txt"), "abcd");
    // The refused write must not empty the file either: the "abcd" is still there when "ef" is
    // appended.
    EXPECT_FALSE(files->WriteFile(path.c_str(), nullptr, 1, 1));
    // The doubled separator is deliberate; this way of opening accepts it.
    cIPB_FileHandle handle = cIPB_OpenFile((folder.Path() + "//out.txt").c_str(), cIPB_FileSystem::kMode_Append);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(files->Write(handle, "ef", 1, 2));
    cIPB_CloseFile(handle);
    cIPB_CloseFile(nullptr);
    EXPECT_EQ(folder.Read("out.txt"), "abcdef");
    EXPECT_EQ(cIPB_OpenFile("", cIPB_FileSystem::kMode_Read), nullptr);
}

TEST_F(cIPB_FileSystemTest, LoadFileAnswersTheBytesWithoutATerminator)
{
    UiLogCapture log;
    // The literal is split because "\067" would be read as one octal character. The length 10 is
    // given because a plain C string would end at the zero byte.
    folder.Write("ten.bin", std::string("01234\0" "6789", 10));
    uint32_t size = 77;
    // The caller owns the bytes and must free them as an array.
    std::unique_ptr<char[]> data(cIPB_LoadFile(folder.File("ten.bin").c_str(), &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(data.get(), size), std::string("01234\0" "6789", 10));
    EXPECT_TRUE(log.Lines().empty());
}

// An empty or missing path fails silently, but an empty file is there to be opened and so leaves a
// warning. The size starts at 77 to show that a failure really writes 0.
TEST_F(cIPB_FileSystemTest, LoadFileFailuresAnswerNoneWithSizeZero)
{
    folder.Write("empty.txt", "");
    const std::string empty = folder.File("empty.txt");
    const struct
    {
        std::string path;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {folder.File("missing.txt"), {}},
        {empty, {UiLogCapture::Warning("Problem Reading File [" + empty + "]")}},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the lines of one failure out of the next.
        UiLogCapture log;
        uint32_t size = 77;
        EXPECT_EQ(cIPB_LoadFile(c.path.c_str(), &size), nullptr) << c.path;
        EXPECT_EQ(size, 0u) << c.path;
        EXPECT_EQ(log.Lines(), c.lines) << c.path;
    }
    uint32_t size = 77;
    EXPECT_EQ(cIPB_LoadFile(nullptr, &size), nullptr);
    EXPECT_EQ(size, 0u);
}
