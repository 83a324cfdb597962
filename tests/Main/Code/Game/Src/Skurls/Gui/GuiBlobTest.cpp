// GUI blobs and language tables as loaded from files written in either byte order: which ids
// are found, where their pointers lead, what the record reader reads, how the chain of further
// tables is searched, and that a malformed file loads nothing, as a missing one, with one
// warning naming it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GuiTableWriter.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Gui/GuiText.h"
#include "platform/ios/TempDir.h"

using GuiTableWriter::Blob;
using GuiTableWriter::Entry;
using GuiTableWriter::Order;
using GuiTableWriter::Record;

namespace
{
std::string Z(const std::string& text)
{
    return text + '\0';
}

// The log written since the object was made.
class LogSince
{
public:
    LogSince() : m_start(GameTestKit::Log().text.size()) {}
    std::string Text() const { return GameTestKit::Log().text.substr(m_start); }
    int Warnings() const
    {
        const std::string text = Text();
        int count = 0;
        for (size_t at = text.find("***Warning"); at != std::string::npos; at = text.find("***Warning", at + 1))
            ++count;
        return count;
    }

private:
    size_t m_start;
};

class GuiTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Gui::ResetBlob();
        Gui::ResetLanguages();
    }
    void TearDown() override
    {
        Gui::ResetBlob();
        Gui::ResetLanguages();
    }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        m_dir.Write(name, bytes);
        return m_dir.File(name);
    }
    std::string Language(const std::string& name, const std::map<std::string, std::string>& texts,
                         Order order = Order::kLittle)
    {
        return Write(name, GuiTableWriter::LanguageFile(texts, order));
    }
    TempDir m_dir;
};

// ---- GUI blobs ----

// A record of every kind of field: the name, a u32, an f32 and four colour bytes.
std::string SampleRecord(Order order)
{
    Record record(order);
    record.Hash("BaseItemImpl").Hash("").Hash("Panel").U32(0x01020304).F32(1.5f).Bytes("ARGB");
    return record.Build();
}

TEST_F(GuiTablesTest, ABlobReadsTheSameInEitherByteOrder)
{
    for (Order order : {Order::kLittle, Order::kBig})
    {
        SCOPED_TRACE(order == Order::kLittle ? "native" : "swapped");
        const std::string path = Write("a.gui64", GuiTableWriter::GuiFile(
                                                      Blob({{30, SampleRecord(order)}, {5, SampleRecord(order)}}, order), order));
        Gui::LoadBlob(path.c_str());
        ASSERT_TRUE(Gui::IsBlobLoaded());
        EXPECT_EQ(Gui::FindBlobRecord(4), nullptr);
        ASSERT_NE(Gui::FindBlobRecord(5), nullptr);
        ASSERT_NE(Gui::FindBlobRecord(30), nullptr);
        EXPECT_NE(Gui::FindBlobRecord(5), Gui::FindBlobRecord(30));
        // The second lookup, from the cache, finds the same record.
        EXPECT_EQ(Gui::FindBlobRecord(30), Gui::FindBlobRecord(30));
        Gui::BlobReader reader;
        ASSERT_TRUE(reader.Open(30));
        EXPECT_EQ(reader.GetRemaining(), 4 * 5 + 4);
        EXPECT_EQ(reader.ReadHash(), Gui::Hash("BaseItemImpl"));
        EXPECT_EQ(reader.ReadHash(), Gui::Hash(""));
        EXPECT_EQ(reader.ReadHash(), Gui::Hash("Panel"));
        EXPECT_EQ(reader.Read<uint32_t>(), 0x01020304u);
        EXPECT_EQ(reader.Read<float>(), 1.5f);
        char colour[4];
        reader.ReadBytes(colour, 4);
        EXPECT_EQ(std::string(colour, 4), "ARGB") << "bytes come in file order";
        EXPECT_EQ(reader.GetRemaining(), 0);
        EXPECT_FALSE(reader.IsSpent());
        // Past the end: zeros, and the reader stays spent.
        EXPECT_EQ(reader.Read<uint32_t>(), 0u);
        EXPECT_TRUE(reader.IsSpent());
        EXPECT_FALSE(reader.Open(31));
    }
}

TEST_F(GuiTablesTest, ASecondBlobReplacesTheFirstAndAFailedLoadLeavesNone)
{
    Gui::LoadBlob(Write("a.gui64", GuiTableWriter::GuiFile(Blob({{1, SampleRecord(Order::kLittle)}}, Order::kLittle),
                                                           Order::kLittle))
                      .c_str());
    ASSERT_NE(Gui::FindBlobRecord(1), nullptr);
    Gui::LoadBlob(Write("b.gui64", GuiTableWriter::GuiFile(Blob({{2, SampleRecord(Order::kLittle)}}, Order::kLittle),
                                                           Order::kLittle))
                      .c_str());
    EXPECT_EQ(Gui::FindBlobRecord(1), nullptr) << "the first blob and its cached record are gone";
    EXPECT_NE(Gui::FindBlobRecord(2), nullptr);
    const LogSince log;
    Gui::LoadBlob(m_dir.File("missing.gui64").c_str());
    EXPECT_FALSE(Gui::IsBlobLoaded());
    EXPECT_EQ(Gui::FindBlobRecord(2), nullptr);
    EXPECT_EQ(log.Warnings(), 0) << "a missing file is no warning";
}

// ---- malformed files ----

struct Malformed
{
    const char* what;
    std::string file;
};

std::string PutU32(uint32_t value)
{
    std::string out;
    GuiTableWriter::PutU32(out, value, Order::kLittle);
    return out;
}

// A blob whose header fields are given and whose body is the bytes after it.
std::string RawBlob(int32_t count, uint64_t index, const std::string& body)
{
    std::string blob;
    GuiTableWriter::PutU32(blob, static_cast<uint32_t>(count), Order::kLittle);
    GuiTableWriter::PutU32(blob, 0, Order::kLittle);
    GuiTableWriter::PutU64(blob, index, Order::kLittle);
    return blob + body;
}

std::string IndexEntry(uint32_t id, uint64_t offset)
{
    std::string entry;
    GuiTableWriter::PutU32(entry, id, Order::kLittle);
    GuiTableWriter::PutU32(entry, 0, Order::kLittle);
    GuiTableWriter::PutU64(entry, offset, Order::kLittle);
    return entry;
}

// Each shape with the header of a GUI blob (leading byte) or of a language table.
std::vector<Malformed> MalformedFiles(bool gui, const std::string& target)
{
    const auto file = [gui](const std::string& blob, int64_t sizeDelta = 0)
    {
        std::string out = gui ? std::string(1, '\0') : std::string();
        out += PutU32(1);
        out += PutU32(static_cast<uint32_t>(static_cast<int64_t>(blob.size()) + sizeDelta));
        return out + blob;
    };
    const std::string one = Blob({{9, target}}, Order::kLittle);
    const std::string two = target + target;
    std::vector<Malformed> shapes = {
        {"a file shorter than its header", std::string(gui ? 6 : 5, '\x01')},
        {"a size past the file's end", file(one, 1)},
        {"a blob too small for its header", file(std::string(8, '\0'))},
        {"a negative count", file(RawBlob(-1, 16, ""))},
        {"an index past the blob", file(RawBlob(1, 16 + target.size() + 1, target + IndexEntry(9, 16)))},
        {"an index inside the header", file(RawBlob(0, 8, ""))},
        {"an entry outside the blob", file(RawBlob(1, 16 + target.size(), target + IndexEntry(9, 4096)))},
        {"an entry into the header", file(RawBlob(1, 16 + target.size(), target + IndexEntry(9, 0)))},
        {"ids not ascending", file(RawBlob(2, 16 + two.size(), two + IndexEntry(9, 16) + IndexEntry(3, 16 + target.size())))},
        {"equal ids", file(RawBlob(2, 16 + two.size(), two + IndexEntry(9, 16) + IndexEntry(9, 16 + target.size())))},
        // The entry's own offset field as the target: loading rewrites it into a pointer.
        {"an entry into the index", file(RawBlob(1, 16, IndexEntry(9, 24) + std::string(32, '\0')))},
        // A target before the index whose bytes run on into it.
        {"a target running into the index",
         file(RawBlob(1, 20, (gui ? PutU32(12) : std::string("abcd")) + IndexEntry(9, 16) + std::string(32, '\0')))},
    };
    if (gui)
    {
        std::string longRecord = PutU32(1000) + target.substr(4);
        shapes.push_back({"a record longer than the blob", file(RawBlob(1, 16 + longRecord.size(), longRecord + IndexEntry(9, 16)))});
        shapes.push_back({"a record cut by the blob's end", file(RawBlob(1, 16, IndexEntry(9, 16 + 16 - 2)))});
    }
    else
        // The index first, then a string that runs to the blob's end.
        shapes.push_back({"a string without its NUL", file(RawBlob(1, 16, IndexEntry(9, 32) + "abc"))});
    return shapes;
}

TEST_F(GuiTablesTest, AMalformedBlobLoadsNothingWithOneWarningNamingIt)
{
    const std::vector<Malformed> shapes = MalformedFiles(true, SampleRecord(Order::kLittle));
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        SCOPED_TRACE(shapes[i].what);
        const std::string path = Write("bad" + std::to_string(i) + ".gui64", shapes[i].file);
        const LogSince log;
        Gui::LoadBlob(path.c_str());
        EXPECT_FALSE(Gui::IsBlobLoaded());
        EXPECT_EQ(Gui::FindBlobRecord(9), nullptr);
        EXPECT_EQ(log.Warnings(), 1) << log.Text();
        EXPECT_NE(log.Text().find(path), std::string::npos) << log.Text();
    }
}

TEST_F(GuiTablesTest, AMalformedLanguageTableLoadsNothingWithOneWarningNamingIt)
{
    const std::vector<Malformed> shapes = MalformedFiles(false, Z("text"));
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        SCOPED_TRACE(shapes[i].what);
        const std::string path = Write("bad" + std::to_string(i) + ".bin", shapes[i].file);
        for (bool main : {true, false})
        {
            Gui::ResetLanguages();
            if (!main)
                Gui::LoadLanguage(Language("main.bin", {{"Other", "x"}}).c_str());
            const LogSince log;
            if (main)
                Gui::LoadLanguage(path.c_str());
            else
                Gui::AddLanguage(path.c_str());
            EXPECT_EQ(Gui::IsLanguageLoaded(), !main);
            EXPECT_EQ(Gui::FindText(Gui::Hash::FromValue(9)), nullptr);
            EXPECT_EQ(log.Warnings(), 1) << log.Text();
            EXPECT_NE(log.Text().find(path), std::string::npos) << log.Text();
        }
    }
}

// ---- language tables ----

struct Lookup
{
    const char* id;
    const char* text; // null: no translation
};

struct LanguageCase
{
    const char* what;
    // The main table's texts and order, then further tables in the order added, each with the
    // order of its own marker (its data is in the main table's order).
    std::map<std::string, std::string> main;
    Order mainOrder;
    std::vector<std::pair<std::map<std::string, std::string>, Order>> chain;
    std::vector<Lookup> lookups;
};

TEST_F(GuiTablesTest, TheMainTableThenTheChainOldestFirst)
{
    const LanguageCase cases[] = {
        {"native", {{"FE.Yes", "Yes"}, {"FE.No", "No"}}, Order::kLittle, {}, {{"FE.Yes", "Yes"}, {"FE.No", "No"}, {"FE.Maybe", nullptr}}},
        {"swapped", {{"FE.Yes", "Yes"}, {"FE.No", "No"}}, Order::kBig, {}, {{"FE.Yes", "Yes"}, {"FE.No", "No"}}},
        {"count-0 main with the id chained", {}, Order::kLittle, {{{{"FE.Yes", "Chained"}}, Order::kLittle}}, {{"FE.Yes", nullptr}}},
        {"main and chain",
         {{"FE.Yes", "Main"}},
         Order::kLittle,
         {{{{"FE.Yes", "Chained"}, {"DLC.Hat", "Hat"}}, Order::kLittle}},
         {{"FE.Yes", "Main"}, {"DLC.Hat", "Hat"}}},
        {"two chains",
         {{"FE.Yes", "Main"}},
         Order::kLittle,
         {{{{"DLC.Hat", "First"}}, Order::kLittle}, {{{"DLC.Hat", "Second"}, {"DLC.Cap", "Cap"}}, Order::kLittle}},
         {{"DLC.Hat", "First"}, {"DLC.Cap", "Cap"}}},
        {"a chained file with the other marker",
         {{"FE.Yes", "Main"}},
         Order::kBig,
         {{{{"DLC.Hat", "Hat"}}, Order::kLittle}},
         {{"DLC.Hat", "Hat"}, {"FE.Yes", "Main"}}},
    };
    for (const LanguageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Gui::ResetLanguages();
        Gui::LoadLanguage(Language("main.bin", c.main, c.mainOrder).c_str());
        ASSERT_TRUE(Gui::IsLanguageLoaded());
        for (size_t i = 0; i < c.chain.size(); ++i)
        {
            // The data in the main table's order, the marker in the file's own.
            std::vector<Entry> entries;
            for (const auto& [id, text] : c.chain[i].first)
                entries.push_back({Gui::Hash(id.c_str()), Z(text)});
            const std::string blob = Blob(entries, c.mainOrder);
            std::string file = GuiTableWriter::LanguageFile(blob, c.chain[i].second);
            std::string size;
            GuiTableWriter::PutU32(size, static_cast<uint32_t>(blob.size()), c.mainOrder);
            file.replace(4, 4, size);
            Gui::AddLanguage(Write("chain" + std::to_string(i) + ".bin", file).c_str());
        }
        for (const Lookup& lookup : c.lookups)
        {
            SCOPED_TRACE(lookup.id);
            const char* found = Gui::FindText(Gui::Hash(lookup.id));
            const char* translated = Gui::Translate(lookup.id);
            if (lookup.text == nullptr)
            {
                EXPECT_EQ(found, nullptr);
                EXPECT_EQ(translated, lookup.id) << "the very pointer given";
                EXPECT_FALSE(Gui::HasTranslation(lookup.id));
                continue;
            }
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found, lookup.text);
            EXPECT_EQ(translated, found);
            EXPECT_TRUE(Gui::HasTranslation(lookup.id));
            EXPECT_TRUE(Gui::IsTextTableString(found));
            // Found again (from the cache for the main table) at the same place.
            EXPECT_EQ(Gui::FindText(Gui::Hash(lookup.id)), found);
        }
    }
}

TEST_F(GuiTablesTest, IsTextTableStringIsStrictlyInsideTheBlob)
{
    Gui::LoadLanguage(Language("main.bin", {{"A", "first"}}).c_str());
    const char* text = Gui::FindText(Gui::Hash("A"));
    ASSERT_NE(text, nullptr);
    // The writer puts the first string right after the 16-byte header, and the index (one entry)
    // right after the string.
    const char* start = text - 16;
    const char* end = text + 6 + 16;
    EXPECT_FALSE(Gui::IsTextTableString(start));
    EXPECT_TRUE(Gui::IsTextTableString(start + 1));
    EXPECT_TRUE(Gui::IsTextTableString(end - 1));
    EXPECT_FALSE(Gui::IsTextTableString(end));
    EXPECT_FALSE(Gui::IsTextTableString("first"));
    EXPECT_FALSE(Gui::IsTextTableString(nullptr));
}

TEST_F(GuiTablesTest, ALanguageChangeDropsTheChainAndAMissingFileLeavesIt)
{
    Gui::LoadLanguage(Language("eng.bin", {{"FE.Yes", "Yes"}}).c_str());
    Gui::AddLanguage(Language("dlc.bin", {{"DLC.Hat", "Hat"}}).c_str());
    const char* hat = Gui::FindText(Gui::Hash("DLC.Hat"));
    ASSERT_NE(hat, nullptr);
    // A main table that cannot be opened: none loaded, the chain kept.
    Gui::LoadLanguage(m_dir.File("missing.bin").c_str());
    EXPECT_FALSE(Gui::IsLanguageLoaded());
    EXPECT_EQ(Gui::FindText(Gui::Hash("DLC.Hat")), nullptr) << "no main table, no search";
    Gui::LoadLanguage(Language("fra.bin", {{"FE.Yes", "Oui"}}).c_str());
    EXPECT_STREQ(Gui::Translate("FE.Yes"), "Oui");
    EXPECT_STREQ(Gui::Translate("DLC.Hat"), "DLC.Hat") << "the chain went with the change";
    Gui::AddLanguage(Language("dlc2.bin", {{"DLC.Hat", "Chapeau"}}).c_str());
    EXPECT_STREQ(Gui::Translate("DLC.Hat"), "Chapeau");
    // A further table that cannot be opened changes nothing.
    Gui::AddLanguage(m_dir.File("missing.bin").c_str());
    EXPECT_STREQ(Gui::Translate("DLC.Hat"), "Chapeau");
    Gui::UnloadLanguages();
    EXPECT_FALSE(Gui::IsLanguageLoaded());
    EXPECT_STREQ(Gui::Translate("FE.Yes"), "FE.Yes");
}

// Texts items hold point into the table a language change replaces: the table stays readable
// and counts as a table string (so no text frees into it) until the languages are unloaded.
TEST_F(GuiTablesTest, ATextKeptAcrossALanguageChangeStaysReadable)
{
    Gui::LoadLanguage(Language("eng.bin", {{"FE.Yes", "Yes"}}).c_str());
    Gui::AddLanguage(Language("dlc.bin", {{"DLC.Hat", "Hat"}}).c_str());
    {
        Gui::Text yes;
        ASSERT_TRUE(yes.SetFromId(Gui::Hash("FE.Yes")));
        Gui::Text hat;
        ASSERT_TRUE(hat.SetFromId(Gui::Hash("DLC.Hat")));
        const Gui::Text copy = yes;
        Gui::LoadLanguage(Language("fra.bin", {{"FE.Yes", "Oui"}}).c_str());
        EXPECT_STREQ(yes.CStr(), "Yes");
        EXPECT_STREQ(hat.CStr(), "Hat");
        EXPECT_TRUE(Gui::IsTextTableString(yes.CStr()));
        EXPECT_TRUE(Gui::IsTextTableString(hat.CStr()));
        EXPECT_EQ(copy.Length(), 3u);
        EXPECT_STREQ(Gui::Translate("FE.Yes"), "Oui");
    }
}

TEST_F(GuiTablesTest, AnEmptyHashTranslatesNothingAndTheEmptyIdIsAnId)
{
    Gui::LoadLanguage(Language("eng.bin", {{"", "blank"}, {"X", "x"}}).c_str());
    Gui::Text text("old");
    EXPECT_TRUE(text.SetFromId(Gui::Hash("")));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(text.SetFromId(Gui::Hash("Y")));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(Gui::Translate(nullptr), nullptr);
}
} // namespace
