/*
 * Drives enumerate, save and load requests through the globally installed storage service and
 * reads back their results. The fixture points the support folder at a temporary directory and
 * installs a real storage over it, so a save can be checked on disk. A file reference comes from
 * an enumeration and is then handed to a save or a load. One test swaps in a service that holds
 * its answers, to look at a request while it is pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Online/PlatformFiles.h"
#include "TempDir.h"
#include "host/SupportFolder.h"
#include "ios/IOSFileSystemHelper.h"
#include "ios/IOSSaveStorage.h"

namespace
{
using namespace HuxPlatform;

constexpr uint64_t kGamerCode = 4242;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A service that holds every request pending until the test answers it.
class HeldService : public StorageService
{
public:
    void Enumerate(uint64_t, const XString&, const XString&, const StorageAnswerRef& answer) override { Hold(answer); }
    void Load(uint64_t, const std::vector<StorageFileRef>&, const StorageAnswerRef& answer) override { Hold(answer); }
    void Save(uint64_t, const std::vector<StorageFileRef>&, const StorageAnswerRef& answer) override { Hold(answer); }
    std::vector<StorageAnswerRef> held;

private:
    // Keeps the request's own answer object, so what a test later writes into it is what the
    // request reports.
    void Hold(const StorageAnswerRef& answer) { held.push_back(answer); }
};

class IOSSaveStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::SetSupportFolder(m_dir.Path());
        SetStorageService(&m_storage);
    }
    void TearDown() override
    {
        // The service is a plain global pointer to a fixture member, so it is cleared before that
        // member is destroyed.
        SetStorageService(nullptr);
        host::SetSupportFolder("");
    }

    void Enumerate(FileEnum* files) { files->Start(Storage(), m_gamer, "CoreSave", ""); }

    TempDir m_dir;
    IOSFileSystemHelper m_files;
    // Takes m_files by constructor, so it must be declared after it. The cap of 64 bytes lets
    // "hello" through and refuses a file of 65.
    IOSSaveStorage m_storage{m_files, 64};
    Gamer m_gamer{kGamerCode, 0};
};

TEST_F(IOSSaveStorageTest, AFreshRequestOrOneWithoutAServiceFails)
{
    FileEnum files;
    EXPECT_EQ(files.GetResult(), kResult_Failure);
    EXPECT_EQ(files.GetCount(), 0u);
    SetStorageService(nullptr);
    Enumerate(&files);
    // With no service to answer, the start fails at once instead of staying pending.
    EXPECT_EQ(files.GetResult(), kResult_Failure);
    EXPECT_EQ(files.GetCount(), 0u);
}

TEST_F(IOSSaveStorageTest, EnumeratesSavesAndLoadsTheMainFile)
{
    FileEnum files;
    Enumerate(&files);
    ASSERT_EQ(files.GetResult(), kResult_Success);
    ASSERT_EQ(files.GetCount(), 1u);
    EXPECT_EQ(files.GetName(0), "MainData");
    // The main file is listed before it exists on disk, which gives the first save a reference to
    // write to.
    EXPECT_FALSE(files.GetExists(0));
    EXPECT_EQ(files.GetFileResult(0), static_cast<uint32_t>(kResult_Success));
    // Past the answer's count every getter is empty.
    EXPECT_EQ(files.GetFile(1), nullptr);
    EXPECT_TRUE(files.GetName(1).IsEmpty());
    EXPECT_EQ(files.GetFileResult(1), 0u);

    FileSave save{Matron()};
    save.AddFile(files.GetFile(0), Bytes("hello"), "title", "sub", "desc");
    save.Start(Storage(), m_gamer);
    ASSERT_EQ(save.GetResult(), kResult_Success);
    EXPECT_EQ(save.GetFileResult(0), static_cast<uint32_t>(kResult_Success));
    EXPECT_EQ(m_dir.Read(std::to_string(kGamerCode) + "/MainData.dat"), "hello");

    // A new enumeration is needed to see the file that the save has just created.
    Enumerate(&files);
    ASSERT_TRUE(files.GetExists(0));
    FileLoad load;
    load.AddFile(files.GetFile(0), "GUI.MainDataSubTitleText");
    load.Start(Storage(), m_gamer);
    ASSERT_EQ(load.GetResult(), kResult_Success);
    EXPECT_EQ(load.TakeData(0), Bytes("hello"));
    // Taking the data empties the slot, so a second take gets nothing, and neither does an index
    // past the list.
    EXPECT_TRUE(load.TakeData(0).empty());
    EXPECT_TRUE(load.TakeData(1).empty());
    // The list stays: a second start after the answer reads the same file again.
    load.Start(Storage(), m_gamer);
    EXPECT_EQ(load.TakeData(0), Bytes("hello"));
}

TEST_F(IOSSaveStorageTest, AFileAboveTheCapFailsItsLoadUnread)
{
    m_dir.Write(std::to_string(kGamerCode) + "/MainData.dat", std::string(65, 'x'));
    FileEnum files;
    Enumerate(&files);
    // Enumeration reports the oversized file as present; only the load applies the cap.
    ASSERT_TRUE(files.GetExists(0));
    FileLoad load;
    load.AddFile(files.GetFile(0), "");
    load.Start(Storage(), m_gamer);
    EXPECT_EQ(load.GetResult(), kResult_Failure);
    EXPECT_EQ(load.GetFileResult(0), static_cast<uint32_t>(kResult_Failure));
    EXPECT_TRUE(load.TakeData(0).empty());
}

TEST_F(IOSSaveStorageTest, AnUnknownGroupFails)
{
    FileEnum files;
    files.Start(Storage(), m_gamer, "Other", "");
    EXPECT_EQ(files.GetResult(), kResult_Failure);
    EXPECT_EQ(files.GetCount(), 0u);
}

TEST_F(IOSSaveStorageTest, AStartWhilePendingSendsNothing)
{
    HeldService held;
    SetStorageService(&held);
    FileEnum files;
    Enumerate(&files);
    Enumerate(&files);
    // The second start was dropped because the first is unanswered, so the service holds one
    // request, not two.
    ASSERT_EQ(held.held.size(), 1u);
    EXPECT_EQ(files.GetResult(), kResult_Pending);
    EXPECT_EQ(files.GetCount(), 0u);

    held.held[0]->files.push_back(std::make_shared<StorageFile>());
    held.held[0]->result = kResult_Success;
    // The count rises from 0 to 1 with no call on the request, since it reads the shared answer
    // directly.
    EXPECT_EQ(files.GetCount(), 1u);
    Enumerate(&files);
    EXPECT_EQ(held.held.size(), 2u);
    EXPECT_EQ(files.GetResult(), kResult_Pending);
}
} // namespace
