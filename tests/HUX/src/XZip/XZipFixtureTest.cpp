#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XDefaultStorage.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"
#include "ios/XDefaultIOSStorage.h"

// Archives made by real tools, opened the way a mount opens them: by path through the default
// storage.
//
// infozip_streamed.zip: Info-ZIP 3.0 writing to a pipe, which puts a data descriptor after every
// entry: `zip -q -X -fz- -z -n .bin - Scripts/Crates.txt raw.bin < comment.txt | cat >
// infozip_streamed.zip`, Crates.txt holding the lines "crate 0" to "crate 39", raw.bin the
// bytes 0 to 63 (stored, -n .bin) and comment.txt "A long archive comment. " 80 times.
//
// python_unseekable.zip: `python3 make_python_zip.py` in the fixtures folder (Python's zipfile
// on a stream that cannot seek: data descriptors, a deflated entry whose two sizes are equal,
// a bzip2 entry and a 3000-byte comment).
namespace
{
struct FixtureEntry
{
    const char* name;
    std::string content;
};

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string CrateLines()
{
    std::string out;
    for (int i = 0; i < 40; ++i)
        out += "crate " + std::to_string(i) + "\n";
    return out;
}

std::string Bytes0To63()
{
    std::string out;
    for (int i = 0; i < 64; ++i)
        out += static_cast<char>(i);
    return out;
}

// The whole entry in reads of step bytes; "<no entry>" when it cannot be opened.
std::string ReadEntry(IXStorage* archive, const char* name, uint32_t step)
{
    HuxPtr<IXStream> stream;
    if (FAILED(archive->OpenStream(name, kXStorage_Read, stream.Receive())))
        return "<no entry>";
    std::string text;
    std::vector<char> buffer(step);
    for (;;)
    {
        uint32_t got = 0;
        const HRESULT hr = stream->Read(buffer.data(), step, &got);
        text.append(buffer.data(), got);
        if (hr == E_STREAM_END)
            return text;
        if (hr != S_OK)
            return text + "<failed>";
    }
}

class XZipFixtureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
    }
    void TearDown() override { SetDefaultStorage(nullptr); }

    static HRESULT Open(const char* fixture, HuxPtr<IXStorage>& out)
    {
        const std::string path = std::string(HUX_ZIP_FIXTURES) + "/" + fixture;
        return XZipManager::GetInstance()->OpenArchive(path.c_str(), out.Receive());
    }
};
} // namespace

TEST_F(XZipFixtureTest, ArchivesOfRealToolsListAndReadEveryEntryTheyCanServe)
{
    HuxPtr<IXStorage> equal;
    ASSERT_EQ(Open("python_unseekable.zip", equal), S_OK);
    const std::string equalBytes = ReadEntry(equal, "equal.expected", 4096);
    ASSERT_EQ(equalBytes.size(), 300u);

    const struct
    {
        const char* fixture;
        std::vector<FixtureEntry> entries; // in directory order
    } fixtures[] = {
        {"infozip_streamed.zip", {{"Scripts/Crates.txt", CrateLines()}, {"raw.bin", Bytes0To63()}}},
        // packed.bz2 (bzip2, method 12) has no reader here: it is left out of the table.
        {"python_unseekable.zip",
         {{"first.txt", Repeat("first entry, deflated\n", 4)},
          {"equal.bin", equalBytes}, // deflated, inflated even though its sizes are equal
          {"equal.expected", equalBytes},
          {"last.txt", Repeat("last entry, deflated\n", 4)}}},
    };
    for (const auto& fixture : fixtures)
    {
        SCOPED_TRACE(fixture.fixture);
        HuxPtr<IXStorage> archive;
        ASSERT_EQ(Open(fixture.fixture, archive), S_OK);
        HuxPtr<IXStorageEnum> walker;
        ASSERT_EQ(archive->EnumElements(walker.Receive()), S_OK);
        std::vector<XStreamStat> records(8);
        uint32_t fetched = 0;
        ASSERT_EQ(walker->Next(records.data(), 8, &fetched), S_OK);
        ASSERT_EQ(fetched, fixture.entries.size());
        for (size_t i = 0; i < fixture.entries.size(); ++i)
        {
            const FixtureEntry& entry = fixture.entries[i];
            EXPECT_STREQ(records[i].name, entry.name);
            EXPECT_EQ(ReadEntry(archive, entry.name, 4096), entry.content) << entry.name;
            EXPECT_EQ(ReadEntry(archive, entry.name, 7), entry.content) << entry.name;
        }
    }

    HuxPtr<IXStream> stream;
    EXPECT_EQ(equal->OpenStream("packed.bz2", kXStorage_Read, stream.Receive()), E_FAIL);
    EXPECT_FALSE(stream);
}
