// The content catalogue reading manifests: entries to their types' controllers, the header's
// version, mounts, zip and translation table, the refusals that keep a manifest from
// repointing the program's files, and the language table paths.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HUX/src/XZip/ZipBuilder.h"
#include "HuxScript/DatumError.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "XBase/XString.h"

namespace
{
// A catalogue over a scratch folder mounted as "bootScripts", "scripts" and "bootData".
class CatalogueTest : public ::testing::Test
{
protected:
    // Both names lead to the scratch folder itself, and the "scripts" mount comes from the mount
    // member. The controllers must exist before a manifest is loaded, or its entries are dropped.
    void SetUp() override
    {
        mount.vfs->SetMount("bootScripts", (dir.path + "/").c_str(), nullptr);
        mount.vfs->SetMount("bootData", (dir.path + "/").c_str(), nullptr);
        groups->CreateControllers();
    }
    // Tests write the same file name again and again and count on the new text taking the place of
    // the old.
    void Write(const std::string& file, const std::string& text) { dir.Write(file, text); }
    // The folder a mount name resolves to; empty when it is not mounted.
    std::string Resolve(const char* path)
    {
        XString out;
        return SUCCEEDED(mount.vfs->ResolvePath(path, &out, nullptr)) ? std::string(out) : std::string();
    }
    // Counts the archives with a non-zero pathHash. An archive can be listed without being open,
    // so the result may be lower than the size of the list.
    uint32_t OpenArchives() const
    {
        uint32_t open = 0;
        for (const ManifestArchive& archive : groups->GetArchives())
            open += archive.pathHash != 0 ? 1 : 0;
        return open;
    }

    // The order of these members matters. The mount is built from the folder's path, so the folder
    // comes first, and destruction runs in reverse: the catalogue goes before the mounts, and the
    // mounts before the folder.
    GameTestKit::ScratchFolder dir;
    SchemeTestKit::ScriptsMount mount{dir.path};
    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
};

// One manifest text, the number of entries it should leave for some types, and the single report
// expected from the datum layer.
struct ManifestCase
{
    const char* name;
    std::string text;
    // (type, entries of that type)
    std::vector<std::pair<uint32_t, uint32_t>> counts;
    // The datum layer's one report, or null for none.
    const char* report;
};
} // namespace

TEST_F(CatalogueTest, EachManifestShapeLeavesItsEntries)
{
    // A Header counts as one only in first place. Put second, it is taken for an entry, reported
    // for having no Type, and its Version is not used. A bad header or entry costs one report and
    // nothing more: the good entries around it are still added. A known type without a controller,
    // such as Fort, leaves no entry and no report, while an unknown one such as Castle is
    // reported.
    const std::vector<ManifestCase> cases = {
        {"no header",
         "M = { a = { Type = \"Theme\"; } b = { Type = \"Scheme\"; SchemeFile = \"s\"; } }",
         {{RGM_Theme, 1}, {RGM_Scheme, 1}},
         nullptr},
        {"header not first",
         "M = { a = { Type = \"Theme\"; } Header = { Version = 3; } b = { Type = \"Theme\"; } }",
         {{RGM_Theme, 2}},
         "the datum 'Type' is undefined"},
        {"paths without a key",
         "M = { Header = { Paths = { RootMappedPath = \"packA\"; DataZip = \"\"; } Version = 1; } "
         "a = { Type = \"Theme\"; } }",
         {{RGM_Theme, 1}},
         "the datum 'ZipMappedPath' is undefined"},
        {"lower-case type",
         "M = { a = { Type = \"mission\"; } }",
         {{RGM_Mission, 1}, {RGM_Theme, 0}},
         nullptr},
        {"type without a controller", "M = { a = { Type = \"Fort\"; } }", {{RGM_Fort, 0}}, nullptr},
        {"unknown type",
         "M = { a = { Type = \"Castle\"; } b = { Type = \"Theme\"; } }",
         {{RGM_Theme, 1}},
         "the datum 'Type' is undefined for"},
        {"no type",
         "M = { a = { Title = \"x\"; } b = { Type = \"Theme\"; } }",
         {{RGM_Theme, 1}},
         "HuxScript::ToGuid : *** FAILURE ***\n\t...the datum 'Type' is undefined in 'a'"},
    };
    for (const ManifestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new catalogue for each case, so the counts start from zero rather than adding to those
        // of earlier manifests.
        HuxPtr<ResourceGroupMan> fresh(new ResourceGroupMan);
        fresh->CreateControllers();
        Write("Case.txt", c.text);
        // Cleared just before the load, so the reports counted below come from this manifest
        // alone.
        HuxScript::ClearErrors();
        fresh->LoadManifest("bootScripts:/", "Case.txt");
        for (const auto& [type, count] : c.counts)
            EXPECT_EQ(fresh->GetEntryCount(type), count) << "type " << type;
        if (c.report == nullptr)
            EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << HuxScript::GetError(0);
        else
        {
            // Exactly one: a faulty entry must not be reported a second time further on. It is an
            // ASSERT because the next check reads the first report.
            ASSERT_EQ(HuxScript::GetErrorCount(), 1u);
            EXPECT_NE(std::string(HuxScript::GetError(0)).find(c.report), std::string::npos)
                << HuxScript::GetError(0);
        }
    }
    // The one whose header was not first: its first statement is an entry like the others.
    HuxPtr<ResourceGroupMan> fresh(new ResourceGroupMan);
    fresh->CreateControllers();
    // Picks the "header not first" case by its position, so a case inserted before it would change
    // what is loaded here.
    Write("Case.txt", cases[1].text);
    fresh->LoadManifest("bootScripts:/", "Case.txt");
    // Starts at a value the lookup cannot give for two entries, so the 0 below shows that it was
    // written.
    uint32_t index = 9;
    EXPECT_EQ(fresh->FindEntry(RGM_Theme, "A", &index), S_OK);
    EXPECT_EQ(index, 0u);
    // Entry 1 is "b", which comes after the misplaced Header. It still has version 0 and not 3.
    EXPECT_EQ(fresh->GetController(RGM_Theme)->GetEntry(1)->Version, 0u) << "no header, version 0";
}

TEST_F(CatalogueTest, ALaterManifestReplacesUnlessItsVersionIsLower)
{
    // Makes a manifest with one scheme, always named Pro, so the three files differ only in
    // version and in the SchemeFile that tells which of them won.
    const auto manifest = [](int version, const char* file)
    {
        return "M = { Header = { Version = " + std::to_string(version) +
               "; } Pro = { Type = \"Scheme\"; SchemeFile = \"" + file + "\"; } }";
    };
    Write("Two.txt", manifest(2, "two"));
    Write("One.txt", manifest(1, "one"));
    Write("TwoAgain.txt", manifest(2, "again"));
    // Taken before the first load and used to the end, which works because loading changes the
    // controller's entries and does not replace the controller.
    const auto* schemes = static_cast<const RGScheme*>(groups->GetController(RGM_Scheme));
    groups->LoadManifest("bootScripts:/", "Two.txt");
    // Version 1 against the stored 2 is refused, so there is still one entry and it still says
    // "two".
    groups->LoadManifest("bootScripts:/", "One.txt");
    ASSERT_EQ(schemes->GetCount(), 1u);
    EXPECT_STREQ(schemes->GetRecord(0).SchemeFile, "two");
    // An equal version is enough to replace.
    groups->LoadManifest("bootScripts:/", "TwoAgain.txt");
    EXPECT_STREQ(schemes->GetRecord(0).SchemeFile, "again");
    EXPECT_EQ(schemes->GetEntry(0)->Version, 2u);
}

TEST_F(CatalogueTest, ManifestsReadBeforeTheControllersAddNothing)
{
    Write("Themes.txt", "M = { china = { Type = \"Theme\"; } }");
    HuxPtr<ResourceGroupMan> early(new ResourceGroupMan);
    // With no controllers there is nowhere to put the entry, and it is not kept for later: the
    // count is still 0 once they are made, and the manifest has to be loaded again.
    early->LoadManifest("bootScripts:/", "Themes.txt");
    EXPECT_EQ(early->GetController(RGM_Theme), nullptr);
    early->CreateControllers();
    EXPECT_EQ(early->GetEntryCount(RGM_Theme), 0u);
    early->LoadManifest("bootScripts:/", "Themes.txt");
    EXPECT_EQ(early->GetEntryCount(RGM_Theme), 1u);
    EXPECT_EQ(early->GetController(RGM_Script), nullptr);
    EXPECT_EQ(early->GetController(30), nullptr);
    EXPECT_EQ(early->GetEntryDatum(RGM_Script, 0), nullptr);
    // The first lookup must change this 7 to 0. The failing one must leave that 0 alone, so a
    // caller can test only the result and keep its old index.
    uint32_t index = 7;
    EXPECT_EQ(early->FindEntry(RGM_Theme, "CHINA", &index), S_OK);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(early->FindEntry(RGM_Theme, "japan", &index), E_FAIL);
    EXPECT_EQ(index, 0u) << "untouched";
}

// Each of the 17 kept types has its controller of that type; the others none.
TEST_F(CatalogueTest, TheControllersStandAtTheirTypes)
{
    uint32_t made = 0;
    // Walks every type number and skips those without a controller, so the total shows that none
    // is missing and none was added.
    for (uint32_t type = 0; type < RGM_TypeCount; ++type)
        if (const ResourceGroupControllerBase* controller = groups->GetController(type))
        {
            // A controller filed under another type's number would receive that type's entries.
            EXPECT_EQ(controller->GetType(), type);
            ++made;
        }
    EXPECT_EQ(made, 17u);
    // Made once: a second call keeps the controllers and what they hold.
    ASSERT_EQ(groups->AddEntry(RGM_Theme, SchemeTestKit::Parse("china = { Type = \"Theme\"; }").Get(), 1), S_OK);
    // Kept to compare addresses: equal counts alone would not show that the second call left the
    // same object in place.
    const ResourceGroupControllerBase* themes = groups->GetController(RGM_Theme);
    EXPECT_EQ(groups->CreateControllers(), S_OK);
    EXPECT_EQ(groups->GetController(RGM_Theme), themes);
    EXPECT_EQ(groups->GetEntryCount(RGM_Theme), 1u);
    // The static getters must lead to the very controllers that the catalogue holds under those
    // types.
    EXPECT_EQ(ResourceGroupMan::GetDlcs(), groups->GetController(RGM_DLC));
    EXPECT_EQ(ResourceGroupMan::GetFanfares(), groups->GetController(RGM_FanFare));
    EXPECT_EQ(ResourceGroupMan::GetVehicleEnabled(), groups->GetController(RGM_VehicleEnabled));
    // Releases the catalogue. The static getters must then give null and not a pointer to a
    // destroyed controller.
    groups = nullptr;
    EXPECT_EQ(ResourceGroupMan::GetSpeeches(), nullptr) << "no service";
}

TEST_F(CatalogueTest, AZipNamedTwiceOpensOnceAndWithOtherCaseTwice)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"inside.txt", "from the zip", false}});
    Write("Pack.zip", std::string(zip.bytes.begin(), zip.bytes.end()));
    // Each manifest gets its own entry name, so the final count of three shows that all of them
    // were read, whatever became of their zips.
    const auto manifest = [](const char* zipPath, const char* entry)
    {
        return std::string("M = { Header = { Paths = { RootMappedPath = \"packroot\"; DataZip = \"") +
               zipPath + "\"; ZipMappedPath = \"packzip\"; } Version = 1; } " + entry +
               " = { Type = \"Theme\"; } }";
    };
    Write("A.txt", manifest("bootScripts:/Pack.zip", "a"));
    Write("B.txt", manifest("bootScripts:/Pack.zip", "b"));
    Write("C.txt", manifest("bootScripts:/PACK.zip", "c"));
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    groups->LoadManifest("bootScripts:/", "A.txt");
    groups->LoadManifest("bootScripts:/", "B.txt");
    // Both manifests give the same path text, so the second uses the archive already open. Its
    // mounts match the existing ones, which is no error.
    EXPECT_EQ(OpenArchives(), 1u);
    EXPECT_EQ(log.Errors(), "") << "the same mounts again";
    HuxPtr<HuxScript::Datum> none;
    HuxPtr<IXStream> inside;
    // Reading a file through the zip's mount shows that there is an open archive behind it and not
    // just a name.
    ASSERT_EQ(mount.vfs->OpenStream("packzip:/inside.txt", kXStorage_Read, inside.Receive()), S_OK);
    // The root mount leads to the folder the manifest was loaded from.
    EXPECT_EQ(Resolve("packroot:"), dir.path + "/");
    groups->LoadManifest("bootScripts:/", "C.txt");
    // Paths are told apart by their exact text, case included. The list's size is checked and not
    // the open ones, since whether "PACK.zip" opens depends on the case rules of the host's file
    // system.
    EXPECT_EQ(groups->GetArchives().size(), 2u) << "another text, another archive";
    EXPECT_EQ(groups->GetEntryCount(RGM_Theme), 3u);
}

// A zip that does not open leaves a mount with nothing behind it; the next manifest naming it
// tries again.
TEST_F(CatalogueTest, AZipThatDidNotOpenIsTriedAgain)
{
    // RootMappedPath is empty, so the zip's mount is the only one this manifest asks for.
    const std::string manifest =
        "M = { Header = { Paths = { RootMappedPath = \"\"; DataZip = \"bootScripts:/Late.zip\"; "
        "ZipMappedPath = \"late\"; } Version = 1; } }";
    Write("Late.txt", manifest);
    // Late.zip has not been written yet, so this load has nothing to open.
    groups->LoadManifest("bootScripts:/", "Late.txt");
    EXPECT_EQ(OpenArchives(), 0u);
    const ZipBuilder::Built zip = ZipBuilder::Build({{"inside.txt", "late", true}});
    Write("Late.zip", std::string(zip.bytes.begin(), zip.bytes.end()));
    // Started only after the failed attempt, so it covers the second load alone. That load meets
    // the "late" mount left by the first and must take it over without an error line.
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    groups->LoadManifest("bootScripts:/", "Late.txt");
    EXPECT_EQ(OpenArchives(), 1u);
    EXPECT_EQ(log.Errors(), "");
    HuxPtr<IXStream> inside;
    EXPECT_EQ(mount.vfs->OpenStream("late:/inside.txt", kXStorage_Read, inside.Receive()), S_OK);
}

// A zip file that opens but is no archive is read once however many manifests name it: one
// line, and its mount stands with nothing behind it.
TEST_F(CatalogueTest, AFileThatIsNoZipIsReadOnce)
{
    const ZipBuilder::Built zip = ZipBuilder::Build({{"inside.txt", "from the zip", false}});
    const std::string whole(zip.bytes.begin(), zip.bytes.end());
    // Four ways to be no archive: no bytes, bytes of no zip, and two cuts of a real one. A zip
    // keeps its directory at the end, so the first half lacks it, while the last 30 bytes have the
    // end but not the data before it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"junk", std::string(4000, 'P')},
        {"first half", whole.substr(0, whole.size() / 2)},
        {"last bytes", whole.substr(whole.size() - 30)},
    };
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        HuxPtr<ResourceGroupMan> fresh(new ResourceGroupMan);
        fresh->CreateControllers();
        Write("Bad.zip", bytes);
        const std::string manifest = "M = { Header = { Paths = { RootMappedPath = \"\"; DataZip = "
                                     "\"bootScripts:/Bad.zip\"; ZipMappedPath = \"bad\"; } Version = 1; } "
                                     "e = { Type = \"Theme\"; } }";
        // The same text under two names stands for two manifests that share one bad zip. The
        // second load must add neither a log line nor an archive.
        Write("A.txt", manifest);
        Write("B.txt", manifest);
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        fresh->LoadManifest("bootScripts:/", "A.txt");
        fresh->LoadManifest("bootScripts:/", "B.txt");
        EXPECT_NE(log.Errors().find("\"bootScripts:/Bad.zip\" is not a zip archive"), std::string::npos)
            << log.Errors();
        // The first line break must be the last character. An empty log would pass this too, as
        // both sides become npos, so the check before it is needed as well.
        EXPECT_EQ(log.Errors().find('\n'), log.Errors().size() - 1) << "one line";
        // The bad file keeps its place in the list with a null archive, which is how the catalogue
        // can know it on the second load.
        ASSERT_EQ(fresh->GetArchives().size(), 1u);
        EXPECT_EQ(fresh->GetArchives()[0].archive.Get(), nullptr);
        HuxPtr<IXStream> inside;
        EXPECT_TRUE(FAILED(mount.vfs->OpenStream("bad:/inside.txt", kXStorage_Read, inside.Receive())));
        EXPECT_EQ(fresh->GetEntryCount(RGM_Theme), 1u);
        // The mounts outlive this row's catalogue, so the name is taken away for the next row to
        // define it anew.
        mount.vfs->RemoveMount("bad");
    }
}

// A manifest names its own mounts; it may not repoint one that the program or another
// manifest defined. Its entries are read all the same.
TEST_F(CatalogueTest, AManifestCannotRepointAnotherMount)
{
    dir.Write("other/x.txt", "x");
    // DataZip stays empty, so these manifests test the mount names alone and open no file.
    const auto manifest = [](const char* root, const char* zipMount)
    {
        return std::string("M = { Header = { Paths = { RootMappedPath = \"") + root +
               "\"; DataZip = \"\"; ZipMappedPath = \"" + zipMount +
               "\"; } Version = 1; } e = { Type = \"Theme\"; } }";
    };
    // Loaded from the "other" folder, so "own" leads there. Steal.txt asks for the same name from
    // the folder above, which would move it.
    Write("other/Own.txt", manifest("own", ""));
    Write("Program.txt", manifest("bootScripts", ""));
    Write("Steal.txt", manifest("own", ""));
    // Asks for a new name and a taken one together. Each is judged by itself: "mine" is mounted
    // and "scripts" is refused.
    Write("ZipOver.txt", manifest("mine", "scripts"));
    groups->LoadManifest("bootScripts:/other/", "Own.txt");
    ASSERT_EQ(Resolve("own:"), dir.path + "/other/");
    // Read before the loads because this mount is not set up in this file's SetUp; the test only
    // needs it to stay the same.
    const std::string scripts = Resolve("scripts:");
    for (const char* file : {"Program.txt", "Steal.txt", "ZipOver.txt"})
    {
        SCOPED_TRACE(file);
        // A new capture for each file, so every one of them must raise its own line.
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        groups->LoadManifest("bootScripts:/", file);
        EXPECT_NE(log.Errors().find("may not repoint"), std::string::npos) << log.Errors();
    }
    EXPECT_EQ(Resolve("bootScripts:"), dir.path + "/");
    EXPECT_EQ(Resolve("own:"), dir.path + "/other/");
    EXPECT_EQ(Resolve("scripts:"), scripts);
    EXPECT_EQ(Resolve("mine:"), dir.path + "/") << "its own new mount stands";
    // All four manifests name their entry "e" with version 1, so each replaces the one before it,
    // including those with a refused mount.
    EXPECT_EQ(groups->GetEntryCount(RGM_Theme), 1u) << "one entry, replaced by each manifest";
    EXPECT_EQ(groups->GetController(RGM_Theme)->GetCount(), 1u);

    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    // Loading the first manifest again asks for "own" at the folder it already has, which does not
    // count as repointing.
    groups->LoadManifest("bootScripts:/other/", "Own.txt");
    EXPECT_EQ(log.Errors(), "") << "the same definition again";
}

// A translation table's name is a plain base name, and its path fits in 255 characters; any
// other is refused with one line and nothing is added.
TEST_F(CatalogueTest, ATranslationNameMustBePlainAndItsPathFit)
{
    const auto manifest = [](const std::string& name) {
        return "M = { Header = { Translations = \"" + name + "\"; Version = 1; } e = { Type = \"Theme\"; } }";
    };
    // A slash or a colon in the name could lead the path to another folder or mount. The last name
    // is made of plain letters, so only its length can refuse it: 300 characters are over 255 even
    // before the rest of the path is added.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"Pack_01-a", nullptr},
        {"../../etc/x", "is not a plain name"},
        {"a/b", "is not a plain name"},
        {"c:x", "is not a plain name"},
        {std::string(300, 'n'), "more than 255 characters"},
    };
    for (const auto& [name, refusal] : cases)
    {
        SCOPED_TRACE(name.substr(0, 20));
        Write("T.txt", manifest(name));
        // No table file is written in this test, so the plain name must stay silent even though
        // there is no table to read.
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        groups->LoadManifest("bootScripts:/", "T.txt");
        if (refusal == nullptr)
            EXPECT_EQ(log.Errors(), "");
        else
        {
            EXPECT_NE(log.Errors().find(refusal), std::string::npos) << log.Errors();
            // The check above has already shown that the log is not empty, which this comparison
            // needs.
            EXPECT_EQ(log.Errors().find('\n'), log.Errors().size() - 1) << "one line";
        }
        // Every round adds "e" with version 1 again and so replaces it, which keeps the count at
        // 1.
        EXPECT_EQ(groups->GetEntryCount(RGM_Theme), 1u) << "the entries are read";
    }
}

// Needs no fixture, as the path is put together from the arguments alone.
TEST(LanguageFilePathTest, EachLanguageAndRegionHasItsTable)
{
    struct Case
    {
        uint32_t index;
        uint32_t region;
        const char* path;
    };
    // Region 1 turns the English table into the American one at indices 0, 2 and 11, but leaves
    // German at 4 as it is. Index 1 is American even in region 0. Index 40 with region 2 stands
    // for values outside the table and falls back to English.
    const Case cases[] = {
        {0, 0, "bootData:/language/Pack_AllTextEng.bin"},  {0, 1, "bootData:/language/Pack_AllTextUsa.bin"},
        {1, 0, "bootData:/language/Pack_AllTextUsa.bin"},  {2, 0, "bootData:/language/Pack_AllTextEng.bin"},
        {2, 1, "bootData:/language/Pack_AllTextUsa.bin"},  {3, 0, "bootData:/language/Pack_AllTextFra.bin"},
        {4, 1, "bootData:/language/Pack_AllTextGer.bin"},  {5, 0, "bootData:/language/Pack_AllTextIta.bin"},
        {6, 0, "bootData:/language/Pack_AllTextJpn.bin"},  {7, 0, "bootData:/language/Pack_AllTextPol.bin"},
        {8, 0, "bootData:/language/Pack_AllTextRus.bin"},  {9, 0, "bootData:/language/Pack_AllTextSpa.bin"},
        {10, 0, "bootData:/language/Pack_AllTextPor.bin"}, {11, 0, "bootData:/language/Pack_AllTextEng.bin"},
        {11, 1, "bootData:/language/Pack_AllTextUsa.bin"}, {40, 2, "bootData:/language/Pack_AllTextEng.bin"},
    };
    for (const Case& c : cases)
    {
        XString path;
        ASSERT_EQ(GetLanguageFilePath(c.index, c.region, "bootData", "Pack", &path), S_OK);
        EXPECT_STREQ(path, c.path) << c.index << " " << c.region;
    }
    // 255 characters fit; one more is refused and the output kept.
    const std::string fits(255 - std::string("m:/language/_AllTextEng.bin").size(), 'b');
    XString path("kept");
    // The parts around the name take 27 characters, "m:/language/" being 12 and "_AllTextEng.bin"
    // 15, so the name has 228 and the path exactly 255.
    ASSERT_EQ(GetLanguageFilePath(0, 0, "m", fits.c_str(), &path), S_OK);
    EXPECT_EQ(path.GetLength(), 255u);
    // Set back to a known text, so the check after the refused call shows that the output was not
    // touched. With 229 characters in the name the path would be 256.
    path = "kept";
    EXPECT_EQ(GetLanguageFilePath(0, 0, "m", (fits + "b").c_str(), &path), E_FAIL);
    EXPECT_STREQ(path, "kept");
}
