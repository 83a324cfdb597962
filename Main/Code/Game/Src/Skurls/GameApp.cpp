#include "Skurls/GameApp.h"

#include <cstring>
#include <thread>

#include "Skurls/GameShell.h"
#include "Skurls/SkurlsModule.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxClassRegistrar.h"
#include "XT/XTThreadPool.h"

namespace
{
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

HRESULT GameApp::Initialise(const HuxAppDesc* description)
{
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
