/*
 * Checks the streams that the wad system opens on single entries, both stored and compressed. Each
 * test builds a wad in memory, opens it through the fixture and compares the result codes, byte
 * counts and positions of Read, Seek and Stat with the data it packed. For a compressed entry,
 * positions and sizes count inflated bytes, so both kinds look alike to a caller. Other tests
 * damage the packed bytes or the directory before opening the wad, and the last one reads a single
 * wad from several threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "WadFixture.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/XBufferedStream.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadStream.h"

namespace
{
class XWadStreamTest : public WadTest
{
protected:
    // Returns a value, so it cannot use the fatal ASSERT_ macros: a failed open is reported and an
    // empty pointer comes back.
    HuxPtr<IXStream> Open(const char* path)
    {
        HuxPtr<IXStream> stream;
        EXPECT_EQ(System()->OpenStream(path, kXStorage_Read, stream.Receive()), S_OK) << path;
        return stream;
    }

    // One read of count bytes: the answer and the bytes.
    static HRESULT ReadOnce(IXStream* stream, uint32_t count, std::string* out)
    {
        std::string buffer(count, '\0');
        // Starts at an impossible count, so a Read that never fills it in fails the check below.
        // The resize then falls back to 0 and does not try to grow the buffer to 4 GiB.
        uint32_t got = 0xFFFFFFFFu;
        const HRESULT hr = stream->Read(buffer.data(), count, &got);
        EXPECT_LE(got, count);
        buffer.resize(got <= count ? got : 0);
        *out = buffer;
        return hr;
    }

    // The stored bytes of a compressed entry, damaged by `change`, served as packed.bin.
    template <class Change> void OpenDamagedPacked(const std::string& data, Change change)
    {
        XWadWriter writer;
        writer.AddGroup("").entries.push_back(Entry("packed.bin", data, true));
        XWadLayout layout;
        std::vector<uint8_t> bytes = writer.Build(&layout);
        // The offset is where the entry's stored bytes begin: a 4-byte little-endian inflated
        // size, then the zlib data. The damage has to be done before the wad is served and opened.
        change(bytes, layout.dataOffsets[0]);
        AddFile("damaged.wad", bytes);
        ASSERT_EQ(System()->OpenWad("damaged.wad", 1, nullptr), S_OK);
    }
};
} // namespace

TEST_F(XWadStreamTest, StoredEntryReadsInPiecesToItsEnd)
{
    XWadWriter writer;
    const std::string data = Pattern(100);
    writer.AddGroup("").entries.push_back(Entry("hundred.bin", data));
    // Gives the wad bytes after the entry under test, so a read past its end would bring back this
    // text and not simply come up short.
    writer.AddGroup("").entries.push_back(Entry("after.bin", "NEXT"));
    ASSERT_EQ(OpenWad("a.wad", writer), S_OK);
    HuxPtr<IXStream> stream = Open("hundred.bin");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->IsWadEntry(), 1u);

    std::string piece;
    EXPECT_EQ(ReadOnce(stream, 60, &piece), S_OK);
    EXPECT_EQ(piece, data.substr(0, 60));
    // Only 40 of the 60 bytes are left. A short read delivers them together with E_STREAM_END, so
    // a caller has to use the count even when the answer is not S_OK.
    EXPECT_EQ(ReadOnce(stream, 60, &piece), E_STREAM_END);
    EXPECT_EQ(piece, data.substr(60)); // never into the next entry's bytes
    EXPECT_EQ(ReadOnce(stream, 60, &piece), E_STREAM_END);
    EXPECT_EQ(piece, "");
    // Any value but 0, to show that an empty read does write the count. A null buffer is accepted
    // for 0 bytes and refused for 5.
    uint32_t got = 7;
    EXPECT_EQ(stream->Read(nullptr, 0, &got), S_OK);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(stream->Read(nullptr, 5, &got), E_INVALIDARG);
    EXPECT_EQ(stream->SetSize(5), E_NOTIMPL);

    XStreamStat stat;
    ASSERT_EQ(stream->Stat(&stat), S_OK);
    EXPECT_EQ(stat.size, 100u);
    EXPECT_STREQ(stat.name, "hundred.bin");
    EXPECT_EQ(stat.type, kXStreamStatType_Stream);
}

TEST_F(XWadStreamTest, SeekStaysInsideTheEntry)
{
    ASSERT_EQ(OpenWad("a.wad",
                      [&]
                      {
                          XWadWriter writer;
                          // Puts the tested entry behind another one, so a position taken from the
                          // start of the wad would read the wrong bytes.
                          writer.AddGroup("").entries.push_back(Entry("pad.bin", "padding first"));
                          writer.AddGroup("").entries.push_back(Entry("hundred.bin", Pattern(100)));
                          return writer;
                      }()),
              S_OK);
    const struct
    {
        int32_t start; // placed with origin 0 first
        int32_t offset;
        int32_t origin;
        HRESULT answer;
        // Position after the seek. From the start or the current position an offset out of range
        // is clamped and still answers S_OK. From the end it is clamped too but answers
        // E_STREAM_SEEKRANGE: 100 + 10 stops at 100, and 100 - 101 stops at 0. An unknown origin
        // leaves the position at 30.
        uint32_t after;
    } cases[] = {
        {30, 0, kXSeek_Current, S_OK, 30},
        {30, 10, kXSeek_Current, S_OK, 40},
        {30, -40, kXSeek_Current, S_OK, 0}, // clamped to the start
        {30, 200, kXSeek_Start, S_OK, 100}, // clamped to the end
        {30, -5, kXSeek_Start, S_OK, 0},
        {30, -10, kXSeek_End, S_OK, 90},
        {30, 10, kXSeek_End, E_STREAM_SEEKRANGE, 100},
        {30, -101, kXSeek_End, E_STREAM_SEEKRANGE, 0},
        {30, 0, 3, E_STREAM_BADORIGIN, 30},
    };
    for (const auto& c : cases)
    {
        HuxPtr<IXStream> stream = Open("hundred.bin");
        ASSERT_EQ(stream->Seek(c.start, kXSeek_Start, nullptr), S_OK);
        uint32_t previous = 0xFFFFFFFFu;
        EXPECT_EQ(stream->Seek(c.offset, c.origin, &previous), c.answer) << c.offset << " " << c.origin;
        // The old position is reported for every case, the failing ones included.
        EXPECT_EQ(previous, static_cast<uint32_t>(c.start));
        uint32_t now = 0;
        // The out value is the position before the seek, so a move by 0 reads the position without
        // changing it.
        stream->Seek(0, kXSeek_Current, &now);
        EXPECT_EQ(now, c.after) << c.offset << " " << c.origin;
    }

    // A read after a seek starts there.
    HuxPtr<IXStream> stream = Open("hundred.bin");
    std::string piece;
    ASSERT_EQ(ReadOnce(stream, 30, &piece), S_OK);
    uint32_t previous = 0;
    EXPECT_EQ(stream->Seek(0, kXSeek_Current, &previous), S_OK);
    EXPECT_EQ(previous, 30u);
    // Moves to 90, so the read of 20 finds 10 bytes and the end.
    stream->Seek(-10, kXSeek_End, nullptr);
    EXPECT_EQ(ReadOnce(stream, 20, &piece), E_STREAM_END);
    EXPECT_EQ(piece, Pattern(100).substr(90));
}

TEST_F(XWadStreamTest, CompressedEntryInflatesIntoTheCallersBuffer)
{
    const std::string big = Pattern(50000);
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("packed");
    group.entries.push_back(Entry("big.txt", big, true));
    group.entries.push_back(Entry("tiny.txt", "abc", true)); // stored bytes outnumber the inflated
    group.entries.push_back(Entry("empty.txt", "", true));
    ASSERT_EQ(OpenWad("a.wad", writer), S_OK);

    const struct
    {
        const char* path;
        // A reference member: the strings made from the literals live as long as the array,
        // because brace initialisation of an aggregate extends their lifetime.
        const std::string& data;
        // Asking for exactly the inflated size answers S_OK, and the end shows only on the next
        // read. Asking for more, 60000 of 50000, answers E_STREAM_END at once with all 50000
        // bytes.
        uint32_t count;
        HRESULT answer;
        uint32_t got;
    } cases[] = {
        {"packed/big.txt", big, 50000, S_OK, 50000},
        {"packed/big.txt", big, 60000, E_STREAM_END, 50000},
        {"packed/tiny.txt", "abc", 3, S_OK, 3},
        {"packed/empty.txt", "", 16, E_STREAM_END, 0},
    };
    for (const auto& c : cases)
    {
        HuxPtr<IXStream> stream = Open(c.path);
        XStreamStat stat;
        ASSERT_EQ(stream->Stat(&stat), S_OK);
        EXPECT_EQ(stat.size, c.data.size()) << c.path;
        std::string piece;
        EXPECT_EQ(ReadOnce(stream, c.count, &piece), c.answer) << c.path << " " << c.count;
        EXPECT_EQ(piece, c.data.substr(0, c.got)) << c.path << " " << c.count;
        // The entry is used up, and Stat still reads the size field from the entry's start.
        EXPECT_EQ(ReadOnce(stream, c.count, &piece), E_STREAM_END);
        EXPECT_EQ(piece, "");
        ASSERT_EQ(stream->Stat(&stat), S_OK);
        EXPECT_EQ(stat.size, c.data.size()) << c.path;
    }

    // A read that does not start at the entry's start gets the inflated bytes from there.
    HuxPtr<IXStream> stream = Open("packed/big.txt");
    // Leaves 49996 bytes, so a request for 50000 ends in E_STREAM_END.
    stream->Seek(4, kXSeek_Start, nullptr);
    std::string piece;
    EXPECT_EQ(ReadOnce(stream, 50000, &piece), E_STREAM_END);
    EXPECT_EQ(piece, big.substr(4));
}

TEST_F(XWadStreamTest, CompressedEntryServesReadsAndSeeksOfAnySize)
{
    const std::string data = Pattern(100000, 7);
    XWadWriter writer;
    writer.AddGroup("packed").entries.push_back(Entry("big.bin", data, true));
    ASSERT_EQ(OpenWad("a.wad", writer), S_OK);
    HuxPtr<IXStream> stream = Open("packed/big.bin");

    // Pieces far smaller than the entry, as a buffered reader asks for them.
    std::string whole;
    std::string piece;
    HRESULT hr = S_OK;
    // Fourteen full reads make 98000 bytes and the fifteenth brings the last 2000 with
    // E_STREAM_END. The piece is appended before the answer is tested, so that tail is kept. An
    // error would end the loop as well, which is why hr is checked afterwards.
    while (hr == S_OK)
    {
        hr = ReadOnce(stream, 7000, &piece);
        whole += piece;
    }
    EXPECT_EQ(hr, E_STREAM_END);
    EXPECT_EQ(whole, data);

    // Positions count inflated bytes; Stat answers the inflated size wherever the stream stands.
    const struct
    {
        int32_t offset;
        int32_t origin;
        HRESULT answer;
        uint32_t after;
    } seeks[] = {
        {-10, kXSeek_End, S_OK, 99990},       {4, kXSeek_Start, S_OK, 4},
        {65530, kXSeek_Current, S_OK, 65554}, // after the 20 bytes read at 4
        {200000, kXSeek_Start, S_OK, 100000}, {10, kXSeek_End, E_STREAM_SEEKRANGE, 100000},
    };
    // One stream serves all rows, so their order matters: the seek to 4 and the read of 20 leave
    // it at 24, and 24 + 65530 = 65554.
    for (const auto& seek : seeks)
    {
        EXPECT_EQ(stream->Seek(seek.offset, seek.origin, nullptr), seek.answer) << seek.offset;
        uint32_t now = 0;
        stream->Seek(0, kXSeek_Current, &now);
        EXPECT_EQ(now, seek.after) << seek.offset;
        XStreamStat stat;
        ASSERT_EQ(stream->Stat(&stat), S_OK);
        EXPECT_EQ(stat.size, data.size());
        // At 99990 only 10 bytes remain, so the read of 20 meets the end. At 100000 it gets
        // nothing, and substr at exactly the size gives an empty string and does not throw.
        EXPECT_EQ(ReadOnce(stream, 20, &piece), seek.after + 20 <= data.size() ? S_OK : E_STREAM_END);
        EXPECT_EQ(piece, data.substr(seek.after, 20)) << seek.offset;
    }

    // Through the 64 KiB blocks of a buffered stream, reading across the block boundary.
    HuxPtr<IXStream> source = Open("packed/big.bin");
    HuxPtr<XBufferedStream> buffered(XBufferedStream::Create(source));
    ASSERT_TRUE(buffered);
    // Six bytes before the boundary at 65536, so the read of 10 takes 6 bytes from one block and 4
    // from the next.
    ASSERT_EQ(buffered->Seek(65530, kXSeek_Start, nullptr), S_OK);
    std::string across(10, '\0');
    uint32_t got = 0;
    ASSERT_EQ(buffered->Read(across.data(), 10, &got), S_OK);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(across, data.substr(65530, 10));
    ASSERT_EQ(buffered->Seek(0, kXSeek_Start, nullptr), S_OK);
    std::string all(data.size() + 100, '\0');
    // Asks for 100 bytes more than there are. The buffered stream answers S_OK with the short
    // count, where the entry's own stream answers E_STREAM_END.
    ASSERT_EQ(buffered->Read(all.data(), static_cast<uint32_t>(all.size()), &got), S_OK);
    EXPECT_EQ(got, data.size());
    all.resize(got);
    EXPECT_EQ(all, data);
}

TEST_F(XWadStreamTest, CompressedDataThatDoesNotInflateToItsSizeFails)
{
    const std::string data = Pattern(4000);
    const struct
    {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which lets the table
        // hold them.
        void (*change)(std::vector<uint8_t>&, uint32_t);
        // The wrong-size rows ask for 8000, past the 4000 real bytes, so the read has to reach the
        // point where size field and data disagree.
        uint32_t count;
        bool intactPrefix; // a damaged block may inflate to wrong bytes before zlib notices
    } cases[] = {
        {"corrupt header", [](std::vector<uint8_t>& bytes, uint32_t at) { bytes[at + 4] ^= 0xFF; }, 4000,
         true},
        {"corrupt block",
         [](std::vector<uint8_t>& bytes, uint32_t at)
         {
             bytes[at + 20] ^= 0x5A;
             bytes[at + 21] ^= 0xA5;
         },
         4000, false},
        {"size too large", [](std::vector<uint8_t>& bytes, uint32_t at) { HuxStoreLE32(&bytes[at], 4100); },
         8000, true},
        {"size too small", [](std::vector<uint8_t>& bytes, uint32_t at) { HuxStoreLE32(&bytes[at], 3900); },
         8000, true},
        {"size beyond what deflate can make",
         [](std::vector<uint8_t>& bytes, uint32_t at) { HuxStoreLE32(&bytes[at], 0xFFFFFF00u); }, 8000, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The wad system outlives a round unless it is dropped here; the wad of the round before
        // would otherwise stay open beside the new one under the same entry name.
        system.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
        OpenDamagedPacked(data, c.change);
        HuxPtr<IXStream> stream = Open("packed.bin");
        std::string piece;
        EXPECT_EQ(ReadOnce(stream, c.count, &piece), E_FAIL);
        // What was written is what is reported.
        EXPECT_LE(piece.size(), 4000u);
        if (c.intactPrefix)
        {
            // Bytes that came out before the failure still have to be the right ones.
            EXPECT_EQ(piece, data.substr(0, piece.size()));
        }
    }
}

TEST_F(XWadStreamTest, TruncatedCompressedDataFails)
{
    const std::string data = Pattern(4000);
    XWadWriter writer;
    writer.AddGroup("").entries.push_back(Entry("packed.bin", data, true));
    XWadLayout layout;
    std::vector<uint8_t> bytes = writer.Build(&layout);
    // The directory claims fewer stored bytes than the stream needs.
    const uint32_t stored = HuxLoadLE32(&bytes[layout.entryOffsets[0] + 152]);
    // Halves the stored length only. The size field still promises 4000 bytes, so inflating runs
    // out of input midway; the bytes made until then come from undamaged data and must match.
    HuxStoreLE32(&bytes[layout.entryOffsets[0] + 152], stored / 2);
    AddFile("cut.wad", bytes);
    ASSERT_EQ(System()->OpenWad("cut.wad", 1, nullptr), S_OK);
    HuxPtr<IXStream> stream = Open("packed.bin");
    std::string piece;
    EXPECT_EQ(ReadOnce(stream, 4000, &piece), E_FAIL);
    EXPECT_LT(piece.size(), 4000u);
    EXPECT_EQ(piece, data.substr(0, piece.size()));
}

TEST_F(XWadStreamTest, ThreadsReadEntriesOfOneWadAtOnce)
{
    // Several entries larger than the first scratch buffer, so that buffers grow while other
    // threads inflate; stored entries in between share the wad file.
    XWadWriter writer;
    writer.compressionLevel = 1;
    XWadWriterGroup& group = writer.AddGroup("");
    std::vector<std::string> contents;
    for (int i = 0; i < 6; ++i)
    {
        // Sizes run from 1500000 to 3500000 bytes in steps of 400000.
        std::string data(1500000 + i * 400000, '\0');
        uint32_t x = 12345u + i;
        for (char& c : data)
        {
            x = x * 1664525u + 1013904223u;
            c = static_cast<char>(x >> 24); // barely compressible
        }
        contents.push_back(data);
        // Entries 2 and 5 are stored, the other four compressed.
        group.entries.push_back(Entry("entry" + std::to_string(i), data, i % 3 != 2));
    }
    // This call also fills the fixture's system pointer on the main thread. The threads below then
    // only read it; a first call made by them would be an unsynchronised write.
    ASSERT_EQ(OpenWad("big.wad", writer), S_OK);

    constexpr int kThreads = 4;
    // One slot per thread, so the counts need no lock. The main thread reads them after the joins
    // and does the reporting.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 2; ++round)
                {
                    for (size_t k = 0; k < contents.size(); ++k)
                    {
                        // Each thread starts at the entry of its own number, so thread 3 goes 3,
                        // 4, 5, 0, 1, 2 and the four begin on different entries.
                        const size_t i = (k + t) % contents.size();
                        HuxPtr<IXStream> stream;
                        const std::string name = "entry" + std::to_string(i);
                        if (FAILED(System()->OpenStream(name.c_str(), kXStorage_Read, stream.Receive())))
                        {
                            ++failures[t];
                            // The stream is empty after a failed open, so the read has to be
                            // skipped.
                            continue;
                        }
                        std::string buffer(contents[i].size(), '\0');
                        uint32_t got = 0;
                        const HRESULT hr =
                            stream->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &got);
                        // The buffer is exactly the entry's size, so a full read answers S_OK and
                        // not E_STREAM_END.
                        if (hr != S_OK || got != buffer.size() || buffer != contents[i])
                            ++failures[t];
                    }
                }
            });
    }
    // The threads use locals of this test by reference, so all must finish before it returns;
    // destroying a thread that was not joined would also end the process.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}
