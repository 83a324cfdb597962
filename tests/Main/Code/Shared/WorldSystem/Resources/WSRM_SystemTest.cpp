// The world resource system's start-up and lookups: Initialise's steps and failures, lookups by
// id and path with kinds from outside, prefab paths, and a second start-up after a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "WorldSystem/Files/WSRM_RootPrefix.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Texture.h"

namespace
{
// A create callback that makes nothing but counts its calls. The counter is static and outlives a
// test, so a test that reads it sets it to 0 first.
struct Calls
{
    // Handing back the resource's own address gives a non-null asset without any renderer.
    static void* Create(WSRM_Resource* resource)
    {
        ++created;
        return resource;
    }
    inline static int created = 0;
};

// Each test writes the files its start-up needs, calls Start and then asks the system what it
// registered.
class WSRM_SystemTest : public ResourceTest
{
protected:
    // The three system files a loose start-up reads from the test folder.
    void PutStartFiles(const char* systemList = "[DIR] textures/editor/\n[ICON] 1000 \"placement.tga\"\n",
                       const char* list = "[TEXTURE] 1 \"soil.tga\"\n")
    {
        PutSystemFile("wsthemes.thm", kChinaThemes);
        PutSystemFile("system_reslist.txt", systemList);
        PutSystemFile("reslist.txt", list);
    }
    // The 2 is the prepare mode that GetPrepareMode later reports; the base folder is the one the
    // test files were written under.
    bool Start() { return m_system->Initialise(2, m_base.c_str()); }
    // Walks the slots up to the loop limit and counts the filled ones. The table is used
    // unchecked, so the kind must be one that has a table.
    uint32_t Count(uint16_t kind)
    {
        WSRM_Manager* table = m_system->GetManager(kind);
        uint32_t n = 0;
        for (uint32_t i = 0; i < table->GetLoopMax(); ++i)
            n += table->GetAt(i) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(WSRM_SystemTest, StartUpReadsThemesAndBothListsAndSetsLoaded)
{
    PutStartFiles();
    DiagnosticLog log;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_system->IsLoaded());
    EXPECT_EQ(m_system->GetPrepareMode(), 2);
    EXPECT_FALSE(m_system->AreFilesFromArchives());
    EXPECT_STREQ(m_system->GetPathTable().GetRootPrefix().GetText(), RootPrefix().c_str());
    EXPECT_STREQ(WSRM_GetRootPrefix().GetText(), RootPrefix().c_str());
    ASSERT_NE(m_system->GetThemeManager().FindByName("china"), nullptr);
    // The second list continues in the folder the first one set.
    const WSRM_Resource* soil = m_system->GetResource(XID(3002, 1));
    // The system list sets textures/editor/ and the second list names only soil.tga, so the joined
    // name shows that the folder carries over between the lists.
    ASSERT_NE(soil, nullptr);
    EXPECT_STREQ(soil->GetRelativeFileName(), "textures/editor/soil.tga");
    EXPECT_NE(m_system->GetResource(XID(3002, 1000)), nullptr);
    // Each of these tables has two slots more than its capacity constant.
    EXPECT_EQ(m_system->GetManager(3002)->GetSlotCount(), WSRM_System::kTextureCapacity + 2);
    EXPECT_EQ(m_system->GetManager(3003)->GetSlotCount(), WSRM_System::kPrefabCapacity + 2);
    EXPECT_EQ(m_system->GetManager(3013)->GetSlotCount(), WSRM_System::kUserPrefabCapacity + 2);
    // Kind 3007 does have a manager, but one without slots, so a lookup of that kind finds
    // nothing.
    EXPECT_FALSE(m_system->GetManager(3007)->HasStorage());
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(WSRM_SystemTest, EachFailingStepAnswersFalseWithItsReport)
{
    // A row says which of the three files exist. The texture count shows how far the start-up
    // came: without reslist.txt the system list has been read already, so its one icon is
    // registered.
    struct FailCase
    {
        const char* name;
        bool themes, systemList, list;
        const char* report;
        uint32_t textures; // registered when the failure is reported
    };
    const FailCase cases[] = {
        {"no theme file", false, true, true, "Cannot initialise the World Resource System --> Theme Manager Load Issue",
         0},
        {"no system list", true, false, true,
         "Cannot initialise the World Resource System --> Could not open system_reslist.txt", 0},
        {"no list", true, true, false, "Cannot initialise the World Resource System --> Could not open reslist.txt",
         1},
    };
    for (const FailCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The system is emptied and given a new folder for each row, so neither resources nor
        // files of the row before can change the result.
        Empty();
        TempDir folder;
        m_base = folder.Path() + "/";
        if (c.themes)
            folder.Write(m_systemFolder + "wsthemes.thm", kChinaThemes);
        if (c.systemList)
            folder.Write(m_systemFolder + "system_reslist.txt", "[ICON] 1000 \"placement.tga\"\n");
        if (c.list)
            folder.Write(m_systemFolder + "reslist.txt", "[TEXTURE] 1 \"soil.tga\"\n");
        DiagnosticLog log;
        EXPECT_FALSE(Start());
        EXPECT_FALSE(m_system->IsLoaded());
        // This must stop the test on an empty log, because back() on an empty vector is undefined.
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().back().text, c.report);
        EXPECT_TRUE(log.Entries().back().error);
        // Count needs the texture table, so the table has to exist even when the first step, the
        // themes, fails.
        EXPECT_EQ(Count(3002), c.textures);
    }
}

TEST_F(WSRM_SystemTest, AnEmptyListFailsLikeAMissingOneAndAnEndLineStillReadsTheSecond)
{
    // The system list exists here but holds no bytes.
    PutStartFiles("", "[TEXTURE] 1 \"soil.tga\"\n");
    EXPECT_FALSE(Start());
    Empty();
    // The [END] line ends only its own list: icon 1000 after it is not registered, while texture 1
    // of the second list is.
    PutStartFiles("[END]\n[ICON] 1000 \"never.tga\"\n", "[TEXTURE] 1 \"soil.tga\"\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_system->GetResource(XID(3002, 1000)), nullptr);
    EXPECT_NE(m_system->GetResource(XID(3002, 1)), nullptr);
}

TEST_F(WSRM_SystemTest, ASecondStartUpAfterAResetReusesTheTables)
{
    PutStartFiles();
    ASSERT_TRUE(Start());
    // The table's address is kept so that the second start-up can be shown to use the same table
    // and not a new one.
    const WSRM_Manager* textures = m_system->GetManager(3002);
    // The reset clears the loaded flag and the root prefix; the next start-up sets both again from
    // the same files.
    m_system->Reset();
    EXPECT_FALSE(m_system->IsLoaded());
    EXPECT_TRUE(m_system->GetPathTable().GetRootPrefix().IsEmpty());
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_system->GetManager(3002), textures);
    EXPECT_EQ(Count(3002), 2u); // the first start-up's resources were deleted, not kept beside
    EXPECT_NE(m_system->GetResource(XID(3002, 1)), nullptr);
}

TEST_F(WSRM_SystemTest, AStartUpRunTwiceForgetsTheThemeOfTheOldThemeTable)
{
    // Only the second list names a theme, so china is still the current theme when the first
    // start-up ends.
    PutStartFiles("[ICON] 1000 \"placement.tga\"\n", "[THEME] china\n[TEXTURE] 1 \"soil.tga\"\n");
    ASSERT_TRUE(Start());
    EXPECT_NE(m_system->GetCurrentTheme(), nullptr);
    // Without a reset the lists would go on with a theme the second start-up deleted.
    ASSERT_TRUE(Start());
    // The icon is read before the [THEME] line, so it must have no theme. Had the old current
    // theme survived, the icon would carry an id from the first run, while soil.tga after the line
    // gets 2007/1.
    EXPECT_EQ(m_system->GetResource(XID(3002, 1000))->GetThemeID(), XID());
    EXPECT_EQ(m_system->GetResource(XID(3002, 1))->GetThemeID(), XID(2007, 1));
}

TEST_F(WSRM_SystemTest, ALookupByIdAnswersOnlyKindsThatHaveATable)
{
    // Texture 40001 sits at the upper end of the texture table, and prefab 2001 is registered
    // under kind 3003 only.
    PutStartFiles("[ICON] 1000 \"placement.tga\"\n[PREFAB] 2001 3003 0 \"hill\" \"hill.lnd\"\n",
                  "[TEXTURE] 40001 \"last.tga\"\n");
    ASSERT_TRUE(Start());
    struct IdCase
    {
        uint16_t kind;
        uint16_t index;
        bool found;
    };
    // The rows probe the edges: kinds below, above and between those with tables, index 0, and the
    // indices just past 40001. Prefab 2001 also answers under 3010, but not under 3013, which has
    // a table of its own.
    const IdCase cases[] = {
        {1, 1000, false},    {2005, 1000, false}, {2999, 1000, false}, {3007, 1000, false},
        {3014, 1000, false}, {65535, 1000, false}, {3002, 0, false},   {0, 1000, false},
        {3002, 40002, false}, {3002, 40003, false}, {3002, 1000, true}, {3002, 40001, true},
        {3003, 2001, true},  {3010, 2001, true}, // the prefab kinds share one table
        {3013, 2001, false},
    };
    for (const IdCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.index));
        EXPECT_EQ(m_system->GetResource(XID(c.kind, c.index)) != nullptr, c.found);
    }
    EXPECT_EQ(m_system->GetManager(2999), nullptr);
    EXPECT_EQ(m_system->GetManager(3014), nullptr);
}

TEST_F(WSRM_SystemTest, ALookupByPathTakesTheKindFromTheExtension)
{
    // The first folder is written with backslashes on purpose: a lookup must find the same prefab
    // whichever slash the list or the caller uses.
    PutStartFiles("[DIR] themes\\china\\land\\\n[PREFAB] 4 3003 0 \"hill\" \"hill.lnd\"\n",
                  "[DIR] textures/\n[TEXTURE] 9 \"A.DDS\"\n");
    ASSERT_TRUE(Start());
    // Kind 0 asks the system to take the kind from the extension, here .lnd and so 3003.
    EXPECT_EQ(m_system->FindResource("themes/china/land/hill.lnd", 0), m_system->GetResource(XID(3003, 4)));
    EXPECT_EQ(m_system->FindResource("themes\\china\\land\\hill.lnd", 0), m_system->GetResource(XID(3003, 4)));
    EXPECT_EQ(m_system->FindResource("textures/A.DDS", 0), m_system->GetResource(XID(3002, 9)));
    EXPECT_EQ(m_system->FindResource("textures/a.dds", 0), nullptr); // paths compare exactly
    // A kind that is given wins over the extension, and 2999 has no table, so the existing file is
    // not found.
    EXPECT_EQ(m_system->FindResource("themes/china/land/hill.lnd", 2999), nullptr);
    // Without an extension kind 0 cannot be resolved, and an empty path matches nothing even when
    // the kind is valid.
    EXPECT_EQ(m_system->FindResource("themes/china/land/hill", 0), nullptr);
    EXPECT_EQ(m_system->FindResource("", 3003), nullptr);
}

TEST_F(WSRM_SystemTest, KindsFromExtensions)
{
    // Kind 0 means unknown. Case does not matter, as B.DDS shows. Only the last extension of the
    // file name counts: a.lnd.bak is unknown, and so is dir.lnd/x, whose dot belongs to the
    // folder.
    const std::pair<const char*, uint16_t> cases[] = {
        {"a.png", 3002},  {"a/B.DDS", 3002}, {"c.tga", 3002}, {"w.wld", 3001}, {"w.sgr", 3001}, {"l.lnd", 3003},
        {"s.sld", 3004},  {"d.drs", 3005},   {"d.dec", 3006}, {"s.wls", 3007}, {"l.lyr", 3008}, {"b.bld", 3010},
        {"r.rgr", 3011},  {"c.cgm", 3012},   {"noext", 0},    {"", 0},         {"a.txt", 0},    {"a.lnd.bak", 0},
        {"dir.lnd/x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WSRM_System::GetKindFromExtension(c.first), c.second) << c.first;
}

TEST_F(WSRM_SystemTest, PrefabPathsOfLooseFiles)
{
    StartWithThemes();
    // The game's base folder with the files served loose: the themes folder behind the long prefix.
    m_system->GetPathTable().Initialise(1000, "uidata:/", "paths");
    EXPECT_STREQ(m_system->GetPathTable().GetRootPrefix().GetText(), "uidata:/root:/uidata/");

    WSRM_String full, relative;
    // The theme id gives the folder china, and the kind gives both the subfolder and the
    // extension: 3003 becomes land and .lnd. The full path is the root prefix followed by the
    // relative path.
    ASSERT_TRUE(m_system->BuildPrefabPath("hill", 3003, XID(2007, 1), full, relative));
    EXPECT_STREQ(full.GetText(), "uidata:/root:/uidata/themes/china/land/hill.lnd");
    EXPECT_STREQ(relative.GetText(), "themes/china/land/hill.lnd");

    // Theme 2007/5 leads to the shared folder, and kind 3010 to buildings and .bld.
    ASSERT_TRUE(m_system->BuildPrefabPath("gate", 3010, XID(2007, 5), full, relative));
    EXPECT_STREQ(relative.GetText(), "themes/shared/buildings/gate.bld");

    // None of these kinds has a prefab folder: textures, the kinds 3009 and 3013, one past the
    // last kind, and 0.
    for (uint32_t kind : {3002u, 3009u, 3013u, 3014u, 0u})
    {
        // Both strings are filled first to prove that a refusal empties them, so a caller cannot
        // go on with the path of an earlier call.
        full.Set("x");
        relative.Set("y");
        EXPECT_FALSE(m_system->BuildPrefabPath("hill", kind, XID(2007, 1), full, relative)) << kind;
        EXPECT_TRUE(full.IsEmpty());
        EXPECT_TRUE(relative.IsEmpty());
    }
}

TEST_F(WSRM_SystemTest, CallbacksGoToTheTableOfTheKindAndPrepareWaitsForLoaded)
{
    Calls::created = 0;
    PutStartFiles("[DIR] p/\n[PREFAB] 3 3003 0 \"hill\" \"hill.lnd\"\n", "[TEXTURE] 1 \"soil.tga\"\n");
    PutDataFile("p/hill.lnd", "{\"prefab\": {}}");
    // Before the start-up there is nothing to prepare, and the call must say so by answering
    // false.
    EXPECT_FALSE(m_system->PrepareAll(3009)); // nothing is loaded yet
    ASSERT_TRUE(Start());

    m_system->SetAssetCallbacks(2999, &Calls::Create, nullptr, nullptr, 1); // ignored
    // The null touch callback leaves the default one in place, and the prefab table of kind 3009
    // stays without a create callback.
    m_system->SetAssetCallbacks(3002, &Calls::Create, nullptr, nullptr, 0);
    EXPECT_EQ(m_system->GetManager(3002)->GetCreateCallback(), &Calls::Create);
    EXPECT_NE(m_system->GetManager(3002)->GetTouchCallback(), nullptr); // the default touch
    EXPECT_EQ(m_system->GetManager(3009)->GetCreateCallback(), nullptr);

    // As the game does once the world system runs: every prefab file is read, no asset made.
    m_system->GetManager(3009)->SetLoadFileFirst(1);
    // Kind 3009 reaches the shared prefab table, so this call reads the file of hill, a resource
    // of kind 3003.
    EXPECT_TRUE(m_system->PrepareAll(3009));
    const WSRM_Resource* hill = m_system->GetResource(XID(3003, 3));
    ASSERT_NE(hill, nullptr);
    ASSERT_NE(hill->GetFileData(), nullptr);
    // The bytes are compared by their length, so no terminating zero is relied on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(hill->GetFileData()), hill->GetFileSize()),
              "{\"prefab\": {}}");
    EXPECT_EQ(hill->GetAsset(), nullptr);
    EXPECT_EQ(Calls::created, 0);
    // This test writes no soil.tga, yet the create callback runs once and the texture counts as
    // prepared.
    EXPECT_TRUE(m_system->PrepareAll(3002));
    EXPECT_EQ(Calls::created, 1);
    EXPECT_EQ(m_system->GetResource(XID(3002, 1))->GetFlags() & WSRM_Resource::kFlag_Prepared, 1);
}

TEST_F(WSRM_SystemTest, RemovingAResourceDeletesItAndFreesItsIndex)
{
    PutStartFiles();
    ASSERT_TRUE(Start());
    // Removal has to clear the slot and also give the index back, or index 1 could not be handed
    // out again.
    m_system->RemoveResource(XID(3002, 1));
    EXPECT_EQ(m_system->GetResource(XID(3002, 1)), nullptr);
    EXPECT_FALSE(m_system->GetManager(3002)->GetUID().IsIDUsed(1));
    // Kind 0, a kind without a table and an index past the slots are ignored, and icon 1000 is
    // still there afterwards.
    m_system->RemoveResource(XID(0, 1000));
    m_system->RemoveResource(XID(2999, 1000));
    m_system->RemoveResource(XID(3002, 65535));
    EXPECT_NE(m_system->GetResource(XID(3002, 1000)), nullptr);
}
} // namespace
