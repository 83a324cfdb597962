// The content packs the platform reports, mounted over a folder of packs: each valid pack's
// manifest read through "dlc" while it points at the pack, its event file and shader library
// loaded once, the front end told, and the packs that would reach outside themselves refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../Rewards/TallyTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Sound/SoundKit.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HuxScript/DatumError.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Catalogue/ContentPacks.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "host/DataPage.h"

namespace
{
std::vector<std::string> g_shaderLoads;

HRESULT RecordShaderLoad(const char* path)
{
    g_shaderLoads.emplace_back(path);
    return S_OK;
}

// A platform that keeps the list request's answer for the test to give, or never gives it.
class ListPlatform final : public Platform::Module
{
public:
    ListPlatform() { Platform::SetModule(this); }
    ~ListPlatform() override { Platform::SetModule(nullptr); }
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return true; }
    void Pump(uint32_t) override {}
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page, const HuxPlatform::Gopher& answer) override
    {
        if (std::string(page.GetForm()) == "ListDLCEnumReq")
        {
            ++asked;
            list = answer;
            if (answerAtOnce)
                Give(HuxPlatform::kResult_Success);
        }
        return S_OK;
    }
    // The answer: the one pack's page with a success.
    void Give(HuxPlatform::Result result) const
    {
        if (result == HuxPlatform::kResult_Success)
            list.AddAnswerPage(page);
        list.Answer(result);
    }

    uint32_t asked = 0;
    bool answerAtOnce = false;
    HuxPlatform::DataPage page;
    HuxPlatform::Gopher list;
};

struct Pack
{
    std::string folder;
    std::string name;
    bool valid;
};

class ContentPacksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResourceGroups::ResetContentPacks();
        g_shaderLoads.clear();
        previousLoader = ContentPacks::SetShaderLibraryLoader(&RecordShaderLoad);
        mount.vfs->SetMount("bootScripts", (dir.path + "/base/").c_str(), nullptr);
        groups->CreateControllers();
        WritePack("pack1", "Horn.fev");
        WritePack("pack2", "Extra.bank");
    }
    void TearDown() override
    {
        ContentPacks::SetShaderLibraryLoader(previousLoader);
        ResourceGroups::ResetContentPacks();
        GameVars::Set(nullptr);
    }

    // A pack "<name>/" with its manifest: a theme, its event file (with the pair of banks its
    // bank name gives) and its shader library, all under its own mount <name>.
    void WritePack(const std::string& name, const std::string& eventFile, const std::string& header = "")
    {
        const std::string paths =
            header.empty() ? "RootMappedPath = \"" + name + "\"; DataZip = \"\"; ZipMappedPath = \"\";" : header;
        dir.Write(name + "/DLC.txt",
                  "DLC = { Header = { Paths = { " + paths + " } Version = 1; } " + name +
                      "Theme = { Type = \"Theme\"; } " + name + "Sound = { Type = \"FMODEventFile\"; MediaPath = \"" +
                      name + ":/Audio\"; FileName = \"" + eventFile + "\"; } " + name +
                      "Shaders = { Type = \"ShaderLibrary\"; ShaderLibPath = \"" + name +
                      ":/Shaders/Pack.lib\"; } }");
        const std::string bank = std::string(SoundResourceMan::EventFileBankName(eventFile.c_str()));
        std::filesystem::create_directories(dir.path + "/" + name + "/Audio/Mobile");
        AudioBankContents events;
        events.events = {SoundKit::Event("event:/" + name + "/Horn", 300)};
        EXPECT_TRUE(WriteAudioTextFile(dir.path + "/" + name + "/Audio/Mobile/" + bank + ".bank",
                                       FormatAudioBank(events)));
        EXPECT_TRUE(WriteAudioTextFile(dir.path + "/" + name + "/Audio/Mobile/" + bank + ".strings.bank",
                                       FormatAudioBank(AudioBankContents())));
    }
    static HuxPlatform::Gopher Answer(const std::vector<Pack>& packs)
    {
        HuxPlatform::Gopher answer = HuxPlatform::Gopher::Open();
        for (const Pack& pack : packs)
        {
            HuxPlatform::DataPage page("ListDLCEnumAck");
            if (!pack.folder.empty())
                page.SetString("Path", pack.folder.c_str());
            page.SetString("DisplayName", pack.name.c_str());
            page.SetBool("Valid", pack.valid);
            answer.AddAnswerPage(page);
        }
        answer.Answer(HuxPlatform::kResult_Success);
        return answer;
    }
    std::string Folder(const std::string& pack) const { return dir.path + "/" + pack; }
    std::string Resolve(const char* path)
    {
        XString out;
        return SUCCEEDED(mount.vfs->ResolvePath(path, &out, nullptr)) ? std::string(out) : std::string();
    }
    bool HasTheme(const char* name) const { return SUCCEEDED(groups->FindEntry(RGM_Theme, name, nullptr)); }
    int32_t KitBankCount() const
    {
        int32_t count = -1;
        sounds.audio->GetStudioSystem().GetBankCount(&count);
        return count;
    }

    GameTestKit::ScratchFolder dir;
    SchemeTestKit::ScriptsMount mount{dir.path};
    SoundKit::Rig sounds;
    HuxPtr<ResourceGroupMan> groups{new ResourceGroupMan};
    TallyTestKit::Users users;
    HuxPtr<NUI_Cache> cache = TallyTestKit::Make<NUI_Cache>(CLSID_NUI_Cache);
    HuxPtr<UserTeamMan> teams = TallyTestKit::Make<UserTeamMan>(CLSID_UserTeamMan);
    ContentPacks::ShaderLibraryLoader previousLoader = nullptr;
};
} // namespace

TEST_F(ContentPacksTest, EachValidPackIsReadThroughItsOwnFolderAndItsFilesLoadOnce)
{
    dir.Write("pack3/DLC.txt", "DLC = { pack3Theme = { Type = \"Theme\"; } }");
    const HuxPlatform::Gopher answer =
        Answer({{Folder("pack1"), "One", true}, {Folder("pack3"), "Three", false}, {Folder("pack2"), "Two", true}});
    const int32_t banksBefore = KitBankCount();
    {
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        MountContentPacks(answer);
        EXPECT_EQ(log.Errors(), "");
    }
    // Each manifest was read while "dlc" pointed at its pack: its own mount reaches its folder.
    EXPECT_EQ(Resolve("pack1:"), Folder("pack1") + "/");
    EXPECT_EQ(Resolve("pack2:"), Folder("pack2") + "/");
    EXPECT_EQ(Resolve("dlc:/"), Folder("pack2") + "/") << "left on the last pack";
    EXPECT_TRUE(HasTheme("pack1Theme"));
    EXPECT_TRUE(HasTheme("pack2Theme"));
    EXPECT_FALSE(HasTheme("pack3Theme")) << "not valid";
    EXPECT_EQ(ResourceGroups::GetContentPackMounts(), (std::vector<XString>{XString("pack1"), XString("pack2")}));
    ASSERT_EQ(ResourceGroups::GetPacks().size(), 2u);
    EXPECT_EQ(ResourceGroups::GetPacks()[1].displayName, "Two");

    EXPECT_TRUE(sounds.sounds->IsBankLoaded("Horn"));
    EXPECT_TRUE(sounds.sounds->IsBankLoaded("Extra.")) << "the bank name keeps the dot";
    EXPECT_TRUE(sounds.sounds->IsBankLoaded("Skurls")) << "the master stays";
    EXPECT_EQ(KitBankCount(), banksBefore + 4);
    EXPECT_EQ(g_shaderLoads, (std::vector<std::string>{Folder("pack1") + "/Shaders/Pack.lib",
                                                       Folder("pack2") + "/Shaders/Pack.lib"}));
    EXPECT_EQ(cache->ContentChanged, 1);

    // The same answer again: the same definitions, nothing loaded twice, nothing reported.
    cache->ContentChanged = 0;
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    MountContentPacks(answer);
    EXPECT_EQ(log.Errors(), "");
    EXPECT_EQ(KitBankCount(), banksBefore + 4);
    EXPECT_EQ(g_shaderLoads.size(), 2u);
    EXPECT_EQ(groups->GetEntryCount(RGM_Theme), 2u);
    EXPECT_EQ(groups->GetEntryCount(RGM_SoundEventFile), 2u);
    EXPECT_EQ(ResourceGroups::GetPacks().size(), 2u);
    EXPECT_EQ(cache->ContentChanged, 1) << "raised at every mount";
}

TEST_F(ContentPacksTest, DisablingPacksLeavesEverythingAsItWas)
{
    HuxPtr<HuxScript::Datum> vars = SchemeTestKit::Parse("GameOptions = { DisableDLC = true; }");
    GameVars::Set(vars.Get());
    MountContentPacks(Answer({{Folder("pack1"), "One", true}}));
    EXPECT_EQ(Resolve("dlc:"), "");
    EXPECT_FALSE(HasTheme("pack1Theme"));
    EXPECT_FALSE(sounds.sounds->IsBankLoaded("Horn"));
    EXPECT_TRUE(g_shaderLoads.empty());
    EXPECT_EQ(cache->ContentChanged, 0);
    EXPECT_TRUE(ResourceGroups::GetPacks().empty());
}

// A pack that names no plain folder, or whose manifest would take a mount or a file that is not
// its own, adds nothing of its own; one line says why.
TEST_F(ContentPacksTest, APackReachingOutsideItselfIsRefused)
{
    struct Case
    {
        const char* name;
        std::string folder;
        std::string header; // the manifest's Paths; empty: its own mount only
        std::string shader; // the library's path; empty: inside the pack
        const char* report;
    };
    const Case cases[] = {
        {"no path", "", "", "", "which is not mounted"},
        {"a parent part", "bad/../bad", "", "", "which is not mounted"},
        {"a mount prefix", "bootScripts:/bad", "", "", "which is not mounted"},
        {"remaps scripts", "bad", "RootMappedPath = \"scripts\"; DataZip = \"\"; ZipMappedPath = \"\";", "",
         "reach outside the pack"},
        {"remaps dlc", "bad", "RootMappedPath = \"dlc\"; DataZip = \"\"; ZipMappedPath = \"\";", "",
         "reach outside the pack"},
        {"takes another pack's mount", "bad", "RootMappedPath = \"pack1\"; DataZip = \"\"; ZipMappedPath = \"\";", "",
         "reach outside the pack"},
        {"a zip outside", "bad", "RootMappedPath = \"bad\"; DataZip = \"bootScripts:/x.zip\"; ZipMappedPath = \"badzip\";",
         "", "reach outside the pack"},
        {"a zip above", "bad", "RootMappedPath = \"bad\"; DataZip = \"dlc:/../pack1/x.zip\"; ZipMappedPath = \"badzip\";",
         "", "reach outside the pack"},
        {"a zip mount without a zip", "bad", "RootMappedPath = \"bad\"; DataZip = \"\"; ZipMappedPath = \"badzip\";",
         "", "reach outside the pack"},
        {"a library outside", "bad", "", "bootScripts:/Pack.lib", "lies outside the mounted packs"},
        {"a library above", "bad", "", "bad:/../pack1/Shaders/Pack.lib", "lies outside the mounted packs"},
        {"a library through a link out", "bad", "", "bad:/Out/Pack.lib", "lies outside the mounted packs"},
    };
    // A folder of the pack that is a link to one outside it.
    dir.Write("outside/Pack.lib", "code");
    std::filesystem::create_directories(dir.path + "/bad");
    std::filesystem::create_directory_symlink(dir.path + "/outside", dir.path + "/bad/Out");
    MountContentPacks(Answer({{Folder("pack1"), "One", true}}));
    const std::string scripts = Resolve("scripts:");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WritePack("bad", "Bad.fev", c.header);
        if (!c.shader.empty())
        {
            dir.Write("bad/DLC.txt", "DLC = { Header = { Paths = { RootMappedPath = \"bad\"; DataZip = \"\"; "
                                     "ZipMappedPath = \"\"; } Version = 1; } badShaders = { Type = \"ShaderLibrary\"; "
                                     "ShaderLibPath = \"" +
                                         c.shader + "\"; } }");
        }
        const std::string folder = c.folder.empty() || c.folder.find(':') != std::string::npos
                                       ? c.folder
                                       : dir.path + "/" + c.folder;
        g_shaderLoads.clear();
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        MountContentPacks(Answer({{folder, "Bad", true}}));
        EXPECT_NE(log.Errors().find(c.report), std::string::npos) << log.Errors();
        EXPECT_FALSE(HasTheme("badTheme"));
        EXPECT_FALSE(sounds.sounds->IsBankLoaded("Bad"));
        EXPECT_TRUE(g_shaderLoads.empty());
        EXPECT_EQ(Resolve("scripts:"), scripts);
        EXPECT_EQ(Resolve("pack1:"), Folder("pack1") + "/");
        EXPECT_EQ(Resolve("badzip:"), "");
        ResourceGroups::ResetContentPacks();
        MountContentPacks(Answer({{Folder("pack1"), "One", true}}));
    }
}

TEST(ContentPackFolderTest, OnlyAPlainFolderIsMounted)
{
    struct Case
    {
        const char* folder;
        bool mountable;
    };
    const Case cases[] = {
        {"/packs/one", true}, {"packs/one/", true}, {"/packs/a..b", true}, {"", false},
        {nullptr, false},     {"/packs/../etc", false}, {"..", false}, {"a\\..\\b", false},
        {"dlc:/x", false},    {"bootData:", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentPacks::IsMountableFolder(c.folder), c.mountable) << (c.folder != nullptr ? c.folder : "null");
}

// The master event file did not load at start: a pack's event file is loaded beside it and
// never takes the master's place, so the group banks keep their folder.
TEST_F(ContentPacksTest, APacksEventFileNeverTakesTheMastersPlace)
{
    sounds.audio->Initialise();
    ASSERT_FALSE(sounds.sounds->IsEventFileLoaded());
    const std::string bankFolder(static_cast<const char*>(sounds.audio->GetBankDirectory()));
    MountContentPacks(Answer({{Folder("pack1"), "One", true}}));
    EXPECT_TRUE(sounds.sounds->IsBankLoaded("Horn"));
    EXPECT_FALSE(sounds.sounds->IsEventFileLoaded()) << "no master";
    EXPECT_EQ(std::string(static_cast<const char*>(sounds.audio->GetBankDirectory())), bankFolder);
    EXPECT_EQ(sounds.audio->GetFurtherEventFileCount(), 1u);
}

// The list is asked for once and handed to the mount at the step the platform answers it, a
// refusal too (with no pages); a platform that never answers is given up on after the bounded
// wait, with one warning and nothing mounted.
TEST_F(ContentPacksTest, TheListIsMountedOnceAnsweredAndAPlatformThatNeverAnswersIsGivenUpOn)
{
    struct Case
    {
        const char* name;
        int32_t answerAtStep; // 0: in the request itself; -1: never
        HuxPlatform::Result result;
        uint32_t doneAtStep;
        const char* report; // in the log; a warning when the wait is given up
    };
    const uint32_t limit = ContentPackListMount::kWaitSteps;
    const Case cases[] = {
        {"at once", 0, HuxPlatform::kResult_Success, 1, "reports 1 installed packs"},
        {"later", 5, HuxPlatform::kResult_Success, 6, "reports 1 installed packs"},
        {"refused", 2, HuxPlatform::kResult_Failure, 3, "reports 0 installed packs"},
        {"just in time", int32_t(limit) - 1, HuxPlatform::kResult_Success, limit, "reports 1 installed packs"},
        {"never", -1, HuxPlatform::kResult_Success, limit, "did not answer the list"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListPlatform platform;
        platform.answerAtOnce = c.answerAtStep == 0;
        platform.page = Answer({{Folder("pack1"), "One", true}}).GetAnswer(0);
        cache->ContentChanged = 0;
        ContentPackListMount packs;
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        uint32_t step = 0;
        bool done = false;
        while (!done && step < 2 * limit)
        {
            if (c.answerAtStep > 0 && c.answerAtStep == int32_t(step))
                platform.Give(c.result);
            done = packs.Step();
            ++step;
        }
        EXPECT_EQ(step, c.doneAtStep);
        EXPECT_TRUE(packs.Step()) << "stays done";
        EXPECT_EQ(platform.asked, 1u);
        EXPECT_EQ(cache->ContentChanged, c.answerAtStep >= 0 ? 1 : 0) << "handed to the mount";
        EXPECT_EQ(log.Errors(), "");
        const std::string warnings = log.Warnings();
        EXPECT_EQ(warnings.find(c.report) != std::string::npos, c.answerAtStep < 0) << warnings;
        EXPECT_EQ(log.Logged().find(c.report) != std::string::npos, c.answerAtStep >= 0) << log.Logged();
    }
    EXPECT_TRUE(HasTheme("pack1Theme"));
}

// The record of mounted packs belongs to the catalogue they were read into: a catalogue made
// afresh (a second run in the process) does not meet the packs, mounts and libraries of the
// one before.
TEST_F(ContentPacksTest, TheRecordOfPacksGoesWithTheCatalogue)
{
    MountContentPacks(Answer({{Folder("pack1"), "One", true}}));
    ASSERT_EQ(ResourceGroups::GetPacks().size(), 1u);
    const std::string library = Folder("pack1") + "/Shaders/Pack.lib";
    ASSERT_TRUE(ResourceGroups::IsInsidePackFolder(library.c_str()));
    groups.Reset();
    EXPECT_TRUE(ResourceGroups::GetPacks().empty());
    EXPECT_TRUE(ResourceGroups::GetContentPackMounts().empty());
    EXPECT_FALSE(ResourceGroups::IsInsidePackFolder(library.c_str()));
    EXPECT_TRUE(ResourceGroups::MarkShaderLibraryLoaded(library.c_str())) << "loaded again by the next run";
}
