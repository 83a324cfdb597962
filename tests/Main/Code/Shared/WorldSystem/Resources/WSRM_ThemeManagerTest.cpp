// Themes and the theme list file: renumbering in file order, defaults of a theme's fields,
// lookups by name and index, a written file read back, and files built to exhaust the reader.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "ResourceFixture.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "XBase/XString.h"

namespace
{
// A theme entry of the file: its stored id and the fields of its theme block.
std::string Entry(int index, uint32_t id, const std::string& block)
{
    // The block goes in as raw JSON, so a test can pass a number or an empty object as well as a
    // proper theme.
    return "\"Theme_[" + std::to_string(index) + "]\": {\"WSIDBase\": {\"m_ID\": " + std::to_string(id) +
           "}, \"WSRM_Theme\": " + block + "}";
}

// The system part is raw JSON too, which lets a test leave out the count or give it a wrong type.
// Entries keep the order of the vector, and a comma goes before each but the first.
std::string ThemeFile(const std::string& system, const std::vector<std::string>& entries)
{
    std::string list;
    for (const std::string& entry : entries)
        list += (list.empty() ? "" : ", ") + entry;
    return "{\"system\": " + system + ", \"list\": {" + list + "}}";
}

// The upper 16 bits hold the type and the lower 16 the index: 2007 * 65536 is 131530752, so kTheme
// | 1 is theme 2007/1.
constexpr uint32_t kTheme = 2007u << 16;

// The theme manager is tested by itself, fed with files written to the system folder.
class WSRM_ThemeManagerTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        UseTestFolder();
        // The table must be initialised before a read; a cleared manager creates no themes.
        ASSERT_TRUE(Themes().Initialise());
    }
    WSRM_ThemeManager& Themes() { return m_system->GetThemeManager(); }
    // Writes the text as a theme file and reads it straight back, answering what the reader
    // answers.
    bool Read(const std::string& text)
    {
        PutSystemFile("themes.thm", text);
        return Themes().SerialiseIn("themes.thm");
    }
    // Lists name@id for the indices from 1 up to the number in use. This relies on the indices
    // having no holes: with 1 and 3 in use the count is 2, and the list would show the first theme
    // and a gap.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (uint32_t i = 1; i <= Themes().GetUID().GetUsedCount(); ++i)
        {
            const WSRM_Theme* theme = Themes().GetAt(i);
            names.push_back(theme != nullptr ? std::string(theme->GetName()) + "@" +
                                                   std::to_string(theme->GetID()->GetFull())
                                             : "<gap>");
        }
        return names;
    }
};

TEST_F(WSRM_ThemeManagerTest, ThemesAreRenumberedInFileOrder)
{
    // Theme_[7] stands first in the text but Theme_[3] becomes theme 1, so the number in the key
    // decides the order, not the position. The stored ids 7 and 3 give way to 1 and 2.
    ASSERT_TRUE(Read(ThemeFile("{\"loopCount\": 8}", {Entry(7, kTheme | 7, R"({"m_Name": "seven"})"),
                                                       Entry(3, kTheme | 3, R"({"m_Name": "three"})")})));
    EXPECT_EQ(Names(), (std::vector<std::string>{"three@" + std::to_string(kTheme | 1),
                                                 "seven@" + std::to_string(kTheme | 2)}));
}

TEST_F(WSRM_ThemeManagerTest, EntriesWithoutAnIdOrWithAnUnsafeNameTakeNoIndex)
{
    DiagnosticLog log;
    // Id 0 has neither half, 5 lacks the type, and kTheme alone lacks the index. The names refused
    // hold a slash, a backslash, a colon or two dots in a row, while the single dot in a.b is
    // allowed. The null entry is passed over as well.
    ASSERT_TRUE(Read(ThemeFile("{\"loopCount\": 20}", {
                                                          Entry(1, 0, R"({"m_Name": "zero"})"),
                                                          Entry(2, 5, R"({"m_Name": "no type"})"),
                                                          Entry(3, kTheme, R"({"m_Name": "no index"})"),
                                                          Entry(4, kTheme | 4, R"({"m_Name": "../up"})"),
                                                          Entry(5, kTheme | 5, R"({"m_Name": "a/b"})"),
                                                          Entry(6, kTheme | 6, R"({"m_Name": "a\\b"})"),
                                                          Entry(7, kTheme | 7, R"({"m_Name": "c:d"})"),
                                                          Entry(8, kTheme | 8, R"({"m_Name": "x..y"})"),
                                                          "\"Theme_[9]\": null",
                                                          Entry(10, kTheme | 10, R"({"m_Name": "kept"})"),
                                                          Entry(11, kTheme | 11, R"({"m_Name": "a.b"})"),
                                                      })));
    // The two themes that remain get 1 and 2, so the skipped entries leave no holes.
    EXPECT_EQ(Names(), (std::vector<std::string>{"kept@" + std::to_string(kTheme | 1),
                                                 "a.b@" + std::to_string(kTheme | 2)}));
    // Skipping is silent and the read still succeeds.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(WSRM_ThemeManagerTest, ACountThatIsMissingZeroOrNoNumberReadsNoThemes)
{
    const std::string entry = Entry(1, kTheme | 1, R"({"m_Name": "one"})");
    // The last value is no object at all, so the count cannot even be looked up. In each case the
    // read succeeds and the valid entry is left out.
    for (const char* system : {"{}", "{\"loopCount\": 0}", "{\"loopCount\": \"3\"}", "7"})
    {
        SCOPED_TRACE(system);
        // A new start for each case, so that slot 1 cannot hold a theme from an earlier one.
        ASSERT_TRUE(Themes().Initialise());
        EXPECT_TRUE(Read(ThemeFile(system, {entry})));
        EXPECT_EQ(Themes().GetAt(1), nullptr);
    }
    ASSERT_TRUE(Themes().Initialise());
    // A root that is an array and a file without a system part also count as files with no themes,
    // not as errors.
    EXPECT_TRUE(Read("[1, 2]"));
    EXPECT_TRUE(Read("{\"list\": {}}"));
}

TEST_F(WSRM_ThemeManagerTest, AnotherVersionWarnsAndStillLoads)
{
    struct VersionCase
    {
        const char* version;
        std::vector<std::string> reports;
    };
    // The integer 1 reads as 1.0. The step above 1 in a 32-bit float is about 0.00000012, so the
    // extra 0.00000001 is lost and no warning follows. A version given as text is no number and
    // reads as 0.
    const VersionCase cases[] = {
        {"1.0", {}},
        {"1", {}},
        {"1.00000001", {}}, // equal as a 32-bit float
        {"2",
         {"Warning ThemeManager File version inconsistency", "Current Version [1.000000] --> Loaded Version [2.000000]"}},
        {"\"1.0\"",
         {"Warning ThemeManager File version inconsistency", "Current Version [1.000000] --> Loaded Version [0.000000]"}},
    };
    for (const VersionCase& c : cases)
    {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(Themes().Initialise());
        DiagnosticLog log;
        ASSERT_TRUE(Read(ThemeFile(std::string("{\"version\": ") + c.version + ", \"loopCount\": 2}",
                                   {Entry(1, kTheme | 1, R"({"m_Name": "one"})")})));
        // The whole log is compared, so a matching version must report nothing and another one
        // exactly these two lines.
        EXPECT_EQ(log.Texts(), c.reports);
        EXPECT_NE(Themes().GetAt(1), nullptr);
    }
}

TEST_F(WSRM_ThemeManagerTest, FieldsTakeTheirDefaultsWhenMissing)
{
    // The four blocks are an empty object, fields of the wrong type, a colour with parts wrong or
    // missing, and a block that is a bare number.
    ASSERT_TRUE(Read(ThemeFile("{\"loopCount\": 5}",
                               {Entry(1, kTheme | 1, R"({})"),
                                Entry(2, kTheme | 2, R"({"m_Name": 5, "m_SongFileName": "NULL", "m_RimColor": 3})"),
                                Entry(3, kTheme | 3, R"({"m_Name": "c", "m_RimColor": {"r": 0.5, "g": 1, "b": "x"}})"),
                                Entry(4, kTheme | 4, R"(7)")})));
    // The defaults for missing fields are real texts: NoName for the name and description, NULL
    // for the rest.
    const WSRM_Theme* bare = Themes().GetAt(1);
    ASSERT_NE(bare, nullptr);
    EXPECT_STREQ(bare->GetName(), "NoName");
    EXPECT_STREQ(bare->GetDescription(), "NoName");
    EXPECT_STREQ(bare->GetSoilTextureFileName(), "NULL");
    EXPECT_STREQ(bare->GetSongFileName(), "NULL");
    EXPECT_STREQ(bare->GetSkyboxFileName(), "NULL");
    EXPECT_STREQ(bare->GetWaterFileName(), "NULL");
    EXPECT_STREQ(bare->GetBundleName(), "NULL");
    // A missing environment still leaves a value to read, and that value is a JSON null. The
    // pointer itself is not null.
    ASSERT_NE(bare->GetEnvironmentInfo(), nullptr);
    EXPECT_TRUE(bare->GetEnvironmentInfo()->IsNull());

    const WSRM_Theme* wrong = Themes().GetAt(2);
    EXPECT_STREQ(wrong->GetName(), ""); // present but no text
    // A colour that is no object gives four zeros, and the bits show them to be plain zeros, not
    // negative ones.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(wrong->GetRimColor()[i]), 0u);

    // Each part of the colour is read by itself: the whole number 1 is accepted, while the text in
    // b and the missing a become 0 without spoiling r and g.
    const WSRM_Theme* partial = Themes().GetAt(3);
    EXPECT_EQ(partial->GetRimColor()[0], 0.5f);
    EXPECT_EQ(partial->GetRimColor()[1], 1.0f);
    EXPECT_EQ(partial->GetRimColor()[2], 0.0f);
    EXPECT_EQ(partial->GetRimColor()[3], 0.0f); // no "a"

    const WSRM_Theme* number = Themes().GetAt(4); // a block that is no object reads as an empty one
    EXPECT_STREQ(number->GetName(), "NoName");
}

TEST_F(WSRM_ThemeManagerTest, AnEntryWithoutAThemeBlockStopsTheReadKeepingWhatCameBefore)
{
    // The id 131530754 is kTheme | 2, so the second entry has a valid id and lacks only its theme
    // block.
    EXPECT_FALSE(Read(ThemeFile("{\"loopCount\": 4}", {Entry(1, kTheme | 1, R"({"m_Name": "one"})"),
                                                       "\"Theme_[2]\": {\"WSIDBase\": {\"m_ID\": 131530754}}",
                                                       Entry(3, kTheme | 3, R"({"m_Name": "three"})")})));
    // Theme 1 stays although the read answers false, so a caller must not take false to mean an
    // empty table. The third entry is not reached.
    EXPECT_STREQ(Themes().GetAt(1)->GetName(), "one");
    EXPECT_EQ(Themes().GetAt(2), nullptr); // the entry that failed keeps no theme
    EXPECT_FALSE(Themes().GetUID().IsIDUsed(2));
    EXPECT_EQ(Themes().GetAt(3), nullptr);
}

TEST_F(WSRM_ThemeManagerTest, LookupsByNameWithoutCaseAndByIndex)
{
    ASSERT_TRUE(Read(ThemeFile("{\"loopCount\": 3}", {Entry(1, kTheme | 1, R"({"m_Name": "china"})"),
                                                       Entry(2, kTheme | 2, R"({"m_Name": "arctic"})")})));
    DiagnosticLog log;
    // The name shared, in either case, is answered with null or -1 and without a report, unlike an
    // unknown name such as desert, which is logged.
    EXPECT_EQ(Themes().FindByName("SHARED"), nullptr);
    EXPECT_EQ(Themes().FindIndexByName("Shared"), -1);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(Themes().FindByName("China"), Themes().GetAt(1));
    EXPECT_EQ(Themes().FindIndexByName("ARCTIC"), 2);
    EXPECT_EQ(Themes().FindByName("desert"), nullptr);
    EXPECT_EQ(Themes().FindByName(""), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Could not find theme with provided name [desert]",
                                                     "Could not find theme with provided name []"}));
    // Index 0 is not used for a theme, and 1000 and 65535 lie past the last slot; all three answer
    // null.
    EXPECT_EQ(Themes().GetAt(0), nullptr);
    EXPECT_EQ(Themes().GetAt(1000), nullptr);
    EXPECT_EQ(Themes().GetAt(65535), nullptr);
    EXPECT_EQ(Themes().Find(XID(2007, 2)), Themes().GetAt(2));
}

TEST_F(WSRM_ThemeManagerTest, MissingAndMalformedFiles)
{
    DiagnosticLog log;
    // Neither a null nor an empty name may reach the file system; both are plain failures.
    EXPECT_FALSE(Themes().SerialiseIn(nullptr));
    EXPECT_FALSE(Themes().SerialiseIn(""));
    EXPECT_FALSE(Themes().SerialiseIn("absent.thm"));
    const std::string path = RootPrefix() + "system/absent.thm";
    // The report carries the full path, that is the root prefix, the system folder and the name.
    EXPECT_EQ(log.Texts().back(), "WSRM_ThemeManager::SerialiserIn --> Problem Reading File [" + path + "]");
    // The text breaks off after 11 characters, where a value should start. So the report gives
    // offset 11 and RapidJSON's error code 3, an invalid value.
    EXPECT_FALSE(Read("{\"system\": "));
    EXPECT_EQ(log.Texts().back(), "Error in parsing " + RootPrefix() + "system/themes.thm @ 11 [3]");
}

TEST_F(WSRM_ThemeManagerTest, ThemesWrittenOutReadBackTheSame)
{
    // The keys 4 and 8 leave gaps, so the themes are renumbered before they are written. The
    // environment holds nested objects, arrays and a null, to show that it survives whatever its
    // shape.
    ASSERT_TRUE(Read(ThemeFile(
        "{\"loopCount\": 9}",
        {Entry(4, kTheme | 4, R"({"m_Name": "china", "m_Description": "hills", "m_SoilTextureFileName": "soil.tga",
            "m_SongFileName": "song", "m_SkyboxFileName": "sky", "m_WaterFileName": "", "m_BundleName": "China",
            "m_RimColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1},
            "m_EnvironmentInfoSerialised": {"WS_Environment": {"m_FogEnd": -9000.5, "m_Names": ["a", "b"],
                                                              "m_Deep": {"x": {"y": [1, 2, {"z": null}]}}}}})"),
         Entry(8, kTheme | 8, R"({"m_Name": "arctic"})")})));
    ASSERT_TRUE(Themes().SerialiseOut("out.thm"));
    // The table is initialised again between writing and reading, so what is compared below comes
    // from the file and not from memory.
    ASSERT_TRUE(Themes().Initialise());
    ASSERT_TRUE(Themes().SerialiseIn("out.thm"));

    EXPECT_EQ(Names(), (std::vector<std::string>{"china@" + std::to_string(kTheme | 1),
                                                 "arctic@" + std::to_string(kTheme | 2)}));
    const WSRM_Theme* china = Themes().GetAt(1);
    EXPECT_STREQ(china->GetDescription(), "hills");
    EXPECT_STREQ(china->GetSoilTextureFileName(), "soil.tga");
    EXPECT_STREQ(china->GetSongFileName(), "song");
    EXPECT_STREQ(china->GetSkyboxFileName(), "sky");
    // The field was there with an empty text, so it must come back empty and not turn into the
    // default NULL.
    EXPECT_STREQ(china->GetWaterFileName(), "");
    EXPECT_STREQ(china->GetBundleName(), "China");
    const float rim[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(china->GetRimColor()[i]), std::bit_cast<uint32_t>(rim[i])) << i;
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    ASSERT_NE(china->GetEnvironmentInfo(), nullptr);
    china->GetEnvironmentInfo()->Accept(writer);
    // The members come back sorted by name: m_Deep was last in the input and is first here. Array
    // elements keep their order.
    EXPECT_STREQ(text.GetString(),
                 R"({"WS_Environment":{"m_Deep":{"x":{"y":[1,2,{"z":null}]}},"m_FogEnd":-9000.5,"m_Names":["a","b"]}})");
    // The written file names its themes by their index and counts one past the highest.
    const std::string written = m_folder.Read("root:/uidata/system/out.thm");
    EXPECT_NE(written.find("\"Theme_[2]\""), std::string::npos);
    EXPECT_NE(written.find("\"loopCount\" : 3"), std::string::npos);
    EXPECT_NE(written.find("\"title\" : \"Skurls Q.Y.V ThemeManager System File\""), std::string::npos);
}

TEST_F(WSRM_ThemeManagerTest, AThemeFileThatCannotBeWrittenIsNoSuccess)
{
    ASSERT_TRUE(Read(ThemeFile("{\"loopCount\": 2}", {Entry(1, kTheme | 1, R"({"m_Name": "one"})")})));
    DiagnosticLog log;
    // An empty name and a folder that does not exist both fail before anything is written.
    EXPECT_FALSE(Themes().SerialiseOut(""));
    EXPECT_FALSE(Themes().SerialiseOut("no/such/folder.thm"));
    // A full disk: the open succeeds, the write does not.
    if (std::filesystem::exists("/dev/full"))
    {
        // The link gives the device a name inside the system folder, the place where the manager
        // writes. Systems without /dev/full skip this part.
        std::filesystem::create_symlink("/dev/full", m_folder.File("root:/uidata/system/full.thm"));
        // Each write to this device fails for lack of space, so a writer that checked only the
        // open would wrongly report success.
        EXPECT_FALSE(Themes().SerialiseOut("full.thm"));
        EXPECT_EQ(log.Texts().back(),
                  "WSRM_ThemeManager::SerialiseOut --> Problem Writing File [" + RootPrefix() + "system/full.thm]");
    }
}

TEST_F(WSRM_ThemeManagerTest, AHugeCountOverManyEntriesLoadsWhatTheTableHolds)
{
    std::vector<std::string> entries;
    // The keys run from 3 to 3600 in steps of three, so the reader also has to cope with missing
    // numbers in between.
    for (int i = 1; i <= 1200; ++i)
        entries.push_back(Entry(i * 3, kTheme | static_cast<uint32_t>(i), "{\"m_Name\": \"t" + std::to_string(i) + "\"}"));
    DiagnosticLog log;
    // The count is the largest 32-bit value. A reader that trusted it would look for over four
    // billion entries, so the work has to be bounded by what the file holds.
    EXPECT_TRUE(Read(ThemeFile("{\"loopCount\": 4294967295}", entries)));
    // Indices 1 to 999 are filled, and the other 201 themes are dropped without failing the read.
    EXPECT_EQ(Themes().GetUID().GetUsedCount(), 999u);
    EXPECT_STREQ(Themes().GetAt(1)->GetName(), "t1");
    EXPECT_STREQ(Themes().GetAt(999)->GetName(), "t999");
    EXPECT_EQ(Themes().GetAt(1000), nullptr);
    EXPECT_EQ(Themes().CreateTheme(XID(2007, 0)), nullptr); // the pool's last ids have no slot
    // A creation that fails must not use up an index, or the count would drift away from the
    // themes in the table.
    EXPECT_EQ(Themes().GetUID().GetUsedCount(), 999u);
    // An index given outright that has no slot is refused as well, and is not marked as used.
    EXPECT_EQ(Themes().CreateTheme(XID(2007, 1000)), nullptr);
    EXPECT_FALSE(Themes().GetUID().IsIDUsed(1000));
}

TEST_F(WSRM_ThemeManagerTest, AnEnvironmentNestedTooDeeplyIsRefused)
{
    // Ten thousand nested arrays would take a parser that calls itself for each level deep into
    // its stack, so the depth has to be limited.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    DiagnosticLog log;
    EXPECT_FALSE(Read(ThemeFile("{\"loopCount\": 2}",
                                {Entry(1, kTheme | 1, "{\"m_Name\": \"deep\", \"m_EnvironmentInfoSerialised\": " + deep +
                                                          "}")})));
    // The refusal applies to the whole file: the entry has a valid name, but no theme is created.
    EXPECT_EQ(Themes().GetAt(1), nullptr);
    ASSERT_FALSE(log.Texts().empty());
    // Searching backwards from position 0 matches only at the start, so this checks how the report
    // begins.
    EXPECT_EQ(log.Texts().back().rfind("Error in parsing ", 0), 0u);
}

TEST_F(WSRM_ThemeManagerTest, CreatingAThemeTakesAFreeIndexOrTheGivenOne)
{
    // Index 0 asks for a free index, and the first one is 1. The type 9 is not kept: a theme's id
    // has type 2007 whatever the caller passes.
    WSRM_Theme* free = Themes().CreateTheme(XID(9, 0));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(*free->GetID(), XID(2007, 1));
    WSRM_Theme* given = Themes().CreateTheme(XID(2007, 40));
    EXPECT_EQ(Themes().GetAt(40), given);
    // Creating at an index already in use puts the new theme in the slot. The test does not use
    // the pointer to the earlier theme after this.
    WSRM_Theme* replacing = Themes().CreateTheme(XID(2007, 40));
    EXPECT_EQ(Themes().GetAt(40), replacing);
    // After a clear the manager is not ready and creates nothing until it is initialised again.
    Themes().Clear();
    EXPECT_FALSE(Themes().IsReady());
    EXPECT_EQ(Themes().CreateTheme(XID(2007, 0)), nullptr);
}

TEST_F(WSRM_ThemeManagerTest, ACloneCarriesNameAndDescriptionOnly)
{
    WSRM_Theme theme;
    theme.SetID(XID(2007, 3));
    theme.SetName("china");
    theme.SetDescription("hills");
    theme.SetSongFileName("song");
    theme.SetBundleName(XString("China"));
    // The caller owns the clone, so it is held in a unique_ptr.
    const std::unique_ptr<XIDBase> copy(theme.Clone());
    const auto* clone = static_cast<const WSRM_Theme*>(copy.get());
    EXPECT_STREQ(clone->GetName(), "china");
    EXPECT_STREQ(clone->GetDescription(), "hills");
    // The song is empty and not NULL, since that default comes from reading a file and not from
    // making a theme.
    EXPECT_STREQ(clone->GetSongFileName(), "");
    // The clone has a blank id, so two themes do not claim the same index.
    EXPECT_EQ(*clone->GetID(), XID());
    // Here the pointer itself is null, unlike a theme read from a file without an environment.
    EXPECT_EQ(clone->GetEnvironmentInfo(), nullptr);
    EXPECT_STREQ(theme.GetBundleName(), "China");
    // Assigning a theme to itself must keep its texts; clearing the target before copying would
    // lose them.
    theme.Assign(theme);
    EXPECT_STREQ(theme.GetName(), "china");
}
} // namespace
