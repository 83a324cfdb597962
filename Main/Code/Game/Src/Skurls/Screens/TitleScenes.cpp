#include "Skurls/Screens/TitleScenes.h"

#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/ScreenGlyphs.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "Skurls/Sound/SoundMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxClock.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

using namespace TitleSceneSupport;

namespace
{
// ---- the title ----

void RestartUsers()
{
    UserMan::Shutdown();
    UserMan::Initialise();
    UserMan::ResetDiscovery();
    UserMan::BeginUserDiscovery(true);
}

uint32_t TakePress()
{
    return UserMan::DiscoverUser(true);
}

void PlayGameSound(const char* event)
{
    SoundMan::PlaySound(event);
}

bool IsFlowPreloadDone()
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr && flow->IsPreloadComplete();
}

TitleScreenHooks s_hooks;

struct TitleState
{
    SceneItemRef master, fade, prompt;
    int32_t state = 0;
    bool usersRestarted = false;
    uint32_t pressed = UserMan::kNoUser;
};
TitleState s_title;
// Kept across visits, so a later visit prefers the same login.
HuxPlatform::Login s_titleLogin;

void ShowPrompt(bool shown)
{
    if (cIP2_2DP* prompt = s_title.prompt.Get())
        prompt->SetActive(shown);
}

// Back to waiting for a press, the prompt shown again.
void BackToPress()
{
    ShowPrompt(true);
    s_title.state = 0;
    s_title.usersRestarted = false;
    s_title.pressed = UserMan::kNoUser;
}

void TitleEnter(cIP2_2DP* root)
{
    s_title = TitleState{};
    cIP2_2DScene* scene = root->GetScene();
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (flow != nullptr)
        flow->ResetDialogRequests();
    s_title.master.Find(scene, "MNU_Master");
    s_title.fade.Find(scene, kTitleFadeItem);
    s_title.prompt.Find(scene, kTitlePromptItem);
    if (flow != nullptr)
        flow->StartPreload();
    PrepareLanguageGlyphs(s_hooks.language());
}

void ChooseSignIn(uint32_t user)
{
    if (Platform::GetPortal().IsValid())
    {
        s_titleLogin = UserMan::GetUserLogin(user);
        s_title.state = 3;
        return;
    }
    if (Platform::GetBridge().IsLoginQueried())
        s_titleLogin.Clear();
    else
        s_titleLogin = UserMan::GetUserLogin(user);
    std::vector<HuxPlatform::Login> logins;
    if (!s_titleLogin.IsEmpty())
        logins.push_back(s_titleLogin);
    Platform::OpenPortal(logins);
    s_title.state = 2;
}

void SignInPressedUser()
{
    if (Platform::GetBridge().GetResult() != HuxPlatform::kResult_Success)
        HuxDebugPrintf("  Bridge problem /n");
    // A press while a lobby operation runs waits until it ends.
    if (IsLobbyActive())
        return;
    const uint32_t user = s_title.pressed;
    if (!UserMan::IsUserActive(user))
    {
        BackToPress();
        return;
    }
    ShowPrompt(false);
    UserMan::EndUserDiscovery();
    UserMan::SetPrimaryUser(user);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->LocalUsers[0] = static_cast<int32_t>(user);
    s_hooks.playSound(kTitleSelectSound);
    ChooseSignIn(user);
}

void LoadSignedInGamer()
{
    if (Platform::GetStorage().GetResult() != HuxPlatform::kResult_Success)
        return;
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    if (s_titleLogin.IsEmpty() && !gamers.empty())
        s_titleLogin = gamers.front().GetLogin();
    const HuxPlatform::Gamer* chosen = nullptr;
    for (const HuxPlatform::Gamer& gamer : gamers)
    {
        if (gamer.IsValid() && gamer.GetLogin() == s_titleLogin)
        {
            chosen = &gamer;
            break;
        }
    }
    // A login no signed-in gamer has: the save service is handed no empty gamer, which would
    // keep the player's progress for no one; the player presses again.
    if (chosen == nullptr)
    {
        BackToPress();
        return;
    }
    if (SaveGameMan* saves = SaveGameMan::GetInstance())
    {
        saves->LoadGamer(*chosen);
        saves->TrackGamer(*chosen, 1);
    }
    s_title.state = 4;
}

bool IsFadeBusy(const cIP2_2DEventSys& events)
{
    const cIP2_2DEvent* event = events.GetEvent(kTitleBusyFadeEvent);
    return event != nullptr && event->m_active;
}

void TitleUpdate()
{
    // The platform's game service has not signed the device's player in yet.
    if (!Platform::HasLocalPlayer())
        return;
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    switch (s_title.state)
    {
    case 0:
        // The users start afresh once a wait for a press, which then polls every update.
        if (!s_title.usersRestarted)
        {
            s_hooks.restartUsers();
            s_title.usersRestarted = true;
        }
        s_title.pressed = s_hooks.takePress();
        if (s_title.pressed != UserMan::kNoUser)
            s_title.state = 1;
        break;
    case 1:
        SignInPressedUser();
        break;
    case 2:
    {
        const HuxPlatform::Result result = Platform::GetPortal().GetResult();
        if (result == HuxPlatform::kResult_Success)
            s_title.state = 3;
        // Pending is not an answer yet either.
        else if (result != HuxPlatform::kResult_Running && result != HuxPlatform::kResult_Pending)
            BackToPress();
        break;
    }
    case 3:
        LoadSignedInGamer();
        break;
    case 4:
    {
        const SaveGameMan* saves = SaveGameMan::GetInstance();
        if (!s_hooks.preloadDone() || (saves != nullptr && !saves->IsIdle()))
            break;
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->LoadUserSettings(UserMan::GetPrimaryUser());
        s_title.state = 5;
        break;
    }
    case 5:
    {
        if (flow == nullptr || flow->IsBusy())
            break;
        flow->SetSystemDialogAllowed(false);
        cIP2_2DP* fade = s_title.fade.Get();
        cIP2_2DEventSys* events = fade != nullptr ? fade->GetEventSystem() : nullptr;
        if (events == nullptr || IsFadeBusy(*events))
            break;
        events->SetEventState(kTitleFadeOutEvent, 1, 0.0f);
        s_title.state = kTitleDone;
        break;
    }
    default:
        break;
    }
}

// ---- gamer card ----

SceneItemRef s_gamerCardMaster;

void GamerCardEnter(cIP2_2DP* root)
{
    cIP2_2DScene* scene = root->GetScene();
    s_gamerCardMaster.Find(scene, "MNU_Master");
    NetSetup* lobby = NetSetup::GetInstance();
    if (scene == nullptr || lobby == nullptr)
        return;
    const uint32_t context = scene->GetContextID();
    const uint16_t type = static_cast<uint16_t>(context >> 16);
    const int32_t index = static_cast<int32_t>(context & 0xFFFFu) - 1;
    if (index < 0)
        return;
    const uint64_t requester = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
    if (type == g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY)
    {
        const NetLeaderboards* boards = NetLeaderboards::GetInstance();
        const NetLeaderboards::Entry* row = boards != nullptr ? boards->GetEntry(uint32_t(index)) : nullptr;
        // The rows carry no board id of their own: none is sent.
        if (row != nullptr)
            lobby->RequestGamerDetails(requester, row->gamerCode, true, -1);
    }
    else if (type == g_XIDTypeNumbers.GAME_USER || type == g_XIDTypeNumbers.GAME_RIVAL)
    {
        const HuxPlatform::Confab confab = Platform::GetConfab();
        const std::vector<HuxPlatform::Rival> rivals = confab.GetRivals();
        if (confab.IsActive() && static_cast<size_t>(index) < rivals.size())
            lobby->RequestGamerDetails(requester, rivals[size_t(index)].GetRivalCode(), false, -1);
    }
    else if (type == g_XIDTypeNumbers.GAME_GAMER_ID)
    {
        const HuxPlatform::Gamer* gamer = lobby->GetPlayerGamer(index);
        if (Platform::GetConfab().IsActive() && gamer != nullptr && gamer->IsValid())
            lobby->RequestGamerDetails(requester, gamer->GetGamerCode(), false, -1);
    }
}

void GamerCardUpdate()
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr || lobby->IsGamerDetailsDone())
        StartEvent(s_gamerCardMaster.Get(), 9);
}

// ---- OK screen ----

constexpr float kOKHoldSeconds = 2.0f;

struct OKState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, ok;
    float enteredAt = 0.0f;
};
OKState s_ok;

void OKUpdate()
{
    FrontEndMarks::SetTitleReady(false);
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui->m_LastInputType != kAcceptInput || HuxGetTimeSeconds() - s_ok.enteredAt <= kOKHoldSeconds)
        return;
    if (IsFocused(s_ok.scene, s_ok.ok))
    {
        if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
            flow->SetSessionLost(true);
        if (cIP2_2DP* ok = s_ok.ok.Get())
            ok->PlayEvent(9, 0, 0, ok->GetFullID(), 0.0f);
    }
    ClearLastInput();
}

// ---- quit, preview, listener and tabs ----

struct QuitState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef menu;
};
QuitState s_quit;

void QuitUpdate()
{
    cIP2_2DP* menu = s_quit.menu.Get();
    if (menu == nullptr || s_quit.scene == nullptr)
        return;
    menu->SetNDSGlobalContext(s_quit.scene->GetContextID());
    // The menu's opening timeline stands at its start while the screen shows.
    StartEvent(menu, 11);
}

struct PreviewState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef preview;
};
PreviewState s_preview;

struct ListenerState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef listener, master, backing;
};
ListenerState s_listener;

void ListenerExit()
{
    if (s_listener.scene != nullptr && s_listener.scene->TakeSignal("Browse_Cancelled"))
    {
        ClearPrimaryInvolved();
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby != nullptr && lobby->IsActive())
            lobby->RequestCancel();
    }
    s_listener = ListenerState{};
}

void TabsEnter(cIP2_2DP* root)
{
    cIP2_2DScene* scene = root->GetScene();
    if (scene == nullptr)
        return;
    const int32_t target = FrontEndMarks::GetReturnTarget();
    const char* tab = target == 2 ? "TAB_02" : target == 1 ? "TAB_01" : nullptr;
    if (tab == nullptr)
        return;
    cIP2_2DP* item = scene->GetItemByName(tab);
    if (item != nullptr && item->GetType() == cIP2_2DTabButton::kType)
        static_cast<cIP2_2DTabButton*>(item)->Select();
    FrontEndMarks::SetReturnTarget(0);
}
} // namespace

void SetTitleScreenHooks(const TitleScreenHooks& hooks)
{
    s_hooks.restartUsers = hooks.restartUsers != nullptr ? hooks.restartUsers : &RestartUsers;
    s_hooks.takePress = hooks.takePress != nullptr ? hooks.takePress : &TakePress;
    s_hooks.playSound = hooks.playSound != nullptr ? hooks.playSound : &PlayGameSound;
    s_hooks.language = hooks.language != nullptr ? hooks.language : &GetApplicationLanguage;
    s_hooks.preloadDone = hooks.preloadDone != nullptr ? hooks.preloadDone : &IsFlowPreloadDone;
}

int32_t GetTitleState()
{
    return s_title.state;
}

HuxPlatform::Login GetTitleLogin()
{
    return s_titleLogin;
}

void ForgetTitleLogin()
{
    s_titleLogin.Clear();
}

uint32_t UICallback_TitleScreen(cIP2_2DP* root, uint32_t message)
{
    if (s_hooks.restartUsers == nullptr)
        SetTitleScreenHooks({});
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        TitleEnter(root);
    else if (message == kMsg_Update)
        TitleUpdate();
    else if (message == kMsg_Exit)
        s_title = TitleState{};
    return 1;
}

uint32_t UICallback_GamerCard(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        GamerCardEnter(root);
    else if (message == kMsg_Update)
        GamerCardUpdate();
    else if (message == kMsg_Exit)
        s_gamerCardMaster.Forget();
    return 1;
}

uint32_t UICallback_OKScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_ok = OKState{};
        s_ok.scene = root->GetScene();
        s_ok.master.Find(s_ok.scene, "MNU_Master");
        s_ok.ok.Find(s_ok.scene, "BTN_OK");
        s_ok.enteredAt = HuxGetTimeSeconds();
        ClearLastInput();
    }
    else if (message == kMsg_Update)
        OKUpdate();
    else if (message == kMsg_Exit)
    {
        s_ok = OKState{};
        ClearLastInput();
    }
    return 1;
}

uint32_t UICallback_QuitScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_quit.scene = root->GetScene();
        s_quit.menu.Find(s_quit.scene, "MNU_Quit");
    }
    else if (message == kMsg_Update)
        QuitUpdate();
    else if (message == kMsg_Exit)
        s_quit = QuitState{};
    return 1;
}

uint32_t UICallback_LandscapePreview(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_preview.scene = root->GetScene();
        s_preview.preview.Find(s_preview.scene, "TEX_LandscapePreview");
    }
    else if (message == kMsg_Update)
    {
        if (IsTop(s_preview.scene))
            ClearLastInput();
        if (cIP2_2DP* preview = s_preview.preview.Get())
            preview->SetActive(!IsLandscapeBusy());
    }
    else if (message == kMsg_Exit)
        s_preview = PreviewState{};
    return 1;
}

uint32_t UICallback_ListenerScreen(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_listener = ListenerState{};
        s_listener.scene = root->GetScene();
        const cIP2_2DP* listener = s_listener.scene != nullptr ? s_listener.scene->GetItemByName("MNU_Listener") : nullptr;
        // Only a menu item counts as the listener's menu.
        if (listener != nullptr && listener->GetType() == cIP2_2DMenu::kType)
            s_listener.listener.Find(s_listener.scene, "MNU_Listener");
        s_listener.master.Find(s_listener.scene, "MNU_Master");
        s_listener.backing.Find(s_listener.scene, "TEX_BackingPanel");
        if (cIP2_2DP* backing = s_listener.backing.Get())
            backing->SetPosition(0.0f, 0.0f);
    }
    else if (message == kMsg_Update)
    {
        if (IsTop(s_listener.scene))
            ClearLastInput();
    }
    else if (message == kMsg_Exit)
        ListenerExit();
    return 1;
}

uint32_t UICallback_TabsScreen(cIP2_2DP* root, uint32_t message)
{
    if (root != nullptr && message == kMsg_Enter)
        TabsEnter(root);
    return 1;
}
