/*
 * Brings the game up in a fixed order, runs its frames and takes it down. Initialise prepares the
 * mounts, switches and worker pool before the task application initialises; resources, rendering,
 * cameras and the game task tree follow, built on the managers the base hands out. A service that
 * can't be started doesn't stop the game: only a failed base initialisation or task tree ends the
 * start. The services and the tree run as tasks under the engine's task manager, while m_pTaskMan
 * keeps the tree at hand for later calls.
 */
#include "Skurls/GameApp.h"

#include <string>
#include <thread>

#include "Skurls/GameShell.h"
#include "Skurls/Render/GameParticleScene.h"
#include "Skurls/GameVars.h"
#include "Skurls/Render/SceneScriptMan.h"
#include "Skurls/SkurlsModule.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxClassRegistrar.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/debugtext/XDebugFont.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XS/actions/camera/XCamera.h"
#include "XT/XTThreadPool.h"
#include "host/NSBundle.h"
#include "XTask/TaskManager.h"
#include "Skurls/ResourceCallbacks.h"
#include "XSPx/service/ParticleService.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// The folders of the application bundle the game reads by mount name.
struct BundleMount
{
    // The part of a path before the colon, as in bootBundles:/BundleStrings.hux.
    const char* name;
    const char* folder; // below the bundle folder
};
constexpr BundleMount kBundleMounts[] = {
    {"bootBundles", "DataIOS/Bundles"},
    {"bootCommon", "CommonData"},
    {"root", ""},
};

// The names bundles call their creation callbacks by.
constexpr const char* kBundleStringsPath = "bootBundles:/BundleStrings.hux";

constexpr HuxClassDescriptor kDescriptor = {"GameApp", 0, sizeof(GameApp), nullptr, &g_GameModule, 0,
                                            0,         0, nullptr};
// Runs during static initialisation. The record is a function-local static built on first use, so
// the order in which source files are initialised doesn't matter to it.
HuxClassRegistrar s_registrar(GameApp::GetStaticClass());
} // namespace

HuxClass* GameApp::GetStaticClass()
{
    static HuxClass record(&kDescriptor, HuxHelp::HuxTaskAppBase::GetStaticClass(), nullptr);
    return &record;
}

GameApp* GameApp::GetGameInstance()
{
    HuxTaskAppBase* application = HuxTaskAppBase::GetInstance();
    // The class is checked before the cast, and a class derived from GameApp passes too; with no
    // application yet, the test stops at the null.
    if (application == nullptr ||
        !BaseTask::ClassDerivesFrom(application->GetClass(), GameApp::GetStaticClass()))
        return nullptr;
    return static_cast<GameApp*>(application);
}

HuxClass* GameApp::GetClass()
{
    return GetStaticClass();
}

// The shell is borrowed: it may be null, which BeginRunHook allows for, and the destructor doesn't
// delete it.
GameApp::GameApp(GameShell* shell) : m_pShell(shell)
{
    EnableInputService(false);
    SetUserFlag(1);
}

GameApp::~GameApp() = default;

int32_t GameApp::Tick()
{
    if (m_exitRequested != 0)
        return 0;
    return HuxTaskAppBase::Tick();
}

HRESULT GameApp::UpdateFrame(float step)
{
    const HRESULT hr = HuxTaskAppBase::UpdateFrame(step);
    ++m_frames;
    // The overlay shows what it is given each frame and is emptied by the frame's draw.
    XMetalRenderManager* renderer = GetRenderManager();
    if (XRM_DebugText* text = renderer != nullptr ? renderer->GetDebugText() : nullptr)
        text->Print("Skurls Qyv  frame %u\n", m_frames);
    return hr;
}

void GameApp::MountBundleFolders()
{
    IXMultiStorage* storage = GetMultiStorage();
    if (storage == nullptr)
        return;
    const std::string bundle = host::NSBundle::mainBundle().bundlePath();
    for (const BundleMount& mount : kBundleMounts)
    {
        // For a bundle at /App this gives /App/DataIOS/Bundles, and the empty folder of "root"
        // gives /App/ itself. A mount that fails is logged and the others are still tried.
        const std::string folder = bundle + "/" + mount.folder;
        if (FAILED(storage->SetMount(mount.name, folder.c_str(), nullptr)))
            GameLogError("mount \"%s\" could not be defined at %s", mount.name, folder.c_str());
    }
    GameLog("bundle folders mounted under %s", bundle.c_str());
}

HRESULT GameApp::Initialise(const HuxAppDesc* description)
{
    // Comes first because the fallback switch names a file under "root" and the string tables are
    // read through "bootBundles".
    MountBundleFolders();
    // The switches set game variables: the tree exists before the command line is read.
    if (FAILED(GameVars::Create()))
        GameLogError("the game variables could not be created; switches and options set nothing");
    XStringVector fallback;
    XStringVector* commandLine = GetCommandLine();
    if (commandLine == nullptr)
        commandLine = &fallback;
    if (commandLine->empty())
        SplitCommandLine(*commandLine, kFallbackCommandLine);
    ParseCommandLine(*commandLine);

    // The standard library may answer 0 when the count is unknown; one worker is asked for then.
    const unsigned threads = std::thread::hardware_concurrency();
    const int started = XTThreadPool::GetInstance()->Start(threads != 0 ? threads : 1, -1, -1);
    GameLog("general pool \"%s\": %u workers (start %d)", XTThreadPool::GetInstance()->GetPoolName(),
            XTThreadPool::GetInstance()->GetThreadCount(), started);
    const HRESULT hr = HuxTaskAppBase::Initialise(description);
    if (FAILED(hr))
        return hr;
    StartResourceServices();
    StartRendering();
    // The layers to bind exist once the scene script is installed.
    SetupCameras(GetWidth(), GetHeight());
    return CreateTaskTree();
}

void GameApp::StartRendering()
{
    XMetalRenderManager* renderer = GetRenderManager();
    // With no render manager the scene script isn't installed either.
    if (renderer == nullptr)
        return;
    renderer->CreateDebugText(XDebugFont::kImageName);
    if (XRM_DebugText* text = renderer->GetDebugText(); text == nullptr || text->GetShape() == nullptr)
        GameLogError("debug font \"%s\" could not be loaded; the overlay stays empty",
                     XDebugFont::kImageName);
    HuxPtr<SceneScriptMan> scripts = HuxCreateObjectOf<SceneScriptMan>();
    if (TaskManager* tasks = GetTaskManager(); tasks != nullptr && scripts)
        tasks->AddTask(scripts, kTaskHandle_Root);
    // The capture atlas is a pass of the script just installed.
    if (XPrimitiveSystem* primitives = renderer->GetPrimitiveSystem())
        primitives->SetUpCapture();
}

HRESULT GameApp::CreateTaskTree()
{
    TaskManager* engineTasks = GetTaskManager();
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    // AddTask is reached only when both objects exist. m_pTaskMan is set after it succeeds, so on
    // failure it stays null and Shutdown skips its log.
    if (engineTasks == nullptr || !tasks || engineTasks->AddTask(tasks, kTaskHandle_Root) == kTaskHandle_None)
    {
        GameLogError("the game task tree could not be created; no game object will run");
        return E_FAIL;
    }
    m_pTaskMan = tasks;
    // The game flow takes the root's place once it exists; until then a bare manager holds it.
    HuxPtr<TaskObject> root = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    GameLog("game task tree: root %s, logic step %.6f s",
            root ? root->GetClass()->GetDescriptor()->name : "none", static_cast<double>(kLogicStep));
    return S_OK;
}

void GameApp::StartResourceServices()
{
    // Callbacks are registered under the names the tables list; each one refused is logged.
    if (XGraphicalResourceManager* resources = GetGraphicalResources())
    {
        // The tables come before the registration because they supply the names; if they can't be
        // read, the registration is still tried.
        if (FAILED(resources->LoadStringTables(kBundleStringsPath)))
            GameLogError("string tables \"%s\" could not be read", kBundleStringsPath);
        GameLog("resource callbacks: %u registered", RegisterResourceCallbacks(resources));
    }
    // Emitters are asked for from the first game object on; the service runs under the root
    // and draws through the game's scene.
    HuxPtr<ParticleService> particles = HuxCreateObjectOf<ParticleService>();
    TaskManager* engineTasks = GetTaskManager();
    // The tests run left to right, so Install's dereference is reached only with a service that
    // was made and added.
    if (!particles || engineTasks == nullptr ||
        engineTasks->AddTask(particles, kTaskHandle_Root) == kTaskHandle_None)
        GameLogError("the particle service could not be started; no particle will be drawn");
    else
        GameParticleScene::Install(*particles);
}

HRESULT GameApp::Shutdown()
{
    // Logged before the base shuts down, while the tree's counters can still be read; the pointer
    // is null if Initialise didn't get as far as the tree.
    if (m_pTaskMan)
        GameLog("game task tree: %u logic frames, game time %.3f s", m_pTaskMan->GetFrameCount(),
                static_cast<double>(m_pTaskMan->GetGameTime()));
    GameVars::Destroy();
    const HRESULT hr = HuxTaskAppBase::Shutdown();
    // Let go after the base's shutdown, so this reference lasts through it.
    m_pTaskMan.Reset();
    return hr;
}

HRESULT GameApp::BeginRunHook()
{
    // The base goes first; the interface is then brought up whatever the base answered, and the
    // base's result is the one returned.
    const HRESULT hr = HuxTaskAppBase::BeginRunHook();
    if (m_pShell != nullptr)
        m_pShell->InitialiseInterface();
    return hr;
}
