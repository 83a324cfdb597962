#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "OnScopeEnd.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Files/FileEventHandler.h"
#include "Skurls/AI/AISimJob.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameSettings.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Render/SceneScriptMan.h"
#include "Skurls/Render/ShadowMan.h"
#include "Skurls/App/SleepService.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "Skurls/EventSystem/GameEventSystem.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XFile.h"
#include "XBase/XMultiStorage.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/UserManSlots.h"
#include "XT/XTThreadPool.h"
#include "XTask/TaskManager.h"
#include "online/XHttpManager.h"

using GameTestKit::Logged;
using GameTestKit::ScratchFolder;
using GameTestKit::StartedGame;

namespace
{
// The platform's storage, recording every path the virtual file system asks it to open (as
// the mounts resolved it), whether the file is there or not.
class RecordingStorage final : public XIOSStorage
{
public:
    RecordingStorage() : XIOSStorage("") {}
    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override
    {
        opens.emplace_back(path != nullptr ? path : "");
        return XIOSStorage::OpenStream(path, flags, out);
    }
    std::vector<std::string> opens;

private:
    ~RecordingStorage() override = default;
};

RecordingStorage* s_pRecorder = nullptr;

IXStorage* RecorderFactory()
{
    s_pRecorder->AddRef();
    return s_pRecorder;
}

class GameAppStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameTestKit::Log().text.clear();
        s_pRecorder = new RecordingStorage;
        s_pRecorder->AddRef();
    }
    void TearDown() override
    {
        s_pRecorder->Release();
        s_pRecorder = nullptr;
    }

    // Whether the recorder was asked for the file (a path that ends so).
    static bool Opened(const std::string& ending)
    {
        return std::any_of(s_pRecorder->opens.begin(), s_pRecorder->opens.end(),
                           [&](const std::string& path)
                           {
                               return path.size() >= ending.size() &&
                                      path.compare(path.size() - ending.size(), ending.size(), ending) == 0;
                           });
    }
    // The place of the first open with that ending, or -1.
    static long OpenIndex(const std::string& ending)
    {
        const auto& opens = s_pRecorder->opens;
        for (size_t i = 0; i < opens.size(); ++i)
        {
            if (opens[i].size() >= ending.size() &&
                opens[i].compare(opens[i].size() - ending.size(), ending.size(), ending) == 0)
                return static_cast<long>(i);
        }
        return -1;
    }
};

// Runs of separators as the mount table reads them: one.
std::string Collapsed(std::string path)
{
    for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//"))
        path.erase(at, 1);
    return path;
}

XMultiStorage* FileSystem(GameApp* app)
{
    return static_cast<XMultiStorage*>(app->GetMultiStorage());
}

std::string Resolve(GameApp* app, const char* path)
{
    XString resolved;
    if (FAILED(app->GetMultiStorage()->ResolvePath(path, &resolved, nullptr)))
        return "<unresolved>";
    return static_cast<const char*>(resolved);
}

std::string ReadThrough(const char* path)
{
    XFile file;
    if (FAILED(file.Open(path)))
        return "<failed>";
    char text[64] = {};
    uint32_t got = 0;
    file.Read(text, sizeof(text) - 1, &got);
    return std::string(text, got);
}

// A task application that fails, as the base's would if it could not make its managers.
class FailingBaseGame final : public GameApp
{
public:
    FailingBaseGame() : GameApp(nullptr) {}
    HRESULT InitialiseTaskApplication(const HuxAppDesc*) override { return E_OUTOFMEMORY; }
};

// An event system that is neither ready nor can be reset.
class BrokenEventSystem final : public ES_System
{
public:
    bool IsReady() override { return false; }
    bool Reset() override
    {
        ++resets;
        return false;
    }
    int resets = 0;
};

// A platform whose objects never close, installed while it lives (on every path out of the
// test, an assertion's early return too: no later game pumps it once it has gone).
class StuckPlatform final : public Platform::Module
{
public:
    StuckPlatform() { Platform::SetModule(this); }
    ~StuckPlatform() override { Platform::SetModule(nullptr); }
    StuckPlatform(const StuckPlatform&) = delete;
    StuckPlatform& operator=(const StuckPlatform&) = delete;
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override { ++shutdowns; }
    bool IsClosed() override { return false; }
    void Pump(uint32_t) override { ++pumps; }
    uint32_t shutdowns = 0;
    uint32_t pumps = 0;
};
// The pad bindings mirror what the platform told this game; the next game in the process hears
// its platform afresh, so a pad an earlier game bound is bound to no one when it starts.
TEST_F(GameAppStartupTest, TheNextGameStartsWithNoPadBindings)
{
    uint64_t gamer = 0;
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
        UserMan::ApplyPadBinding("Insert", 77, 2, false, 0);
        ASSERT_TRUE(UserManSlots::FindPadBindingGamer(2, &gamer));
        ASSERT_EQ(gamer, 77u);
    }
    StartedGame next;
    ASSERT_TRUE(next.Started());
    EXPECT_FALSE(UserManSlots::FindPadBindingGamer(2, &gamer) && gamer == 77u);
}

// A binding taken while no game runs (as the built-in platform's sign-in page, left waiting by
// an earlier game, is taken by a later one's users) is no binding of the next game's platform.
TEST_F(GameAppStartupTest, AGameStartsWithNoPadBindingTakenBeforeIt)
{
    UserMan::ApplyPadBinding("Insert", 78, 2, false, -1);
    uint64_t gamer = 0;
    ASSERT_TRUE(UserManSlots::FindPadBindingGamer(2, &gamer));
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(UserManSlots::FindPadBindingGamer(2, &gamer) && gamer == 78u);
}

} // namespace

// The folders of the table in its order, then the mission folders below "common:"; each name
// is defined below the bundle folder ("<bundle>/") or the data folder ("<bundle>//DataIOS"),
// the doubled separators as they are made, and resolves there with one.
TEST_F(GameAppStartupTest, TheFoldersMountInTheirOrderAndResolveUnderTheBundle)
{
    ScratchFolder bundle;
    StartedGame game("", bundle.path, &RecorderFactory);
    ASSERT_TRUE(game.Started());
    const std::string b = bundle.path + "/";
    const std::string d = bundle.path + "//DataIOS";
    EXPECT_EQ(game.app->GetBundleFolder(), b.c_str());
    EXPECT_EQ(game.app->GetDataFolder(), d.c_str());
    const std::pair<const char*, std::string> expected[] = {
        {"bundles", d + "/Bundles"},
        {"bootScripts", b + "/CommonData"},
        {"scripts", b + "/CommonData"},
        {"HuxPlatformscripts", d},
        {"bootBundles", d + "/Bundles"},
        {"bootCommon", b + "/CommonData"},
        {"bootData", d},
        {"root", b},
        {"zips", d},
        {"data", b},
        {"data_save", d},
        {"audio", b + "/Audio"},
        {"video", b + "/uidata/video/"},
        {"objects", d + "/Objects"},
        {"bootObjects", d + "/Objects"},
        {"argot", b + "/CommonData/Scripts"},
        {"common", b + "/CommonData"},
        {"mission_objects", d + "/Objects"},
        {"uidata", b + "/uidata/"},
        {"wadsystem", b + "/wads_iOS"},
        {"commonroot", b + "/CommonData"},
        // Defined at what "common:/Missions" and "common:/Scripts" resolve to.
        {"level", bundle.path + "/CommonData/Missions"},
        {"mission_scripts", bundle.path + "/CommonData/Scripts"},
    };
    const XMountTable& mounts = FileSystem(game.app)->GetMounts();
    ASSERT_GE(mounts.GetCount(), std::size(expected));
    for (uint32_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(mounts.GetRecord(i).name, expected[i].first) << i;
        EXPECT_EQ(std::string(mounts.GetRecord(i).target), expected[i].second) << expected[i].first;
        const std::string path = std::string(expected[i].first) + ":/file.txt";
        EXPECT_EQ(Resolve(game.app, path.c_str()), Collapsed(expected[i].second + "/file.txt")) << path;
    }
}

// Folders are strings of their own length: a bundle 300 bytes deep mounts whole, and its files
// read through the mounts.
TEST_F(GameAppStartupTest, ABundleThreeHundredBytesDeepMountsWhole)
{
    ScratchFolder scratch;
    std::string deep = scratch.path;
    while (deep.size() < 300)
        deep += "/a_folder_of_the_bundle_path";
    scratch.Write(deep.substr(scratch.path.size() + 1) + "/CommonData/Scripts/Probe.txt", "probe");
    std::string read;
    {
        StartedGame game("", deep, &RecorderFactory);
        ASSERT_TRUE(game.Started());
        EXPECT_GT(game.app->GetDataFolder().GetLength(), 300u);
        EXPECT_EQ(Resolve(game.app, "wadsystem:/uidata_0.wad"), Collapsed(deep + "/wads_iOS/uidata_0.wad"));
        read = ReadThrough("bootCommon:/Scripts/Probe.txt");
    }
    EXPECT_EQ(read, "probe");
}

// The boot files are asked for in the start-up's order: the fallback configuration, the game
// options (after the switches), the boot bundles' tables, the scene script, the world bundle,
// the analytics and HTTP configurations. With any argument "root:/Default.cfg" is not read.
TEST_F(GameAppStartupTest, TheFallbackConfigurationIsReadOnlyWithoutArgumentsAndTheBootFilesInOrder)
{
    ScratchFolder bundle;
    bundle.Write("Default.cfg", "/Particles:0.5\n");
    {
        StartedGame game("", bundle.path, &RecorderFactory);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.app->GetSettings().ParticleDensity, 0.5f);
    }
    const char* order[] = {"/Default.cfg",
                           "/CommonData/Scripts/GameOptions.txt",
                           "/DataIOS/Bundles/BundleStrings.hux",
                           "/DataIOS/Bundles/ShaderProgLibrary.hux",
                           "/CommonData/Scripts/SceneScript_Metal.xss",
                           "/DataIOS/Bundles/WorldSystem.bdl",
                           "/CommonData/AnalyticsConfig.txt",
                           "/CommonData/HttpConfig.txt"};
    long previous = -1;
    for (const char* file : order)
    {
        const long at = OpenIndex(bundle.path + file);
        EXPECT_GT(at, previous) << file << " missing or out of order";
        previous = at;
    }

    s_pRecorder->opens.clear();
    {
        StartedGame game("/WIN", bundle.path, &RecorderFactory);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.app->GetSettings().ParticleDensity, 1.0f);
    }
    EXPECT_FALSE(Opened("/Default.cfg"));
    EXPECT_TRUE(Opened("/CommonData/Scripts/GameOptions.txt"));
}

// The virtual drive mounts only when both names are set; before the switches a missing path
// is reported, after them it is not.
TEST_F(GameAppStartupTest, TheVirtualDriveNeedsItsNameAndItsPath)
{
    ScratchFolder bundle;
    StartedGame game("", bundle.path, &RecorderFactory);
    ASSERT_TRUE(game.Started());
    IXMultiStorage* storage = game.app->GetMultiStorage();
    game.app->MountVirtualDrive(storage, true);
    EXPECT_EQ(Resolve(game.app, "vdrive:/file.txt"), "<unresolved>") << "no name, nothing";

    ASSERT_EQ(GameVars::SetText("VdriveName", "vdrive"), S_OK);
    HuxScript::ClearErrors();
    game.app->MountVirtualDrive(storage, true);
    EXPECT_EQ(Resolve(game.app, "vdrive:/file.txt"), "<unresolved>") << "a name alone mounts nothing";
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << "optional after the switches";
    game.app->MountVirtualDrive(storage, false);
    EXPECT_EQ(Resolve(game.app, "vdrive:/file.txt"), "<unresolved>");
    ASSERT_EQ(HuxScript::GetErrorCount(), 1u) << "the datum readers record the missing path";
    EXPECT_NE(std::string(HuxScript::GetError(0)).find("the datum 'VdrivePath' is undefined"),
              std::string::npos)
        << HuxScript::GetError(0);

    ASSERT_EQ(GameVars::SetText("VdrivePath", bundle.path.c_str()), S_OK);
    game.app->MountVirtualDrive(storage, true);
    EXPECT_EQ(Resolve(game.app, "vdrive:/file.txt"), bundle.path + "/file.txt");
}

// A failing task application ends the start-up with its status; what came before it stays.
TEST_F(GameAppStartupTest, AFailingTaskApplicationEndsTheStartUpWithItsStatus)
{
    ScratchFolder bundle;
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr);
    host::NSBundle::mainBundle().SetBundlePath(bundle.path);
    auto* app = new FailingBaseGame;
    HuxAppDesc description;
    description.Name = "Skurls Qyv";
    EXPECT_EQ(HuxHelp::HuxAppBase::Start(app, &description), E_OUTOFMEMORY);
    EXPECT_EQ(Resolve(app, "bootCommon:/x"), Collapsed(bundle.path + "/CommonData/x")) << "the mounts stay";
    EXPECT_NE(app->GetFileEventHandler(), nullptr);
    EXPECT_NE(GameVars::Get(), nullptr);
    EXPECT_EQ(SleepService::GetInstance(), nullptr) << "nothing after the task application is made";
    EXPECT_EQ(app->GetTaskMan(), nullptr);
    EXPECT_TRUE(Logged("the task application could not be initialised (0x8007000E)"))
        << GameTestKit::Log().text;
    HuxHelp::HuxAppBase::Finish(app);
    delete app;
    host::NSBundle::mainBundle().SetBundlePath("");
    SetDefaultStorage(nullptr);
}

// An application that does not start (here: no platform storage to stand on) is not run: the
// launcher answers the failure, brings no UI up over it, and its frames tick nothing.
TEST_F(GameAppStartupTest, AnApplicationThatDoesNotStartIsNotRunAndItsUiStaysDown)
{
    StartedGame game("", HUX_BUNDLE_SOURCE_DIR, [] { return static_cast<IXStorage*>(nullptr); });
    ASSERT_NE(game.app, nullptr);
    EXPECT_FALSE(game.Started());
    EXPECT_FALSE(game.shell->IsReady());
    EXPECT_FALSE(Logged("user interface initialised")) << GameTestKit::Log().text;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.shell->TickIfUiReady(), 1);
    EXPECT_EQ(game.app->GetFrameCount(), 0u);
}

// Without the event system the start-up says so at the error level, makes no resource groups
// and still succeeds.
TEST_F(GameAppStartupTest, AnEventSystemThatIsNotReadyIsLoggedAndTheStartUpGoesOn)
{
    {
        BrokenEventSystem events;
        StartedGame game;
        EXPECT_TRUE(game.Started());
        EXPECT_EQ(events.resets, 1);
        EXPECT_EQ(ResourceGroupMan::GetInstance(), nullptr);
        EXPECT_EQ(SceneScriptMan::GetInstance()->GetEnablePassCallback(), nullptr);
        EXPECT_TRUE(
            Logged("***Error   : Game       | WS_App::Initialise --> Problem Initialising the Event Editor "
                   "System"))
            << GameTestKit::Log().text;
    }
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_NE(ResourceGroupMan::GetInstance(), nullptr) << "the process's own event system is ready";
}

// The start-up gives the event system the game's registry filler, debug switch and overlay pen,
// then resets it once: the registry is filled by that reset and by no later one, and a second
// start finds the system ready and leaves it alone.
TEST_F(GameAppStartupTest, TheStartUpPreparesTheEventSystemOnce)
{
    ES_System events;
    ASSERT_FALSE(events.IsReady());
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
    }
    EXPECT_TRUE(events.IsReady());
    EXPECT_TRUE(events.GetRegistry().IsInitialised());
    EXPECT_EQ(ES_AvatarRegistrySystem::GetFiller(), &GameEventSystem::FillRegistry);
    EXPECT_EQ(ES_System::GetDebugPen(), &GameEventSystem::GetPen());
    const uint32_t entries = events.GetRegistry().GetEntryCount();
    // A reset would lift the block.
    events.SetTriggersBlocked(true);
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
    }
    EXPECT_TRUE(events.AreTriggersBlocked()) << "no second reset";
    ASSERT_TRUE(events.Reset());
    EXPECT_EQ(events.GetRegistry().GetEntryCount(), entries);
}

// What the start-up leaves running: the sleep, scene-script, shadow and resource-group services
// under the task manager's root, the task tree, the world's clock and resolvers, the HTTP
// manager registered as the game's build, the reduced scale.
TEST_F(GameAppStartupTest, TheStartUpLeavesTheBootServicesRunning)
{
    StartedGame game;
    ASSERT_TRUE(game.Started());
    TaskManager* tasks = game.app->GetTaskManager();
    ASSERT_NE(tasks, nullptr);
    const BaseTask* services[] = {SleepService::GetInstance(), SceneScriptMan::GetInstance(),
                                  ShadowMan::GetInstance(), ResourceGroupMan::GetInstance(),
                                  TaskMan::GetInstance()};
    for (const BaseTask* service : services)
    {
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(tasks->GetTable().GetParent(service->GetHandle()), kTaskHandle_Root);
    }
    EXPECT_TRUE(GameXIDResolvers::IsRegistered());
    WS_System* world = WS_System::GetInstance();
    ASSERT_NE(world->GetGameTimeSource(), nullptr);
    for (int i = 0; i < 3; ++i)
        game.shell->TickIfUiReady();
    EXPECT_EQ(world->GetGameTime(), TaskMan::GetInstance()->GetGameTime());
    EXPECT_EQ(WS_System::GetGlobalScale(), 0.5f);
    XHttpManager* http = game.app->GetHttpManager();
    ASSERT_NE(http, nullptr);
    EXPECT_EQ(http->GetApplicationName(), "SkurlsQyv");
    EXPECT_EQ(http->GetApplicationBuild(), "462");
    ASSERT_NE(GameState::Get(), nullptr);
    EXPECT_TRUE(GameState::Get()->IsCurrent(kGameState_Boot));
    EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_Attract));
    // The event system's pass switches reach the installed script.
    SceneScriptMan::PassCallback disable = SceneScriptMan::GetInstance()->GetDisablePassCallback();
    SceneScriptMan::PassCallback enable = SceneScriptMan::GetInstance()->GetEnablePassCallback();
    ASSERT_NE(disable, nullptr);
    ASSERT_NE(enable, nullptr);
    ScenePass* pass = game.app->GetRenderManager()->GetSceneScript()->FindPass("BakePass");
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(enable("BakePass"));
    EXPECT_TRUE(pass->IsEnabled());
    EXPECT_TRUE(disable("BakePass"));
    EXPECT_FALSE(pass->IsEnabled());
    EXPECT_FALSE(enable("NoSuchPass"));
    EXPECT_FALSE(enable(""));
}

// The shutdown pumps a platform that does not close only so long, says so and goes on: the game
// variables and the script system still end.
TEST_F(GameAppStartupTest, AShutdownWaitsOnlySoLongForThePlatformToClose)
{
    auto platform = std::make_unique<StuckPlatform>();
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
    }
    EXPECT_EQ(platform->shutdowns, 1u);
    EXPECT_EQ(platform->pumps, GameApp::kShutdownPumpLimit);
    platform.reset();
    EXPECT_TRUE(Logged("the platform module did not close after 250 pumps; the shutdown goes on"))
        << GameTestKit::Log().text;
    EXPECT_EQ(GameVars::Get(), nullptr);
    StartedGame next;
    EXPECT_TRUE(next.Started()) << "the script system was shut down: the next start may start it";
}

// The general pool's size at start: a count set before the start stands whatever the machine
// (0 too, a run on the main thread alone), a negative one or none gives one a hardware thread,
// and a machine that reports no threads still gets one.
TEST(GameAppPoolWorkersTest, ACountSetBeforeTheStartStandsOtherwiseOneAHardwareThread)
{
    struct Row
    {
        const char* label;
        bool set;
        int32_t asked;
        uint32_t hardware;
        uint32_t expected;
    };
    const Row rows[] = {
        {"none set", false, 0, 12, 12},
        {"none set, no threads reported", false, 0, 0, 1},
        {"zero: the main thread alone", true, 0, 12, 0},
        {"eight on a machine of two", true, 8, 2, 8},
        {"negative: the machine's", true, -1, 6, 6},
    };
    for (const Row& row : rows)
    {
        GameApp::SetGeneralPoolWorkers(row.set ? row.asked : -1);
        EXPECT_EQ(GameApp::GetGeneralPoolWorkers(row.hardware), row.expected) << row.label;
    }
    GameApp::SetGeneralPoolWorkers(-1);
}

// The workers a game's start gave the general pool go with the game: a later test, job or game
// meets the pool as the process made it (the computer's searches that compare a run on the
// main thread with one on workers asked an unstarted pool after a game had played). A pool
// already running as the game starts is its starter's, and stays as it was.
TEST(GameAppPoolWorkersTest, AFinishedGameStopsTheWorkersItsStartGaveThePool)
{
    XTThreadPool* pool = XTThreadPool::GetInstance();
    ASSERT_FALSE(pool->IsStarted()) << "an earlier test or game left the general pool running";
    const OnScopeEnd putBack([] { GameApp::SetGeneralPoolWorkers(-1); });
    GameApp::SetGeneralPoolWorkers(3);
    for (int run = 0; run < 2; ++run)
    {
        {
            StartedGame game;
            ASSERT_TRUE(game.Started()) << "run " << run;
            EXPECT_EQ(pool->GetThreadCount(), 3u) << "run " << run;
            EXPECT_EQ(AISimJob::GetTrialPool()->GetThreadCount(), 3u) << "run " << run;
        }
        EXPECT_FALSE(pool->IsStarted()) << "run " << run;
        EXPECT_EQ(pool->GetThreadCount(), 0u) << "run " << run;
        EXPECT_EQ(AISimJob::GetTrialPool()->GetThreadCount(), 0u) << "run " << run << ": the trials' pool follows";
    }

    ASSERT_EQ(pool->Start(2, -1, -1), 0);
    const OnScopeEnd stop([pool] { pool->Stop(); });
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
    }
    EXPECT_TRUE(pool->IsStarted()) << "not the game's to stop";
    EXPECT_EQ(pool->GetThreadCount(), 2u);
}

// A match described in a game (its flow loaded a level) goes with the game: the next game, and
// whatever runs between the two, meets no match described, as the process started (a user's
// bindings loaded after a game that had played a level were the described match's).
TEST_F(GameAppStartupTest, TheMatchAGameDescribedGoesWithTheGame)
{
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        ASSERT_TRUE(MatchSpec::IsAvailable());
    }
    EXPECT_FALSE(MatchSpec::IsAvailable());
    StartedGame next;
    ASSERT_TRUE(next.Started());
    EXPECT_FALSE(MatchSpec::IsAvailable()) << "the next game starts with no match described";
}

// A game that ends without its flow's exit (a run whose frame count ran out in a match) still
// lets the scheme list and its working copy go before the script system frees its datums: after
// that their static destructors would read freed blocks.
TEST_F(GameAppStartupTest, AShutdownOutsideTheFlowsExitLetsTheSchemesGo)
{
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
        SchemeTestKit::ManifestCatalogue catalogue;
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::Load();
        SchemeList::SetCatalogue(nullptr);
        catalogue.schemes.clear();
        ASSERT_GT(SchemeList::GetCount(), 0u) << "the shipped manifest gave no scheme";
        ASSERT_TRUE(g_CurrentScheme.HasDatum());
    }
    EXPECT_EQ(SchemeList::GetCount(), 0u);
    EXPECT_FALSE(g_CurrentScheme.HasDatum());
}
