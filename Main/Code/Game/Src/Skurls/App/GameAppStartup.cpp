// GameApp's start-up and shutdown: the folders of the application bundle and their mounts, the
// file services, the general pool, the command line and the game options, the task
// application, the boot services and bundles, the resource callbacks, the cameras and the game
// task tree, the script system, the online configuration and the world's services; and the
// shutdown that takes them down again.
#include <string>
#include <thread>

#include "Skurls/EventSystem/GameEventSystem.h"
#include "Skurls/App/BuildInfo.h"
#include "Skurls/App/CUIEditorApp.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "HuxScript/Script.h"
#include "Skurls/Files/FileEventHandler.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiDrawables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Catalogue/SchemeCatalogue.h"
#include "Skurls/Profile/SaveDataSchemeStorage.h"
#include "Skurls/Render/GameParticleScene.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Render/SceneScriptMan.h"
#include "Skurls/Render/ShadowMan.h"
#include "Skurls/App/ResourceCallbacks.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/App/SleepService.h"
#include "Skurls/Files/StorageMounts.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/WorldSystem/GameFortSetup.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Driver/ES_System.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxClock.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/debugtext/XDebugFont.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XSPx/service/ParticleService.h"
#include "XT/XTThreadPool.h"
#include "XTask/TaskManager.h"
#include "XWad/IXWadSystem.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "host/NSBundle.h"
#include "online/XHttpManager.h"

namespace
{
enum class Base
{
    Bundle,
    Data,
};

// The folders of the application bundle the game reads by mount name, in the order they are
// defined.
struct FolderMount
{
    const char* name;
    Base base;
    const char* folder;
};
constexpr FolderMount kFolderMounts[GameApp::kFolderMountCount] = {
    {"bundles", Base::Data, "Bundles"},
    {"bootScripts", Base::Bundle, "CommonData"},
    {"scripts", Base::Bundle, "CommonData"},
    {"HuxPlatformscripts", Base::Data, nullptr},
    {"bootBundles", Base::Data, "Bundles"},
    {"bootCommon", Base::Bundle, "CommonData"},
    {"bootData", Base::Data, nullptr},
    {"root", Base::Bundle, nullptr},
    {"zips", Base::Data, nullptr},
    {"data", Base::Bundle, nullptr},
    {"data_save", Base::Data, nullptr},
    {"audio", Base::Bundle, "Audio"},
    {"video", Base::Bundle, "uidata/video/"},
    {"objects", Base::Data, "Objects"},
    {"bootObjects", Base::Data, "Objects"},
    {"argot", Base::Bundle, "CommonData/Scripts"},
    {"common", Base::Bundle, "CommonData"},
    {"mission_objects", Base::Data, "Objects"},
    {"uidata", Base::Bundle, "uidata/"},
    {"wadsystem", Base::Bundle, "wads_iOS"},
    {"commonroot", Base::Bundle, "CommonData"},
};

constexpr const char* kGameOptionsPath = "bootScripts:/Scripts/GameOptions.txt";
constexpr const char* kBundleStringsPath = "bootBundles:/BundleStrings.hux";
constexpr const char* kShaderLibraryPath = "bootBundles:/ShaderProgLibrary.hux";
constexpr const char* kWorldSystemBundlePath = "bootBundles:/WorldSystem.bdl";
constexpr const char* kAnalyticsConfigPath = "bootScripts:/AnalyticsConfig.txt";
constexpr const char* kHttpConfigPath = "bootScripts:/HttpConfig.txt";
constexpr const char* kHttpApplicationName = "SkurlsQyv";
// The game's background layer sorts its bins by these two modes.
constexpr const char* kGameBackgroundLayer = "DRL_RenderGeometry_GameBG";
constexpr uint32_t kGameBackgroundSortModes[2] = {3, 1};
constexpr const char* kEventSystemProblem =
    "WS_App::Initialise --> Problem Initialising the Event Editor System";
constexpr int32_t kLogLevel_Error = 1;

// The default storage as the virtual file system it is after the application's start.
HuxPtr<IXMultiStorage> TakeDefaultStorage()
{
    HuxPtr<IXMultiStorage> storage;
    if (IXStorage* found = GetDefaultStorage())
        found->QueryInterface(&IID_IXMultiStorage, storage.ReceiveVoid());
    if (!storage)
        GameLogError("the default storage is no virtual file system: no folder is mounted");
    return storage;
}

// A boot file that did not read is an error line naming it: the datum reader only records why
// (a parse error, an empty text), and a file the storage reported missing is named again here.
// The reason is the reader's detail line, when it recorded one since before.
void ReportBootFileFailure(const char* path, uint32_t errorsBefore)
{
    const uint32_t errors = HuxScript::GetErrorCount();
    std::string reason = errors > errorsBefore ? static_cast<const char*>(HuxScript::GetError(errors - 1)) : "";
    const size_t detail = reason.find("\t...");
    reason = detail != std::string::npos ? reason.substr(detail + 4) : std::string();
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
        reason.pop_back();
    GameLogError("boot file \"%s\" did not read%s%s", path, reason.empty() ? "" : ": ", reason.c_str());
}

HuxPtr<HuxScript::Datum> LoadBootScript(const char* path)
{
    const uint32_t errorsBefore = HuxScript::GetErrorCount();
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load(path);
    if (!datum)
        ReportBootFileFailure(path, errorsBefore);
    return datum;
}

// The world's clock is the task tree's.
float TaskTreeGameTime()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// The event system's two views of the render pipeline: a pass of the installed scene script
// switched on or off by name. Each answers whether the script has such a pass.
bool SetScenePassEnabled(const char* name, uint8_t enabled)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    ScenePass* pass =
        script != nullptr && name != nullptr && name[0] != '\0' ? script->FindPass(name) : nullptr;
    if (pass == nullptr)
        return false;
    pass->SetEnabled(enabled);
    return true;
}

bool EnableScenePass(const char* name)
{
    return SetScenePassEnabled(name, 1);
}

bool DisableScenePass(const char* name)
{
    return SetScenePassEnabled(name, 0);
}
} // namespace

// ---- folders --------------------------------------------------------------------------------

void GameApp::BuildAppDataPaths(const char* bundlePath)
{
    // Strings of any length: a bundle deep in the file system still mounts whole.
    m_bundleFolder = bundlePath != nullptr ? bundlePath : "";
    m_bundleFolder += "/";
    m_dataFolder = m_bundleFolder;
    m_dataFolder += "/DataIOS";
}

XString GameApp::MakeMountPath(const char* base, const char* sub)
{
    XString path(base != nullptr ? base : "");
    if (sub == nullptr)
        return path;
    if (sub[0] != '/')
        path += "/";
    path += sub;
    return path;
}

void GameApp::MountAppFolders(IXMultiStorage* storage)
{
    for (const FolderMount& mount : kFolderMounts)
    {
        const XString& base = mount.base == Base::Bundle ? m_bundleFolder : m_dataFolder;
        MountFolder(storage, mount.name, mount.folder != nullptr ? MakeMountPath(base, mount.folder) : base);
    }
    GameLog("bundle folders mounted under %s", static_cast<const char*>(m_bundleFolder));
    // Missions may move them elsewhere later; the latest definition wins.
    MountResolvedPath(storage, "level", "common:/Missions");
    MountResolvedPath(storage, "mission_scripts", "common:/Scripts");
}

void GameApp::MountVirtualDrive(IXMultiStorage* storage, bool pathOptional)
{
    const char* name = nullptr;
    if (FAILED(GameVars::AsText("?VdriveName", &name)) || name == nullptr)
        return;
    const char* folder = nullptr;
    if (FAILED(GameVars::AsText(pathOptional ? "?VdrivePath" : "VdrivePath", &folder)) || folder == nullptr)
        return;
    MountFolder(storage, name, folder);
    GameLog("virtual drive \"%s\" mounted at %s", name, folder);
}

// ---- file services, switches ----------------------------------------------------------------

void GameApp::InstallFileServices(IXMultiStorage* storage)
{
    m_pFileEventHandler = new FileEventHandler;
    InstallFileEventHandler(storage, m_pFileEventHandler->GetHandlerObject());
    HuxPtr<IXStorage> wads;
    if (IXUnknown* system = Huxmo::GetInstance()->GetSingleton(&CLSID_XWadSystem))
        system->QueryInterface(&IID_IXStorage, wads.ReceiveVoid());
    if (!wads || FAILED(storage->SetArchiveSystem(wads)))
        GameLogError("the wad system could not be made: no archive will be read");
}

void GameApp::ReadCommandLine()
{
    XStringVector fallback;
    XStringVector* commandLine = GetCommandLine();
    if (commandLine == nullptr)
        commandLine = &fallback;
    if (commandLine->empty())
        SplitCommandLine(*commandLine, kFallbackCommandLine);
    ParseCommandLine(*commandLine);
}

// ---- services -------------------------------------------------------------------------------

template <class T> T* GameApp::AddRootService(const char* what)
{
    TaskManager* tasks = GetTaskManager();
    HuxPtr<T> service = HuxCreateObjectOf<T>();
    if (tasks == nullptr || !service || tasks->AddTask(service, kTaskHandle_Root) == kTaskHandle_None)
    {
        GameLogError("the %s could not be started", what);
        return nullptr;
    }
    return service;
}

void GameApp::LoadBootTables()
{
    XGraphicalResourceManager* resources = GetGraphicalResources();
    if (resources == nullptr)
        return;
    if (FAILED(resources->LoadStringTables(kBundleStringsPath)))
        GameLogError("string tables \"%s\" could not be read", kBundleStringsPath);
    if (FAILED(resources->LoadShaderLibrary(kShaderLibraryPath)))
        GameLogError("shader library \"%s\" could not be read", kShaderLibraryPath);
}

void GameApp::StartRendering()
{
    XMetalRenderManager* renderer = GetRenderManager();
    if (renderer != nullptr)
    {
        renderer->CreateDebugText(XDebugFont::kImageName);
        if (XRM_DebugText* text = renderer->GetDebugText(); text == nullptr || text->GetShape() == nullptr)
            GameLogError("debug font \"%s\" could not be loaded; the overlay stays empty",
                         XDebugFont::kImageName);
    }
    AddRootService<SceneScriptMan>("scene-script service; nothing will be drawn");
    AddRootService<ShadowMan>("shadow service");
    // The capture atlas is a pass of the script just installed.
    if (XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr)
        primitives->SetUpCapture();
}

void GameApp::StartResourceServices()
{
    // Callbacks are registered under the names the tables list; each one refused is logged.
    if (XGraphicalResourceManager* resources = GetGraphicalResources())
        GameLog("resource callbacks: %u registered", RegisterResourceCallbacks(resources));
    // Emitters are asked for from the first game object on; the service runs under the root
    // and draws through the game's scene.
    if (ParticleService* particles =
            AddRootService<ParticleService>("particle service; no particle will be drawn"))
        GameParticleScene::Install(*particles);
}

HRESULT GameApp::CreateTaskTree()
{
    TaskMan* tasks = AddRootService<TaskMan>("game task tree; no game object will run");
    if (tasks == nullptr)
        return E_FAIL;
    m_pTaskMan = tasks;
    HuxPtr<TaskObject> root = HuxCreateObjectOf<GameFlow>();
    if (!root)
    {
        GameLogError("the game flow could not be made; the game will not boot");
        return E_FAIL;
    }
    tasks->SetRootTask(root);
    GameLog("game task tree: root %s, logic step %.6f s",
            root ? root->GetClass()->GetDescriptor()->name : "none", static_cast<double>(kLogicStep));
    return S_OK;
}

void GameApp::StartOnlineServices()
{
    // A file that does not read gives an empty configuration.
    HuxPtr<HuxScript::Datum> analytics = LoadBootScript(kAnalyticsConfigPath);
    CreateAnalyticsManager(analytics.Get());
    HuxPtr<HuxScript::Datum> http = LoadBootScript(kHttpConfigPath);
    CreateHttpManager(http.Get());
    if (XHttpManager* manager = GetHttpManager())
    {
        XString build;
        build.Format("%d", static_cast<int>(GetBuildNumber()));
        manager->RegisterApplication(kHttpApplicationName, build);
    }
}

HRESULT GameApp::StartWorldServices(HRESULT result)
{
    GameXIDResolvers::Register();
    GameEventSystem::Install();
    WS_FortSetupServices::Install(&GameFortSetup::Instance());
    WS_System::GetInstance()->SetGameTimeSource(&TaskTreeGameTime);
    ES_System* events = ES_System::GetInstance();
    if (!events->IsReady() && !events->Reset())
    {
        if (HuxHelp::HuxAppLogCallback log = GetLogCallback())
            log(kLogLevel_Error, kEventSystemProblem);
        else
            GameLogError("%s", kEventSystemProblem);
        return S_OK;
    }
    if (SceneScriptMan* scripts = SceneScriptMan::GetInstance())
        scripts->SetPassCallbacks(&EnableScenePass, &DisableScenePass);
    AddRootService<ResourceGroupMan>("resource group service");
    return result;
}

// ---- Initialise -------------------------------------------------------------------------------

HRESULT GameApp::InitialiseTaskApplication(const HuxAppDesc* description)
{
    return HuxTaskAppBase::Initialise(description);
}

namespace
{
int32_t g_poolWorkers = -1;
// Whether the running game's start gave the general pool its workers: its shutdown stops them,
// so that the next game (or a job run between games) meets the pool as the process made it. A
// pool already running as a game starts belongs to whoever started it.
bool g_gameStartedPool = false;
} // namespace

void GameApp::SetGeneralPoolWorkers(int32_t count)
{
    g_poolWorkers = count;
}

uint32_t GameApp::GetGeneralPoolWorkers(uint32_t hardwareThreads)
{
    if (g_poolWorkers >= 0)
        return static_cast<uint32_t>(g_poolWorkers);
    return hardwareThreads != 0 ? hardwareThreads : 1u;
}

HRESULT GameApp::Initialise(const HuxAppDesc* description)
{
    HuxPtr<IXMultiStorage> storage = TakeDefaultStorage();
    BuildAppDataPaths(host::NSBundle::mainBundle().bundlePath().c_str());
    if (storage)
    {
        MountAppFolders(storage);
        InstallFileServices(storage);
    }

    const bool poolRunning = XTThreadPool::GetInstance()->IsStarted();
    const int started = XTThreadPool::GetInstance()->Start(GetGeneralPoolWorkers(std::thread::hardware_concurrency()), -1, -1);
    g_gameStartedPool = !poolRunning && XTThreadPool::GetInstance()->IsStarted();
    GameLog("general pool \"%s\": %u workers (start %d)", XTThreadPool::GetInstance()->GetPoolName(),
            XTThreadPool::GetInstance()->GetThreadCount(), started);

    // The switches set game variables: the tree exists before the command line is read.
    if (FAILED(GameVars::Create()))
        GameLogError("the game variables could not be created; switches and options set nothing");
    if (storage)
        MountVirtualDrive(storage, false);
    ReadCommandLine();
    // The switches may have named the drive, or moved it.
    if (storage)
        MountVirtualDrive(storage, true);
    // A game hears its own platform: a binding taken outside any game (no game's end let it
    // go) names a pad this platform never bound.
    UserMan::ClearPadBindings();
    if (FAILED(Platform::Initialise()))
        GameLogError("the platform module could not be started");
    // The file's top-level keys replace those the switches set.
    const uint32_t scriptErrors = HuxScript::GetErrorCount();
    if (FAILED(GameVars::LoadFile(kGameOptionsPath)))
        ReportBootFileFailure(kGameOptionsPath, scriptErrors);

    const HRESULT hr = InitialiseTaskApplication(description);
    if (FAILED(hr))
    {
        GameLogError("the task application could not be initialised (0x%08X)", static_cast<unsigned>(hr));
        return hr;
    }
    AddRootService<SleepService>("sleep service");
    LoadBootTables();
    StartRendering();
    // The render manager's primitive system is borrowed, not held: there is no reference to give
    // back here.
    StartResourceServices();
    // The manager says nothing of a bundle that is there but does not read.
    if (XGraphicalResourceManager* resources = GetGraphicalResources())
    {
        const HRESULT loaded = resources->LoadBundleDeferred(kWorldSystemBundlePath, 0);
        if (FAILED(loaded))
            GameLogError("boot file \"%s\" did not read (0x%08X)", kWorldSystemBundlePath,
                         static_cast<unsigned>(loaded));
    }
    // The layers to bind exist once the scene script is installed.
    SetupCameras(GetWidth(), GetHeight());
    if (XMetalRenderManager* renderer = GetRenderManager())
        renderer->SetLayerSortModes(kGameBackgroundLayer, kGameBackgroundSortModes[0],
                                    kGameBackgroundSortModes[1]);
    CreateTaskTree();

    const HRESULT result = HuxScript::Initialise();
    if (FAILED(result))
        GameLogError("the script system could not be started (0x%08X)", static_cast<unsigned>(result));
    StartOnlineServices();
    return StartWorldServices(result);
}

// ---- Shutdown --------------------------------------------------------------------------------

void GameApp::ClosePlatform()
{
    Platform::Shutdown();
    for (uint32_t pumps = 0; !Platform::IsClosed(); ++pumps)
    {
        // A platform object that never answers its close must not hold the exit forever.
        if (pumps == kShutdownPumpLimit)
        {
            GameLogError("the platform module did not close after %u pumps; the shutdown goes on",
                         kShutdownPumpLimit);
            return;
        }
        Platform::Pump(0);
        HuxSleep(kShutdownPumpPauseMs);
    }
}

HRESULT GameApp::Shutdown()
{
    if (m_pTaskMan)
        GameLog("game task tree: %u logic frames, game time %.3f s", m_pTaskMan->GetFrameCount(),
                static_cast<double>(m_pTaskMan->GetGameTime()));
    // The boot's theme registration (or a level being generated) reads the world resources and
    // the world system on the generator's thread: it ends before this game does, or the next
    // game's start would rewrite and free them under it.
    WS_RandomGenerator::WaitForJob();
    ClosePlatform();
    GameVars::Destroy();
    // Their resource instances go while the bundles that describe them are still loaded.
    PostProcessor::DestroyInstance();
    DeferredRenderer::DestroyInstance();
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        resources->ShutdownQueuedInstances();
    const HRESULT hr = HuxTaskAppBase::Shutdown();
    m_pTaskMan.Reset();
    Gui::Shutdown();
    Gui::SetDrawableProvider(nullptr);
    CUIEditorApp::Finish();
    UserMan::Shutdown();
    // The bindings mirror what this game's platform said (the title's user restarts keep them);
    // the next game hears its own platform afresh.
    UserMan::ClearPadBindings();
    // The cached key-binding file is this game's datum: the script system frees every datum
    // block as its last user goes, and a later game reads the file again.
    UserMan::ReleaseDefaultKeyBindings();
    // The scheme list and its working copy hold datums too. The game flow's exit lets them go,
    // but a run that ends elsewhere (its frame count spent in a match or the front end) still
    // holds them here, and after the blocks are freed their static destructors would read freed
    // memory.
    SchemeList::Shutdown();
    SchemeCatalogue::RemoveFromProcess();
    SaveDataSchemeStorage::RemoveFromProcess();
    SchemeList::CopySchemeTo(nullptr, &g_CurrentScheme);
    // The theme manager keeps the current theme's datum once a screen has looked the theme up
    // (the local set-up's landscape does): it goes too, and the next game looks it up afresh.
    ThemeMan::ResetState();
    // The match this game described (a level its flow loaded, a match it left unfinished) is
    // not the next game's: that one starts with no match described, as the process did.
    MatchSpec::Invalidate();
    HuxScript::Shutdown();
    // Last: the task tree and the managers above queued their jobs on it.
    if (g_gameStartedPool)
        XTThreadPool::GetInstance()->Stop();
    g_gameStartedPool = false;
    return hr;
}
