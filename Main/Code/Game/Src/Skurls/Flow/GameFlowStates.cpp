// GameFlow's game states: after the services, the front end (its managers, the title, the
// automatic start of a level, the wait for a request), the tear-down between states, a match
// (its ender and logic made from the match description, the wait until it is ready, its run and
// its end) and the exit.
#include "HuxScript/Datum.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Landscape/LandscapeLights.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseFlowLogic.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/MatchStart.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/MissionLoadState.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/App/SleepService.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Files/StorageMounts.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XSound/XAudioManager.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
constexpr const char* kWorldSystemBundle = "bootBundles:/WorldSystem.bdl";
constexpr const char* kMissionMount = "mission";
constexpr float kFrontEndLayerParameter = 1.0f;
constexpr float kMatchLayerParameter = 0.0f;
// The involvement bit of a gamer that the title clears.
constexpr uint32_t kTitleInvolvedBit = 3;

GameState* Record()
{
    return GameState::Get();
}

void Request(int32_t state)
{
    if (GameState* record = Record())
        record->Request(state);
}

int32_t Requested()
{
    const GameState* record = Record();
    return record != nullptr ? record->GetRequested() : kGameState_Boot;
}

bool IsAutoExec()
{
    bool autoExec = false;
    return SUCCEEDED(GameVars::ToBool("?AutoExec", &autoExec)) && autoExec;
}

IXMultiStorage* Storage()
{
    HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance();
    return application != nullptr ? application->GetMultiStorage() : nullptr;
}

void SetLayerParameter(float value)
{
    if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
        renderer->SetLayerParameter(value);
}

} // namespace

// ---- after the services -------------------------------------------------------------------------

void GameFlow::PostServices()
{
    SetRender(&GameFlow::RenderClearOnce, "RenderClearOnce");
    Next(&GameFlow::ApplyStateStep, "ApplyStateStep");
}

void GameFlow::ApplyStateStep()
{
    ApplyGameState();
    Next(&GameFlow::RequestFrontEnd, "RequestFrontEnd");
}

void GameFlow::RequestFrontEnd()
{
    Request(kGameState_FrontEnd);
    Next(&GameFlow::EnterFrontEndSetUp, "EnterFrontEndSetUp");
}

void GameFlow::EnterFrontEndSetUp()
{
    // The virtual pad's layout before the menus; the front end's background scene reads it again
    // once the player has signed in.
    LoadVirtualDPadSettingsAtFrontEnd();
    SetRender(&GameFlow::RenderFrontEndSetUp, "RenderFrontEndSetUp");
    Next(&GameFlow::EnterFrontEnd, "EnterFrontEnd");
}

void GameFlow::RenderFrontEndSetUp()
{
    WS_System::GetInstance()->Reset();
    SetLayerParameter(kFrontEndLayerParameter);
    ClearRender();
    if (PostProcessor* post = PostProcessor::PeekInstance())
        post->SetActive(true);
    // Every entry of the front end, the first too, starts from a fresh In-Game bundle.
    UnloadBundle(kBundle_InGame);
    LoadBundle(kBundle_InGame);
}

void GameFlow::RenderMatchSetUp()
{
    SetLayerParameter(kMatchLayerParameter);
    ClearRender();
}

// ---- the front end -------------------------------------------------------------------------------

void GameFlow::AttachManagers(bool frontEnd)
{
    const NamedClass managers[] = {
        {&CLSID_PadInteractionMan, "PadInteractionMan"},
        {&CLSID_LandscapeLights, "LandscapeLights"},
        {&CLSID_SoundMan, "SoundMan"},
        {&CLSID_TallyMan, "TallyMan"},
    };
    const uint32_t count = frontEnd ? 4 : 3;
    for (uint32_t i = 0; i < count; ++i)
    {
        HuxPtr<TaskObject> manager =
            CreateTaskOfKind(*managers[i].classId, BaseManager::GetStaticClass(), "game flow", managers[i].name);
        if (!manager)
            continue;
        manager->Initialise();
        TaskMan::AttachChild(this, manager);
        // The match's sounds wait until the match runs them.
        if (!frontEnd && managers[i].classId == &CLSID_SoundMan)
            manager->Pause();
    }
}

// Nobody is signed in here: the title signs in the player who presses start.
void GameFlow::EnterFrontEnd()
{
    AttachManagers(true);
    Next(&GameFlow::Title, "Title");
}

void GameFlow::Title()
{
    Gui::LockAllUsers(true);
    uint32_t users[UserMan::kMaxUsers];
    const uint32_t count = UserMan::GetActiveUsers(users, UserMan::kMaxUsers);
    for (uint32_t i = 0; i < count; ++i)
    {
        const GamerSibling sibling = UserMan::GetUserGamerSibling(users[i]);
        if (sibling.IsValid())
            sibling.GetGamerHandle().ClearInvolved(kTitleInvolvedBit);
    }
    ApplyGameState();
    if (m_firstTitle)
    {
        m_firstTitle = false;
        Next(&GameFlow::FirstTitle, "FirstTitle");
        return;
    }
    Next(&GameFlow::AutoExec, "AutoExec");
}

void GameFlow::FirstTitle()
{
    if (Requested() == kGameState_Exit)
        Next(&GameFlow::TearDown, "TearDown");
    else
        Next(&GameFlow::AutoExec, "AutoExec");
}

bool GameFlow::LoadAutoExecLevel()
{
    const char* level = nullptr;
    if (FAILED(GameVars::AsText("?Level", &level)) || level == nullptr || level[0] == '\0')
        return true;
    if (IXMultiStorage* storage = Storage())
    {
        XString resolved;
        if (SUCCEEDED(storage->ResolvePath(level, &resolved, nullptr)))
        {
            // The level's folder: the resolved path up to its last separator of either kind.
            const char* path = resolved;
            const char* cut = nullptr;
            for (const char* at = path; *at != '\0'; ++at)
            {
                if (*at == '\\' || *at == '/')
                    cut = at;
            }
            const XString folder =
                cut != nullptr ? resolved.Left(static_cast<uint32_t>(cut - path)) : XString();
            MountResolvedPath(storage, "mission_scripts", "common:/Scripts");
            MountFolder(storage, "level", folder);
        }
        else
        {
            GameLogError("game flow: the level \"%s\" does not resolve; its folders are not mounted", level);
        }
    }
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    HuxPtr<HuxScript::Datum> description = HuxScript::Datum::Load(level);
    const HRESULT loaded = description ? MatchSpec::LoadFromDatum(description) : E_FAIL;
    // What the level leaves out takes its initialiser.
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    if (SUCCEEDED(loaded))
        return true;
    // Neither an empty description nor the half of a refused one is played.
    GameLogError("game flow: the level \"%s\" %s; it is not played", level,
                 description ? "is refused as a match description" : "does not load");
    MatchSpec::Invalidate();
    return false;
}

void GameFlow::PlaceListenerAtGuiCamera()
{
    XAudioManager* audio = XAudioManager::GetAudioManager();
    IXListener* listener = audio != nullptr ? audio->GetListener() : nullptr;
    GameApp* application = GameApp::GetGameInstance();
    XCamera* camera =
        application != nullptr ? application->GetGameCamera(GameCamera::GuiBackground) : nullptr;
    if (listener == nullptr || camera == nullptr)
        return;
    const XVector3f eye = *camera->GetPosition();
    const XVector3f target = *camera->GetTarget();
    const XVector3f forward = {target.x - eye.x, target.y - eye.y, target.z - eye.z};
    listener->SetPosition(eye);
    listener->SetOrientation(forward, *camera->GetUp());
}

void GameFlow::AutoExec()
{
    // The installed packs first, their content open to the level: the step stays until the
    // platform has answered the list or the wait is given up.
    if (IsAutoExec() && !m_contentPacks.Step())
        return;
    // A level that cannot be played leaves the game in the front end.
    if (IsAutoExec() && LoadAutoExecLevel())
        RequestAutoExecMatch();
    PlaceListenerAtGuiCamera();
    Next(&GameFlow::Booted, "Booted");
}

void GameFlow::RequestAutoExecMatch()
{
    // A stored world named for the level is read here and baked while the flow waits; the
    // level's description stands, as the world's own would replace it while the match is made.
    const char* world = nullptr;
    const char* landscape = nullptr;
    const bool named = SUCCEEDED(GameVars::AsText("?AutoLoadLevel", &world)) && world != nullptr && world[0] != '\0';
    const bool overridden = SUCCEEDED(GameVars::AsText("?LoadLandscapeOverride", &landscape)) &&
                            landscape != nullptr && landscape[0] != '\0';
    if (!named || overridden)
    {
        Request(kGameState_InMatch);
        return;
    }
    if (MissionLoadState::Get().StartWorldWithoutScene(world))
    {
        Post([] { return MissionLoadState::Get().StepWorldWithoutScene(); });
        return;
    }
    // As for a level that cannot be played: nothing of it is left to play.
    GameLogError("game flow: the world \"%s\" cannot be read; the level is not played", world);
    MatchSpec::Invalidate();
}

void GameFlow::Booted()
{
    GameVars::SetBool("GameBooted", true);
    Next(&GameFlow::WaitForRequest, "WaitForRequest");
}

void GameFlow::WaitForRequest()
{
    const GameState* record = Record();
    if (record == nullptr || !record->IsChanged())
        return;
    Gui::LockAllUsers(false);
    Next(&GameFlow::TearDown, "TearDown");
}

// ---- between states --------------------------------------------------------------------------------

void GameFlow::TearDown()
{
    TaskMan::BroadcastPause(this);
    SetRender(&GameFlow::RenderReleaseReferences, "RenderReleaseReferences");
    Next(&GameFlow::TearDownDetach, "TearDownDetach");
}

void GameFlow::RenderReleaseReferences()
{
    TaskMan::BroadcastReleaseReferences(this);
    ClearRender();
}

void GameFlow::TearDownDetach()
{
    TaskMan::RemoveAllChildren(this);
    Gui::ClearScratchTable();
    Gui::ResetFrontEndItems();
    SetOverride(&GameFlow::OverrideClear, "OverrideClear");
    Next(&GameFlow::DispatchGameState, "DispatchGameState");
}

void GameFlow::OverrideClear()
{
    ClearOverride();
}

void GameFlow::DispatchGameState()
{
    switch (Requested())
    {
    case kGameState_FrontEnd:
        SetRender(&GameFlow::RenderFrontEndSetUp, "RenderFrontEndSetUp");
        Next(&GameFlow::EnterFrontEnd, "EnterFrontEnd");
        break;
    case kGameState_InMatch:
        SetRender(&GameFlow::RenderMatchSetUp, "RenderMatchSetUp");
        Next(&GameFlow::StartMatch, "StartMatch");
        break;
    case kGameState_Exit:
        Next(&GameFlow::Exit, "Exit");
        break;
    default:
        break;
    }
}

// ---- a match ---------------------------------------------------------------------------------------

void GameFlow::StartMatch()
{
    // Nobody signs in for an automatic start, and the title the UI has gone on to holds every
    // free user slot while it waits for a press: let them go, or the match would find none for
    // its computer players and each team would give up its first turn as a player gone.
    if (IsAutoExec())
        UserMan::EndUserDiscovery();
    MatchPair pair = StartMatchPair(this, "game flow");
    if (!pair.logic)
    {
        // The end of the match finds no logic, as after a finished match.
        Next(&GameFlow::EndMatch, "EndMatch");
        return;
    }
    m_pMatchEnder = pair.ender;
    m_pMatchLogic = pair.logic;
    // The round logic clears it when it finishes the match. The wins counted are this match's
    // alone: the results' question whether the match goes on reads them.
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        cache->MatchLaunched = 1;
        cache->ClearRoundsWon();
        // A quit match left its leave flag set: the new round would not wait for its results.
        cache->ForgetFinishedMatch();
    }
    AttachManagers(false);
    Next(&GameFlow::WaitMatchReady, "WaitMatchReady");
}

void GameFlow::WaitMatchReady()
{
    if (!m_pMatchLogic || m_pMatchLogic->IsState(kMatchState_Finished))
    {
        Next(&GameFlow::EndMatch, "EndMatch");
        return;
    }
    if (!m_pMatchLogic->IsState(kMatchState_Ready))
        return;
    m_pMatchLogic->Open();
    ApplyGameState();
    Platform::AddMatchInProgress();
    // No analytics manager is made in this system to tell that a match began.
    Next(&GameFlow::RunMatch, "RunMatch");
}

void GameFlow::RunMatch()
{
    Platform::UpdateInMatch();
    if (BaseTurnEnder* turn = BaseTurnEnder::GetInstance())
    {
        if (Platform::GetPortal().GetResult() != HuxPlatform::kResult_Running)
        {
            turn->SetResult(kFlowResult_Ended);
            Game::RequestMatchExit();
        }
        if (MatchSpec::IsNetworkGame() && !Platform::GetConfab().IsActive())
        {
            if (NUI_Cache* cache = NUI_Cache::GetInstance())
                cache->QuitRequested = 1;
        }
    }
    if (m_pMatchLogic && m_pMatchLogic->IsState(kMatchState_Running))
    {
        // A stay in the background counts once: the state is taken, whatever it was.
        const int32_t slept = m_sleepState.exchange(-1, std::memory_order_acq_rel);
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        if (slept == kSleepState_Background && round != nullptr && !round->IsRoundOver() &&
            MatchSpec::IsAvailable() && !MatchSpec::IsNetworkGame() &&
            UserMan::IsUserActive(UserMan::GetPrimaryUser()))
            Game::RequestSignOutExit();
    }
    if (!m_pMatchLogic || m_pMatchLogic->IsState(kMatchState_Finished))
    {
        Platform::RemoveMatchInProgress();
        Next(&GameFlow::EndMatch, "EndMatch");
    }
}

void GameFlow::ReleaseMatch()
{
    m_pMatchLogic.Reset();
    m_pMatchEnder.Reset();
    // A level's mission may have mounted it; none is no fault.
    if (IXMultiStorage* storage = Storage())
        storage->RemoveMount(kMissionMount);
}

void GameFlow::EndMatch()
{
    if (m_pMatchLogic && !m_pMatchLogic->IsState(kMatchState_Finished))
        return;
    Request(kGameState_FrontEnd);
    TaskMan::RemoveAllChildren(this);
    ReleaseMatch();
    switch (Requested())
    {
    case kGameState_Exit:
        Next(&GameFlow::Exit, "Exit");
        break;
    case kGameState_InMatch:
        // Requested again while the match's tasks were detached: the next match starts from the
        // result of this one.
        MatchSpec::CloseFinal();
        SetRender(&GameFlow::RenderMatchSetUp, "RenderMatchSetUp");
        Next(&GameFlow::StartMatch, "StartMatch");
        break;
    case kGameState_FrontEnd:
        if (IsAutoExec())
        {
            Request(kGameState_Exit);
            Next(&GameFlow::Exit, "Exit");
            break;
        }
        SetRender(&GameFlow::RenderFrontEndSetUp, "RenderFrontEndSetUp");
        Next(&GameFlow::EnterFrontEnd, "EnterFrontEnd");
        break;
    default:
        break;
    }
}

// ---- the exit --------------------------------------------------------------------------------------

void GameFlow::Exit()
{
    SendSessionEvent(true);
    // Zero means "not exiting" to the ping: a deadline that wraps to it moves on by one.
    m_exitDeadline = ReadTickCount() + kExitWaitMs;
    if (m_exitDeadline == 0)
        m_exitDeadline = 1;
    SchemeList::Shutdown();
    Next(&GameFlow::ExitWait, "ExitWait");
}

void GameFlow::ExitWait()
{
    // An analytics manager holds the exit while it has work, until the deadline; this system makes
    // none, so the exit goes on at once.
    if (HuxHelp::GetAnalyticsManager(1) != nullptr &&
        static_cast<int32_t>(ReadTickCount() - m_exitDeadline) < 0)
        return;
    ApplyGameState();
    Gui::SetExiting(true);
    Next(&GameFlow::ExitStop, "ExitStop");
    SetRender(&GameFlow::RenderExitCleanUp, "RenderExitCleanUp");
}

void GameFlow::RenderExitCleanUp()
{
    if (PostProcessor* post = PostProcessor::PeekInstance())
        post->Reset();
    if (DeferredRenderer* deferred = DeferredRenderer::PeekInstance())
        deferred->Reset();
    if (SaveGameMan* saves = SaveGameMan::GetInstance())
        saves->ReleaseHeldItem();
    UnloadBundle(kBundle_InGame);
    UnloadBundle(kBundle_SuperBundle);
    UnloadBundle(kBundle_Startup);
    UnloadBundle(kBundle_Core);
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        resources->UnloadNamedBundle(kWorldSystemBundle);
    ClearRender();
}

void GameFlow::ExitStop()
{
    UserMan::ClearPendingUsers();
    DestroyInputTables();
    UserMan::Shutdown();
    // Quitting stops the game's frame ticks; the stop request ends the engine application's run,
    // so the host sees the application stopped.
    if (GameApp* application = GameApp::GetGameInstance())
    {
        application->RequestQuit();
        application->Quit();
    }
    Next(&GameFlow::Idle, "Idle");
}

void GameFlow::Idle() {}
