/*
 * Checks the wad reader against a file whose offsets are all written out by hand, so a field moved
 * in the shared format code cannot go unnoticed. Bytes places little-endian values at absolute
 * positions, and HandMadeWad uses it to lay down the header, one group, the entries with their
 * extension records and finally the data. The test opens the result through the wad system, reads
 * the streams and compares the nodes behind them with the numbers put in.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "WadFixture.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadStream.h"

// A wad laid out byte by byte from the record tables of the format, with none of the code the
// reader and the writer share: if either side moves a field, this file stops reading.
namespace
{
class Bytes
{
public:
    void Put16(size_t at, uint16_t value) { Put(at, value, 2); }
    void Put32(size_t at, uint32_t value) { Put(at, value, 4); }
    void Put64(size_t at, uint64_t value) { Put(at, value, 8); }
    void PutText(size_t at, const std::string& text)
    {
        // The extra byte is the terminating zero, which is copied too. PutData leaves it out, as
        // stored data has its length in the entry record.
        Grow(at + text.size() + 1);
        std::memcpy(&m_bytes[at], text.c_str(), text.size() + 1);
    }
    void PutData(size_t at, const std::string& data)
    {
        Grow(at + data.size());
        std::memcpy(&m_bytes[at], data.data(), data.size());
    }
    void Grow(size_t size)
    {
        if (m_bytes.size() < size)
            m_bytes.resize(size, 0xEE); // fields the reader must not interpret are not zero
    }
    const std::vector<uint8_t>& Get() const { return m_bytes; }

private:
    void Put(size_t at, uint64_t value, int width)
    {
        Grow(at + width);
        // Writes the lowest byte first whatever the host's order: 0x3B83126F is stored as 6F 12 83
        // 3B.
        for (int i = 0; i < width; ++i)
            m_bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    std::vector<uint8_t> m_bytes;
};

// Flags, ids and values are kept as plain numbers here, so the test does not lean on the format's
// constants.
struct HandEntry
{
    std::string name;
    std::string data; // as stored
    uint32_t flags;
    uint32_t pageId;
    uint16_t rect[4];
    uint16_t full[2];
    uint16_t extensionRect[4]; // the type-6 record's values
    uint16_t scale[2];         // the type-7 record's values
};

constexpr size_t kHeader = 44;
constexpr size_t kGroupRecord = 152; // 144 read, 8 skipped by its size field
constexpr size_t kEntryRecord = 200; // 192 read, 8 skipped
constexpr size_t kRectRecord = 20;   // type 6: 16 read, 4 skipped
constexpr size_t kScaleRecord = 12;  // type 7
// 200 + 20 + 12 = 232 bytes from one entry to the next. Apart from the type-7 record, the sizes
// include bytes to skip, so a reader that advances by the fixed part instead of the size field
// loses its place.
constexpr size_t kEntryStride = kEntryRecord + kRectRecord + kScaleRecord;

// Compressed data is stored as a 4-byte little-endian length of the original text followed by the
// zlib stream.
std::string Compressed(const std::string& text)
{
    // This is the worst-case length. compress replaces it with the real one, and the final resize
    // cuts the unused tail.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(4 + size, '\0');
    for (int i = 0; i < 4; ++i)
        packed[i] = static_cast<char>(text.size() >> (8 * i));
    compress(reinterpret_cast<Bytef*>(&packed[4]), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    packed.resize(4 + size);
    return packed;
}

// One group "ui" of version 0.004 (both extension records after every entry), variant 0.
std::vector<uint8_t> HandMadeWad(const std::vector<HandEntry>& entries)
{
    // Header bytes that no line below sets stay 0xEE, so a reader that relied on one of them would
    // get a conspicuous value.
    Bytes wad;
    wad.Put32(8, 0x3B83126F); // 0.004f
    wad.Put32(12, kHeader);   // first group record
    wad.Put32(20, 1);         // group count
    wad.Put32(24, 0);         // variant
    // Six 16-bit stamp values from offset 32 end at 44, exactly where the first group record
    // starts.
    for (int i = 0; i < 6; ++i)
        wad.Put16(32 + 2 * i, static_cast<uint16_t>(i + 1));

    const size_t group = kHeader;
    wad.Put32(group + 0, kGroupRecord);
    // The path field spans bytes 8 to 139 of the group, just before the entry count at 140. What
    // follows the terminator is filler and not zeros.
    wad.Grow(group + 8 + 132);
    wad.PutText(group + 8, "ui");
    wad.Put32(group + 140, static_cast<uint32_t>(entries.size()));
    wad.Grow(group + kGroupRecord);

    // Data starts after the last entry's records. For the four entries of the test this is 44 +
    // 152 + 4 * 232 = 1124.
    size_t data = group + kGroupRecord + entries.size() * kEntryStride;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const HandEntry& e = entries[i];
        const size_t at = group + kGroupRecord + i * kEntryStride;
        // The index goes into the low byte, so entry 1 reads back as a value ending in 01 and a
        // mix-up of entries is visible.
        wad.Put64(at + 0, 0x1122334455667700ull + i);
        wad.Put32(at + 8, kEntryRecord);
        wad.Grow(at + 16 + 128);
        wad.PutText(at + 16, e.name);
        wad.Put32(at + 144, 0xA1B2C3D4u);
        wad.Put32(at + 148, static_cast<uint32_t>(data));
        wad.Put32(at + 152, static_cast<uint32_t>(e.data.size()));
        wad.Put32(at + 156, e.flags);
        wad.Put32(at + 164, e.pageId);
        for (int k = 0; k < 4; ++k)
            wad.Put16(at + 168 + 2 * k, e.rect[k]);
        wad.Put16(at + 176, e.full[0]);
        wad.Put16(at + 178, e.full[1]);
        wad.Put64(at + 180, 0x0BADF00Dull); // upper half: the variant, 0
        wad.Grow(at + kEntryRecord);

        // The extension records follow at the entry's declared size of 200, not at 192 where its
        // fixed fields end.
        const size_t rect = at + kEntryRecord;
        wad.Put32(rect + 0, kRectRecord);
        wad.Put32(rect + 4, 6);
        for (int k = 0; k < 4; ++k)
            wad.Put16(rect + 8 + 2 * k, e.extensionRect[k]);
        wad.Grow(rect + kRectRecord);
        const size_t scale = rect + kRectRecord;
        wad.Put32(scale + 0, kScaleRecord);
        wad.Put32(scale + 4, 7);
        wad.Put16(scale + 8, e.scale[0]);
        wad.Put16(scale + 10, e.scale[1]);

        wad.PutData(data, e.data);
        // The data blocks lie end to end without padding, so each offset is the sum of the sizes
        // before it.
        data += e.data.size();
    }
    return wad.Get();
}

class WadFileLayoutTest : public WadTest
{
};
} // namespace

TEST_F(WadFileLayoutTest, AHandMadeWadReadsFieldByField)
{
    const std::string text = "inflated from a hand-made wad, inflated from a hand-made wad";
    // Flag 1 marks a page and 4 marks compressed data. The last entry repeats the first name and
    // page id with other data and size, so a reader that let it win would fail the checks on the
    // page.
    const std::vector<HandEntry> entries = {
        {"atlas.png", "PAGE", 1, 7, {0, 0, 0, 0}, {512, 256}, {0, 0, 0, 0}, {256, 128}},
        {"Icons\\star.png", "star", 0, 7, {10, 20, 30, 40}, {30, 40}, {1, 2, 3, 4}, {0, 0}},
        {"packed.txt", Compressed(text), 4, 0, {0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}, {0, 0}},
        {"atlas.png", "AGAIN", 1, 7, {0, 0, 0, 0}, {1, 1}, {0, 0, 0, 0}, {0, 0}},
    };
    AddFile("layout.wad", HandMadeWad(entries));
    ASSERT_EQ(System()->OpenWad("layout.wad", 1, nullptr), S_OK);
    ASSERT_EQ(System()->GetWadCount(), 1u);

    HuxPtr<IXStream> stream;
    ASSERT_EQ(System()->OpenStream("ui/atlas.png", kXStorage_Read, stream.Receive()), S_OK);
    // The node belongs to the wad, which stays open, so the pointer remains usable after the
    // stream variable is reused below.
    const XWadNode* page = static_cast<XWadStream*>(stream.Get())->GetNode();
    EXPECT_EQ(ReadAll(stream), "PAGE"); // the first record of a name wins
    EXPECT_EQ(page->GetValue0(), 0x1122334455667700ull);
    EXPECT_EQ(page->GetValue144(), 0xA1B2C3D4u);
    EXPECT_EQ(page->GetValue180(), 0x0BADF00Dull);
    EXPECT_EQ(page->GetPageId(), 7u);
    EXPECT_TRUE(page->IsPage());
    EXPECT_EQ(page->GetFullWidth(), 512u);
    EXPECT_EQ(page->GetFullHeight(), 256u);
    EXPECT_EQ(page->GetScale(), 2.0f); // 512 / 256
    EXPECT_EQ(page->GetWidth(), 256u);
    EXPECT_EQ(page->GetHeight(), 128u);

    ASSERT_EQ(System()->OpenStream("ui/Icons/star.png", kXStorage_Read, stream.Receive()), S_OK);
    const XWadNode* sprite = static_cast<XWadStream*>(stream.Get())->GetNode();
    EXPECT_EQ(ReadAll(stream), "star");
    // Both entries carry page id 7, and the link must lead to the first "atlas.png", not to its
    // repeat.
    EXPECT_EQ(sprite->GetPage(), page);
    EXPECT_EQ(sprite->GetGroup()->path, "ui/Icons");
    EXPECT_EQ(sprite->GetValue0(), 0x1122334455667701ull);
    const XWadRect& rect = sprite->GetSpriteRect();
    EXPECT_EQ(rect.x, 10u);
    EXPECT_EQ(rect.y, 20u);
    EXPECT_EQ(rect.width, 30u);
    EXPECT_EQ(rect.height, 40u);
    const float* extension = sprite->GetExtensionRect();
    EXPECT_EQ(extension[0], 1.0f);
    EXPECT_EQ(extension[3], 4.0f);
    // The stored pair is 0 and 0, which must leave the scale at 1 rather than be used as a
    // divisor.
    EXPECT_EQ(sprite->GetScale(), 1.0f); // no type-7 values

    ASSERT_EQ(System()->OpenStream("ui/packed.txt", kXStorage_Read, stream.Receive()), S_OK);
    EXPECT_EQ(ReadAll(stream), text);

    // Enumeration lists every record kept, the repeated name twice.
    HuxPtr<IXStorageEnum> walker;
    ASSERT_EQ(System()->EnumElements(walker.Receive()), S_OK);
    // There is room for five records although four exist, so the call must report the smaller
    // count and still return S_OK.
    XStreamStat records[5];
    uint32_t fetched = 0;
    ASSERT_EQ(walker->Next(records, 5, &fetched), S_OK);
    ASSERT_EQ(fetched, 4u);
    // Names come without their directory: "Icons\\star.png" is listed as "star.png".
    const char* names[] = {"atlas.png", "star.png", "packed.txt", "atlas.png"};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_STREQ(records[i].name, names[i]) << i;
    // "PAGE" has 4 bytes, while the repeated record's "AGAIN" would have given 5.
    EXPECT_EQ(records[3].size, 4u); // the first record's node, listed again
}
