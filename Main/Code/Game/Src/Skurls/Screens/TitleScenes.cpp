#include "Skurls/Screens/TitleScenes.h"

#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/ScreenQuestions.h"
#include "Skurls/Screens/ScreenGlyphs.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "Skurls/Sound/SoundMan.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace TitleSceneSupport;

namespace
{
// ---- the title ----

bool RestartUsers()
{
    UserMan::Shutdown();
    UserMan::Initialise();
    UserMan::ResetDiscovery();
    return UserMan::PollStartPress(true) == 0;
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

void EnsureHooks()
{
    if (s_hooks.restartUsers == nullptr)
        SetTitleScreenHooks({});
}

// ---- the steps the title and the press-start question share ----

// The pressing user becomes the one the front end serves: the users no pad holds let go, the
// user primary and in the front end's first local slot.
void MakePressingUserPrimary(uint32_t user)
{
    UserMan::ReleaseUnboundUsers();
    UserMan::SetPrimaryUser(user);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->LocalUsers[0] = static_cast<int32_t>(user);
}

// The gamer kept by the save service (which refuses an empty gamer) and its save read; the
// title waits for the service to be idle again.
void HandGamerToSaves(const HuxPlatform::Gamer& gamer)
{
    if (SaveGameMan* saves = SaveGameMan::GetInstance())
    {
        if (!saves->HasGamer(gamer))
            saves->RegisterGamer(gamer);
        saves->RequestLoad(gamer, true);
    }
}

bool AreSavesIdle()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves == nullptr || saves->IsIdle();
}

void LoadPrimarySettings()
{
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->LoadUserSettings(UserMan::GetPrimaryUser());
}

struct TitleState
{
    SceneItemRef master, fade, prompt;
    int32_t state = 0;
    bool entered = false;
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
    s_title.entered = true;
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
    if (s_titleLogin.IsValid())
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
    MakePressingUserPrimary(user);
    s_hooks.playSound(kTitleSelectSound);
    ChooseSignIn(user);
}

void LoadSignedInGamer()
{
    if (Platform::GetStorage().GetResult() != HuxPlatform::kResult_Success)
        return;
    const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
    if (!s_titleLogin.IsValid() && !gamers.empty())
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
    HandGamerToSaves(*chosen);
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
    // The game still boots and its front-end services are not up: a player signed in now would
    // have no front-end slot and no settings, and the menus the title leads to would run without
    // the cache they read.
    if (GameFlow::IsBooting())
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
        if (!s_hooks.preloadDone() || !AreSavesIdle())
            break;
        LoadPrimarySettings();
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

bool IsTitleWaitingForPress()
{
    return s_title.entered && s_title.state == 0 && s_title.usersRestarted;
}

HuxPlatform::Login GetTitleLogin()
{
    return s_titleLogin;
}

void ForgetTitleLogin()
{
    s_titleLogin.Clear();
}

void ResetTitleScreen()
{
    s_title = TitleState{};
    ForgetTitleLogin();
}

uint32_t PressStartSignIn(bool* latch, uint32_t* step)
{
    EnsureHooks();
    // As on the title: a player signed in while the game still boots would miss its front-end
    // slot and its settings.
    if (GameFlow::IsBooting())
        return ScreenQuestions::kAskAgain;
    if (*step == 0)
    {
        // The users start afresh once a wait, asked again until a pad can be read for a press.
        if (!*latch)
        {
            if (!s_hooks.restartUsers())
                return ScreenQuestions::kAskAgain;
            *latch = true;
        }
        const uint32_t user = s_hooks.takePress();
        if (user != UserMan::kNoUser && UserMan::IsUserActive(user))
        {
            *latch = false;
            MakePressingUserPrimary(user);
            HandGamerToSaves(UserMan::GetUserGamerSibling(user).GetGamerHandle());
            *step = 1;
        }
        return ScreenQuestions::kAskAgain;
    }
    if (!AreSavesIdle())
        return ScreenQuestions::kAskAgain;
    *step = 0;
    LoadPrimarySettings();
    UserMan::RestoreGamerFromSave(UserMan::GetPrimaryUser());
    return 1;
}

uint32_t UICallback_TitleScreen(cIP2_2DP* root, uint32_t message)
{
    EnsureHooks();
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

