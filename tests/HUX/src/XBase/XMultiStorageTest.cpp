#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "FakeStorage.h"
#include "MissingFileOpeners.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XFile.h"
#include "XBase/XMultiStorage.h"

namespace
{
class XMultiStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vfs = XMultiStorage::Create();
        first = new FakeStorage("first", &log);
        second = new FakeStorage("second", &log);
        archive = new FakeStorage("archive", &log);
        handler = new RecordingHandler;
        ASSERT_EQ(vfs->AddStorage(first), S_OK);
        ASSERT_EQ(vfs->AddStorage(second), S_OK);
        vfs->SetMount("data", "/App/Data/", nullptr);
        vfs->SetFileEventHandler(handler);
    }

    std::vector<std::string> Visited() const
    {
        std::vector<std::string> names;
        for (const StorageCall& call : log)
            names.push_back(call.storage + " " + call.path);
        return names;
    }

    std::vector<StorageCall> log;
    HuxPtr<XMultiStorage> vfs;
    HuxPtr<FakeStorage> first;
    HuxPtr<FakeStorage> second;
    HuxPtr<FakeStorage> archive;
    HuxPtr<RecordingHandler> handler;
};

TEST_F(XMultiStorageTest, SearchesPrimaryForWritesThenArchiveLowerCasedThenTheList)
{
    ASSERT_EQ(vfs->SetPrimaryStorage(second), S_OK);
    vfs->SetArchiveSystem(archive);
    HuxPtr<IXStream> stream;
    EXPECT_EQ(vfs->OpenStream("data:/Sub/File.TXT", kXStorage_Write, stream.Receive()), E_STREAM_OPENFAILED);
    const std::vector<std::string> expected = {
        "second /App/Data/Sub/File.TXT", "archive /app/data/sub/file.txt", "first /App/Data/Sub/File.TXT",
        "second /App/Data/Sub/File.TXT"};
    EXPECT_EQ(Visited(), expected);

    // Reads skip the primary; the first storage that has the file answers.
    log.clear();
    second->files["/App/Data/a.txt"] = "from second";
    ASSERT_EQ(vfs->OpenStream("data:/a.txt", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), "from second");
    EXPECT_EQ(Visited(), (std::vector<std::string>{"archive /app/data/a.txt", "first /App/Data/a.txt",
                                                   "second /App/Data/a.txt"}));
    EXPECT_EQ(handler->reports, std::vector<std::string>{"data:/Sub/File.TXT"}); // the failed write
}

TEST_F(XMultiStorageTest, FlaggedMountsMarkTheFlagsOfListedStorages)
{
    vfs->SetMount("flagged", "/F/", nullptr, 1);
    vfs->SetArchiveSystem(archive);
    HuxPtr<IXStream> stream;
    vfs->OpenStream("flagged:/x", kXStorage_Read, stream.Receive());
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].flags, kXStorage_Read); // the archive system gets the caller's flags
    EXPECT_EQ(log[1].flags, kXStorage_Read | kXStorage_MountFlagged);
    EXPECT_EQ(log[2].flags, kXStorage_Read | kXStorage_MountFlagged);
}

TEST_F(XMultiStorageTest, StorageBoundMountFallsBackToTheFullTarget)
{
    HuxPtr<FakeStorage> pack = new FakeStorage("pack", &log);
    pack->files["Packs/One/Scripts/in_pack.txt"] = "packed";
    first->files["/Packs/One/Scripts/loose.txt"] = "loose";
    vfs->SetMount("pack", "/Packs/One/", pack);

    HuxPtr<IXStream> stream;
    ASSERT_EQ(vfs->OpenStream("pack:/Scripts/in_pack.txt", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), "packed");
    log.clear();
    ASSERT_EQ(vfs->OpenStream("pack:/Scripts/loose.txt", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), "loose");
    EXPECT_EQ(Visited(), (std::vector<std::string>{"pack Packs/One/Scripts/loose.txt",
                                                   "first /Packs/One/Scripts/loose.txt"}));
}

TEST_F(XMultiStorageTest, AMountBoundBySeparatorsAloneAnswersItsStoragesFailure)
{
    // Behind a target of one backslash the rest would be a rooted path: no other storage is asked.
    HuxPtr<FakeStorage> pack = new FakeStorage("pack", &log);
    pack->failWith = E_NOTIMPL;
    first->files["\\/etc/hostname"] = "machine";
    vfs->SetMount("pack", "\\", pack);
    vfs->SetMount("bare", "", pack);

    HuxPtr<IXStream> stream;
    EXPECT_EQ(vfs->OpenStream("pack:/etc/hostname", kXStorage_Read, stream.Receive()), E_NOTIMPL);
    EXPECT_EQ(vfs->OpenStream("bare:/etc/hostname", kXStorage_Write, stream.Receive()), E_NOTIMPL);
    EXPECT_FALSE(stream);
    EXPECT_EQ(Visited(), (std::vector<std::string>{"pack etc/hostname", "pack etc/hostname"}));
    EXPECT_EQ(handler->reports, (std::vector<std::string>{"pack:/etc/hostname", "bare:/etc/hostname"}));

    // ResolvePath itself still answers the full target followed by the rest.
    XString full;
    ASSERT_EQ(vfs->ResolvePath("pack:/etc/hostname", &full, nullptr), S_OK);
    EXPECT_STREQ(static_cast<const char*>(full), "\\/etc/hostname");
}

TEST_F(XMultiStorageTest, EachFailedTopLevelOpenIsReportedOnceWithTheCallersPath)
{
    // An inner file system listed in the outer one, sharing the handler: only the outer reports.
    HuxPtr<XMultiStorage> inner = XMultiStorage::Create();
    inner->SetMount("data", "/Inner/", nullptr);
    inner->SetFileEventHandler(handler);
    inner->AddStorage(first);
    vfs->AddStorageFirst(inner);

    HuxPtr<IXStream> stream;
    EXPECT_TRUE(FAILED(vfs->OpenStream("data:/missing.txt", kXStorage_Read, stream.Receive())));
    EXPECT_TRUE(FAILED(vfs->OpenStream("nomount:/x", kXStorage_Read, stream.Receive())));
    EXPECT_TRUE(FAILED(vfs->OpenStream("no colon", kXStorage_Read, stream.Receive())));
    EXPECT_TRUE(
        FAILED(vfs->OpenStream("data:/quiet.txt", kXStorage_Read | kXStorage_Silent, stream.Receive())));
    EXPECT_EQ(vfs->OpenStream("data:/../escape", kXStorage_Read, stream.Receive()), E_XSTORAGE_OUTSIDEMOUNT);
    EXPECT_EQ(handler->reports,
              (std::vector<std::string>{"data:/missing.txt", "nomount:/x", "no colon", "data:/../escape"}));
    EXPECT_FALSE(stream);

    // The inner one reports for itself when it is opened directly.
    handler->reports.clear();
    EXPECT_TRUE(FAILED(inner->OpenStream("data:/gone.txt", kXStorage_Read, stream.Receive())));
    EXPECT_EQ(handler->reports, std::vector<std::string>{"data:/gone.txt"});
}

TEST_F(XMultiStorageTest, StorageListRules)
{
    HuxPtr<FakeStorage> other = new FakeStorage("other", nullptr);
    EXPECT_EQ(vfs->AddStorage(first), E_FAIL);
    EXPECT_EQ(vfs->SetPrimaryStorage(other), E_FAIL);
    EXPECT_EQ(vfs->AddStorageFirst(other), S_OK);
    ASSERT_EQ(vfs->GetStorageCount(), 3u);
    EXPECT_EQ(vfs->GetStorage(0), other.Get());
    EXPECT_EQ(vfs->GetStorage(2), second.Get());
    EXPECT_EQ(vfs->GetStorage(3), nullptr);

    ASSERT_EQ(vfs->SetPrimaryStorage(first), S_OK);
    const uint32_t before = first->GetRefCount();
    EXPECT_EQ(vfs->RemoveStorage(first), S_OK);
    EXPECT_EQ(first->GetRefCount(), before - 2); // the list's and the primary's references
    EXPECT_EQ(vfs->RemoveStorage(first), E_FAIL);
    EXPECT_EQ(vfs->GetStorage(0), other.Get());
    EXPECT_EQ(vfs->GetStorage(1), second.Get());

    // With no primary, writes go through the list only.
    HuxPtr<IXStream> stream;
    log.clear();
    vfs->OpenStream("data:/w", kXStorage_Write, stream.Receive());
    EXPECT_EQ(Visited(), std::vector<std::string>{"second /App/Data/w"});
}

TEST_F(XMultiStorageTest, PassThroughOperationsSkipMountsAndReports)
{
    second->files["create:data:/raw"] = "raw";
    HuxPtr<IXStream> stream;
    ASSERT_EQ(vfs->CreateStream("data:/raw", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), "raw");
    EXPECT_EQ(Visited(), (std::vector<std::string>{"first create:data:/raw", "second create:data:/raw"}));

    HuxPtr<XMultiStorage> empty = XMultiStorage::Create();
    EXPECT_EQ(empty->CreateStream("x", kXStorage_Read, stream.Receive()), E_FAIL);

    // CreateFile resolves, then asks the list.
    log.clear();
    first->files["file:/App/Data/new.bin"] = "";
    EXPECT_EQ(vfs->CreateFile("data:/new.bin", 0, stream.Receive()), S_OK);
    EXPECT_EQ(Visited(), std::vector<std::string>{"first file:/App/Data/new.bin"});
    EXPECT_EQ(vfs->CreateFile("data:/../new.bin", 0, stream.Receive()), E_XSTORAGE_OUTSIDEMOUNT);
    EXPECT_TRUE(handler->reports.empty());
}

// A LAF file: chunk after chunk, each a little-endian end offset and the data.
std::string MakeLaf(const std::vector<std::string>& chunks)
{
    std::string laf;
    for (const std::string& chunk : chunks)
    {
        const uint32_t end = static_cast<uint32_t>(laf.size() + 4 + chunk.size());
        for (int i = 0; i < 4; ++i)
            laf += static_cast<char>(end >> (8 * i));
        laf += chunk;
    }
    return laf;
}

TEST_F(XMultiStorageTest, LafPlaybackAnswersReadOpensWithTheRecordedChunksInOrder)
{
    first->files["/App/Data/rec.laf"] = MakeLaf({"first chunk", "second"});
    first->files["/App/Data/real.txt"] = "real";
    ASSERT_EQ(vfs->SetLafFile("data:/rec.laf"), S_OK);
    EXPECT_EQ(vfs->SetLafFile("data:/missing.laf"), S_OK); // keeps the one it has

    // Off until enabled: the counter starts at 1.
    HuxPtr<IXStream> stream;
    ASSERT_EQ(vfs->OpenStream("data:/real.txt", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), "real");

    vfs->EnableLafFile(1);
    HuxPtr<IXStream> a;
    HuxPtr<IXStream> b;
    ASSERT_EQ(vfs->OpenStream("data:/anything", kXStorage_Read, a.Receive()), S_OK);
    char part[5] = {};
    uint32_t got = 0;
    ASSERT_EQ(a->Read(part, 5, &got), S_OK); // left mid-chunk on purpose
    EXPECT_EQ(std::string(part, got), "first");
    ASSERT_EQ(vfs->OpenStream("data:/else", kXStorage_Read, b.Receive()), S_OK);
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(ReadAll(b), "second");

    // Writes and other flags open for real; an exhausted recording falls back too.
    log.clear();
    vfs->OpenStream("data:/w", kXStorage_Write, stream.Receive());
    EXPECT_EQ(log.size(), 2u);
    ASSERT_EQ(vfs->OpenStream("data:/real.txt", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), "real");

    vfs->EnableLafFile(0);
    EXPECT_EQ(vfs->GetLafCounter(), 1);
    EXPECT_EQ(vfs->SetLafFile(nullptr), S_OK);
}

TEST_F(XMultiStorageTest, FileOpensThroughTheDefaultStorageAndFailsCleanlyWhenClosed)
{
    first->files["/App/Data/f.txt"] = "file text";
    SetDefaultStorage(vfs);
    {
        XFile file;
        uint32_t got = 7;
        char buffer[16];
        EXPECT_EQ(file.Read(buffer, 4, &got), E_FAIL);
        EXPECT_EQ(got, 0u);
        EXPECT_EQ(file.Seek(0, kXSeek_Start, nullptr), E_FAIL);
        EXPECT_EQ(file.Stat(nullptr), E_FAIL);
        EXPECT_EQ(file.IsWadEntry(), 0u);
        EXPECT_EQ(file.GetExtendedInfo(nullptr), E_NOTIMPL);
        EXPECT_EQ(file.Close(), E_FAIL);

        EXPECT_TRUE(FAILED(file.Open("data:/none.txt")));
        EXPECT_FALSE(file.IsOpen());
        ASSERT_EQ(file.Open("data:/f.txt"), S_OK);
        EXPECT_EQ(ReadAll(&file), "file text");
        EXPECT_EQ(file.GetExtendedInfo(nullptr), E_NOTIMPL); // memory streams have no extension
        EXPECT_EQ(file.Close(), S_OK);
        EXPECT_EQ(file.Close(), E_FAIL);
    }
    EXPECT_EQ(handler->reports, std::vector<std::string>{"data:/none.txt"});
    EXPECT_EQ(GetDefaultStorage(), vfs.Get());
    SetDefaultStorage(nullptr);
}
// A handler that counts the reports it hears and the handlers still alive; it may remove
// itself from its storage when it hears one.
class CountingHandler final : public HuxObject<IXFileEventHandler, HUX::OnHeap>
{
public:
    static constexpr uint32_t kAlive = 0xA11FE;

    CountingHandler(std::atomic<int>* alive, std::atomic<int>* heardByTheDead,
                    IXMultiStorage* removeFrom = nullptr)
        : m_alive(alive), m_heardByTheDead(heardByTheDead), m_removeFrom(removeFrom)
    {
        m_alive->fetch_add(1);
    }

    bool OnFileNotFound(const char*) override
    {
        if (m_removeFrom != nullptr)
            m_removeFrom->SetFileEventHandler(nullptr);
        // A few reads and writes of its own, as a real handler's filter and log line would.
        for (int i = 0; i < 32; ++i)
        {
            if (m_magic != kAlive)
                m_heardByTheDead->fetch_add(1);
            reports.fetch_add(1, std::memory_order_relaxed);
        }
        return true;
    }
    HuxClass* GetClass() override { return nullptr; }

    std::atomic<uint32_t> reports{0};

    HUX_BEGIN_INTERFACE_TABLE(CountingHandler)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()

private:
    ~CountingHandler() override
    {
        m_magic = 0;
        m_alive->fetch_sub(1);
    }

    std::atomic<int>* m_alive;
    std::atomic<int>* m_heardByTheDead;
    IXMultiStorage* m_removeFrom;
    volatile uint32_t m_magic = kAlive;
};

// A handler that removes itself while it hears a report finishes hearing it: the report holds
// its own reference, and the storage's lock is not held while the handler runs.
TEST(XMultiStorageHandler, AHandlerThatRemovesItselfFromItsReportFinishesIt)
{
    std::atomic<int> alive{0};
    std::atomic<int> heardByTheDead{0};
    HuxPtr<XMultiStorage> vfs = XMultiStorage::Create();
    vfs->SetFileEventHandler(new CountingHandler(&alive, &heardByTheDead, vfs));
    ASSERT_EQ(alive.load(), 1);

    HuxPtr<IXStream> stream;
    EXPECT_TRUE(FAILED(vfs->OpenStream("nomount:/x", kXStorage_Read, stream.Receive())));
    EXPECT_EQ(alive.load(), 0) << "the report's reference was the last";
    EXPECT_EQ(heardByTheDead.load(), 0);
    // Nobody is left to hear the next one.
    EXPECT_TRUE(FAILED(vfs->OpenStream("nomount:/y", kXStorage_Read, stream.Receive())));
}

// Reports come from whatever thread opened a file, while the main thread replaces the handler
// or removes it (as the game does when it shuts down): each report reaches a handler that
// lives until the report is over, and every handler goes once the storage lets go of it.
TEST(XMultiStorageHandler, ReportsFromOtherThreadsRaceHandlerReplacement)
{
    constexpr int kWorkers = 4;
    constexpr int kOpens = 3000;
    constexpr int kReplacements = 3000;
    std::atomic<int> alive{0};
    std::atomic<int> heardByTheDead{0};
    HuxPtr<XMultiStorage> vfs = XMultiStorage::Create();
    vfs->SetMount("data", "/App/Data/", nullptr);

    MissingFileOpeners workers(vfs, "data:/missing.txt", kWorkers, kOpens);
    for (int i = 0; i < kReplacements; ++i)
    {
        if (i % 4 == 1)
        {
            vfs->SetFileEventHandler(nullptr);
            continue;
        }
        HuxPtr<CountingHandler> handler = new CountingHandler(&alive, &heardByTheDead);
        vfs->SetFileEventHandler(handler);
    }
    workers.Join();

    EXPECT_EQ(heardByTheDead.load(), 0);
    EXPECT_EQ(alive.load(), 1) << "the last one installed";
    vfs->SetFileEventHandler(nullptr);
    EXPECT_EQ(alive.load(), 0);
}
} // namespace
