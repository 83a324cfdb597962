/*
 * Builds small ZIP files in memory with ZipBuilder, opens them through XZipManager and checks what
 * the archive, its entry streams and its enumerator answer. OpenArchive turns the bytes into a
 * storage and ReadEntry drains one entry, reporting the status that ended the reading. Damaged
 * files are made by overwriting fields at the offsets the builder recorded. Damage visible in the
 * directory must fail the opening, while damage inside the deflate data shows only when the entry
 * is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"
#include "ZipBuilder.h"

namespace
{
HRESULT OpenArchive(const std::vector<uint8_t>& bytes, HuxPtr<IXStorage>& out)
{
    // The local pointer to the file ends with this function, so later reads depend on the archive
    // holding the stream itself.
    HuxPtr<XMemoryStream> file = XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return XZipManager::GetInstance()->OpenArchiveFromStream(file, out.Receive());
}

XZipArchive* AsArchive(IXStorage* storage)
{
    // An unchecked cast, valid only for storages that OpenArchive produced.
    return static_cast<XZipArchive*>(storage);
}

// Reads in pieces of step bytes until a call answers something other than S_OK, and puts that
// status in *last. A complete entry therefore ends with E_STREAM_END, not S_OK. The bracketed
// results mark an entry that could not be opened and a stream that never ended; in the latter case
// *last is not touched.
std::string ReadEntry(IXStorage* archive, const char* name, HRESULT* last = nullptr, uint32_t step = 1000)
{
    HuxPtr<IXStream> stream;
    const HRESULT opened = archive->OpenStream(name, kXStorage_Read, stream.Receive());
    if (FAILED(opened))
    {
        if (last != nullptr)
            *last = opened;
        return "<no entry>";
    }
    std::string text;
    std::vector<char> buffer(step);
    // Bounds the loop, so a stream that keeps answering S_OK fails the test instead of hanging it.
    for (int guard = 0; guard < 100000; ++guard)
    {
        uint32_t got = 0;
        const HRESULT hr = stream->Read(buffer.data(), step, &got);
        // Appended before the status is examined, so bytes delivered together with an end or an
        // error still count.
        text.append(buffer.data(), got);
        if (hr != S_OK)
        {
            if (last != nullptr)
                *last = hr;
            return text;
        }
    }
    return "<no end>";
}

// Makes predictable text that deflate can shrink. The i / 13 term shifts the letters, so the text
// repeats only every 169 characters: index 0 gives 'a', index 1 'h', and index 13 gives (91 + 1) %
// 26 = 14, which is 'o'.
std::string Pattern(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

TEST(XZipArchiveTest, ReadsStoredAndDeflatedEntriesByNameIgnoringCaseAndSlashes)
{
    const std::string big = Pattern(200000);
    const ZipBuilder::Built zip = ZipBuilder::Build({
        {"Scripts\\Crates.TXT", "crate data", false},
        {"big.bin", big, true},
        {"dup.txt", "first", false},
        {"DUP.txt", "second", false},
    });
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    // Both entries that differ only in case are counted, although a lookup by name reaches just
    // the first.
    EXPECT_EQ(AsArchive(archive)->GetEntryCount(), 4u);
    // The name comes out with a forward slash but keeps its upper and lower case.
    EXPECT_STREQ(AsArchive(archive)->FirstEntry()->name, "Scripts/Crates.TXT");

    HRESULT last = S_OK;
    EXPECT_EQ(ReadEntry(archive, "scripts/crates.txt", &last), "crate data");
    EXPECT_EQ(last, E_STREAM_END);
    EXPECT_EQ(ReadEntry(archive, "SCRIPTS\\CRATES.txt"), "crate data");
    // 200,000 bytes in steps of 4,096 need at least 49 reads, so the inflating has to carry its
    // state from call to call.
    EXPECT_EQ(ReadEntry(archive, "Big.bin", &last, 4096), big);
    EXPECT_EQ(last, E_STREAM_END);
    EXPECT_EQ(ReadEntry(archive, "dup.TXT"), "first"); // directory order decides
    EXPECT_EQ(ReadEntry(archive, "nothing", &last), "<no entry>");
    EXPECT_EQ(last, E_FAIL);
}

TEST(XZipArchiveTest, TrailingCommentIsFoundByTheBackwardSearch)
{
    // With 300 bytes behind it, the end record is no longer in the last 22 bytes of the file,
    // where it sits without a comment.
    const ZipBuilder::Built zip = ZipBuilder::Build({{"a.txt", "A", false}}, std::string(300, 'c'));
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    EXPECT_EQ(ReadEntry(archive, "a.txt"), "A");
}

TEST(XZipArchiveTest, BackwardSearchStopsAtTheLongestPossibleComment)
{
    // 65,535 bytes after the record can be a comment; one byte more cannot.
    const ZipBuilder::Built zip = ZipBuilder::Build({{"a.txt", "A", false}});
    // The filler is appended without changing any field of the end record, so the opening must not
    // insist that the record's comment length matches what follows.
    std::vector<uint8_t> fits = zip.bytes;
    fits.insert(fits.end(), 0xFFFF, 'z');
    std::vector<uint8_t> beyond = fits;
    beyond.push_back('z');
    HuxPtr<IXStorage> archive;
    EXPECT_EQ(OpenArchive(fits, archive), S_OK);
    // The pointer held the archive opened just before; after the failure it must be empty.
    EXPECT_EQ(OpenArchive(beyond, archive), E_FAIL);
    EXPECT_FALSE(archive);
    // Ten bytes are fewer than the 22 of an end record, so there is nowhere to search.
    EXPECT_EQ(OpenArchive(std::vector<uint8_t>(10, 0), archive), E_FAIL);
}

TEST(XZipArchiveTest, StoredEntryReadInHalvesThenEndOfStream)
{
    const ZipBuilder::Built zip =
        ZipBuilder::Build({{"s.bin", "0123456789", false}, {"d.bin", Pattern(5000), true}});
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);

    HuxPtr<IXStream> stored;
    HuxPtr<IXStream> deflated;
    ASSERT_EQ(archive->OpenStream("s.bin", kXStorage_Read, stored.Receive()), S_OK);
    ASSERT_EQ(archive->OpenStream("d.bin", kXStorage_Read, deflated.Receive()), S_OK);
    char half[5];
    uint32_t got = 0;
    ASSERT_EQ(stored->Read(half, 5, &got), S_OK);
    EXPECT_EQ(std::string(half, got), "01234");

    // Interleaved with another entry of the same file: each re-seeks the shared stream.
    std::vector<char> all(8000);
    ASSERT_EQ(deflated->Read(all.data(), 8000, &got), S_OK);
    EXPECT_EQ(std::string(all.data(), got), Pattern(5000)); // a buffer larger than the entry: one call
    // The end is reported by a separate call that delivers nothing, not by the short read before
    // it.
    EXPECT_EQ(deflated->Read(all.data(), 8000, &got), E_STREAM_END);
    EXPECT_EQ(got, 0u);

    // Continues at byte 5 although the other entry has moved the file in between: each entry
    // stream keeps its own position.
    ASSERT_EQ(stored->Read(half, 5, &got), S_OK);
    EXPECT_EQ(std::string(half, got), "56789");
    EXPECT_EQ(stored->Read(half, 5, &got), E_STREAM_END);
    EXPECT_EQ(got, 0u);
}

TEST(XZipArchiveTest, EntryStreamsSeekOnlyInPlace)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"s.bin", "0123456789ABCDEF", false}});
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    HuxPtr<IXStream> stream;
    ASSERT_EQ(archive->OpenStream("s.bin", kXStorage_Read, stream.Receive()), S_OK);
    char buffer[10];
    uint32_t got = 0;
    ASSERT_EQ(stream->Read(buffer, 10, &got), S_OK);
    uint32_t previous = 0;
    // A move of zero from the current position works as a query, giving the 10 bytes read so far.
    EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 10u);
    // Also accepted, since 10 is where the stream already stands; going back to 0 is refused.
    EXPECT_EQ(stream->Seek(10, kXSeek_Start, &previous), S_OK);
    EXPECT_EQ(stream->Seek(0, kXSeek_Start, &previous), E_NOTIMPL);
    EXPECT_EQ(stream->Seek(0, kXSeek_End, &previous), E_NOTIMPL);
    // A real move from the current position gets the same code as the unknown origin 9, and a
    // different one from the refused moves above.
    EXPECT_EQ(stream->Seek(2, kXSeek_Current, &previous), E_STREAM_BADORIGIN);
    EXPECT_EQ(stream->Seek(0, 9, &previous), E_STREAM_BADORIGIN);
    XStreamStat stat;
    ASSERT_EQ(stream->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 16u);
    EXPECT_EQ(stat.name, nullptr);
    EXPECT_EQ(stream->Write("x", 1, &got), E_NOTIMPL);
    // The count still held 10 from the read, so the refused write must have cleared it.
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(stream->SetSize(0), E_NOTIMPL);
}

TEST(XZipArchiveTest, OpensOnlyForReadingAndCreatesNothing)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"a", "A", false}});
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    HuxPtr<IXStream> stream;
    EXPECT_EQ(archive->OpenStream("a", kXStorage_Write, stream.Receive()), E_NOTIMPL);
    // The read flag does not help: one added append flag is enough for a refusal.
    EXPECT_EQ(archive->OpenStream("a", kXStorage_Read | kXStorage_Append, stream.Receive()), E_NOTIMPL);
    EXPECT_EQ(archive->CreateStream("a", kXStorage_Read, stream.Receive()), E_NOTIMPL);
    // Silent reads and reads under a flagged mount are still reads.
    EXPECT_EQ(archive->OpenStream("a", kXStorage_Read | kXStorage_Silent | kXStorage_MountFlagged,
                                  stream.Receive()),
              S_OK);
    EXPECT_EQ(archive->SetMount("x", "y", nullptr), E_NOTIMPL);
}

TEST(XZipArchiveTest, EmptyArchiveOpensAndEnumeratesNothing)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({});
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    HuxPtr<IXStream> stream;
    EXPECT_EQ(archive->OpenStream("a", kXStorage_Read, stream.Receive()), E_FAIL);
    HuxPtr<IXStorageEnum> walker;
    ASSERT_EQ(archive->EnumElements(walker.Receive()), S_OK);
    XStreamStat records[2];
    // Starts at a wrong value, so the zero checked below must have been written by Next.
    uint32_t fetched = 9;
    // Running out is not an error here. A caller has to look at the fetched count, because the
    // status stays S_OK.
    EXPECT_EQ(walker->Next(records, 2, &fetched), S_OK);
    EXPECT_EQ(fetched, 0u);
}

TEST(XZipArchiveTest, EnumeratorFillsWhatIsLeft)
{
    const ZipBuilder::Built zip =
        ZipBuilder::Build({{"one", "1", false}, {"two", "22", true}, {"three", "333", false}});
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    HuxPtr<IXStorageEnum> walker;
    ASSERT_EQ(archive->EnumElements(walker.Receive()), S_OK);
    ASSERT_EQ(walker->Skip(1), S_OK);
    XStreamStat records[3];
    uint32_t fetched = 0;
    // Three are asked for and two are left after the skip; the call fills those two and succeeds.
    ASSERT_EQ(walker->Next(records, 3, &fetched), S_OK);
    ASSERT_EQ(fetched, 2u);
    EXPECT_STREQ(records[0].name, "two");
    EXPECT_STREQ(records[1].name, "three");
    EXPECT_EQ(records[1].size, 3u);
    EXPECT_EQ(records[1].type, kXStreamStatType_Stream);
    ASSERT_EQ(walker->Reset(), S_OK);
    ASSERT_EQ(walker->Next(records, 1, &fetched), S_OK);
    EXPECT_STREQ(records[0].name, "one");
}

TEST(XZipArchiveTest, NamesTooLongForARecordAreLeftOut)
{
    // 115 characters is the longest name kept. A longer one drops only its own entry: the load
    // succeeds, and the entry behind it can still be read.
    const std::string fits(115, 'n');
    const std::string tooLong(116, 'l');
    const ZipBuilder::Built zip =
        ZipBuilder::Build({{fits, "fits", false}, {tooLong, "long", false}, {"after", "after", false}});
    HuxPtr<IXStorage> archive;
    ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
    EXPECT_EQ(AsArchive(archive)->GetEntryCount(), 2u);
    EXPECT_EQ(ReadEntry(archive, fits.c_str()), "fits");
    EXPECT_EQ(ReadEntry(archive, tooLong.c_str()), "<no entry>");
    EXPECT_EQ(ReadEntry(archive, "after"), "after");
}

// Damage applied to a good two-entry archive, each of which must fail the load.
struct Damage
{
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*apply)(ZipBuilder::Built& zip);
};

TEST(XZipArchiveTest, DirectoryFieldsPointingOutsideTheirBoundsAreRefused)
{
    // The added numbers are field positions in the ZIP records. In the end record, 10 is the entry
    // count, 12 the directory size and 16 its offset. In a directory entry, 20 and 24 are the
    // compressed and full sizes, 28 and 30 the name and extra lengths, and 42 the local header's
    // offset. In a local header, 28 is the extra length.
    const Damage cases[] = {
        {"directory size past the end record", [](ZipBuilder::Built& z)
         { ZipBuilder::Set32(z.bytes, z.endOffset + 12, z.endOffset - z.directoryOffset + 1); }},
        {"directory offset past the file",
         [](ZipBuilder::Built& z) { ZipBuilder::Set32(z.bytes, z.endOffset + 16, 0x7FFFFF00u); }},
        {"more entries than the directory holds",
         [](ZipBuilder::Built& z) { ZipBuilder::Set16(z.bytes, z.endOffset + 10, 3); }},
        {"name running past the directory",
         [](ZipBuilder::Built& z) { ZipBuilder::Set16(z.bytes, z.centralOffsets[1] + 28, 200); }},
        {"extra field running past the directory",
         [](ZipBuilder::Built& z) { ZipBuilder::Set16(z.bytes, z.centralOffsets[1] + 30, 40); }},
        {"local header offset outside the file",
         [](ZipBuilder::Built& z) {
             // This offset itself lies inside the file, but only 10 bytes remain there for a local
             // header of 30.
             ZipBuilder::Set32(z.bytes, z.centralOffsets[0] + 42, static_cast<uint32_t>(z.bytes.size()) - 10);
         }},
        {"compressed size outside the file",
         [](ZipBuilder::Built& z) { ZipBuilder::Set32(z.bytes, z.centralOffsets[1] + 20, 0x10000000u); }},
        {"local extra length pushing data outside the file",
         [](ZipBuilder::Built& z) { ZipBuilder::Set16(z.bytes, z.localOffsets[1] + 28, 0xFFFF); }},
        {"stored entry whose sizes differ",
         [](ZipBuilder::Built& z) { ZipBuilder::Set32(z.bytes, z.centralOffsets[0] + 24, 3); }},
        // A reader sized by the entry's stream would allocate gigabytes for a few bytes of data.
        {"deflated size beyond what its data can inflate to",
         [](ZipBuilder::Built& z) { ZipBuilder::Set32(z.bytes, z.centralOffsets[1] + 24, 0xF0000000u); }},
    };
    for (const Damage& damage : cases)
    {
        // Built anew for each case, so damage does not add up. Entry 0 is stored and entry 1
        // deflated; the cases about sizes choose their index by that.
        ZipBuilder::Built zip = ZipBuilder::Build({{"a.txt", "aaaa", false}, {"b.txt", Pattern(3000), true}});
        damage.apply(zip);
        HuxPtr<IXStorage> archive;
        EXPECT_EQ(OpenArchive(zip.bytes, archive), E_FAIL) << damage.what;
        EXPECT_FALSE(archive) << damage.what;
    }
}

TEST(XZipArchiveTest, TruncatedOrCorruptDeflateDataEndsTheReadWithAnError)
{
    const std::string data = Pattern(100000);
    {
        // The directory claims less compressed data than the entry needs.
        ZipBuilder::Built zip = ZipBuilder::Build({{"t.bin", data, true}});
        // Puts the little-endian size together from its three low bytes, which is enough below 16
        // MB: bytes 10, 02, 00 in hex give 528.
        const uint32_t compressed = zip.bytes[zip.centralOffsets[0] + 20] |
                                    zip.bytes[zip.centralOffsets[0] + 21] << 8 |
                                    zip.bytes[zip.centralOffsets[0] + 22] << 16;
        ZipBuilder::Set32(zip.bytes, zip.centralOffsets[0] + 20, compressed / 2);
        HuxPtr<IXStorage> archive;
        // Opening succeeds because the halved size still lies within the file; only the inflating
        // can notice what is missing.
        ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
        HRESULT last = S_OK;
        const std::string got = ReadEntry(archive, "t.bin", &last, 1024);
        EXPECT_EQ(last, E_FAIL);
        EXPECT_LT(got.size(), data.size());
        // Whatever was delivered before the error must be a correct beginning of the data.
        EXPECT_EQ(got, data.substr(0, got.size()));
    }
    {
        // Garbage in place of the deflate data.
        ZipBuilder::Built zip = ZipBuilder::Build({{"c.bin", data, true}});
        // Skips the 30 fixed bytes of the local header, the 5 of the name "c.bin" and 3 more that
        // precede the data.
        const uint32_t dataAt = zip.localOffsets[0] + 30 + 5 + 3;
        // The first byte 0xFF already asks for deflate's reserved block type 3, so inflating fails
        // at the first block.
        for (uint32_t i = 0; i < 64; ++i)
            zip.bytes[dataAt + i] = 0xFF;
        HuxPtr<IXStorage> archive;
        ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
        HuxPtr<IXStream> stream;
        ASSERT_EQ(archive->OpenStream("c.bin", kXStorage_Read, stream.Receive()), S_OK);
        char buffer[256];
        uint32_t got = 0;
        EXPECT_EQ(stream->Read(buffer, sizeof(buffer), &got), E_FAIL);
        EXPECT_EQ(stream->Read(buffer, sizeof(buffer), &got), E_FAIL); // and stays failed
        EXPECT_EQ(got, 0u);
    }
    {
        // Data that ends before the promised uncompressed size.
        ZipBuilder::Built zip = ZipBuilder::Build({{"s.bin", data, true}});
        // Ten bytes too many is small enough to pass the check on opening, unlike the huge size in
        // the damage table. The shortfall must then end in E_FAIL, not in an ordinary end of
        // stream.
        ZipBuilder::Set32(zip.bytes, zip.centralOffsets[0] + 24, static_cast<uint32_t>(data.size()) + 10);
        HuxPtr<IXStorage> archive;
        ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
        HRESULT last = S_OK;
        ReadEntry(archive, "s.bin", &last, 4096);
        EXPECT_EQ(last, E_FAIL);
    }
}

TEST(XZipArchiveTest, ManagerListsLiveArchives)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"a", "A", false}});
    XZipManager* manager = XZipManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(XZipManager::GetInstance(), manager);
    // Compared relative to this count, so archives alive elsewhere do not disturb the test.
    const uint32_t before = manager->GetArchiveCount();
    {
        HuxPtr<IXStorage> archive;
        ASSERT_EQ(OpenArchive(zip.bytes, archive), S_OK);
        EXPECT_EQ(manager->GetArchiveCount(), before + 1);
        HuxPtr<IXStream> stream;
        ASSERT_EQ(archive->OpenStream("a", kXStorage_Read, stream.Receive()), S_OK);
        archive.Reset(); // the entry stream keeps the archive
        EXPECT_EQ(manager->GetArchiveCount(), before + 1);
    }
    // Leaving the block released the entry stream, the last holder of the archive, and the
    // manager's list must shrink with it.
    EXPECT_EQ(manager->GetArchiveCount(), before);
    HuxPtr<IXStorage> none;
    // A missing stream is told apart from a bad file, which answers E_FAIL.
    EXPECT_EQ(manager->OpenArchiveFromStream(nullptr, none.Receive()), E_INVALIDARG);
}
} // namespace
