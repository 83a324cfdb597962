#include "Skurls/App/GameShell.h"

#include <cstdlib>

#include "Skurls/App/CUIEditorApp.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/App/UiWorldResources.h"
#include "XApp/HuxAppDesc.h"
#include "XApp/HuxAppShell.h"
#include "metal/MTKView.h"

namespace
{
constexpr const char* kApplicationName = "Skurls Qyv";

// The process's record lives on the heap and is torn down by an exit handler registered once
// the application exists: every engine object the application came to use was made before
// that handler, so it is still there when the handler runs.
GameShell* s_pProcessShell = nullptr;

void TearDownProcessShell()
{
    GameShell* shell = s_pProcessShell;
    s_pProcessShell = nullptr;
    delete shell;
}

uint32_t Truncate(double pixels)
{
    return pixels > 0.0 ? static_cast<uint32_t>(pixels) : 0u;
}
} // namespace

GameShell& GameShell::Process()
{
    if (s_pProcessShell == nullptr)
        s_pProcessShell = new GameShell;
    return *s_pProcessShell;
}

void GameShell::EndProcessRun()
{
    TearDownProcessShell();
}

void GameShell::KeepTearDownAfterLaterStatics()
{
    // Exit handlers and static destructors run in the reverse order of their registration and
    // construction: registered again now, the teardown comes first. A second run is harmless,
    // the first one leaves nothing to tear down.
    if (s_pProcessShell != nullptr && s_pProcessShell->m_pApplication != nullptr)
        std::atexit(&TearDownProcessShell);
}

GameShell::GameShell() : m_language(kDefaultLocale) {}

GameShell::~GameShell()
{
    GameApp* application = m_pApplication;
    m_pApplication = nullptr;
    if (application == nullptr)
        return;
    // Finished whether or not its UI came up: an application whose UI start failed still holds
    // its script system, storage and services, and a later game in the process would start on
    // them.
    HuxHelp::HuxAppBase::Finish(application);
    m_ready = 0;
    delete application;
}

void GameShell::SetLanguage(const char* language)
{
    if (language != nullptr)
        m_language = language;
}

HRESULT GameShell::CreateApplication()
{
    if (m_pApplication != nullptr)
        return S_FALSE;
    m_pApplication = new GameApp(this);

    HuxAppDesc description;
    description.Name = kApplicationName;
    description.UseUpdateFlags = 1;
    description.RenderSettings = HuxRenderSettings{80, 1500, 0};
    if (host::MTKView* view = HuxAppShell::GetMetalView())
    {
        description.Width = Truncate(view->drawableSize().width);
        description.Height = Truncate(view->drawableSize().height);
    }
    description.RenderFlagA = 0;
    description.RenderFlagB = 1;

    if (this == s_pProcessShell)
        std::atexit(&TearDownProcessShell);

    const HRESULT hr = HuxHelp::HuxAppBase::Start(m_pApplication, &description);
    if (FAILED(hr))
    {
        // Its run is never begun: no UI comes up over it, and no frame ticks it.
        GameLogError("the application did not start (0x%08X); it does not run", static_cast<unsigned>(hr));
        return hr;
    }
    GameLog("application \"%s\" started: %u x %u, language %s", kApplicationName, description.Width,
            description.Height, (const char*)m_language);
    m_pApplication->BeginRun();
    return hr;
}

int32_t GameShell::TickIfUiReady()
{
    if (m_ready == 0 || m_pApplication == nullptr)
        return 1;
    return m_pApplication->Tick();
}

int32_t GameShell::StartUiSystem()
{
    if (m_ready != 0)
        return 1;
    if (CUIEditorApp::Initialise(*this) == 0 || !StartUiWorldResources())
    {
        GameLogError("the user interface could not be initialised; the game is not ready and no frame will "
                     "tick until a later begin run starts it");
        return 0;
    }
    m_ready = 1;
    GameLog("user interface initialised: the game is ready");
    return 1;
}
