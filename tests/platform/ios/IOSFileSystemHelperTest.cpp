#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "host/NSLog.h"
#include "host/SupportFolder.h"
#include "ios/IOSFileSystemHelper.h"

namespace
{
using namespace std::string_literals;
using Step = IOSFileSystemHelper::WriteStep;
using Read = IOSFileSystemHelper::ReadResult;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Files of this process can grow to the limit only while it stands; a write past it fails
// (EFBIG) instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
};

class IOSFileSystemHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { host::SetSupportFolder(m_dir.Path()); }
    void TearDown() override { host::SetSupportFolder(""); }

    // What a freshly started process reads back.
    static std::string ReadBack(const char* name, uint64_t gamer, Read* result = nullptr)
    {
        IOSFileSystemHelper fresh;
        std::vector<uint8_t> out;
        const Read read = fresh.ReadContentsOfFile(name, gamer, 1024, &out);
        if (result != nullptr)
            *result = read;
        return std::string(out.begin(), out.end());
    }

    TempDir m_dir;
};

TEST_F(IOSFileSystemHelperTest, KeepsEachGamersFileUnderItsFolder)
{
    IOSFileSystemHelper files;
    ASSERT_TRUE(files.SaveData(Bytes("abc\0def"s), "SAVEDATA", 42));
    EXPECT_EQ(m_dir.Read("42/SAVEDATA.dat"), "abc\0def"s);
    EXPECT_TRUE(files.DoesFileExist("SAVEDATA", 42));
    EXPECT_FALSE(files.DoesFileExist("SAVEDATA", 43));
    EXPECT_EQ(ReadBack("SAVEDATA", 42), "abc\0def"s);

    ASSERT_TRUE(files.SaveData({}, "Empty", 42));
    Read read = Read::kMissing;
    EXPECT_EQ(ReadBack("Empty", 42, &read), "");
    EXPECT_EQ(read, Read::kRead);
}

TEST_F(IOSFileSystemHelperTest, RefusesGamerZeroAndNamesThatLeaveTheFolder)
{
    IOSFileSystemHelper files;
    const std::pair<uint64_t, const char*> refused[] = {
        {0, "MainData"}, {7, ""}, {7, "../7/MainData"}, {7, "a/b"}, {7, ".hidden"}, {7, "a\\b"},
    };
    for (const auto& [gamer, name] : refused)
    {
        EXPECT_FALSE(files.SaveData(Bytes("x"), name, gamer)) << gamer << " " << name;
        EXPECT_FALSE(files.DoesFileExist(name, gamer)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("0")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("7/a")));
}

TEST_F(IOSFileSystemHelperTest, AFileAboveTheCapIsRefusedUnread)
{
    m_dir.Sparse("5/Big.dat", 1025);
    m_dir.Write("5/Fits.dat", std::string(1024, 'x'));
    Read read = Read::kRead;
    EXPECT_EQ(ReadBack("Big", 5, &read), "");
    EXPECT_EQ(read, Read::kTooLarge);
    EXPECT_EQ(ReadBack("Fits", 5, &read).size(), 1024u);
    EXPECT_EQ(read, Read::kRead);
    EXPECT_EQ(ReadBack("None", 5, &read), "");
    EXPECT_EQ(read, Read::kMissing);
}

// A process killed after any step of a write leaves one whole file to read: the old one until
// the new one is in place, and never the half-written temporary file.
TEST_F(IOSFileSystemHelperTest, AWriteStoppedAfterAnyStepLeavesAWholeFile)
{
    struct Case
    {
        Step stopAfter;
        const char* readAfterKill;
    };
    const Case cases[] = {
        {Step::kWroteTemp, "old"},
        {Step::kFlushedTemp, "old"},
        {Step::kKeptPrevious, "old"},
        {Step::kPlaced, "new"},
    };
    uint64_t gamer = 100;
    for (const Case& c : cases)
    {
        ++gamer;
        IOSFileSystemHelper files;
        ASSERT_TRUE(files.SaveData(Bytes("old"), "MainData", gamer));
        files.SetStepObserver([&](Step step) { return step != c.stopAfter; });
        EXPECT_FALSE(files.SaveData(Bytes("new"), "MainData", gamer));

        EXPECT_EQ(ReadBack("MainData", gamer), c.readAfterKill) << static_cast<int>(c.stopAfter);
        EXPECT_TRUE(IOSFileSystemHelper().DoesFileExist("MainData", gamer));

        // The next run's save lands whole, and the last good copy is never moved away.
        IOSFileSystemHelper next;
        ASSERT_TRUE(next.SaveData(Bytes("newer"), "MainData", gamer));
        EXPECT_EQ(ReadBack("MainData", gamer), "newer");
        const std::string folder = std::to_string(gamer) + "/";
        EXPECT_EQ(m_dir.Read(folder + "MainData.prev.dat"), c.stopAfter == Step::kPlaced ? "new" : "old");
        EXPECT_FALSE(std::filesystem::exists(m_dir.File(folder + "MainData.dat.tmp")));
    }
}

TEST_F(IOSFileSystemHelperTest, AFirstWriteStoppedBeforeItsRenameLeavesNoFile)
{
    for (const Step stop : {Step::kWroteTemp, Step::kFlushedTemp, Step::kKeptPrevious})
    {
        IOSFileSystemHelper files;
        files.SetStepObserver([&](Step step) { return step != stop; });
        EXPECT_FALSE(files.SaveData(Bytes("new"), "MainData", 9));
        EXPECT_FALSE(IOSFileSystemHelper().DoesFileExist("MainData", 9));
        Read read = Read::kRead;
        ReadBack("MainData", 9, &read);
        EXPECT_EQ(read, Read::kMissing);
    }
}

TEST_F(IOSFileSystemHelperTest, ALeftoverTemporaryFileIsIgnoredAndDeleteClearsAll)
{
    m_dir.Write("3/MainData.dat.tmp", "half");
    IOSFileSystemHelper files;
    EXPECT_FALSE(files.DoesFileExist("MainData", 3));
    m_dir.Write("3/MainData.dat", "whole");
    EXPECT_EQ(ReadBack("MainData", 3), "whole");

    ASSERT_TRUE(files.SaveData(Bytes("two"), "MainData", 3));
    EXPECT_TRUE(files.DeleteFile("MainData", 3));
    EXPECT_FALSE(files.DoesFileExist("MainData", 3));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.File("3")));
    EXPECT_TRUE(files.DeleteFile("MainData", 3));
}
// A disk that fills while the last buffered bytes go out: the file's close fails, and the short
// file must not take the place of the stored one.
TEST_F(IOSFileSystemHelperTest, AWriteCutShortWhenTheFileClosesKeepsTheStoredFile)
{
    IOSFileSystemHelper files;
    ASSERT_TRUE(files.SaveData(Bytes("old"), "MainData", 11));
    {
        const FileSizeLimit limit(500);
        EXPECT_FALSE(files.SaveData(Bytes(std::string(1000, 'n')), "MainData", 11));
    }
    EXPECT_EQ(ReadBack("MainData", 11), "old");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("11/MainData.prev.dat")));
    const std::string whole(1000, 'n');
    ASSERT_TRUE(files.SaveData(Bytes(whole), "MainData", 11));
    EXPECT_EQ(m_dir.Read("11/MainData.dat"), whole);
}

// The gamer's folder could not be made once (something stood in its place); once the way is
// clear, the next write makes it and lands.
TEST_F(IOSFileSystemHelperTest, AFolderThatCouldNotBeMadeIsTriedAgainByTheNextWrite)
{
    m_dir.Write("12", "in the way");
    IOSFileSystemHelper files;
    EXPECT_FALSE(files.SaveData(Bytes("one"), "MainData", 12));
    std::filesystem::remove(m_dir.File("12"));
    ASSERT_TRUE(files.SaveData(Bytes("two"), "MainData", 12));
    EXPECT_EQ(ReadBack("MainData", 12), "two");
}
// No support folder to be had (a file stands where it would be made): every operation fails as
// with bad arguments and says why, one line each.
TEST_F(IOSFileSystemHelperTest, WithoutASupportFolderEveryOperationFailsAndSaysSo)
{
    m_dir.Write("blocked", "a file");
    host::SetSupportFolder(m_dir.File("blocked/support"));
    std::vector<std::string> lines;
    const host::NSLogSink previous = host::SetNSLogSink([&](const std::string& line) { lines.push_back(line); });
    IOSFileSystemHelper files;
    std::vector<uint8_t> out;
    EXPECT_FALSE(files.SaveData(Bytes("x"), "MainData", 13));
    EXPECT_FALSE(files.DoesFileExist("MainData", 13));
    EXPECT_EQ(files.ReadContentsOfFile("MainData", 13, 1024, &out), Read::kMissing);
    EXPECT_FALSE(files.DeleteFile("MainData", 13));
    host::SetNSLogSink(previous);
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("Failed to cache user save location : ", 0), 0u) << line;
}
} // namespace
