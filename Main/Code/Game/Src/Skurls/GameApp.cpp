#include "Skurls/GameApp.h"

#include <cstring>
#include <string>
#include <thread>

#include "Skurls/GameShell.h"
#include "Skurls/SkurlsModule.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxClassRegistrar.h"
#include "XT/XTThreadPool.h"
#include "host/NSBundle.h"

namespace
{
// The folders of the application bundle the game reads by mount name.
struct BundleMount
{
    const char* name;
    const char* folder; // below the bundle folder
};
constexpr BundleMount kBundleMounts[] = {
    {"bootCommon", "CommonData"},
};

constexpr HuxClassDescriptor kDescriptor = {"GameApp", 0, sizeof(GameApp), nullptr, &g_GameModule, 0,
                                            0,         0, nullptr};
HuxClassRegistrar s_registrar(GameApp::GetStaticClass());
} // namespace

HuxClass* GameApp::GetStaticClass()
{
    static HuxClass record(&kDescriptor, HuxHelp::HuxTaskAppBase::GetStaticClass(), nullptr);
    return &record;
}

HuxClass* GameApp::GetClass()
{
    return GetStaticClass();
}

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
    return hr;
}

HRESULT GameApp::HandleSwitch(const char* name, const char* value)
{
    if (name != nullptr && std::strcmp(name, "/CONFIG") == 0)
        return LoadConfigFile(value);
    return HuxTaskAppBase::HandleSwitch(name, value);
}

void GameApp::MountBundleFolders()
{
    IXMultiStorage* storage = GetMultiStorage();
    if (storage == nullptr)
        return;
    const std::string bundle = host::NSBundle::mainBundle().bundlePath();
    for (const BundleMount& mount : kBundleMounts)
    {
        const std::string folder = bundle + "/" + mount.folder;
        if (FAILED(storage->SetMount(mount.name, folder.c_str(), nullptr)))
            GameLogError("mount \"%s\" could not be defined at %s", mount.name, folder.c_str());
    }
    GameLog("bundle folders mounted under %s", bundle.c_str());
}

HRESULT GameApp::Initialise(const HuxAppDesc* description)
{
    MountBundleFolders();
    XStringVector fallback;
    XStringVector* commandLine = GetCommandLine();
    if (commandLine == nullptr)
        commandLine = &fallback;
    if (commandLine->empty())
        SplitCommandLine(*commandLine, kFallbackCommandLine);
    ParseCommandLine(*commandLine);

    const unsigned threads = std::thread::hardware_concurrency();
    const int started = XTThreadPool::GetInstance()->Start(threads != 0 ? threads : 1, -1, -1);
    GameLog("general pool \"%s\": %u workers (start %d)", XTThreadPool::GetInstance()->GetPoolName(),
            XTThreadPool::GetInstance()->GetThreadCount(), started);
    return HuxTaskAppBase::Initialise(description);
}

HRESULT GameApp::BeginRunHook()
{
    const HRESULT hr = HuxTaskAppBase::BeginRunHook();
    if (m_pShell != nullptr)
        m_pShell->InitialiseInterface();
    return hr;
}
