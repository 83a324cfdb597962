/*
 * Ties the engine's application callbacks to the game-state record, the sleep service and the UI
 * start-up. A quit, whether it comes as a message or through RequestQuit, raises one flag and asks
 * the state record for Exit; from then on Tick answers 0 and runs no frame. The constructor starts
 * the state record and the destructor ends it.
 */
#include "Skurls/App/GameApp.h"

#include "Skurls/Files/FileEventHandler.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/App/SleepService.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxClassRegistrar.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XTask/Message.h"
#include "ui/Fonts/FM_FontManager.h"

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"GameApp", 0, sizeof(GameApp), nullptr, &g_GameModule, 0,
                                            0,         0, nullptr};
HuxClassRegistrar s_registrar(GameApp::GetStaticClass());
} // namespace

HuxClass* GameApp::GetStaticClass()
{
    // Built on the first call, so the registrar above can ask for it during static initialisation.
    static HuxClass record(&kDescriptor, HuxHelp::HuxTaskAppBase::GetStaticClass(), nullptr);
    return &record;
}

GameApp* GameApp::GetGameInstance()
{
    HuxTaskAppBase* application = HuxTaskAppBase::GetInstance();
    // The cast below is unchecked, so an application of another class has to be turned away here.
    if (application == nullptr ||
        !BaseTask::ClassDerivesFrom(application->GetClass(), GameApp::GetStaticClass()))
        return nullptr;
    return static_cast<GameApp*>(application);
}

HuxClass* GameApp::GetClass()
{
    return GetStaticClass();
}

GameApp::GameApp(GameShell* shell) : m_pShell(shell)
{
    // Must precede the land texture scale, which is derived from it: 0.5 when reduced, 1.0
    // otherwise.
    SetReducedScale(true);
    WS_System::SetLandTextureScale(IsReducedScale() ? 0.5f : 1.0f);
    EnableInputService(false);
    GameFlow::StartGameState();
}

GameApp::~GameApp()
{
    // The storage outlives the application: its reports must not reach a handler of a game
    // that is gone.
    if (IXMultiStorage* storage = GetMultiStorage(); storage != nullptr && m_pFileEventHandler)
        storage->SetFileEventHandler(nullptr);
    m_pFileEventHandler.Reset();
    GameFlow::EndGameState();
}

int32_t GameApp::Tick()
{
    if (m_quitting != 0)
        return 0;
    return HuxTaskAppBase::Tick();
}

HRESULT GameApp::UpdateFrame(float step)
{
    // The status is held to the end: the overlay and the fonts are updated even when the base's
    // frame fails.
    const HRESULT hr = HuxTaskAppBase::UpdateFrame(step);
    // Counted after the base's frame, so the first overlay line reads 1.
    ++m_frames;
    // The overlay shows what it is given each frame and is emptied by the frame's draw.
    XMetalRenderManager* renderer = GetRenderManager();
    if (XRM_DebugText* text = renderer != nullptr ? renderer->GetDebugText() : nullptr)
        text->Print("Skurls Qyv  frame %u\n", m_frames);
    FM_FontManager::GetInstance()->Update();
    return hr;
}

int32_t GameApp::HandleMessage(const Message* message)
{
    // A null message counts as type 0, matches no case and still goes on to the base.
    switch (message != nullptr ? message->Type : 0)
    {
    case kMsg_Quit:
    case kMsg_Close:
        if (GameState* state = GameState::Get())
            state->Request(kGameState_Exit);
        // Pauses nest: one unpause would leave a game paused twice still paused.
        while (Game::IsPaused())
            Game::SetPaused(false);
        m_quitting = 1;
        break;
    case kMsg_Background:
    case kMsg_Suspend:
        if (SleepService* sleep = SleepService::GetInstance())
            sleep->EnterBackground();
        break;
    case kMsg_Wake:
        if (SleepService* sleep = SleepService::GetInstance())
            sleep->Wake();
        break;
    default:
        break;
    }
    return HuxTaskAppBase::HandleMessage(message);
}

void GameApp::RequestQuit()
{
    // Unlike the quit messages, this leaves a paused game paused.
    m_quitting = 1;
    if (GameState* state = GameState::Get())
        state->Request(kGameState_Exit);
}

void GameApp::SetErrorText(const char* text)
{
    std::lock_guard<std::mutex> guard(m_errorLock);
    // A text of its own: the caller's string may be released on another thread meanwhile.
    m_errorText = XString(text != nullptr ? text : "");
}

XString GameApp::GetErrorText() const
{
    std::lock_guard<std::mutex> guard(m_errorLock);
    // Copied from the characters under the lock, so the answer shares nothing with a text another
    // thread may replace.
    return XString(static_cast<const char*>(m_errorText));
}

HRESULT GameApp::BeginRunHook()
{
    // The UI is started whatever status the base gives, and only that status is answered.
    const HRESULT hr = HuxTaskAppBase::BeginRunHook();
    if (m_pShell != nullptr)
        m_pShell->StartUiSystem();
    return hr;
}
