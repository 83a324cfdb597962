#include "Skurls/DataFields/FrontEndBackgroundScene.h"

#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Leave = 3;
constexpr uint32_t kMsg_Resume = 4;
constexpr uint32_t kMenuIdleHooks = 1;
constexpr uint32_t kOfflineTable = 1;
constexpr uint32_t kMusicChannel = 0;
constexpr uint32_t kAmbienceChannel = 1;
constexpr uint32_t kLayer = 0;

// The local lobby back on the first scheme, with the first team for its first player.
void ReadyLobby()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    lobby->SetOptionTable(kOfflineTable);
    lobby->SetOptionsFromScheme(SchemeList::GetScheme(0));
    SchemeList::SelectScheme(0);
    if (const UserTeamMan* teams = UserTeamMan::GetInstance())
        lobby->SetPlayerUserTeam(0, 0, teams->GetTeam(0));
}

// A world still on its default theme takes the primary user's last played one.
void RestoreLastTheme()
{
    WS_System* world = WS_System::GetInstance();
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (world == nullptr || !UserMan::IsUserActive(primary))
        return;
    WS_WorldInfo& info = world->GetWorldInfo();
    if (info.GetThemeName() != info.GetDefaultThemeName())
        return;
    const uint64_t gamer = UserMan::GetUserGamerSibling(primary).GetGamerHandle().GetGamerCode();
    XString theme = SaveData::GetLastPlayedTheme(gamer);
    if (theme.IsEmpty())
        theme = WS_WorldInfo::kDefaultThemeName;
    info.SetThemeName(theme, false);
}

// The theme's front-end music and ambience, each prepared and then started (a prepared track
// stays silent until it is started); the third channel is stopped.
void StartThemeMusic()
{
    SoundResourceMan* sound = SoundResourceMan::GetInstance();
    WS_System* world = WS_System::GetInstance();
    if (sound == nullptr || world == nullptr)
        return;
    const XString theme = world->GetWorldInfo().GetThemeName();
    ThemeInfo info;
    if (FAILED(ThemeMan::GetThemeInfo(theme, &info)) || info.frontendMusic == nullptr || info.ambientTrack == nullptr)
        return;
    if (sound->PlayMusic(kMusicChannel, theme, info.frontendMusic, kLayer) != 0)
        sound->StartMusic(kMusicChannel, kLayer);
    if (info.frontendAmbient != nullptr && sound->PlayMusic(kAmbienceChannel, theme, info.frontendAmbient, kLayer) != 0)
        sound->StartMusic(kAmbienceChannel, kLayer);
    sound->ReleaseMusic(2, kLayer);
}

void Enter()
{
    SetEngineIdleHooks(GetEngineIdleHooks(), kMenuIdleHooks);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    if (cache != nullptr && teams != nullptr)
        cache->EditedTeam = teams->GetTeamCopy(0);
    ReadyLobby();
    RestoreLastTheme();
    StartThemeMusic();
    if (cache != nullptr)
    {
        cache->LoadUserSettings(UserMan::GetPrimaryUser());
        cache->ApplyOptions(false);
    }
}

void Leave()
{
    if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
        sound->FadeOutMusic(kMusicChannel, kLayer);
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        cache->ScorePost1State = 0;
        cache->ScorePost2State = 0;
        cache->ScorePostPending = 0;
    }
}

void Update()
{
    // Asked by a match that could not start, or by the master menu each update.
    FrontEndMarks& marks = FrontEndMarks::Get();
    FrontEndBytes& bytes = GetFrontEndBytes();
    if (marks.DialogsAgain == 0 && bytes.flowFlagRequest == 0)
        return;
    marks.DialogsAgain = 0;
    bytes.flowFlagRequest = 0;
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetSystemDialogAllowed(true);
}
} // namespace

uint32_t FrontEndBackgroundScene(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    switch (message)
    {
    case kMsg_Enter:
        Enter();
        break;
    case kMsg_Update:
        Update();
        break;
    case kMsg_Leave:
        Leave();
        break;
    case kMsg_Resume:
        SetEngineIdleHooks(GetEngineIdleHooks(), kMenuIdleHooks);
        break;
    default:
        break;
    }
    return 1;
}
