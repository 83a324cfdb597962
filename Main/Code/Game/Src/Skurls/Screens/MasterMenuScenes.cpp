#include "Skurls/Screens/MasterMenuScenes.h"

#include <cmath>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/ScreenInput.h"
#include "XBase/HuxClock.h"
#include "host/NSString.h"
#include "host/UIDevice.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_Leave = 9;

CountdownClock s_clock = &HuxGetTimeSeconds;

void StartEvent(const SceneItemRef& ref, int32_t event)
{
    if (cIP2_2DP* item = ref.Get())
        item->GetOrCreateEventSystem()->SetEventState(event, 1, 0.0f);
}


// ---- master menu ----

struct MasterMenuState
{
    cIP2_2DP* root = nullptr;
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master;
    bool firstPassDone = false;
    bool secondPassDone = false;
};
MasterMenuState s_masterMenu;

// A finished or abandoned match is wound down once per entry, before the menu shows.
void WindDownMatch()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby != nullptr)
        lobby->PostRankedResult();
    if (Game::IsPaused())
        Game::SetPaused(false);
    if (ReplayMan* replay = ReplayMan::GetInstance())
        replay->RequestStop();
    if (lobby != nullptr)
        lobby->LeavePlay();
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->LeavingMatch = 1;
    const GameFlow* flow = GameFlow::GetInstance();
    TaskObject* ender = flow != nullptr ? flow->GetMatchEnder() : nullptr;
    if (auto* matchEnder = ender != nullptr ? dynamic_cast<BaseFlowEnder*>(ender) : nullptr)
        matchEnder->SetResult(kFlowResult_Ended);
    if (ProfileMan* profiles = ProfileMan::GetInstance())
        profiles->RefreshOnlineProfile();
}

// While the flow still runs a match the menu launched, the menu waits for it.
bool IsLaunchedMatchRunning()
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    const GameFlow* flow = GameFlow::GetInstance();
    const bool running = flow != nullptr && flow->IsMatchInProgress();
    if (running && cache != nullptr && cache->MatchLaunched != 0)
        return true;
    if (!running && cache != nullptr)
        cache->MatchLaunched = 0;
    return false;
}

void MasterMenuUpdate()
{
    if (s_masterMenu.master.Get() == nullptr && s_masterMenu.root != nullptr)
        s_masterMenu.master.Find(s_masterMenu.scene, kMasterMenuItem);
    if (!s_masterMenu.firstPassDone)
    {
        s_masterMenu.firstPassDone = true;
        WindDownMatch();
        return;
    }
    if (IsLaunchedMatchRunning())
        return;
    if (!s_masterMenu.secondPassDone)
    {
        s_masterMenu.secondPassDone = true;
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->ResetMissionState();
        if (cIP2_2DP* master = s_masterMenu.master.Get())
        {
            master->SetNDSGlobalContext(s_masterMenu.scene != nullptr ? s_masterMenu.scene->GetContextID() : 0);
            StartEvent(s_masterMenu.master, kMasterMenuShowEvent);
        }
    }
    FrontEndBytes& bytes = GetFrontEndBytes();
    bytes.resultsEntryAllowed = 1;
    bytes.leaderboardTime = 0;
    bytes.roundContinue = 1;
    bytes.flowFlagRequest = 1;
}

struct CountdownState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, cancel, ok, text;
    float deadline = 0.0f;
    bool closed = false;
};
CountdownState s_countdown;

void ShowCountdown(const char* text)
{
    if (cIP2_2DP* item = s_countdown.text.Get())
        item->SetText(text, 0);
}

void RestoreSavedDisplayMode()
{
    GameApp* application = GameApp::GetGameInstance();
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (application == nullptr || cache == nullptr)
        return;
    const DisplayModeRecord& mode = cache->SavedVideoMode;
    // Nothing saved (the window style was not changed first): no mode to go back to, and a
    // request for a display of no size.
    if (mode.Width == 0 || mode.Height == 0)
        return;
    application->SetDisplayMode(mode.Width, mode.Height, static_cast<uint8_t>(mode.RefreshA),
                                static_cast<uint8_t>(mode.ModeByteA), mode.WindowMode, mode.VSync);
}

void CloseCountdown()
{
    if (s_countdown.closed)
        return;
    s_countdown.closed = true;
    if (cIP2_2DP* master = s_countdown.master.Get())
        master->GetOrCreateEventSystem()->SetEventState(kCountdownCloseEvent, 1, 0.0f);
}

void CountdownEnter(cIP2_2DP* root)
{
    s_countdown = CountdownState{};
    cIP2_2DScene* scene = root->GetScene();
    s_countdown.scene = scene;
    s_countdown.master.Find(scene, kMasterMenuItem);
    s_countdown.cancel.Find(scene, "BTN_Cancel");
    s_countdown.ok.Find(scene, "BTN_OK");
    s_countdown.text.Find(scene, "TXT_Countdown");
    s_countdown.deadline = s_clock() + kCountdownSeconds;
}

void CountdownUpdate()
{
    const float now = s_clock();
    if (now < s_countdown.deadline)
    {
        const float left = std::floor(s_countdown.deadline - now);
        ShowCountdown(std::to_string(static_cast<int32_t>(left)).c_str());
    }
    else
    {
        ShowCountdown("0");
        RestoreSavedDisplayMode();
        CloseCountdown();
    }
    if (IsAcceptedOn(s_countdown.scene, s_countdown.ok))
    {
        if (GameApp* application = GameApp::GetGameInstance())
            application->SaveSettingsSwitches();
        CloseCountdown();
    }
    else if (IsAcceptedOn(s_countdown.scene, s_countdown.cancel))
    {
        RestoreSavedDisplayMode();
        CloseCountdown();
    }
    ClearLastInput();
}
// ---- leaderboard access point ----

struct AccessPointState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, leaderboards;
    uint32_t updates = 0;
    bool announced = false;
};
AccessPointState s_accessPoint;

void AnnounceAccessPoint(bool active)
{
    HuxPlatform::DataPage page(kAccessPointPage);
    page.SetBool("Active", active);
    // The answer is not awaited: the platform shows or hides its own button.
    Platform::GetPortal().SendRequest(page);
}

void AccessPointEnter(cIP2_2DP* root)
{
    s_accessPoint = AccessPointState{};
    s_accessPoint.scene = root->GetScene();
    s_accessPoint.master.Find(s_accessPoint.scene, kMasterMenuItem);
    s_accessPoint.leaderboards.Find(s_accessPoint.scene, "BTN_Leaderboards");
    // The screen opens as the front end's return target asks: 1 and 2 show it from the
    // single-player side, 3 and 4 from the multiplayer side (4 only once).
    uint32_t& target = FrontEndMarks::Get().ReturnTarget;
    if (target == 1 || target == 2)
        StartEvent(s_accessPoint.master, kAccessPointSinglePlayerEvent);
    else if (target == 3 || target == 4)
        StartEvent(s_accessPoint.master, kAccessPointMultiplayerEvent);
    if (target == 4)
        target = 0;
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetSystemDialogAllowed(true);
    if (cIP2_2DP* button = s_accessPoint.leaderboards.Get())
        button->SetActive(AccessPointSupported(host::UIDevice::currentDevice().systemVersion().c_str()));
}

void AccessPointUpdate()
{
    // The first updates only count: the platform's button settles in behind the scene's own.
    if (s_accessPoint.updates < kAccessPointSettleUpdates)
    {
        ++s_accessPoint.updates;
        return;
    }
    if (Platform::GetAccessPointUsed())
    {
        // The player came back from the platform's screen: the menu takes the focus again.
        if (s_accessPoint.scene != nullptr)
            s_accessPoint.scene->GetFocusSystem().ResetToDefault();
        if (cIP2_2DP* master = s_accessPoint.master.Get())
        {
            cIP2_2DEventSys* events = master->GetOrCreateEventSystem();
            events->SetEventState(kAccessPointReturnEvent, 2, 0.0f);
            events->SetEventState(kAccessPointReturnEvent, 1, 0.0f);
        }
        Platform::SetAccessPointUsed(false);
    }
    if (IsAcceptedOn(s_accessPoint.scene, s_accessPoint.leaderboards))
    {
        NetLeaderboards* boards = NetLeaderboards::GetInstance();
        if (boards->IsIdle())
            boards->ShowSystemBoard();
    }
    if (IsAcceptInput() && IsTopScene(s_accessPoint.scene))
        ClearLastInput();
    if (!s_accessPoint.announced)
    {
        s_accessPoint.announced = true;
        AnnounceAccessPoint(true);
    }
}

void AccessPointLeave()
{
    AnnounceAccessPoint(false);
    s_accessPoint.announced = false;
    s_accessPoint.updates = 0;
}
// ---- invite ----

struct InviteState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, cancel, invite, spinner;
    HuxPlatform::Gopher request;
    uint32_t state = 0;
};
InviteState s_invite;

void SetSpinner(bool active)
{
    if (cIP2_2DP* spinner = s_invite.spinner.Get())
        spinner->SetActive(active);
}

void InviteStep()
{
    switch (s_invite.state)
    {
    case 0:
        if (!IsAcceptedOn(s_invite.scene, s_invite.invite))
            return;
        s_invite.request = NetSetup::GetLobby().RequestInvites();
        SetSpinner(true);
        if (IsTopScene(s_invite.scene))
            ClearLastInput();
        s_invite.state = 1;
        return;
    case 1:
    {
        if (!s_invite.request.IsValid())
            return;
        const HuxPlatform::Result result = s_invite.request.GetResult();
        if (result == HuxPlatform::kResult_Pending)
            return;
        // A refused request closes the dialog; a sent one leaves it open for another invite.
        if (result != HuxPlatform::kResult_Success)
            StartEvent(s_invite.master, kMasterMenuCloseEvent);
        s_invite.state = 2;
        return;
    }
    case 2:
        SetSpinner(false);
        s_invite.state = 0;
        return;
    default:
        s_invite.state = 2;
        return;
    }
}
} // namespace

bool AccessPointSupported(const char* systemVersion)
{
    return systemVersion != nullptr &&
           host::NSStringCompareNumeric(systemVersion, kAccessPointMinimumSystem) != host::NSOrderedAscending;
}

uint32_t AccessPointUpdateCount()
{
    return s_accessPoint.updates;
}

void SetCountdownClock(CountdownClock clock)
{
    s_clock = clock != nullptr ? clock : &HuxGetTimeSeconds;
}

uint32_t UICallback_MasterMenu(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        // Every entry is a new visit: a reset of the flow's history closes the menu without a
        // leave, and a run torn down with the menu on show sends nothing.
        s_masterMenu = MasterMenuState{};
        s_masterMenu.root = root;
        s_masterMenu.scene = root->GetScene();
        s_masterMenu.master.Find(s_masterMenu.scene, kMasterMenuItem);
        UserMan::LoadUserBindings(UserMan::GetPrimaryUser());
    }
    else if (message == kMsg_Update)
        MasterMenuUpdate();
    else if (message == kMsg_Leave)
        s_masterMenu = MasterMenuState{};
    return 1;
}

uint32_t UICallback_DisplayCountdown(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        CountdownEnter(root);
    else if (message == kMsg_Update)
        CountdownUpdate();
    else if (message == kMsg_Exit)
        s_countdown = CountdownState{};
    return 1;
}

uint32_t UICallback_NetworkErrorDialog(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    // The dialog's buttons act through the flow; the callback only keeps the input tidy.
    if (message == kMsg_Enter)
        GetFrontEndBytes().quickMatch = 0;
    else if (message == kMsg_Update)
        ClearLastInput();
    return 1;
}

uint32_t UICallback_LeaderboardAccessPoint(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        AccessPointEnter(root);
    else if (message == kMsg_Update)
        AccessPointUpdate();
    else if (message == kMsg_Exit)
    {
        // A reset of the flow's history closes the scene without a leave: the platform's
        // button must not stay over what comes next.
        if (s_accessPoint.announced)
            AnnounceAccessPoint(false);
        s_accessPoint = AccessPointState{};
    }
    else if (message == kMsg_Leave)
        AccessPointLeave();
    return 1;
}

uint32_t UICallback_InviteDialog(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        // The request of an earlier visit is kept: its answer may still come.
        s_invite.scene = root->GetScene();
        s_invite.master.Find(s_invite.scene, kMasterMenuItem);
        s_invite.cancel.Find(s_invite.scene, "BTN_Cancel");
        s_invite.invite.Find(s_invite.scene, "BTN_Invite");
        s_invite.spinner.Find(s_invite.scene, "MNU_Spinner");
    }
    else if (message == kMsg_Update)
        InviteStep();
    return 1;
}

uint32_t InviteDialogState()
{
    return s_invite.state;
}

void ResetInviteDialog()
{
    s_invite = InviteState{};
}
