#include "Skurls/DataFields/FrontEndBackgroundScene.h"

#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/Presence.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Leave = 3;
constexpr uint32_t kMsg_Resume = 4;
constexpr uint32_t kMsg_Draw = 6;
constexpr uint32_t kMenuIdleHooks = 1;
constexpr uint32_t kOfflineTable = 1;
constexpr uint32_t kMusicChannel = 0;
constexpr uint32_t kAmbienceChannel = 1;
constexpr uint32_t kThirdChannel = 2;
constexpr uint32_t kLayer = 0;
constexpr const char* kBackgroundItem = "HUX_Background_01";
constexpr const char* kModelAnimation = "Go";

// Held from Enter to Leave.
SceneItemRef s_background;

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

// The platform shows the primary player in the front end, and may show its dialogs again.
void ReportFrontEnd()
{
    SetPresenceState(kPresence_FrontEnd);
    SetPresenceGamer(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle());
    Platform::SetDialogsAllowed(true);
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

// The description of the world's theme; false without a world or for an unknown theme.
bool CurrentTheme(XString* name, ThemeInfo* info)
{
    WS_System* world = WS_System::GetInstance();
    if (world == nullptr)
        return false;
    *name = world->GetWorldInfo().GetThemeName();
    return SUCCEEDED(ThemeMan::GetThemeInfo(*name, info));
}

// The theme's front-end music and ambience, each prepared and then started (a prepared track
// stays silent until it is started); the third channel is stopped.
void StartThemeMusic()
{
    SoundResourceMan* sound = SoundResourceMan::GetInstance();
    XString theme;
    ThemeInfo info;
    if (sound == nullptr || !CurrentTheme(&theme, &info) || info.frontendMusic == nullptr || info.ambientTrack == nullptr)
        return;
    if (sound->PlayMusic(kMusicChannel, theme, info.frontendMusic, kLayer) != 0)
        sound->StartMusic(kMusicChannel, kLayer);
    if (info.frontendAmbient != nullptr && sound->PlayMusic(kAmbienceChannel, theme, info.frontendAmbient, kLayer) != 0)
        sound->StartMusic(kAmbienceChannel, kLayer);
    sound->StopMusic(kThirdChannel, kLayer);
}

// The UI resource of that file name, of whichever type holds one.
const cRM_Resource* FindUiResource(const char* name)
{
    cRM_System* resources = cRM_System::PeekInstance();
    if (resources == nullptr || name == nullptr)
        return nullptr;
    for (uint32_t type = cRM_System::kType_First + 1; type < cRM_System::kType_Max; ++type)
    {
        if (const cRM_Resource* found = resources->GetResourceByName(name, type))
            return found;
    }
    return nullptr;
}

// The theme's front-end model on the background item, playing "Go", as a model field's answer
// would put it there; an item or model that is not there changes nothing.
void ShowThemeModel()
{
    cIP2_2DP* item = s_background.Get();
    const uint32_t model = FindThemeFrontEndModel();
    if (item == nullptr || model == 0)
        return;
    cNDS_CallbackData answer;
    answer.m_ModelID = model;
    answer.m_ModelAnimation.Set(kModelAnimation);
    answer.m_ModelFlag = 1;
    item->SetDataBitmap(model, answer.m_TextureRect, answer);
    item->SetFlag(cIP2_2DP::kDirty_Redraw);
}

void Enter(cIP2_2DP* root)
{
    SetEngineIdleHooks(GetEngineIdleHooks(), kMenuIdleHooks);
    s_background.Find(root->GetScene(), kBackgroundItem);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    if (cache != nullptr && teams != nullptr)
        cache->EditedTeam = teams->GetTeamCopy(0);
    ReadyLobby();
    ReportFrontEnd();
    RestoreLastTheme();
    LoadVirtualDPadSettingsAtFrontEnd();
    StartThemeMusic();
    ShowThemeModel();
    Platform::SetFrontEndLoaded(true);
    if (cache != nullptr)
    {
        cache->LoadPrimaryUserBindings();
        cache->LoadUserSettings(UserMan::GetPrimaryUser());
        cache->ApplyOptions(false);
    }
}

void Leave()
{
    if (SoundResourceMan* sound = SoundResourceMan::GetInstance())
        sound->FadeOutChannel(kMusicChannel);
    s_background.Forget();
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        cache->ReleasePreloadedResources();
        cache->ScorePost1State = 0;
        cache->ScorePost2State = 0;
        cache->ScorePostPending = 0;
    }
}

void Update()
{
    // Asked by a match that could not start, or by the master menu each update. The platform's
    // dialogs show as the flow's system dialogs, so both open together.
    FrontEndMarks& marks = FrontEndMarks::Get();
    FrontEndBytes& bytes = GetFrontEndBytes();
    if (marks.DialogsAgain == 0 && bytes.flowFlagRequest == 0)
        return;
    marks.DialogsAgain = 0;
    bytes.flowFlagRequest = 0;
    Platform::SetDialogsAllowed(true);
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
        Enter(root);
        break;
    case kMsg_Update:
        Update();
        break;
    case kMsg_Leave:
        Leave();
        break;
    case kMsg_Resume:
        SetEngineIdleHooks(GetEngineIdleHooks(), kMenuIdleHooks);
        ReportFrontEnd();
        break;
    case kMsg_Draw:
        RandomLandscapeGenerator::ReleaseIdleThemeOnce();
        break;
    default:
        break;
    }
    return 1;
}

cIP2_2DP* GetFrontEndBackgroundItem()
{
    return s_background.Get();
}

uint32_t FindThemeFrontEndModel()
{
    XString theme;
    ThemeInfo info;
    if (!CurrentTheme(&theme, &info) || info.frontendResource == nullptr)
        return 0;
    const cRM_Resource* model = FindUiResource(info.frontendResource);
    return model != nullptr && model->GetID() != nullptr ? model->GetID()->GetFull() : 0u;
}
