/*
 * Reads, writes and seeks through IXStream objects, mostly opened from an XIOSStorage whose base
 * path is a fresh TempDir, and compares the results with the files on disk. Sizes and positions
 * are 32-bit, so a group of tests uses sparse files around 4 GiB to check that values fail at the
 * limit instead of wrapping. Files are read back only after Reset has released the stream that
 * wrote them. The open and close callbacks record into one global list, which SetUp clears for
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "ios/XDefaultIOSStorage.h"
#include "ios/XIOSStorage.h"
#include "ios/XIOSStream.h"

namespace
{
// Global because the callbacks are plain functions that receive nothing but the path.
std::vector<std::string> g_events;
void OnOpen(const char* path)
{
    g_events.push_back(std::string("open ") + path);
}
void OnClose(const char* path)
{
    g_events.push_back(std::string("close ") + path);
}

class XIOSStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = XIOSStorage::Create(dir.Path().c_str());
        g_events.clear();
    }

    // A failed open gives an empty pointer; a test that needs the reason passes result.
    HuxPtr<IXStream> Open(const char* name, uint32_t flags, HRESULT* result = nullptr)
    {
        HuxPtr<IXStream> stream;
        const HRESULT hr = folder->OpenStream(name, flags, stream.Receive());
        if (result != nullptr)
            *result = hr;
        return stream;
    }

    // Declared before folder, so it is destroyed after it: the storage is released before the
    // files are removed.
    TempDir dir;
    HuxPtr<XIOSStorage> folder;
};

TEST_F(XIOSStreamTest, OpensBelowTheBasePathAndSubFoldersBelowThat)
{
    dir.Write("Saves/a.bin", "saved");
    HuxPtr<IXStorage> saves;
    ASSERT_EQ(folder->OpenStorage("Saves", kXStorage_Read, saves.Receive()), S_OK);
    ASSERT_TRUE(saves);
    HuxPtr<IXStream> stream;
    ASSERT_EQ(saves->OpenStream("a.bin", kXStorage_Read | kXStorage_OpenMark, stream.Receive()), S_OK);
    XStreamStat stat;
    ASSERT_EQ(stream->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 5u);
    EXPECT_STREQ(stat.name, dir.File("Saves/a.bin").c_str());
    EXPECT_EQ(stat.type, kXStreamStatType_Stream);

    // A rooted write names a full path; the base is not put in front.
    ASSERT_EQ(saves->OpenStream(dir.File("w.bin").c_str(), kXStorage_Write, stream.Receive()), S_OK);
    uint32_t put = 0;
    EXPECT_EQ(stream->Write("abc", 3, &put), S_OK);
    EXPECT_EQ(put, 3u);
    // Releasing the stream closes the file, so the written bytes are there to be read by path.
    stream.Reset();
    EXPECT_EQ(dir.Read("w.bin"), "abc");
    // A relative one lands below the base, like a read.
    ASSERT_EQ(saves->OpenStream("r.bin", kXStorage_Write, stream.Receive()), S_OK);
    EXPECT_EQ(stream->Write("def", 3, &put), S_OK);
    stream.Reset();
    EXPECT_EQ(dir.Read("Saves/r.bin"), "def");
}

TEST_F(XIOSStreamTest, MissingFileGivesNoStream)
{
    HRESULT hr = S_OK;
    HuxPtr<IXStream> stream = Open("none.txt", kXStorage_Read, &hr);
    EXPECT_EQ(hr, E_STREAM_OPENFAILED);
    EXPECT_FALSE(stream);
}

TEST_F(XIOSStreamTest, ReadAtTheEndAnswersEndOfStream)
{
    dir.Write("r.txt", "0123456789");
    HuxPtr<IXStream> stream = Open("r.txt", kXStorage_Read);
    ASSERT_TRUE(stream);
    char buffer[16];
    uint32_t got = 0;
    // A short read still succeeds: 10 of the 16 bytes asked for. Only the next read, which gets
    // nothing, answers E_STREAM_END, and asking for 0 bytes there is no error.
    ASSERT_EQ(stream->Read(buffer, 16, &got), S_OK);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(stream->Read(buffer, 10, &got), E_STREAM_END);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(stream->Read(buffer, 0, &got), S_OK);
}

TEST_F(XIOSStreamTest, AFolderIsNoStreamOfNoBytes)
{
    // A folder either does not open as a stream or fails its reads; it never reads as empty.
    dir.Write("Scripts/a.txt", "a");
    HRESULT hr = S_OK;
    HuxPtr<IXStream> stream = Open("Scripts", kXStorage_Read, &hr);
    if (!stream)
    {
        EXPECT_TRUE(FAILED(hr));
        return;
    }
    char buffer[16];
    // Starts at 1 so that the 0 checked below must have been written by Read; stat.size is set to
    // 1 for the same reason.
    uint32_t got = 1;
    EXPECT_EQ(stream->Read(buffer, 16, &got), E_FAIL);
    EXPECT_EQ(got, 0u);
    // Nor does it have a size a reader would make room for.
    XStreamStat stat;
    stat.size = 1;
    EXPECT_EQ(stream->Stat(&stat), E_FAIL);
    EXPECT_EQ(stat.size, 0u);
}

// One more than the largest 32-bit value, so the last position a stream can report is k4GiB - 1,
// or 0xFFFFFFFF.
constexpr uintmax_t k4GiB = uintmax_t{1} << 32;

TEST_F(XIOSStreamTest, AFileLargerThanAStreamCanHoldFailsItsSizeAndItsEndRatherThanWrapping)
{
    struct Case
    {
        uintmax_t size;
        bool fits;
    };
    // Cut to 32 bits, the first size would look like 10 and the second like 0, an empty file. The
    // third is the largest that fits.
    for (const Case& c : {Case{k4GiB + 10, false}, Case{k4GiB, false}, Case{k4GiB - 1, true}})
    {
        SCOPED_TRACE(c.size);
        dir.Sparse("huge.bin", c.size);
        HuxPtr<IXStream> stream = Open("huge.bin", kXStorage_Read);
        ASSERT_TRUE(stream);
        XStreamStat stat;
        uint32_t previous = 99;
        if (c.fits)
        {
            EXPECT_EQ(stream->Stat(&stat), S_OK);
            EXPECT_EQ(stat.size, 0xFFFFFFFFu);
            EXPECT_EQ(stream->Seek(0, kXSeek_End, nullptr), S_OK);
            // Moving by 0 from the current position is how these tests ask where the stream is.
            EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
            EXPECT_EQ(previous, 0xFFFFFFFFu);
        }
        else
        {
            EXPECT_EQ(stream->Stat(&stat), E_FAIL);
            // The size is cleared on failure, but the name is still filled in.
            EXPECT_EQ(stat.size, 0u);
            EXPECT_STREQ(stat.name, dir.File("huge.bin").c_str());
            EXPECT_EQ(stream->Seek(0, kXSeek_End, nullptr), E_STREAM_SEEKRANGE);
            EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
            EXPECT_EQ(previous, 0u) << "the stream stays where it was";
        }
        // Reading stays right after the failed measures.
        char first = 1;
        uint32_t got = 0;
        ASSERT_EQ(stream->Seek(0, kXSeek_Start, nullptr), S_OK);
        EXPECT_EQ(stream->Read(&first, 1, &got), S_OK);
        EXPECT_EQ(got, 1u);
        // The bytes of a sparse file read as zero; first began as 1, so the read did store
        // something.
        EXPECT_EQ(first, 0);
    }
}

TEST_F(XIOSStreamTest, ReadsStopAtTheLastPositionAndAFileThatGoesOnIsAFailureNotItsEnd)
{
    struct Case
    {
        uintmax_t size;
        HRESULT first;
        HRESULT second;
    };
    // Two bytes short of the last position, 16 asked: one byte fits; the file either goes on
    // (a failure) or ends there (then the end of the stream).
    for (const Case& c : {Case{k4GiB + 10, E_FAIL, E_FAIL}, Case{k4GiB - 1, S_OK, E_STREAM_END}})
    {
        SCOPED_TRACE(c.size);
        dir.Sparse("huge.bin", c.size);
        HuxPtr<IXStream> stream = Open("huge.bin", kXStorage_Read);
        ASSERT_TRUE(stream);
        // Two seeks of 0x7FFFFFFF add up to 0xFFFFFFFE, which leaves room for one byte before the
        // position reaches 0xFFFFFFFF.
        ASSERT_EQ(stream->Seek(0x7FFFFFFF, kXSeek_Start, nullptr), S_OK);
        ASSERT_EQ(stream->Seek(0x7FFFFFFF, kXSeek_Current, nullptr), S_OK);
        char buffer[16];
        uint32_t got = 0;
        // The byte that fitted is counted even when the result is E_FAIL, so a caller has to look
        // at got as well as at the result.
        EXPECT_EQ(stream->Read(buffer, 16, &got), c.first);
        EXPECT_EQ(got, 1u);
        EXPECT_EQ(stream->Read(buffer, 16, &got), c.second);
        EXPECT_EQ(got, 0u);
        uint32_t previous = 0;
        EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
        EXPECT_EQ(previous, 0xFFFFFFFFu) << "never wrapped to a small position";
        // One step further would wrap the 32-bit position to 0; the seek is refused and the
        // position stays.
        EXPECT_EQ(stream->Seek(1, kXSeek_Current, nullptr), E_STREAM_SEEKRANGE);
        EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
        EXPECT_EQ(previous, 0xFFFFFFFFu);
    }
}

TEST_F(XIOSStreamTest, AppendingWritesNothingPastTheLastPosition)
{
    folder->SetCallbacks(&OnOpen, &OnClose);
    HRESULT hr = S_OK;
    dir.Sparse("past.bin", k4GiB + 10);
    EXPECT_FALSE(Open("past.bin", kXStorage_Append, &hr));
    EXPECT_EQ(hr, E_STREAM_OPENFAILED) << "its end has no position";
    EXPECT_TRUE(g_events.empty()) << "neither opened nor closed";

    const std::string path = dir.Sparse("near.bin", k4GiB - 3);
    HuxPtr<IXStream> stream = Open("near.bin", kXStorage_Append);
    ASSERT_TRUE(stream);
    uint32_t put = 9;
    // The end is at k4GiB - 3, so 5 bytes would end at k4GiB + 2. Nothing is written, not even the
    // part that would fit, and the 2 bytes after it end exactly at k4GiB - 1.
    EXPECT_EQ(stream->Write("abcde", 5, &put), E_FAIL);
    EXPECT_EQ(put, 0u);
    EXPECT_EQ(stream->Write("ab", 2, &put), S_OK);
    EXPECT_EQ(put, 2u);
    stream.Reset();
    EXPECT_EQ(std::filesystem::file_size(path), k4GiB - 1);
}

TEST_F(XIOSStreamTest, SeeksReportThePreviousPosition)
{
    dir.Write("s.txt", "0123456789");
    HuxPtr<IXStream> stream = Open("s.txt", kXStorage_Read);
    uint32_t previous = 99;
    EXPECT_EQ(stream->Seek(4, kXSeek_Start, &previous), S_OK);
    EXPECT_EQ(previous, 0u);
    EXPECT_EQ(stream->Seek(4, kXSeek_Start, &previous), S_OK); // in place: nothing to do
    EXPECT_EQ(previous, 4u);
    EXPECT_EQ(stream->Seek(2, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 4u);
    EXPECT_EQ(stream->Seek(0, kXSeek_End, &previous), S_OK);
    EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 10u);
    // A target before the start is refused, and so is an origin that is none of the three.
    EXPECT_EQ(stream->Seek(-20, kXSeek_Start, &previous), E_STREAM_SEEKRANGE);
    EXPECT_EQ(stream->Seek(0, 7, &previous), E_STREAM_BADORIGIN);
    char c = 0;
    uint32_t got = 0;
    // Three back from the end of 10 bytes is position 7, which holds '7'.
    ASSERT_EQ(stream->Seek(-3, kXSeek_End, nullptr), S_OK);
    ASSERT_EQ(stream->Read(&c, 1, &got), S_OK);
    EXPECT_EQ(c, '7');
}

TEST_F(XIOSStreamTest, SwitchingBetweenReadAndWriteRepositionsInPlace)
{
    // The full path is given because this open includes writing, and a rooted write path is used
    // without the base.
    HuxPtr<IXStream> stream = Open(dir.File("rw.bin").c_str(), kXStorage_Read | kXStorage_Write);
    ASSERT_TRUE(stream);
    uint32_t n = 0;
    ASSERT_EQ(stream->Write("hello world", 11, &n), S_OK);
    ASSERT_EQ(stream->Seek(0, kXSeek_Start, nullptr), S_OK);
    char buffer[16] = {};
    ASSERT_EQ(stream->Read(buffer, 5, &n), S_OK);
    ASSERT_EQ(stream->Write("XY", 2, &n), S_OK); // lands at 5, after the read
    // No seek by the caller between the write and this read: it goes on at 7, after "XY" has
    // replaced the space and the "w".
    ASSERT_EQ(stream->Read(buffer, 2, &n), S_OK);
    EXPECT_EQ(std::string(buffer, n), "or");
    stream.Reset();
    EXPECT_EQ(dir.Read("rw.bin"), "helloXYorld");
}

TEST_F(XIOSStreamTest, CallbacksHearOpensAndCloses)
{
    dir.Write("c.txt", "x");
    folder->SetCallbacks(&OnOpen, &OnClose);
    HuxPtr<IXStream> stream = Open("c.txt", kXStorage_Read);
    const std::string path = dir.File("c.txt");
    EXPECT_EQ(g_events, std::vector<std::string>{"open " + path});
    // Dropping the only reference closes the stream, which is what calls OnClose.
    stream.Reset();
    EXPECT_EQ(g_events, (std::vector<std::string>{"open " + path, "close " + path}));
    // A failed open reports neither an open nor a close, so the count stays at 2.
    Open("missing.txt", kXStorage_Read);
    EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(XIOSStreamTest, FolderStorageOffersNoMountsOrEnumeration)
{
    XString out;
    IXStorage* bound = nullptr;
    EXPECT_EQ(folder->SetMount("a", "b", nullptr), E_NOTIMPL);
    EXPECT_EQ(folder->ResolvePath("a:b", &out, &bound), E_NOTIMPL);
    EXPECT_EQ(folder->SetLafFile(nullptr), E_NOTIMPL);
    // A non-null start value shows that EnumElements itself stores the null. It succeeds without
    // giving a walker, so callers must check the pointer and not only the result.
    IXStorageEnum* walker = reinterpret_cast<IXStorageEnum*>(1);
    EXPECT_EQ(folder->EnumElements(&walker), S_OK);
    EXPECT_EQ(walker, nullptr);
    EXPECT_EQ(folder->GetSelf(), folder.Get());
    EXPECT_STREQ(folder->GetSeparator(), "/");
}

TEST(XDefaultIOSStorageTest, IsTheLazyDefaultAndOpensPathsAsGiven)
{
    TempDir dir;
    dir.Write("Data/a.txt", "default");
    // With the default cleared, the storage that GetDefaultStorage returns after Install must be
    // the one Install provides.
    SetDefaultStorage(nullptr);
    XDefaultIOSStorage::Install();
    IXStorage* storage = GetDefaultStorage();
    ASSERT_NE(storage, nullptr);
    // The cast makes both sides IXStorage pointers, so the same interface address is compared.
    EXPECT_EQ(storage, static_cast<IXStorage*>(XDefaultIOSStorage::GetInstance()));
    EXPECT_EQ(GetDefaultStorage(), storage);
    HuxPtr<IXStream> stream;
    ASSERT_EQ(storage->OpenStream(dir.File("Data/a.txt").c_str(), kXStorage_Read, stream.Receive()), S_OK);
    XStreamStat stat;
    stream->Stat(&stat);
    EXPECT_STREQ(stat.name, dir.File("Data/a.txt").c_str());
    stream.Reset();
    SetDefaultStorage(nullptr);
    EXPECT_EQ(XDefaultIOSStorage::GetInstance(), nullptr); // its last reference went with the default
}
} // namespace
