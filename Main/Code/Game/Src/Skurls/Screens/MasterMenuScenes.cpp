#include "Skurls/Screens/MasterMenuScenes.h"

#include <cmath>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/SceneItemRef.h"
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
    s_countdown.master.Find(scene, "MNU_Master");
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
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui->m_LastInputType == kCountdownAcceptInput && s_countdown.scene != nullptr)
    {
        const cIP2_2DP* focused = s_countdown.scene->GetFocusSystem().GetFocusedItem();
        if (s_countdown.ok.Is(focused))
        {
            if (GameApp* application = GameApp::GetGameInstance())
                application->SaveSettingsSwitches();
            CloseCountdown();
        }
        else if (s_countdown.cancel.Is(focused))
        {
            RestoreSavedDisplayMode();
            CloseCountdown();
        }
    }
    ui->m_LastInputType = 0;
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
    s_accessPoint.master.Find(s_accessPoint.scene, "MNU_Master");
    s_accessPoint.leaderboards.Find(s_accessPoint.scene, "BTN_Leaderboards");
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
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui->m_LastInputType == kCountdownAcceptInput)
    {
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        if (flow != nullptr && flow->IsTopScene(s_accessPoint.scene))
            ui->m_LastInputType = 0;
    }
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

uint32_t UICallback_MasterMenu(cIP2_2DP*, uint32_t)
{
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

uint32_t UICallback_NetworkErrorDialog(cIP2_2DP*, uint32_t)
{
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
        s_accessPoint = AccessPointState{};
    else if (message == kMsg_Leave)
        AccessPointLeave();
    return 1;
}

uint32_t UICallback_InviteDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}
