// The UI resource system over a resource list of every keyword: what each line creates (type,
// id, path, flags), the look-ups by file name and XID, the refused ids and cursors, the
// duplicate error, the list written back byte for byte and read back the same, and the
// manager's registration, name index and asset preparation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ui/UiLogCapture.h"
#include "XBase/HuxLoadProgress.h"
#include "XBase/XFile.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_Lib.h"
#include "ui/Resources/cRM_Manager.h"
#include "ui/Resources/cRM_Sound.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

namespace
{
// Resource lists are written to temporary files, read by cRM_System and compared with what its
// managers then hold. ListWorld owns the system and the files, Everything walks the managers, and
// Describe turns the result into text that can be compared. Several tests share kList, so a
// changed line there touches the expected rows, the look-ups, the log count and the written-back
// text together. The later tests drive a cRM_Manager directly or count callback calls. An XID
// throughout is the type in the upper 16 bits and the id in the lower 16.
constexpr uint32_t kTexture = cRM_System::kType_Texture;

// Order matters here. [DIR] applies to the resource lines after it, and the library name,
// description and virtual folder wait for the [LIBRARY] line that follows them; the textures after
// it carry no virtual folder. The line after [SUBTEX] is consumed with it, and nothing after [END]
// is read.
const char* const kList = "# every keyword once\n"
                          "[DIR] menus/\n"
                          "[TEXTURE] 12 ui/a.png\n"
                          "   [Texture2D] 13 b.png\n"
                          "[TEXTURE_POINTSAMPLE] 14 c.png\n"
                          "[SUBTEX] 1 2 3 4\n"
                          "[SAMPLE] 15 swallowed.wav\n"
                          "[SAMPLE] 16 d.wav\n"
                          "[STREAM] 17 e.wav\n"
                          "[TEXTUREALIAS] 18 f.png g.png\n"
                          "[MENU] 19 m.bkm\n"
                          "[ANIM] 20 an.bka\n"
                          "[MESH] 21 s.xdesc\n"
                          "[VIDEO] 22 v.mov\n"
                          "[LIB_NAME] \"Lib One\"\n"
                          "[LIB_DESC] \"  Described  \"\n"
                          "[VIRTUAL_FOLDER] virt\n"
                          "[LIBRARY] 23 l.lib\n"
                          "[TEXTURE] 24 comma,cut.png\n"
                          "[TEXTURE] 25 \"quoted.png\"\n"
                          "[TEXTURE] 40001 far.png\n"
                          "[TEXTURE] -5 negative.png\n"
                          "[TEXTURE] 0 zero.png\n"
                          "[CURSOR] 26 3 cur3.png\n"
                          "[CURSOR] 27 25 cur25.png\n"
                          "[TEXTURE] 28 dup.png\n"
                          "[TEXTURE] 28 again.png\n"
                          "\r\n\t  \n"
                          "[END]\n"
                          "[TEXTURE] 30 after.png\n";

// The process id keeps test programs running at the same time apart. Within one process the same
// name gives the same path again.
std::string TempPath(const char* name)
{
    return "/tmp/rm_" + std::to_string(getpid()) + "_" + name;
}

// Binary mode keeps the carriage returns and tabs of the list as written. The stream is a
// temporary, so the file is flushed and closed before the function returns and can be loaded at
// once.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Reads in binary so that a comparison sees the exact bytes. A file that cannot be opened yields
// an empty string, which then fails against the expected text.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A system set up as the UI start-up sets it up, its base path "base/".
struct ListWorld
{
    ListWorld()
    {
        // The path system is a single shared object, so the base path outlives this struct;
        // setting it here makes each test independent of what ran before.
        cIPB_PathSystem::GetInstance()->m_BasePath.Set("base/");
        system.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false);
    }
    // Runs also when an ASSERT leaves the test early, so the files do not pile up. A path that is
    // already gone makes std::remove fail, which is ignored.
    ~ListWorld()
    {
        for (const std::string& path : written)
            std::remove(path.c_str());
    }
    bool Read(const std::string& text, const char* name = "list.txt")
    {
        const std::string path = TempPath(name);
        WriteText(path, text);
        // Recorded before the load, so the file is cleaned up even if the list is refused.
        written.push_back(path);
        return system.LoadResourceList(path.c_str());
    }
    // The id is not masked: it has to fit into 16 bits or it would change the type. Texture 12
    // becomes 9003 * 65536 + 12 = 590020620.
    cRM_Resource* At(uint32_t type, uint32_t id) { return system.GetResource(type << 16 | id); }

    cRM_System system;
    std::vector<std::string> written;
};

// One resource as the list made it.
struct Listed
{
    uint32_t type;
    uint32_t id;
    std::string path;
    // Words are separated by one space and stand in the order in which FlagsOf tests them. A
    // virtual folder is a word of its own and can follow any kind of resource, as in "lib:Lib
    // One|Described virtual:virt".
    std::string flags; // "2d", "point", "stream", "cursor:N", "lib:name|desc|virtual"
};

// The class of the resource is found by dynamic_cast, so one function serves the resources of each
// manager. Each word is added with a space after it, and the last space is taken off at the end.
std::string FlagsOf(cRM_Resource* resource)
{
    std::string flags;
    if (auto* texture = dynamic_cast<cRM_Texture*>(resource))
    {
        if (texture->Is2D())
            flags += "2d ";
        if (texture->IsPointSampled())
            flags += "point ";
        if (texture->IsCursor())
            flags += "cursor:" + std::to_string(texture->GetCursorNumber()) + " ";
    }
    if (auto* sound = dynamic_cast<cRM_Sound*>(resource))
        flags += sound->IsStream() ? "stream " : "sample ";
    if (auto* library = dynamic_cast<cRM_Lib*>(resource))
        flags += std::string("lib:") + library->GetLibName() + "|" +
                 (library->GetLibDesc().IsEmpty() ? "" : library->GetLibDesc().GetString()) + " ";
    if (resource->GetVirtualFolder().IsSet())
        flags += std::string("virtual:") + resource->GetVirtualFolder().GetString() + " ";
    // Meshes, animations, menus and plain textures can end up with no word at all, and pop_back on
    // an empty string is undefined.
    if (!flags.empty())
        flags.pop_back();
    return flags;
}

// Every resource of every type, in type and id order.
std::vector<Listed> Everything(cRM_System& system)
{
    std::vector<Listed> all;
    // Both end values are markers and not types with resources, so the loop starts one above
    // kType_First and stops before kType_Max.
    for (uint32_t type = cRM_System::kType_First + 1; type < cRM_System::kType_Max; ++type)
    {
        cRM_Manager* manager = system.GetManager(type);
        // The null test stands first in the condition, so a type without a manager is skipped
        // before GetLoopMax is called on it. Ids without a resource are passed over, which allows
        // gaps in the table.
        for (uint32_t id = 0; manager != nullptr && id < manager->GetLoopMax(); ++id)
            if (cRM_Resource* resource = manager->GetAt(id))
                all.push_back({type, id, resource->GetPath().GetString(), FlagsOf(resource)});
    }
    return all;
}

// Listed has no equality operator, and comparing text also makes a failure show the differing rows
// in readable form.
std::string Describe(const std::vector<Listed>& all)
{
    std::string text;
    for (const Listed& row : all)
        text += std::to_string(row.type) + " " + std::to_string(row.id) + " " + row.path + " [" + row.flags +
                "]\n";
    return text;
}
} // namespace

TEST(cRM_SystemTest, EachLineOfTheListMakesItsResourceWithItsPathAndFlags)
{
    ListWorld w;
    UiLogCapture log;
    ASSERT_TRUE(w.Read(kList));
    // Rows stand in type and id order, not in list order, which is why mesh 21 comes first. They
    // also pin how names are read: 24 ends at the comma, 25 loses its quotes, the library
    // description loses its outer spaces, and cursors 26 and 27 are textures. Id 28 holds the name
    // from its second line.
    const std::vector<Listed> expected = {
        {9001, 21, "base/menus/s.xdesc", ""},
        {9002, 20, "base/menus/an.bka", ""},
        {9003, 12, "base/menus/ui/a.png", ""},
        {9003, 13, "base/menus/b.png", "2d"},
        {9003, 14, "base/menus/c.png", "point"},
        {9003, 24, "base/menus/comma", ""},
        {9003, 25, "base/menus/quoted.png", ""},
        {9003, 26, "base/menus/cur3.png", "cursor:3"},
        {9003, 27, "base/menus/cur25.png", "cursor:25"},
        {9003, 28, "base/menus/again.png", ""},
        {9004, 16, "base/menus/d.wav", "sample"},
        {9004, 17, "base/menus/e.wav", "stream"},
        {9005, 19, "base/menus/m.bkm", ""},
        {9006, 23, "base/menus/l.lib", "lib:Lib One|Described virtual:virt"},
        {9008, 22, "base/menus/v.mov", ""},
    };
    EXPECT_EQ(Describe(Everything(w.system)), Describe(expected));
    EXPECT_TRUE(w.system.HasReadList());
    EXPECT_TRUE(w.system.IsLoaded());
}

TEST(cRM_SystemTest, NamesAreFileNamesComparedExactlyAndTheExtensionPicksTheType)
{
    ListWorld w;
    ASSERT_TRUE(w.Read(kList));
    cRM_Resource* a = w.At(kTexture, 12);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetFileName().GetString(), "a.png");
    struct Case
    {
        const char* name;
        uint32_t type;
        cRM_Resource* found;
    };
    // Type 0 leaves the choice of manager to the extension, while a given type is searched as it
    // is. So "a" with the texture type reaches the right manager and still fails, because the
    // whole file name must match. "dup.png" is gone since id 28 was taken over, and "after.png"
    // stood behind [END].
    const Case cases[] = {
        {"a.png", 0, a},
        {"a.png", kTexture, a},
        {"menus/ui/a.png", 0, nullptr},
        {"A.png", 0, nullptr},
        {"a.PNG", 0, nullptr}, // the texture manager is asked, the name compared as written
        {"a.png", cRM_System::kType_Sound, nullptr},
        {"d.wav", 0, w.At(cRM_System::kType_Sound, 16)},
        {"m.bkm", 0, w.At(cRM_System::kType_Menu, 19)},
        {"quoted.png", 0, w.At(kTexture, 25)},
        {"dup.png", 0, nullptr},
        {"after.png", 0, nullptr},
        {"", 0, nullptr},
        {"a", kTexture, nullptr},
    };
    for (const Case& row : cases)
        EXPECT_EQ(w.system.GetResourceByName(row.name, row.type), row.found) << row.name << " " << row.type;
    EXPECT_EQ(w.system.GetResourceByName(nullptr, 0), nullptr);
}

TEST(cRM_SystemTest, TypesComeFromTheLowerCasedExtension)
{
    // The part after the last dot counts, and it must match as a whole: "a.png.old" is judged by
    // old, "a.pngpngpng" does not pass for starting with png, and a bare "png" has no extension at
    // all.
    const std::pair<const char*, uint32_t> cases[] = {
        {"a.png", 9003},
        {"a.DDS", 9003},
        {"a.Tga", 9003},
        {"x.xphux", 9001},
        {"HU_WindIndicator_01.xDesc", 9001},
        {"a.bka", 9002},
        {"a.wav", 9004},
        {"a.bkm", 9005},
        {"a.mov", 9008},
        {"a.WMV", 9008},
        {"a.txt", 0},
        {"png", 0},
        {"a.", 0},
        {"a.png.old", 0},
        {"a.pngpngpng", 0},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(cRM_System::TypeFromExtension(name), type) << name;
    EXPECT_EQ(cRM_System::TypeFromExtension(nullptr), 0u);
}

TEST(cRM_SystemTest, RefusedIdsCreateNothingAndCursorsFillOnlyTheirTable)
{
    ListWorld w;
    ASSERT_TRUE(w.Read(kList));
    // 40001 lies past the 40,000 textures, -5 and 0 before the first id.
    EXPECT_EQ(w.system.GetResourceByName("far.png", 0), nullptr);
    EXPECT_EQ(w.system.GetResourceByName("negative.png", 0), nullptr);
    EXPECT_EQ(w.system.GetResourceByName("zero.png", 0), nullptr);
    EXPECT_EQ(w.system.GetResource(kTexture << 16 | (40001 & 0xFFFF)), nullptr);
    // The subtex line swallowed the next resource line, the alias made nothing, end stopped.
    EXPECT_EQ(w.At(cRM_System::kType_Sound, 15), nullptr);
    EXPECT_EQ(w.At(kTexture, 18), nullptr);
    EXPECT_EQ(w.At(kTexture, 30), nullptr);

    // The table stores the full XID of the texture and not its bare id, so cursor 3 answers with
    // type 9003 and id 26 combined.
    EXPECT_EQ(w.system.GetCursor(3), kTexture << 16 | 26);
    // Checking the remaining entries shows that the line for cursor 25 did not end up in some
    // other slot of the table.
    for (uint32_t n = 0; n < cRM_System::kCursorCount; ++n)
        if (n != 3)
        {
            EXPECT_EQ(w.system.GetCursor(n), 0u) << n;
        }
    // A number past the end of the table is answered with 0, the same value as an entry that was
    // never filled.
    EXPECT_EQ(w.system.GetCursor(25), 0u);
    // The texture of cursor 25 exists; it names no table entry.
    EXPECT_NE(w.At(kTexture, 27), nullptr);
}

TEST(cRM_SystemTest, ASecondResourceOfAnIdLogsTheErrorAndReplacesTheFirst)
{
    ListWorld w;
    UiLogCapture log;
    ASSERT_TRUE(w.Read(kList));
    const std::vector<std::string> lines = log.Lines();
    // One line for the whole list also means that the refused ids 40001, -5 and 0 and the cursor
    // number 25 pass without a message. It is an ASSERT because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    // The list names the file after the id is registered: the line has no path yet.
    EXPECT_EQ(lines[0],
              UiLogCapture::Error("Resource Manager ERROR: Duplicate ID [28] --> \n"));
    EXPECT_STREQ(w.At(kTexture, 28)->GetFileName().GetString(), "again.png");
    // The name index has to lead to the replacement as well, not just the id table.
    EXPECT_EQ(w.system.GetResourceByName("again.png", 0), w.At(kTexture, 28));
}

TEST(cRM_SystemTest, LinesAreCutAtTheirLimitsAndAMissingFileIsAFailure)
{
    ListWorld w;
    // The failure comes first on purpose: the same system must still accept a proper list
    // afterwards.
    EXPECT_FALSE(w.system.LoadResourceList(TempPath("none.txt").c_str()));
    EXPECT_FALSE(w.system.HasReadList());
    // A 1,500-character name keeps 1,023 characters; a 5,000-character line is cut at 2,047
    // and the rest of it dropped.
    const std::string longName(1500, 'n');
    // Two limits act on this line. The first 2,047 characters hold the 13 of "[TEXTURE] 40 " and
    // 2,034 letters, and the name is then cut again to 1,023.
    const std::string longLine = "[TEXTURE] 40 " + std::string(5000, 'x') + ".png";
    ASSERT_TRUE(w.Read("[TEXTURE] 41 " + longName + ".png\n" + longLine + "\n[SAMPLE] 42 ok.wav\n"));
    cRM_Resource* named = w.At(kTexture, 41);
    ASSERT_NE(named, nullptr);
    // The extension lies beyond the cut, so the stored name is made of the letter alone. The
    // resource is still a texture because the keyword decides the type, not the file name.
    EXPECT_EQ(std::string(named->GetFileName().GetString()), std::string(1023, 'n'));
    cRM_Resource* cut = w.At(kTexture, 40);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(std::string(cut->GetFileName().GetString()), std::string(1023, 'x'));
    // If the remaining 2,970 characters of the long line were read as further lines, or the next
    // line were lost with them, this sound would be the place to notice.
    EXPECT_NE(w.At(cRM_System::kType_Sound, 42), nullptr);
    // The display name stays in its buffer.
    EXPECT_EQ(std::string(named->GetDisplayName()).size(), 1023u);
}

TEST(cRM_SystemTest, TheListIsWrittenBackInItsOwnFormsAndReadsBackTheSame)
{
    ListWorld w;
    ASSERT_TRUE(w.Read(kList));
    const std::string out = TempPath("written.txt");
    // Handing the path to ListWorld lets its destructor delete this file too, although Read did
    // not write it.
    w.written.push_back(out);
    {
        XFile file;
        ASSERT_TRUE(SUCCEEDED(file.Open(out.c_str(), kXStorage_Write)));
        cRM_ListWriter writer(&file);
        // The folder written last is remembered in static state, and [DIR] appears only when the
        // folder changes. Without this reset, a folder left over from an earlier write in the same
        // process could suppress the first [DIR] line.
        cRM_Resource::ForgetWrittenFolder();
        // The same walk as in Everything, so the entries come out by type and id.
        for (uint32_t type = cRM_System::kType_First + 1; type < cRM_System::kType_Max; ++type)
        {
            cRM_Manager* manager = w.system.GetManager(type);
            for (uint32_t id = 0; manager != nullptr && id < manager->GetLoopMax(); ++id)
                if (cRM_Resource* resource = manager->GetAt(id))
                    resource->WriteListEntry(writer);
        }
        // Resources write just their own entries; the closing line is the caller's job.
        ASSERT_TRUE(writer.Print("[END]\n"));
        // The file has to be closed before it is read back below, or buffered text might still be
        // missing from it.
        file.Close();
    }
    // The base path is left out, and a folder inside a name moves into the [DIR] line: "ui/a.png"
    // under menus/ becomes "a.png" under menus/ui/. Texture 13 lies in menus/ again, so that line
    // is repeated there, while 14 needs none. The virtual folder precedes the heading of its
    // library, and name and description follow the heading but precede [LIBRARY], as the reader
    // needs them.
    const std::string golden = "[DIR] menus/\n"
                               "#-- 3D MESH or SCENE --> ID [21] --> Filename [s.xdesc]\n"
                               "[MESH] 21 s.xdesc\n\n"
                               "#-- 3D ANIMATION --> ID [20] --> Filename [an.bka]\n"
                               "[ANIM] 20 an.bka\n\n"
                               "[DIR] menus/ui/\n"
                               "#-- TEXTURE --> ID [12] --> Filename [a.png]\n"
                               "[TEXTURE] 12 a.png\n\n"
                               "[DIR] menus/\n"
                               "#-- TEXTURE --> ID [13] --> Filename [b.png]\n"
                               "[TEXTURE] 13 b.png\n\n"
                               "#-- TEXTURE --> ID [14] --> Filename [c.png]\n"
                               "[TEXTURE_POINTSAMPLE] 14 c.png\n\n"
                               "#-- TEXTURE --> ID [24] --> Filename [comma]\n"
                               "[TEXTURE] 24 comma\n\n"
                               "#-- TEXTURE --> ID [25] --> Filename [quoted.png]\n"
                               "[TEXTURE] 25 quoted.png\n\n"
                               "#-- CURSOR --> ID [26] --> Filename [cur3.png]\n"
                               "[CURSOR] 26 3 cur3.png\n\n"
                               "#-- CURSOR --> ID [27] --> Filename [cur25.png]\n"
                               "[CURSOR] 27 25 cur25.png\n\n"
                               "#-- TEXTURE --> ID [28] --> Filename [again.png]\n"
                               "[TEXTURE] 28 again.png\n\n"
                               "#-- SOUND --> SAMPLE --> ID [16] --> Filename [d.wav]\n"
                               "[SAMPLE] 16 d.wav\n\n"
                               "#-- SOUND --> STREAM --> ID [17] --> Filename [e.wav]\n"
                               "[STREAM] 17 e.wav\n\n"
                               "#-- MENU --> 2D MENU --> ID [19] --> Filename [m.bkm]\n"
                               "[MENU] 19 m.bkm\n\n"
                               "[VIRTUAL_FOLDER] virt\n"
                               "#-- EDITOR LIB --> LIBRARY --> ID [23] --> Filename [l.lib]\n"
                               "[LIB_NAME] \"Lib One\"\n"
                               "[LIB_DESC] \"Described\"\n"
                               "[LIBRARY] 23 l.lib\n\n"
                               "#-- VIDEO --> ID [22] --> Filename [v.mov]\n"
                               "[VIDEO] 22 v.mov\n\n"
                               "[END]\n";
    EXPECT_EQ(ReadText(out), golden);

    // The 2D flag has no written form: apart from it, the list reads back as it was.
    cRM_System again;
    again.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false);
    ASSERT_TRUE(again.LoadResourceList(out.c_str()));
    std::vector<Listed> before = Everything(w.system);
    // Texture 13 is the one row affected. It was written with the plain [TEXTURE] keyword, so its
    // flag is removed from the expected side before comparing.
    for (Listed& row : before)
        if (row.flags == "2d")
            row.flags.clear();
    // The paths are equal only if the base path is put in front again exactly once on the second
    // reading.
    EXPECT_EQ(Describe(Everything(again)), Describe(before));
    EXPECT_EQ(again.GetCursor(3), w.system.GetCursor(3));
}

TEST(cRM_SystemTest, TheManagerRefusesIdsOutsideItsTableAndAFullAllocator)
{
    cRM_Manager manager;
    ASSERT_TRUE(manager.Initialise(3, cRM_System::kType_Texture));
    struct Case
    {
        int32_t id;
        uint32_t xid;
    };
    // The rows share one manager with room for ids 1 to 3, so their order counts. An id of -1 asks
    // for the lowest free one: with 3 already taken, the first such call gets 1, the second 2, and
    // the third finds the table full and gets 0. Other negative ids are refused.
    const Case cases[] = {{0, 0},
                          {-2, 0},
                          {4, 0},
                          {70000, 0},
                          {3, 9003u << 16 | 3},
                          {-1, 9003u << 16 | 1},
                          {-1, 9003u << 16 | 2},
                          {-1, 0}};
    for (const Case& row : cases)
    {
        auto* texture = new cRM_Texture;
        const uint32_t xid = manager.Register(texture, row.id);
        EXPECT_EQ(xid, row.xid) << row.id;
        // A refused resource still belongs to the caller and is deleted here; an accepted one is
        // left to the manager.
        if (xid == 0)
            delete texture;
    }
    EXPECT_EQ(manager.Register(nullptr, 1), 0u);
    cRM_Manager unset;
    // An object on the stack will do here because the manager, never initialised, must refuse it
    // and so never takes it over.
    cRM_Texture loose;
    EXPECT_EQ(unset.Register(&loose, 1), 0u);

    // A resource whose path another one's file name already is gets no id.
    manager.GetAt(1)->SetPath("folder/x.png");
    // Frees a slot first. Otherwise the refusal below could come from the full table and would
    // prove nothing about the name.
    manager.Remove(9003u << 16 | 2);
    EXPECT_EQ(manager.GetAt(2), nullptr);
    auto* named = new cRM_Texture;
    named->SetPath("x.png");
    EXPECT_EQ(manager.Register(named, -1), 0u);
    delete named;
}

TEST(cRM_SystemTest, TheNameIndexAnswersTheLowestIdAndFollowsRenamesAndRemovals)
{
    cRM_Manager manager;
    ASSERT_TRUE(manager.Initialise(100, cRM_System::kType_Texture));
    // Ids are registered out of order, and the path is set after registration. The index therefore
    // has to be updated by SetPath, and answering 7 shows that the lowest id wins and not the
    // first one registered.
    for (int32_t id : {40, 7, 20})
    {
        auto* texture = new cRM_Texture;
        ASSERT_NE(manager.Register(texture, id), 0u);
        texture->SetPath(("a/" + std::to_string(id) + "/same.png").c_str());
    }
    EXPECT_EQ(manager.FindByName("same.png"), 7);
    manager.Remove(9003u << 16 | 7);
    // With 7 removed, the next lowest holder of the name takes over; after 20 is renamed below, 40
    // is left.
    EXPECT_EQ(manager.FindByName("same.png"), 20);
    manager.GetAt(20)->SetPath("other.png");
    EXPECT_EQ(manager.FindByName("same.png"), 40);
    EXPECT_EQ(manager.FindByName("other.png"), 20);
    // The index knows file names without their folder, so a path with one finds nothing. The
    // result is an id, with -1 for no match.
    EXPECT_EQ(manager.FindByName("a/40/same.png"), -1);
    EXPECT_EQ(manager.FindByName(nullptr), -1);
}

namespace
{
// The callbacks are plain function pointers with no room for data of their own, so they count in
// variables at file level. A test has to reset these before it measures.
int g_created = 0;
int g_progress = 0;
// Returns the resource itself as its asset, which gives the test a known pointer to compare. A
// path containing "broken" returns null, the sign that the asset could not be made; Find answers
// with a position, so 0 is a match too.
void* CountingCreate(cRM_Resource* resource)
{
    ++g_created;
    return resource->GetPath().Find("broken", 0) >= 0 ? nullptr : resource;
}
void CountProgress(uint32_t, uint32_t)
{
    ++g_progress;
}
} // namespace

TEST(cRM_SystemTest, AssetsArePreparedInGameModeWithProgressAtIdsDivisibleByFive)
{
    ListWorld w;
    w.system.RegisterTypeCallbacks(kTexture, &CountingCreate, nullptr, nullptr, false);
    // Types outside the managers are ignored.
    w.system.RegisterTypeCallbacks(9009, &CountingCreate, nullptr, nullptr, false);
    w.system.RegisterTypeCallbacks(8999, &CountingCreate, nullptr, nullptr, false);
    // Ids 5, 10 and 15 are divisible by five while 1, 4 and 9 are not, so counting progress for
    // each asset would give 6 instead of 3.
    for (int32_t id : {1, 4, 5, 9, 10, 15})
        w.system.CreateResource(kTexture, id)->SetPath(("t" + std::to_string(id) + ".png").c_str());
    // Reset after the resources are created, so the counts cover LoadAssets alone.
    g_created = g_progress = 0;
    // The progress callback is global to the process, so the earlier one is kept and put back
    // right after the call. The check in between is an EXPECT, which does not leave the test, so
    // the restore is always reached.
    const HuxLoadProgressFunc previous = HuxSetLoadProgressCallback(&CountProgress);
    EXPECT_TRUE(w.system.LoadAssets(kTexture));
    HuxSetLoadProgressCallback(previous);
    EXPECT_EQ(g_created, 6);
    EXPECT_EQ(g_progress, 3) << "ids 5, 10 and 15";
    // Prepared once: a second pass makes nothing.
    EXPECT_TRUE(w.system.LoadAssets(kTexture));
    EXPECT_EQ(g_created, 6);
    EXPECT_TRUE(w.system.LoadAssets(cRM_System::kType_Menu)) << "no callbacks: nothing to do";

    // An asset the callback cannot make is asked again, with the warning, at GetAsset.
    UiLogCapture log;
    // Created after the loading passes, so its first attempt happens in GetAsset.
    cRM_Resource* broken = w.system.CreateResource(kTexture, 2);
    broken->SetPath("broken.png");
    EXPECT_EQ(broken->GetAsset(), nullptr);
    EXPECT_EQ(broken->GetAsset(), nullptr);
    // Two calls give two equal warnings: a failed attempt is not remembered, and each GetAsset
    // tries again.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>(2, UiLogCapture::Warning("Cannot Prepare Asset [broken.png]")));
    EXPECT_EQ(w.system.GetResource(kTexture << 16 | 1)->GetAsset(), w.system.GetResource(kTexture << 16 | 1));

    // This system was never initialised, which is the difference from w.system: that one has read
    // no list either, yet its LoadAssets succeeds.
    cRM_System unloaded;
    EXPECT_FALSE(unloaded.LoadAssets(kTexture));
}
