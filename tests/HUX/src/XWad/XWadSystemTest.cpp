/*
 * Drives the wad system with archives built by XWadWriter, from opening them to finding, reading
 * and listing their entries. A test opens wads through the fixture, asks System() for a path or an
 * enumerator, and compares the bytes or names that come back. The fixture's `system` and `storage`
 * members are the shared state: the lifetime tests reset `system` to give up the fixture's
 * reference, and the file system test puts `storage` behind an XMultiStorage. Priority, mount
 * prefix and path spelling decide which entry answers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WadFixture.h"
#include "XBase/HuxModule.h"
#include "XBase/XMultiStorage.h"
#include "XBase/XString.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadModule.h"
#include "XWad/XWadStream.h"

namespace
{
class XWadSystemTest : public WadTest
{
protected:
    // The entry's bytes through OpenStreamAt, or "<none>".
    std::string Read(const char* path, int32_t priority = XWadSystem::kAnyPriority)
    {
        // The default kAnyPriority searches the wads whatever their priority; another value
        // restricts the search to wads opened with exactly that one.
        HuxPtr<IXStream> stream;
        const HRESULT hr = System()->OpenStreamAt(path, kXStorage_Read, stream.Receive(), priority);
        if (FAILED(hr))
        {
            EXPECT_EQ(stream.Get(), nullptr);
            EXPECT_EQ(hr, E_FAIL);
            return "<none>";
        }
        return ReadAll(stream);
    }

    // Builds a wad with one group holding one entry. An empty group name puts the entry at the
    // root, so it is found as "a.png" rather than "ui/a.png".
    static XWadWriter OneEntry(const std::string& group, const std::string& name, const std::string& data)
    {
        XWadWriter writer;
        writer.AddGroup(group).entries.push_back(Entry(name, data));
        return writer;
    }
};
} // namespace

TEST_F(XWadSystemTest, IsTheObjectManagersSingleton)
{
    IXUnknown* first = Huxmo::GetInstance()->GetSingleton(&CLSID_XWadSystem);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Huxmo::GetInstance()->GetSingleton(&CLSID_XWadSystem), first);
    XWadSystem* system = System();
    // The cast goes through IXStorage because the singleton's identity pointer is the IXUnknown
    // inside that base; a pointer to another part of the object could differ in address.
    EXPECT_EQ(static_cast<IXUnknown*>(static_cast<IXStorage*>(system)), first);
    HuxClass* record = system->GetClass();
    EXPECT_EQ(record, XWadSystem::GetStaticClass());
    EXPECT_EQ(record->GetKind(), kHuxKind_Singleton);
    EXPECT_STREQ(record->GetName(), "XWadSystem");
    EXPECT_EQ(record->GetDescriptor()->module, &g_XWadModule);
    EXPECT_EQ(Huxmo::GetInstance()->FindCreatableClass(&CLSID_XWadSystem), record);

    HuxPtr<IXStorage> storage;
    EXPECT_EQ(first->QueryInterface(&IID_IXStorage, storage.ReceiveVoid()), S_OK);
    EXPECT_EQ(storage.Get(), static_cast<IXStorage*>(system));
}

TEST_F(XWadSystemTest, TheModuleListStartsWithXWad)
{
    ASSERT_NE(HuxGetFirstModule(), nullptr);
    EXPECT_STREQ(HuxGetFirstModule()->name, "XWad");
    EXPECT_EQ(g_XWadModule.logSet, 1);
    EXPECT_EQ(g_XWadModule.startRecords, nullptr);
    EXPECT_EQ(*g_XWadModule.moduleId, GUID_XWad);
}

TEST_F(XWadSystemTest, ReleasingTheLastReferenceClosesEveryWad)
{
    ASSERT_EQ(OpenWad("a.wad", OneEntry("", "a.png", "a")), S_OK);
    EXPECT_EQ(System()->GetWadCount(), 1u);
    // Gives up the fixture's reference first. While a reference is still held elsewhere,
    // ReleaseSingletonIfUnused answers S_FALSE and the system stays.
    system.Reset();
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem), S_OK);
    // PeekInstance has to be asked before System(): it only looks, whereas System() brings up a
    // new instance, whose wad count is then 0.
    EXPECT_EQ(XWadSystem::PeekInstance(), nullptr);
    EXPECT_EQ(System()->GetWadCount(), 0u); // a fresh instance
}

TEST_F(XWadSystemTest, AStreamKeepsTheSystemAndItsWadsAlive)
{
    ASSERT_EQ(OpenWad("a.wad", OneEntry("", "a.png", "alive")), S_OK);
    HuxPtr<IXStream> stream;
    ASSERT_EQ(System()->OpenStream("a.png", kXStorage_Read, stream.Receive()), S_OK);
    system.Reset();
    // With the fixture's reference gone, the open stream is what still holds the system, so the
    // release is declined with S_FALSE and the entry can still be read.
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem), S_FALSE);
    EXPECT_EQ(ReadAll(stream), "alive");
}

TEST_F(XWadSystemTest, HigherPriorityWadsAnswerFirst)
{
    // Both wads carry the same path. An open search tries priority 3 before 1 and finds "high";
    // asking for 1 skips the higher wad, and asking for 2 finds nothing, since there is no
    // fallback to a neighbouring priority.
    ASSERT_EQ(OpenWad("low.wad", OneEntry("ui", "a.png", "low"), 1), S_OK);
    ASSERT_EQ(OpenWad("high.wad", OneEntry("ui", "a.png", "high"), 3), S_OK);
    EXPECT_EQ(Read("ui/a.png"), "high");
    EXPECT_EQ(Read("ui/a.png", 1), "low");
    EXPECT_EQ(Read("ui/a.png", 3), "high");
    EXPECT_EQ(Read("ui/a.png", 2), "<none>");
    EXPECT_EQ(Read("/ui/a.png"), "high"); // one leading slash is dropped
    EXPECT_EQ(Read("ui/missing.png"), "<none>");
}

TEST_F(XWadSystemTest, AMountPrefixIsRequiredAndRemoved)
{
    // The prefix is normalised when the wad is opened: outer blanks go, the backslash becomes a
    // slash and letters are lower-cased, giving "ui/data". Removing it from "ui/data/icons/a.png"
    // leaves "icons/a.png", which is the group and name stored in the wad.
    ASSERT_EQ(OpenWad("ui.wad", OneEntry("icons", "a.png", "icon"), 1, " UI\\Data "), S_OK);
    EXPECT_EQ(Read("ui/data/icons/a.png"), "icon");
    EXPECT_EQ(Read("other/a.png"), "<none>");
    EXPECT_EQ(Read("icons/a.png"), "<none>"); // the prefix is not optional
}

TEST_F(XWadSystemTest, OpenWadFailures)
{
    EXPECT_EQ(System()->OpenWad("", 1, nullptr), E_FAIL);
    EXPECT_EQ(System()->OpenWad(nullptr, 1, nullptr), E_FAIL);
    EXPECT_EQ(System()->OpenWad("missing.wad", 1, nullptr), E_FAIL);
    // This file exists but its ten bytes are no wad, so the failure comes from parsing and not
    // from a missing file. The count below shows that a failed open adds nothing to the list.
    AddFile("junk.wad", std::vector<uint8_t>(10, 0xAB));
    EXPECT_EQ(System()->OpenWad("junk.wad", 1, nullptr), E_FAIL);
    EXPECT_EQ(System()->GetWadCount(), 0u);
}

TEST_F(XWadSystemTest, StorageOperationsAnswerTheirFixedCodes)
{
    ASSERT_EQ(OpenWad("a.wad", OneEntry("", "a.png", "a")), S_OK);
    XWadSystem* wads = System();
    // The out-pointers start as non-null junk that is never dereferenced. A null afterwards
    // therefore proves that the call wrote to them.
    IXStream* stream = reinterpret_cast<IXStream*>(1);
    IXStorage* storage = reinterpret_cast<IXStorage*>(1);
    EXPECT_EQ(wads->CreateStream("a.png", kXStorage_Write, &stream), E_NOTIMPL);
    EXPECT_EQ(stream, nullptr);
    storage = reinterpret_cast<IXStorage*>(1);
    EXPECT_EQ(wads->CreateStorage("x", 0, &storage), E_NOTIMPL);
    EXPECT_EQ(storage, nullptr);
    storage = reinterpret_cast<IXStorage*>(1);
    EXPECT_EQ(wads->OpenStorage("x", 0, &storage), E_NOTIMPL);
    EXPECT_EQ(storage, nullptr);
    stream = reinterpret_cast<IXStream*>(1);
    // Unlike its neighbours this one reports success and still hands out null, so a caller can't
    // take S_OK as proof that there is a stream.
    EXPECT_EQ(wads->CreateFile("x", 0, &stream), S_OK);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(wads->Reserved0(), S_OK);
    EXPECT_EQ(wads->Reserved1(), S_OK);
    XString text;
    IXStorage* bound = nullptr;
    uint8_t flag = 0;
    // The calls run in order while the array is being filled; the loop below then holds each
    // result to the same code.
    const HRESULT others[] = {
        wads->EnableLafFile(1),
        wads->SetLafFile("x"),
        wads->SetMount("a", "b", nullptr),
        wads->SetMount("a", "b", nullptr, 1),
        wads->RemoveMount("a"),
        wads->ResolvePath("a:b", &text, &bound),
        wads->ResolvePath("a:b", &text, &bound, &flag),
        wads->SetFileEventHandler(nullptr),
        wads->SetArchiveSystem(nullptr),
        wads->Reserved2("x"),
    };
    for (HRESULT hr : others)
        EXPECT_EQ(hr, E_NOTIMPL);

    // Reads only, whatever the flags ask; a null out-pointer is a failure.
    HuxPtr<IXStream> opened;
    EXPECT_EQ(wads->OpenStream("a.png", kXStorage_Write | kXStorage_Append, opened.Receive()), S_OK);
    // Starts at 9 so that the 0 below shows the refused write setting the count itself.
    uint32_t written = 9;
    EXPECT_EQ(opened->Write("x", 1, &written), E_NOTIMPL);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(wads->OpenStream("a.png", kXStorage_Read, nullptr), E_FAIL);
}

TEST_F(XWadSystemTest, EnumerationWalksWadsInListOrderAndEntriesInReadingOrder)
{
    // Group "b" is added before "a" and its entry is expected first, so entries follow the wad's
    // own order and aren't sorted by name. Across wads the higher priority leads: high.wad is
    // opened last, yet its x.png comes out first.
    XWadWriter low;
    low.AddGroup("b").entries.push_back(Entry("z.png", "1"));
    low.AddGroup("a").entries.push_back(Entry("y.png", "22"));
    ASSERT_EQ(OpenWad("low.wad", low, 1), S_OK);
    XWadWriter high;
    high.AddGroup("").entries.push_back(Entry("x.png", "333"));
    ASSERT_EQ(OpenWad("high.wad", high, 5), S_OK);

    HuxPtr<IXStorageEnum> walker;
    ASSERT_EQ(System()->EnumElements(walker.Receive()), S_OK);
    XStreamStat records[4];
    uint32_t fetched = 0;
    // Asking for two crosses from one wad into the next. Asking for four then returns the single
    // entry left, and another call returns none, all with S_OK: the end shows in `fetched`, not in
    // the status.
    ASSERT_EQ(walker->Next(records, 2, &fetched), S_OK);
    ASSERT_EQ(fetched, 2u);
    EXPECT_STREQ(records[0].name, "x.png");
    EXPECT_EQ(records[0].size, 3u);
    EXPECT_STREQ(records[1].name, "z.png");
    EXPECT_EQ(records[1].type, kXStreamStatType_Stream);
    ASSERT_EQ(walker->Next(records, 4, &fetched), S_OK);
    ASSERT_EQ(fetched, 1u);
    EXPECT_STREQ(records[0].name, "y.png");
    EXPECT_EQ(records[0].size, 2u);
    EXPECT_EQ(walker->Next(records, 4, &fetched), S_OK);
    EXPECT_EQ(fetched, 0u);

    EXPECT_EQ(walker->Reset(), S_OK);
    // Skipping two after the reset passes x.png and z.png, so the next record is y.png.
    EXPECT_EQ(walker->Skip(2), S_OK);
    ASSERT_EQ(walker->Next(records, 1, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    EXPECT_STREQ(records[0].name, "y.png");
    EXPECT_EQ(System()->EnumElements(nullptr), E_FAIL);
}

TEST_F(XWadSystemTest, TheFileSystemAsksTheWadsBeforeItsStorages)
{
    // The wad files themselves come through the file system the wad system answers for.
    HuxPtr<XMultiStorage> files = XMultiStorage::Create();
    ASSERT_EQ(files->AddStorage(storage), S_OK);
    ASSERT_EQ(files->SetArchiveSystem(System()), S_OK);
    // This mount turns "wadsystem:/uidata_0.wad" into "wads_iOS/uidata_0.wad", the name under
    // which the archive is stored below.
    ASSERT_EQ(files->SetMount("wadsystem", "wads_iOS/", nullptr), S_OK);
    SetDefaultStorage(files);

    XWadWriter writer;
    writer.AddGroup("uidata/icons").entries.push_back(Entry("a.png", "from the wad"));
    AddFile("wads_iOS/uidata_0.wad", writer.Build());
    storage->files["uidata/icons/b.png"] = "loose file";
    ASSERT_EQ(System()->OpenWad("wadsystem:/uidata_0.wad", 1, nullptr), S_OK);
    EXPECT_EQ(System()->OpenWad("wadsystem:/uidata_1.wad", 1, nullptr), E_FAIL);
    // With this mount "uidata:/Icons/A.png" becomes a path under "uidata/", which matches the
    // group "uidata/icons" and the entry "a.png".
    ASSERT_EQ(files->SetMount("uidata", "uidata/", nullptr), S_OK);

    XFile file;
    ASSERT_EQ(file.Open("uidata:/Icons/A.png"), S_OK); // the archive system sees it lower-cased
    EXPECT_EQ(file.IsWadEntry(), 1u);
    EXPECT_EQ(ReadAll(&file), "from the wad");
    // The same XFile is opened again without a Close. No wad has b.png, so the search goes on to
    // the loose files and the wad flag has to drop back to 0.
    ASSERT_EQ(file.Open("uidata:/icons/b.png"), S_OK);
    EXPECT_EQ(file.IsWadEntry(), 0u);
    EXPECT_EQ(ReadAll(&file), "loose file");
    file.Close();
    // The default storage outlives the test body, so it is cleared to keep later tests from
    // opening files through this setup.
    SetDefaultStorage(nullptr);
}
