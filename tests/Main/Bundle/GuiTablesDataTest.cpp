// The GUI's two table files the boot reads, and the code that makes them: a language table for
// every table name a locale or region can choose, and the front end's GUI blob. Both are one
// blob behind a small header in native (little-endian) order; none holds an entry yet. Each
// shipped file is read back field by field: its header, its index sorted by id, every offset
// inside its blob.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameLanguage.h"
#include "Skurls/App/GameSettings.h"
#include "XBase/XFile.h"

namespace
{
constexpr uint32_t kNativeOrder = 1;
// The blob's header: the entry count, padding, and the index table's offset.
constexpr uint64_t kBlobHeaderSize = 16;
constexpr size_t kIndexEntrySize = 16;
// The GUI blob file's leading byte is read and not examined; ours is 0.
constexpr uint8_t kGuiLeadingByte = 0;
constexpr const char* kFrontEndGui = "DataIOS/FrontEnd.gui64";

// Every table name a language index (0 to 11, and one past them) gives in either region.
std::vector<std::string> LanguageTableNames()
{
    std::vector<std::string> names;
    for (uint32_t region : {kLocaleRegion_Europe, kLocaleRegion_US})
        for (uint32_t index = 0; index <= kLanguage_Count; ++index)
        {
            const std::string name = GetLanguageTableName(index, region);
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    return names;
}

std::string LanguageFile(const std::string& name)
{
    return "DataIOS/Language/" + name + "64.bin";
}

// ---- what the code makes -----------------------------------------------------------------------

// A blob with no entry: its index table, empty, starts right after the header.
std::string EmptyBlob()
{
    std::string blob;
    BootData::PutU32(blob, 0);
    BootData::PutU32(blob, 0);
    BootData::PutU64(blob, kBlobHeaderSize);
    return blob;
}

std::string LanguageTable(const std::string& blob)
{
    std::string file;
    BootData::PutU32(file, kNativeOrder);
    BootData::PutU32(file, static_cast<uint32_t>(blob.size()));
    return file + blob;
}

std::string GuiBlobFile(const std::string& blob)
{
    std::string file;
    BootData::PutU8(file, kGuiLeadingByte);
    BootData::PutU32(file, kNativeOrder);
    BootData::PutU32(file, static_cast<uint32_t>(blob.size()));
    return file + blob;
}

// ---- reading back ------------------------------------------------------------------------------

struct Entry
{
    uint32_t id;
    uint64_t offset;
};

// The blob's entries after checking its header and index: the table inside the blob and past
// the header, the ids in ascending order, every offset inside the blob.
::testing::AssertionResult ReadIndex(const std::string& blob, std::vector<Entry>* entries)
{
    if (blob.size() < kBlobHeaderSize)
        return ::testing::AssertionFailure() << "a blob of " << blob.size() << " bytes has no header";
    const auto count = static_cast<int32_t>(BootData::GetU32(blob, 0));
    const uint64_t table = BootData::GetU64(blob, 8);
    if (count < 0)
        return ::testing::AssertionFailure() << "entry count " << count;
    if (table < kBlobHeaderSize || table > blob.size() ||
        (blob.size() - table) / kIndexEntrySize < static_cast<uint64_t>(count))
        return ::testing::AssertionFailure() << "index of " << count << " entries at " << table
                                             << " does not fit a blob of " << blob.size() << " bytes";
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t at = static_cast<size_t>(table) + static_cast<size_t>(i) * kIndexEntrySize;
        const Entry entry = {BootData::GetU32(blob, at), BootData::GetU64(blob, at + 8)};
        if (!entries->empty() && entries->back().id >= entry.id)
            return ::testing::AssertionFailure() << "entry " << i << " is out of id order";
        if (entry.offset >= blob.size())
            return ::testing::AssertionFailure() << "entry " << i << " points past the blob";
        entries->push_back(entry);
    }
    return ::testing::AssertionSuccess();
}

// A header of the given size, then the blob its size field names, and nothing after it.
::testing::AssertionResult SplitFile(const std::string& file, size_t markerAt, std::string* blob)
{
    const size_t header = markerAt + 8;
    if (file.size() < header)
        return ::testing::AssertionFailure() << "a file of " << file.size() << " bytes has no header";
    if (BootData::GetU32(file, markerAt) != kNativeOrder)
        return ::testing::AssertionFailure() << "byte-order marker " << BootData::GetU32(file, markerAt);
    const uint32_t size = BootData::GetU32(file, markerAt + 4);
    if (file.size() - header != size)
        return ::testing::AssertionFailure() << "blob size " << size << " in a file of " << file.size()
                                             << " bytes";
    *blob = file.substr(header);
    return ::testing::AssertionSuccess();
}

class GuiTablesDataTest : public ::testing::TestWithParam<std::string>
{
};
} // namespace

TEST_P(GuiTablesDataTest, TheLanguageTableIsAnEmptyIndexedBlob)
{
    const std::string relative = LanguageFile(GetParam());
    ASSERT_TRUE(BootData::ShipsAsMade(relative, LanguageTable(EmptyBlob())));
    std::string blob;
    ASSERT_TRUE(SplitFile(BootData::ReadShipped(relative), 0, &blob));
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadIndex(blob, &entries));
    EXPECT_TRUE(entries.empty());
    // Every string an entry points at ends inside the blob.
    for (const Entry& entry : entries)
        EXPECT_NE(blob.find('\0', static_cast<size_t>(entry.offset)), std::string::npos) << entry.id;
}

INSTANTIATE_TEST_SUITE_P(Tables, GuiTablesDataTest, ::testing::ValuesIn(LanguageTableNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GuiTablesData, EveryTableNameIsOneOfTheElevenShipped)
{
    EXPECT_EQ(LanguageTableNames().size(), 11u);
}

TEST(GuiTablesData, TheFrontEndGuiBlobHoldsNoRecord)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kFrontEndGui, GuiBlobFile(EmptyBlob())));
    std::string blob;
    ASSERT_TRUE(SplitFile(BootData::ReadShipped(kFrontEndGui), 1, &blob));
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadIndex(blob, &entries));
    EXPECT_TRUE(entries.empty());
    // A record is its length, then that many bytes, all inside the blob.
    for (const Entry& entry : entries)
        EXPECT_LE(entry.offset + 4 + BootData::GetU32(blob, static_cast<size_t>(entry.offset)), blob.size())
            << entry.id;
}

// The game's own path for every language index, in every region, opens through its mounts.
TEST(GuiTablesData, EveryLocaleAndRegionFindsItsTableThroughTheGamesMounts)
{
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    for (uint32_t region : {kLocaleRegion_Europe, kLocaleRegion_US, kLocaleRegion_Korea, kLocaleRegion_Japan})
    {
        game.app->GetSettings().LocaleRegion = region;
        for (uint32_t index = 0; index <= kLanguage_Count; ++index)
        {
            XString path;
            game.app->GetLanguageFilePath(index, &path);
            XFile file;
            EXPECT_EQ(file.Open(path), S_OK) << static_cast<const char*>(path) << " (region " << region << ")";
        }
    }
}
