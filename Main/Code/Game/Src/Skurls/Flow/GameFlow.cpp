// GameFlow's class, its frame (the analytics ping and the step precedence), the bundle flags, the
// sleep observer, the analytics session events, the game-state record's life and the flow's
// teardown.
#include "Skurls/Flow/GameFlow.h"

#include "HuxScript/Datum.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Gui/FrontEnd/FrontEndViews.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseFlowLogic.h"
#include "Skurls/App/SleepObserver.h"
#include "Skurls/App/SleepService.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxTaskAppBase.h"
#include "XBase/HuxClock.h"
#include "XBase/XEntityClass.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "ui/Flow/LoadingScreen.h"

const CLSID CLSID_GameFlow = {0x2C7E9A41, 0x6B3D, 0x4F18, {0x9E, 0x52, 0xA7, 0x0C, 0x3B, 0xD6, 0x81, 0x4F}};

HUX_GAME_CLASS_RECORD(GameFlow, XEntityClass, BaseManager)

namespace
{
struct BundleFile
{
    uint32_t flag;
    const char* name;
    const char* file;
};
constexpr BundleFile kBundleFiles[] = {
    {GameFlow::kBundle_SuperBundle, "SuperBundle", "bootBundles:/SuperBundle.bdl"},
    {GameFlow::kBundle_Startup, "Startup", "bootBundles:/Startup.bdl"},
    {GameFlow::kBundle_DevOnly, "DevOnly", "bundles:/DevOnly.bdl"},
    {GameFlow::kBundle_Editor, "Editor", "bundles:/Editor.bdl"},
    {GameFlow::kBundle_InGame, "In-Game", "bootBundles:/In-Game.bdl"},
    {GameFlow::kBundle_Font, "Font", "bootBundles:/Font.bdl"},
    {GameFlow::kBundle_Core, "Core", "bootBundles:/Core.bdl"},
};

constexpr const char* kSleepObserverName = "GameFlow";
// The analytics "Platform" of the phone.
constexpr uint32_t kAnalyticsPlatform = 8;

constinit std::atomic<GameFlow*> s_pInstance{nullptr};
constinit std::atomic<GameFlow::TickSource> s_tickSource{nullptr};

uint32_t EngineTickCount()
{
    // The deadlines compare by difference: the count may wrap.
    return static_cast<uint32_t>(HuxGetTickCount());
}

bool LoadingHookWaiting()
{
    return GameFlow::IsWaitingForLoading();
}
} // namespace

// ---- the class ------------------------------------------------------------------------------

IXUnknown* GameFlow::Create()
{
    return static_cast<IXSerializable*>(new GameFlow);
}

GameFlow* GameFlow::GetInstance()
{
    return s_pInstance.load(std::memory_order_acquire);
}

GameFlow::GameFlow() : BaseManager(GetStaticClass())
{
    m_step = Step{&GameFlow::BootLanguage, "BootLanguage"};
    s_pInstance.store(this, std::memory_order_release);
    LoadingScreen::SetHooks(&LoadingHookWaiting, &GameFlow::OnLoadingDone);
}

GameFlow::~GameFlow()
{
    GameFlow* self = this;
    if (s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel))
        LoadingScreen::SetHooks(nullptr, nullptr);
    // The service keeps its own reference to the observer: the observer must not reach this
    // flow once it is gone, and leaving the list waits for a notification under way.
    if (m_pSleepObserver)
    {
        m_pSleepObserver->Detach();
        if (SleepService* sleep = SleepService::GetInstance())
            sleep->UnregisterListener(m_pSleepObserver);
    }
    m_pSleepObserver.Reset();
    m_pMatchEnder.Reset();
    m_pMatchLogic.Reset();
    // A run may end at any step (the host's frame limit): the input tables the exit would have
    // emptied are emptied here.
    DestroyInputTables();
    // A flow that went without giving its load back would leave the next one's load nested: the
    // definitions of this flow's data kept, numbered by a registry since reset.
    if (m_holdsDefinitions)
        UnloadEquipDefinitions();
    if (m_holdsPlacements)
        UnloadMobileEquipInfo();
    // The pages are datums, which must not outlive the game's datum system; the navigation
    // actions name rows of this game's action table.
    HowToPlay::Reset();
    ResetNavigationActions();
}

void GameFlow::Initialise()
{
    BaseManager::Initialise();
    // Once: a second observer would stay registered, pointing at this flow after it is gone.
    if (m_pSleepObserver)
        return;
    m_pSleepObserver = HuxPtr<SleepObserver<GameFlow>>(new SleepObserver<GameFlow>(this, kSleepObserverName));
    SleepService* sleep = SleepService::GetInstance();
    if (sleep == nullptr || FAILED(sleep->RegisterListener(m_pSleepObserver)))
    {
        GameLogError("game flow: the sleep observer could not be registered; a stay in the background "
                     "goes unnoticed");
        return;
    }
    // Started in the background: the match step must see it.
    if (m_pSleepObserver->GetState() == kSleepState_Background)
        StoreSleepState(kSleepState_Background);
}

// ---- ticks and the game-state record --------------------------------------------------------

void GameFlow::SetTickSource(TickSource source)
{
    s_tickSource.store(source, std::memory_order_release);
}

uint32_t GameFlow::ReadTickCount()
{
    const TickSource source = s_tickSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : EngineTickCount();
}

void GameFlow::StartGameState()
{
    GameState::Create();
}

void GameFlow::EndGameState()
{
    GameState::Destroy();
}

void GameFlow::ApplyGameState()
{
    GameState* state = GameState::Get();
    if (state == nullptr)
        return;
    state->Apply();
    GameLog("game flow: state %s", GameState::GetName(state->GetCurrent()));
}

// ---- the loading screen -------------------------------------------------------------------

void GameFlow::OnLoadingDone()
{
    if (GameFlow* flow = GetInstance())
        flow->m_loadingDone.store(true, std::memory_order_release);
}

bool GameFlow::IsWaitingForLoading()
{
    const GameFlow* flow = GetInstance();
    return flow != nullptr && flow->m_waitingForLoading.load(std::memory_order_acquire);
}

bool GameFlow::IsBooting()
{
    const GameFlow* flow = GetInstance();
    return flow != nullptr && !flow->m_servicesStarted.load(std::memory_order_acquire);
}

// ---- the frame --------------------------------------------------------------------------------

void GameFlow::Next(StepFunction run, const char* name)
{
    m_step = Step{run, name};
    GameLog("game flow: step %s", name);
}

void GameFlow::SetOverride(StepFunction run, const char* name)
{
    m_override = Step{run, name};
}

void GameFlow::SetRender(StepFunction run, const char* name)
{
    m_render = Step{run, name};
}

float GameFlow::Update(float gameTime)
{
    if (m_exitDeadline == 0 && gameTime > m_nextPingTime)
    {
        m_nextPingTime = gameTime + kPingInterval;
        ++m_pings;
        SendSessionEvent(false);
    }
    if (m_posted != nullptr && m_posted())
        m_posted = nullptr;
    if (m_render.run != nullptr)
        return 0.0f;
    const Step& step = m_override.run != nullptr ? m_override : m_step;
    // The step may name another in its place: it runs from a copy.
    const StepFunction run = step.run;
    if (run != nullptr)
        (this->*run)();
    return 0.0f;
}

float GameFlow::RenderUpdate(float renderTime)
{
    BaseManager::RenderUpdate(renderTime);
    if (m_render.run != nullptr)
    {
        const StepFunction run = m_render.run;
        (this->*run)();
    }
    ++m_renderFrames;
    return 0.0f;
}

// ---- bundles ----------------------------------------------------------------------------------

const char* GameFlow::GetBundleFile(uint32_t flag)
{
    for (const BundleFile& bundle : kBundleFiles)
    {
        if (bundle.flag == flag)
            return bundle.file;
    }
    return nullptr;
}

void GameFlow::LoadBundle(uint32_t flag)
{
    const char* file = GetBundleFile(flag);
    if (file == nullptr || (m_loadedBundles & flag) != 0)
        return;
    // The flag stays recorded when the load fails, so the exit unloads what the name holds.
    m_loadedBundles |= flag;
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    if (resources == nullptr)
        return;
    // A missing file the storage reports; one that is there but does not read, or a name taken
    // already, only this line does.
    const HRESULT hr = resources->LoadBundleDeferred(file, flag == kBundle_InGame ? 1 : 0);
    if (SUCCEEDED(hr))
        GameLog("game flow: bundle %s loaded", file);
    else
        GameLogError("game flow: bundle %s did not load (0x%08X)", file, static_cast<uint32_t>(hr));
}

void GameFlow::UnloadBundle(uint32_t flag)
{
    const char* file = GetBundleFile(flag);
    if (file == nullptr || (m_loadedBundles & flag) == 0)
        return;
    m_loadedBundles &= ~flag;
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
    {
        resources->UnloadNamedBundle(file);
        GameLog("game flow: bundle %s unloaded", file);
    }
}

// ---- analytics ------------------------------------------------------------------------------

HuxPtr<HuxScript::Datum> GameFlow::MakeSessionHit(bool end)
{
    HuxPtr<HuxScript::Datum> hit = HuxScript::Datum::Create();
    hit->SetName("Session");
    hit->AddChild("Type", "Session");
    hit->AddChild("Name", end ? "End" : "Ping");
    XString platform;
    platform.Format("%u", kAnalyticsPlatform);
    hit->AddChild("Platform", platform);
    return hit;
}

void GameFlow::SendSessionEvent(bool end)
{
    // The task application makes no analytics manager in this system, so there is never one to
    // hand the primary user's hit to.
    if (HuxHelp::GetAnalyticsManager(1) == nullptr || !UserMan::IsUserActive(UserMan::GetPrimaryUser()))
        return;
    MakeSessionHit(end);
}

bool GameFlow::IsMatchFinished() const
{
    return m_pMatchLogic && m_pMatchLogic->IsFinished();
}
