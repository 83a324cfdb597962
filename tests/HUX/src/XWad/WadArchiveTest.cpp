/*
 * Tests how a wad's directory is read: extension records by version, entry fields, path lookup,
 * duplicates, variants, build stamps, page links and the refusal of damaged files. A test
 * describes a wad with XWadWriter, builds its bytes, opens them through the fixture's Open and
 * then inspects the nodes found. Damage is made by editing or cutting built bytes. The build stamp
 * and the log context are shared between archives, so the tests that use them reset or stop them
 * explicitly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "WadFixture.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/XEventLogStream.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadModule.h"

namespace
{
// Open files the bytes under one fixed name, so tests that open several wads count on AddFile
// replacing the earlier content.
class WadArchiveTest : public WadTest
{
protected:
    // A closed-or-open wad over the given bytes, outside any wad system.
    bool Open(WadArchive& wad, const std::vector<uint8_t>& bytes, const char* prefix = nullptr)
    {
        AddFile("test.wad", bytes);
        return wad.Open("test.wad", 1, prefix);
    }
};

// The default size of 16 covers an 8-byte size and type head and four 16-bit values. A larger size
// claims trailing bytes that the reader has to step over.
XWadFormat::RectRecord Rect(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint32_t size = 16)
{
    XWadFormat::RectRecord rect;
    rect.size = size;
    rect.values[0] = a;
    rect.values[1] = b;
    rect.values[2] = c;
    rect.values[3] = d;
    return rect;
}

// Here 12 is the 8-byte head plus two 16-bit values. The first value is the scaled width: a full
// width of 300 with a = 150 gives scale 2.
XWadFormat::ScaleRecord Scale(uint16_t a, uint16_t b, uint32_t size = 12)
{
    XWadFormat::ScaleRecord scale;
    scale.size = size;
    scale.a = a;
    scale.b = b;
    return scale;
}
} // namespace

TEST_F(WadArchiveTest, ExtensionRecordsFollowTheVersion)
{
    // The rect record counts from 0.002 on and the scale record from 0.004 on. Version 0.003 is
    // listed to show that it brings no change over 0.002.
    const struct
    {
        float version;
        bool rect;
        bool scale;
    } cases[] = {{0.001f, false, false}, {0.002f, true, false}, {0.003f, true, false}, {0.004f, true, true}};
    for (const auto& c : cases)
    {
        XWadWriter writer;
        writer.header.version = c.version;
        XWadWriterGroup& group = writer.AddGroup("ui");
        XWadWriterEntry first = Entry("first.png", "one");
        first.fullWidth = 300;
        first.rectRecord = Rect(1, 2, 3, 4, 24); // a larger record is skipped by its size
        first.scaleRecord = Scale(150, 1, 20);
        group.entries.push_back(first);
        XWadWriterEntry second = Entry("second.png", "two");
        second.fullWidth = 64;
        second.rectRecord = Rect(9, 9, 9, 9);
        second.rectRecord->type = 3;      // not the entry's: ignored, 16 bytes skipped
        second.scaleRecord = Scale(0, 5); // a zero value leaves the scale at 1
        group.entries.push_back(second);
        group.entries.push_back(Entry("third.png", "three"));

        WadArchive wad(nullptr);
        ASSERT_TRUE(Open(wad, writer.Build())) << c.version;
        ASSERT_EQ(wad.GetEntryCount(), 3u) << c.version;
        const XWadNode* a = wad.FindEntry("ui/first.png");
        const XWadNode* b = wad.FindEntry("ui/second.png");
        const XWadNode* third = wad.FindEntry("ui/third.png");
        ASSERT_TRUE(a && b && third) << c.version;
        EXPECT_EQ(a->GetExtensionRect()[0], c.rect ? 1.0f : 0.0f) << c.version;
        EXPECT_EQ(a->GetExtensionRect()[3], c.rect ? 4.0f : 0.0f) << c.version;
        // 300 / 150 = 2, and the reported width drops to 150. Where the version has no scale
        // record, the full width of 300 stands.
        EXPECT_EQ(a->GetScale(), c.scale ? 2.0f : 1.0f) << c.version;
        EXPECT_EQ(a->GetWidth(), c.scale ? 150u : 300u) << c.version;
        // These hold for all four versions: the rect has a foreign type and the scale has a zero,
        // so neither may alter the entry even where records are read.
        EXPECT_EQ(b->GetExtensionRect()[0], 0.0f) << c.version;
        EXPECT_EQ(b->GetScale(), 1.0f) << c.version;
        EXPECT_EQ(b->GetWidth(), 64u) << c.version;
        // Each entry was read from where the previous one's records ended.
        EXPECT_EQ(third->GetStoredSize(), 5u) << c.version;
    }
}

TEST_F(WadArchiveTest, EntryFieldsAreKept)
{
    XWadWriter writer;
    writer.header.variant = 0;
    XWadWriterEntry entry = Entry("sprite.png", "0123456789");
    // The values differ from one another, so a field read from a neighbour's place shows up as a
    // wrong number.
    entry.value0 = 0x1122334455667788ull;
    entry.value144 = 0xCAFE;
    entry.value180 = 0xDEADBEEF;
    entry.pageId = 77;
    entry.rect[0] = 10;
    entry.rect[1] = 20;
    entry.rect[2] = 30;
    entry.rect[3] = 40;
    entry.fullWidth = 128;
    entry.fullHeight = 96;
    writer.AddGroup("").entries.push_back(entry);

    WadArchive wad(nullptr);
    ASSERT_TRUE(Open(wad, writer.Build()));
    const XWadNode* node = wad.FindEntry("sprite.png");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "sprite.png");
    EXPECT_EQ(node->GetNameHash(), XWadFormat::NameHash("sprite.png"));
    EXPECT_EQ(node->GetValue0(), 0x1122334455667788ull);
    EXPECT_EQ(node->GetValue144(), 0xCAFEu);
    EXPECT_EQ(node->GetValue180(), 0xDEADBEEFull); // the variant (0) is its upper half
    EXPECT_EQ(node->GetStoredSize(), 10u);
    EXPECT_EQ(node->GetPageId(), 77u);
    // The four stored values are x, y, width and height, so the last one, 40, comes back as the
    // height.
    EXPECT_EQ(node->GetSpriteRect().x, 10u);
    EXPECT_EQ(node->GetSpriteRect().height, 40u);
    EXPECT_EQ(node->GetFullHeight(), 96);
    // Nothing above sets an extension rect, and the neutral values are expected: offset 0 and
    // untrimmed size 1.
    EXPECT_EQ(node->GetOffset().x, 0.0f);
    EXPECT_EQ(node->GetUntrimmedSize().y, 1.0f);
    EXPECT_EQ(node->GetPage(), nullptr); // no page 77 in this wad
    EXPECT_EQ(node->GetPageTexture(), nullptr);
    EXPECT_EQ(wad.GetFileSize(), writer.Build().size());
}

TEST_F(WadArchiveTest, PathsAreFiledByNormalisedGroupAndName)
{
    XWadWriter writer;
    XWadWriterGroup& ui = writer.AddGroup("ui");
    // Directories inside an entry's name move into the group: "ui" with this name is filed as
    // group "ui/Icons", entry "Big.PNG". The next name holds two backslashes in a row, which count
    // as one separator.
    ui.entries.push_back(Entry("Icons\\Big.PNG", "big"));
    ui.entries.push_back(Entry("icons\\\\small.png", "small"));
    writer.AddGroup("").entries.push_back(Entry("x.png", "root"));

    WadArchive wad(nullptr);
    ASSERT_TRUE(Open(wad, writer.Build()));
    const XWadGroup* icons = wad.FindGroup("ui/Icons");
    ASSERT_NE(icons, nullptr);
    // The stored key keeps its capitals, so the entry is reachable through the group's map even
    // though a path lookup misses it.
    EXPECT_EQ(icons->entries.count("Big.PNG"), 1u);
    // Only the file part is lower-cased, and the stored key is not: no match.
    EXPECT_EQ(wad.FindEntry("wad/ui/Icons/big.png"), nullptr);
    // A leading "wad/" is dropped from the path asked for, so this finds the same node as
    // "ui/icons/small.png".
    EXPECT_EQ(wad.FindEntry("wad/ui/icons/small.png"), wad.FindGroup("ui/icons")->entries.at("small.png"));
    // The file part of the request is lower-cased before the lookup, which matches here because
    // the stored name is already in lower case.
    EXPECT_EQ(wad.FindEntry("ui/icons/SMALL.PNG"), wad.FindEntry("ui/icons/small.png"));
    EXPECT_EQ(wad.FindEntry("UI/icons/small.png"), nullptr); // directories keep their case

    const XWadNode* root = wad.FindEntry("x.png");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(wad.FindEntry("./x.png"), root);
    EXPECT_EQ(root->GetGroup()->path, "/");
    // The unnamed group is stored as "/", and FullPath puts a slash between group and name: "/" +
    // "/" + "x.png".
    EXPECT_EQ(WadArchive::FullPath(root), "//x.png");
    EXPECT_EQ(WadArchive::FullPath(icons->entries.at("Big.PNG")), "ui/Icons/Big.PNG");
}

TEST_F(WadArchiveTest, ADuplicateEntryKeepsTheFirstNodeAndListsItAgain)
{
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("ui");
    group.entries.push_back(Entry("same.png", "first"));
    group.entries.push_back(Entry("same.png", "second!"));
    group.entries.push_back(Entry("other.png", "other"));
    // A second group record with the same path joins the first group, so duplicates are detected
    // across group records as well as within one.
    writer.AddGroup("ui").entries.push_back(Entry("same.png", "third"));

    WadArchive wad(nullptr);
    ASSERT_TRUE(Open(wad, writer.Build()));
    const XWadNode* same = wad.FindEntry("ui/same.png");
    ASSERT_NE(same, nullptr);
    // "first" is 5 bytes long, while the second record's data has 7, so a replaced node would show
    // here.
    EXPECT_EQ(same->GetStoredSize(), 5u);
    // The list of all entries holds every record in reading order; repeats name the first node.
    ASSERT_EQ(wad.GetEntryCount(), 4u);
    EXPECT_EQ(wad.GetEntry(0), same);
    EXPECT_EQ(wad.GetEntry(1), same);
    EXPECT_EQ(wad.GetEntry(2), wad.FindEntry("ui/other.png"));
    EXPECT_EQ(wad.GetEntry(3), same);
    wad.Close(); // every node freed once (the sanitizer build checks)
    EXPECT_EQ(wad.GetEntryCount(), 0u);
}

TEST_F(WadArchiveTest, EntriesOfAnotherVariantAreDropped)
{
    XWadWriter writer;
    // At version 0.004 this wad would be refused, since its variant is not 0 and no base wad was
    // opened before it.
    writer.header.version = 0.002f; // no build stamp rule
    writer.header.variant = 2;
    XWadWriterGroup& group = writer.AddGroup("");
    XWadWriterEntry kept = Entry("kept.png", "k");
    kept.variant = 2;
    group.entries.push_back(kept);
    group.entries.push_back(Entry("base.png", "b"));

    WadArchive wad(nullptr);
    ASSERT_TRUE(Open(wad, writer.Build()));
    // A dropped entry is missing from the list of all entries too, not just from the path lookup.
    EXPECT_EQ(wad.GetEntryCount(), 1u);
    EXPECT_NE(wad.FindEntry("kept.png"), nullptr);
    EXPECT_EQ(wad.FindEntry("base.png"), nullptr);
}

TEST_F(WadArchiveTest, BuildStampTiesVariantWadsToTheirBase)
{
    // Builds a one-entry wad whose entry has the same variant as its header, so the entry is not
    // dropped and the stamp alone decides whether the wad opens.
    auto make = [](uint32_t variant, uint16_t stampValue, float version = 0.004f)
    {
        XWadWriter writer;
        writer.header.version = version;
        writer.header.variant = variant;
        for (uint16_t& value : writer.header.stamp)
            value = stampValue;
        XWadWriterEntry entry = Entry("a.png", "a");
        entry.variant = variant;
        writer.AddGroup("").entries.push_back(entry);
        return writer.Build();
    };
    // A wad of variant 0 is a base and sets the stamp when it opens; another variant must then
    // carry the same one. With bases 7 and then 8, a variant stamped 7 is refused, because the
    // last base counts.
    const struct
    {
        const char* what;
        std::vector<std::pair<uint32_t, uint16_t>> before; // base wads opened first
        uint16_t variantStamp;
        float version;
        bool opens;
    } cases[] = {
        {"before any base wad", {}, 7, 0.004f, false},
        {"after a base of another stamp", {{0, 8}}, 7, 0.004f, false},
        {"after a base of the same stamp", {{0, 7}}, 7, 0.004f, true},
        {"after the last base changed it", {{0, 7}, {0, 8}}, 7, 0.004f, false},
        {"older versions have no stamp", {}, 7, 0.002f, true},
    };
    for (const auto& c : cases)
    {
        // The stamp outlives the archives, so without a reset a base opened by an earlier case
        // would decide this one.
        XWadBuildStamp::Reset();
        for (const auto& [variant, stampValue] : c.before)
        {
            // The base is destroyed at the end of each pass, so the tested wad is compared with
            // the remembered stamp and not with an open archive.
            WadArchive base(nullptr);
            EXPECT_TRUE(Open(base, make(variant, stampValue))) << c.what;
        }
        WadArchive wad(nullptr);
        EXPECT_EQ(Open(wad, make(3, c.variantStamp, c.version)), c.opens) << c.what;
        EXPECT_EQ(wad.IsOpen(), c.opens) << c.what;
    }

    // A base wad refused as damaged leaves the stamp alone.
    XWadBuildStamp::Reset();
    std::vector<uint8_t> damaged = make(0, 7);
    // Cutting the last byte leaves the header and its stamp intact, so the base fails late, on its
    // entry's data, and must still not have set the stamp.
    damaged.resize(damaged.size() - 1);
    WadArchive base(nullptr);
    EXPECT_FALSE(Open(base, damaged));
    uint16_t stamp[XWadFormat::kStampCount];
    XWadBuildStamp::Get(stamp);
    EXPECT_EQ(stamp[0], XWadFormat::kStampUnset);
}

TEST_F(WadArchiveTest, PagesSpritesAndAlternatesAreLinked)
{
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("atlas");
    XWadWriterEntry page = Entry("page.png", "PAGE");
    page.flags = XWadFormat::kFlag_Page;
    page.pageId = 5;
    page.fullWidth = 512;
    page.fullHeight = 256;
    // Full size 512 by 256 over 256 by 128 gives scale 2 and the reduced size checked below.
    page.scaleRecord = Scale(256, 128);
    group.entries.push_back(page);
    XWadWriterEntry sprite = Entry("sprite.png", "");
    sprite.pageId = 5;
    group.entries.push_back(sprite);
    XWadWriterEntry alternate = Entry("page_alt.png", "ALT");
    alternate.flags = XWadFormat::kFlag_AlternatePage;
    alternate.pageId = 5;
    group.entries.push_back(alternate);
    XWadWriterEntry orphan = Entry("orphan.png", "");
    // No page has id 6, so this sprite must stay without a page while the wad still opens.
    orphan.pageId = 6;
    group.entries.push_back(orphan);
    XWadWriterEntry unnumbered = Entry("unnumbered.png", "");
    // A page flag without a page id set is not enough to get a page texture.
    unnumbered.flags = XWadFormat::kFlag_Page;
    group.entries.push_back(unnumbered);

    WadArchive wad(nullptr);
    ASSERT_TRUE(Open(wad, writer.Build()));
    XWadNode* pageNode = wad.FindEntry("atlas/page.png");
    ASSERT_NE(pageNode, nullptr);
    XWadPageTexture* holder = pageNode->GetPageTexture();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(wad.FindPage(5), pageNode);
    EXPECT_EQ(holder->page, pageNode);
    EXPECT_EQ(holder->alternate, wad.FindEntry("atlas/page_alt.png"));
    // The holder keeps the full width of 512, whereas the node's own GetWidth returns the scaled
    // 256.
    EXPECT_EQ(holder->width, 512u);
    EXPECT_EQ(holder->sets[0].count, 0u);
    // GetPage links a sprite to its page. The page itself and its alternate carry the same id but
    // get no such link.
    EXPECT_EQ(pageNode->GetPage(), nullptr);
    EXPECT_EQ(pageNode->GetScale(), 2.0f);
    EXPECT_EQ(pageNode->GetWidth(), 256u);
    EXPECT_EQ(pageNode->GetHeight(), 128u);
    EXPECT_EQ(wad.FindEntry("atlas/sprite.png")->GetPage(), pageNode);
    EXPECT_EQ(wad.FindEntry("atlas/page_alt.png")->GetPage(), nullptr);
    EXPECT_EQ(wad.FindEntry("atlas/orphan.png")->GetPage(), nullptr);
    EXPECT_EQ(wad.FindEntry("atlas/unnumbered.png")->GetPageTexture(), nullptr);
}

TEST_F(WadArchiveTest, OpenFailsWithoutAPathOrAFile)
{
    // One archive takes all three attempts, so a failed Open must leave it closed and ready for
    // the next.
    WadArchive wad(nullptr);
    EXPECT_FALSE(wad.Open("", 1, nullptr));
    EXPECT_FALSE(wad.Open(nullptr, 1, nullptr));
    EXPECT_FALSE(wad.Open("missing.wad", 1, nullptr));
    EXPECT_FALSE(wad.IsOpen());
}

TEST_F(WadArchiveTest, ADamagedDirectoryIsRefused)
{
    XWadWriter writer;
    XWadWriterGroup& group = writer.AddGroup("ui");
    group.entries.push_back(Entry("a.png", "aaaa"));
    // The damaged entry is the second one and is compressed with both extension records, so that
    // its size prefix and each record can be spoiled in turn.
    XWadWriterEntry packed = Entry("b.png", Pattern(300), true);
    packed.rectRecord = Rect(1, 2, 3, 4);
    packed.scaleRecord = Scale(1, 1);
    group.entries.push_back(packed);
    XWadLayout layout;
    const std::vector<uint8_t> good = writer.Build(&layout);
    const uint32_t groupAt = layout.groupOffsets[0];
    const uint32_t entryAt = layout.entryOffsets[1];
    const uint32_t size = static_cast<uint32_t>(good.size());

    typedef std::function<void(std::vector<uint8_t>&)> Damage;
    // Makes a damage that overwrites one 32-bit field. It captures by value, because the returned
    // function outlives the arguments.
    auto set32 = [](size_t at, uint32_t value) -> Damage
    { return [=](std::vector<uint8_t>& bytes) { HuxStoreLE32(bytes.data() + at, value); }; };
    // Offsets 12 and 20 are header fields: the first group's place and the group count. In an
    // entry, 8 is the record size, 16 the name, 148 the data offset and 152 the stored size. The
    // type-6 record starts at 192 and takes 16 bytes, so the type-7 record follows at 192 + 16. A
    // stored size of 2 is too short for the 4-byte length that opens compressed data.
    const struct
    {
        const char* what;
        Damage damage;
    } cases[] = {
        {"shorter than its header", [](std::vector<uint8_t>& bytes) { bytes.resize(20); }},
        {"cut inside the directory", [&](std::vector<uint8_t>& bytes) { bytes.resize(entryAt + 100); }},
        {"first group past the end", set32(12, size)},
        {"more groups than the file holds", set32(20, 0xFFFFFFFFu)},
        {"group path unterminated",
         [&](std::vector<uint8_t>& bytes) { std::memset(&bytes[groupAt + 8], 'g', 132); }},
        {"group record too small", set32(groupAt, 100)},
        {"group record past the end", set32(groupAt, 0xFFFFFF00u)},
        {"entry name unterminated",
         [&](std::vector<uint8_t>& bytes) { std::memset(&bytes[entryAt + 16], 'n', 128); }},
        {"entry record too small", set32(entryAt + 8, 8)},
        {"entry record past the end", set32(entryAt + 8, 0xFFFFFFF0u)},
        {"data offset past the end", set32(entryAt + 148, size)},
        {"stored size past the end", set32(entryAt + 152, size)},
        {"offset and size wrap around",
         [&](std::vector<uint8_t>& bytes)
         {
             // 0x10 + 0xFFFFFFF8 is 0x100000008, which is 8 when cut to 32 bits. A check that adds
             // in 32 bits would take this entry for one inside the file.
             HuxStoreLE32(&bytes[entryAt + 148], 0x10);
             HuxStoreLE32(&bytes[entryAt + 152], 0xFFFFFFF8u);
         }},
        {"compressed entry without its size", set32(entryAt + 152, 2)},
        {"type-6 record too small", set32(entryAt + 192, 4)},
        {"type-7 record too small", set32(entryAt + 192 + 16, 0)},
    };
    for (const auto& c : cases)
    {
        // Starts from the intact bytes each time, so that one case's damage cannot cause the next
        // refusal.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        WadArchive wad(nullptr);
        EXPECT_FALSE(Open(wad, bytes)) << c.what;
        // A refusal must leave nothing behind. The entry ui/a.png is intact and comes before the
        // damaged one, so finding it would reveal a half-loaded directory.
        EXPECT_FALSE(wad.IsOpen()) << c.what;
        EXPECT_EQ(wad.GetEntryCount(), 0u) << c.what;
        EXPECT_EQ(wad.FindEntry("ui/a.png"), nullptr) << c.what;
    }
    // The undamaged bytes do open, which shows that the refusals above come from the damage and
    // not from the wad's design.
    WadArchive wad(nullptr);
    EXPECT_TRUE(Open(wad, good));
}

TEST_F(WadArchiveTest, ARefusedWadIsReportedOnTheErrorStream)
{
    LogCaptureStream sinks[XLogContext::kStreamCount];
    XEventLogStream* base[XLogContext::kStreamCount];
    // The streams write into the local sinks, so they have to be deleted before this function
    // ends.
    for (int which = 0; which < XLogContext::kStreamCount; ++which)
        base[which] = new XEventLogStream(&sinks[which]);
    ASSERT_EQ(g_XWadUnitContext.StartOver("XWad", base), S_OK);

    XWadWriter writer;
    writer.AddGroup("ui").entries.push_back(Entry("a.png", "aaaa"));
    std::vector<uint8_t> bytes = writer.Build();
    // One missing byte puts the end of the entry's data outside the file, which gives the first
    // message. The empty file below fails at offset 0, on its first record.
    bytes.resize(bytes.size() - 1);
    WadArchive wad(nullptr);
    EXPECT_FALSE(Open(wad, bytes));
    EXPECT_FALSE(Open(wad, {}));
    const std::string text = sinks[XLogContext::kStream_Error].Text();
    EXPECT_NE(text.find("XWad       | Wad \"test.wad\" refused: an entry's data lies outside the file"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("refused: a record runs past the end of the file (offset 0)\n"), std::string::npos)
        << text;
    // A wad that is not there is no damage: the game probes until one is missing.
    sinks[XLogContext::kStream_Error].Clear();
    EXPECT_FALSE(wad.Open("missing.wad", 1, nullptr));
    EXPECT_EQ(sinks[XLogContext::kStream_Error].Text(), "");

    // The context was handed these streams, so it is stopped before they are deleted.
    g_XWadUnitContext.Stop();
    for (XEventLogStream* stream : base)
        delete stream;
}
