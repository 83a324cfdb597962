// The GUI's two table files the boot reads, and the code that makes them: a language table for
// every table name a locale or region can choose, made from the text form beside this test
// ("id = text" lines, English in every table but for the few texts a language has its own of), and the front end's GUI
// blob, made from the record form beside it. Both are one blob behind a small header in native
// (little-endian) order. Each shipped file is read back field by field (its header, its index
// sorted by id, every offset inside its blob) and through the game's own loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <json/reader.h>
#include <json/value.h>

#include "BootDataKit.h"
#include "GuiCursorArt.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Game/Src/Skurls/Gui/GuiTableWriter.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameLanguage.h"
#include "Skurls/App/GameSettings.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "HuxScript/Datum.h"
#include "XBase/HuxPtr.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/Items/GuiIconItem.h"
#include "Xrm/sprites/XSpriteSetDescriptor.h"
#include "XBase/XFile.h"

namespace
{
constexpr uint32_t kNativeOrder = 1;
// The blob's header: the entry count, padding, and the index table's offset.
constexpr uint64_t kBlobHeaderSize = 16;
constexpr size_t kIndexEntrySize = 16;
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

std::string FormPath(const char* name)
{
    return std::string(HUX_BOOT_DATA_FORMS_DIR) + "/" + name;
}

std::vector<std::string> FormLines(const char* name)
{
    std::ifstream in(FormPath(name));
    EXPECT_TRUE(in.good()) << FormPath(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The texts of the form by id; a line that is neither blank, a comment nor "id = text" fails
// the test, and so does an id given twice.
std::map<std::string, std::string> FormTexts()
{
    std::map<std::string, std::string> texts;
    const std::vector<std::string> lines = FormLines("GuiTexts.txt");
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string line = Trimmed(lines[i]);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find(" = ");
        if (equals == std::string::npos || equals == 0)
        {
            ADD_FAILURE() << "GuiTexts.txt line " << i + 1 << ": " << line;
            continue;
        }
        const std::string id = Trimmed(line.substr(0, equals));
        EXPECT_TRUE(texts.emplace(id, line.substr(equals + 3)).second) << "GuiTexts.txt: " << id << " twice";
    }
    return texts;
}

// The records of the form, each whole (its length field first).
std::vector<GuiTableWriter::Entry> FormRecords()
{
    using GuiTableWriter::Order;
    std::vector<GuiTableWriter::Entry> records;
    const std::vector<std::string> lines = FormLines("FrontEndGui.txt");
    GuiTableWriter::Record record(Order::kLittle);
    std::string name;
    bool open = false;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string line = Trimmed(lines[i]);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        std::string rest;
        std::getline(words, rest);
        rest = Trimmed(rest);
        if (!open && (word == "record" || word == "style"))
        {
            std::istringstream parts(rest);
            std::string type;
            std::string callback;
            parts >> name >> type >> callback;
            record = GuiTableWriter::Record(Order::kLittle);
            record.Hash(type.c_str());
            // A style's fields follow its type hash: it has no callback.
            if (word == "record")
                record.Hash(callback.c_str());
            open = !name.empty() && !type.empty() && (word == "record" || callback.empty());
        }
        else if (open && word == "end")
        {
            records.push_back({Gui::Hash(name.c_str()), record.Build()});
            open = false;
        }
        else if (open && word == "hash")
            record.Hash(rest.c_str());
        else if (open && (word == "u32" || word == "i32"))
            record.U32(static_cast<uint32_t>(std::strtoll(rest.c_str(), nullptr, 0)));
        else if (open && word == "f32")
            record.F32(std::strtof(rest.c_str(), nullptr));
        else if (open && word == "u8")
            record.Bytes(std::string(1, static_cast<char>(std::strtoul(rest.c_str(), nullptr, 0))));
        else if (open && word == "bytes" && rest.size() % 2 == 0)
        {
            std::string bytes;
            for (size_t at = 0; at < rest.size(); at += 2)
                bytes.push_back(static_cast<char>(std::strtoul(rest.substr(at, 2).c_str(), nullptr, 16)));
            record.Bytes(bytes);
        }
        else
            ADD_FAILURE() << "FrontEndGui.txt line " << i + 1 << ": " << line;
    }
    EXPECT_FALSE(open) << "FrontEndGui.txt ends inside record " << name;
    return records;
}

// The texts a language's table holds in place of the form's, by table name: the few translated
// so far.
const std::map<std::string, std::map<std::string, std::string>>& Translations()
{
    static const std::map<std::string, std::map<std::string, std::string>> translations = {
        {"AllTextGer", {{"FE.Settings.Title", "Einstellungen"}}},
    };
    return translations;
}

// The texts of one table: the form's, with the language's own where it has them. A translated
// id the form lacks fails the test.
std::map<std::string, std::string> TableTexts(const std::string& name)
{
    std::map<std::string, std::string> texts = FormTexts();
    if (const auto found = Translations().find(name); found != Translations().end())
        for (const auto& [id, text] : found->second)
        {
            EXPECT_EQ(texts.count(id), 1u) << name << ": " << id << " is not in the form";
            texts[id] = text;
        }
    return texts;
}

std::string MadeLanguageTable(const std::string& name)
{
    return GuiTableWriter::LanguageFile(TableTexts(name), GuiTableWriter::Order::kLittle);
}

std::string MadeFrontEndGui()
{
    using GuiTableWriter::Order;
    return GuiTableWriter::GuiFile(GuiTableWriter::Blob(FormRecords(), Order::kLittle), Order::kLittle);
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

TEST_P(GuiTablesDataTest, TheLanguageTableIsTheTextFormsIndexedBlob)
{
    const std::string relative = LanguageFile(GetParam());
    ASSERT_TRUE(BootData::ShipsAsMade(relative, MadeLanguageTable(GetParam())));
    std::string blob;
    ASSERT_TRUE(SplitFile(BootData::ReadShipped(relative), 0, &blob));
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadIndex(blob, &entries));
    EXPECT_EQ(entries.size(), FormTexts().size()) << "every id its own hash";
    // Every string an entry points at ends inside the blob.
    for (const Entry& entry : entries)
        EXPECT_NE(blob.find('\0', static_cast<size_t>(entry.offset)), std::string::npos) << entry.id;
}

// The game's loader reads the shipped table without a warning, and every id of the form
// translates to its text.
TEST_P(GuiTablesDataTest, TheGamesLoaderTranslatesEveryIdOfTheForm)
{
    const size_t logged = GameTestKit::Log().text.size();
    Gui::ResetLanguages();
    Gui::LoadLanguage(BootData::ShippedPath(LanguageFile(GetParam())).c_str());
    ASSERT_TRUE(Gui::IsLanguageLoaded());
    EXPECT_EQ(GameTestKit::Log().text.find("***Warning", logged), std::string::npos);
    for (const auto& [id, text] : TableTexts(GetParam()))
        EXPECT_STREQ(Gui::Translate(id.c_str()), text.c_str()) << id;
    Gui::ResetLanguages();
}

INSTANTIATE_TEST_SUITE_P(Tables, GuiTablesDataTest, ::testing::ValuesIn(LanguageTableNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GuiTablesData, EveryTableNameIsOneOfTheElevenShipped)
{
    EXPECT_EQ(LanguageTableNames().size(), 11u);
}

TEST(GuiTablesData, TheFrontEndGuiBlobHoldsTheRecordForm)
{
    ASSERT_TRUE(BootData::ShipsAsMade(kFrontEndGui, MadeFrontEndGui()));
    std::string blob;
    ASSERT_TRUE(SplitFile(BootData::ReadShipped(kFrontEndGui), 1, &blob));
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadIndex(blob, &entries));
    EXPECT_EQ(entries.size(), FormRecords().size());
    // A record is its length, then that many bytes, all inside the blob.
    for (const Entry& entry : entries)
        EXPECT_LE(entry.offset + 4 + BootData::GetU32(blob, static_cast<size_t>(entry.offset)), blob.size())
            << entry.id;
    const size_t logged = GameTestKit::Log().text.size();
    Gui::LoadBlob(BootData::ShippedPath(kFrontEndGui).c_str());
    EXPECT_TRUE(Gui::IsBlobLoaded());
    EXPECT_EQ(GameTestKit::Log().text.find("***Warning", logged), std::string::npos);
    for (const GuiTableWriter::Entry& record : FormRecords())
        EXPECT_NE(Gui::FindBlobRecord(record.id), nullptr) << record.id;
    Gui::UnloadBlob();
}

// Each pointer cursor the boot names is an icon record of the shipped blob, made through the
// Gui's own factories, whose picture is a sprite set of the start-up bundle and whose hotspot
// follows it and lies on the icon; nothing of the record is left over.
TEST(GuiTablesData, EachPointerCursorIsAnIconOfAStartupSpriteSetWithItsHotspot)
{
    BootData::StartClasses();
    HuxPtr<IXGraphSet> startup = BootData::ReadShippedBundle("DataIOS/Bundles/Startup.bdl");
    ASSERT_TRUE(startup);
    std::set<std::string> sprites;
    for (uint32_t i = 0; i < startup->GetGraphCount(); ++i)
        if (HuxPtr<XSpriteSetDescriptor> sprite = BootData::GraphOf<XSpriteSetDescriptor>(startup, i))
            sprites.insert(sprite->GetName());
    ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
    Gui::LoadBlob(BootData::ShippedPath(kFrontEndGui).c_str());
    ASSERT_TRUE(Gui::IsBlobLoaded());
    for (const GuiCursorArt::Cursor& cursor : GuiCursorArt::kCursors)
    {
        SCOPED_TRACE(cursor.name);
        Gui::BlobReader reader;
        ASSERT_TRUE(reader.Open(Gui::Hash(cursor.name).Value()));
        const Gui::Handle made = Gui::CreateItemFromRecord(&reader, Gui::Hash(cursor.name).Value());
        ASSERT_TRUE(made.IsValid());
        ASSERT_TRUE(made.Get()->IsKindOf(Gui::TypeHash(Gui::kType_IconItemImpl)));
        const auto* icon = static_cast<const Gui::IconItemImpl*>(made.Get());
        EXPECT_EQ(sprites.count(icon->GetResourceName().CStr()), 1u) << icon->GetResourceName().CStr();
        EXPECT_TRUE(icon->HasAnyFlag(Gui::BaseItemImpl::kFlag_Visible));
        const Gui::Vector2 hotspot = Gui::Vector2::Read(&reader);
        EXPECT_FALSE(reader.IsSpent());
        EXPECT_EQ(reader.GetRemaining(), 0);
        EXPECT_LE(std::fabs(hotspot.x), icon->GetWidth() / 2);
        EXPECT_LE(std::fabs(hotspot.y), icon->GetHeight() / 2);
    }
    Gui::UnloadBlob();
    Gui::Shutdown();
}

// The ids the program shows today are in the form (and so in every table).
TEST(GuiTablesData, TheTextFormHoldsTheTextsTheProgramShows)
{
    const std::map<std::string, std::string> texts = FormTexts();
    for (const char* id : {"FE.TrainingFailed.Title", "Com.TurnStart.1", "Com.TurnStart.10", "Com.SkurlKill10.3",
                           "Com.Crate.Collected", "Com.Crate.Collected_Infinite", "Comm.RopesLeft.1",
                           "Gui.Vehicle.Tank", "Gui.Vehicle.EnterDrillBoat", "Gui.MobControl1", "Gui.Common.Infinite",
                           "Gui.Hotseat.Prepare", "FE.Crafting.Sauce", "FE.Crafting.Paste", "FE.Crafting.Seeds",
                           "FE.Crafting.Tears"})
        EXPECT_EQ(texts.count(id), 1u) << id;
    std::set<uint32_t> hashes;
    for (const auto& entry : texts)
        EXPECT_TRUE(hashes.insert(Gui::Hash(entry.first.c_str())).second) << entry.first << " shares its hash";
}

// Every text the shipped menus name by id (a text's or a button's title token) is in the form.
TEST(GuiTablesData, EveryTextIdOfTheShippedMenusIsInTheForm)
{
    const std::map<std::string, std::string> texts = FormTexts();
    std::function<void(const Json::Value&, const std::string&)> check = [&](const Json::Value& value,
                                                                           const std::string& file)
    {
        if (value.isObject())
        {
            for (const std::string& key : value.getMemberNames())
            {
                const Json::Value& member = value[key];
                if ((key == "m_LocaliseToken" || key == "m_LocaliseTitleToken") && member.isString() &&
                    !member.asString().empty())
                {
                    EXPECT_EQ(texts.count(member.asString()), 1u) << file << ": " << member.asString();
                }
                check(member, file);
            }
        }
        else if (value.isArray())
        {
            for (const Json::Value& element : value)
                check(element, file);
        }
    };
    uint32_t menus = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BootData::ShippedPath("uidata/menus")))
    {
        Json::Value root;
        std::ifstream in(entry.path());
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &root, nullptr)) << entry.path();
        check(root, entry.path().filename().string());
        ++menus;
    }
    EXPECT_GE(menus, 4u);
}

// Every page of the shipped how-to-play file names its title and body by ids of the form, and
// a picture.
TEST(GuiTablesData, TheHowToPlayPagesTextsAreInTheForm)
{
    const std::map<std::string, std::string> texts = FormTexts();
    const std::string file = BootData::ReadShipped("CommonData/Scripts/HowToPlay.txt");
    const HuxPtr<HuxScript::Datum> pages = HuxScript::Datum::Load("HowToPlay.txt", file.data(), file.data() + file.size());
    ASSERT_TRUE(pages);
    ASSERT_GT(pages->GetChildCount(), 1u);
    for (uint32_t i = 0; i < pages->GetChildCount(); ++i)
    {
        const HuxScript::Datum* page = pages->GetChild(i);
        for (const char* field : {"Title", "Text"})
        {
            const HuxScript::Datum* id = page->Find(field);
            ASSERT_NE(id, nullptr) << "page " << i << " " << field;
            EXPECT_EQ(texts.count(id->GetValueText()), 1u) << id->GetValueText();
        }
        const HuxScript::Datum* image = page->Find("Image");
        ASSERT_NE(image, nullptr) << "page " << i;
        EXPECT_STRNE(image->GetValueText(), "");
    }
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
