// The lobby wait screen, which hosts a private online lobby, and the local set-up screen, which
// gathers the hot-seat players, shows the landscape and starts their match.
#include <algorithm>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RLGWorldPort.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "Skurls/Screens/TitleScenes.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTex.h"

using namespace TitleSceneSupport;

namespace
{
constexpr uint32_t kHostOptions = 0;
constexpr uint32_t kPlayerOptions = 1;
constexpr uint32_t kLocalMultiplayerGame = 5;
constexpr int32_t kLobbyWaitFailed = 10;
constexpr int32_t kLobbyWaitClose = 9;
constexpr uint32_t kMaxLobbyPlayers = 4;

// ---- lobby wait ----

struct LobbyWaitState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, cancel;
    int32_t state = 0;
};
LobbyWaitState s_wait;

// New random rules written into the lobby's host options, in the order the lobby reads them.
void WriteLandscapeOptions(NetSetup* lobby)
{
    RLGRules rules;
    rules.PickRandomTheme();
    rules.SetWorldSize(2);
    rules.SetWorldBuildings(true);
    lobby->SetOptionTable(kHostOptions);
    lobby->SetOption(4, static_cast<int32_t>(rules.GetThemeIndex()) - 1);
    lobby->SetOptionData(7, rules.GetWorldSeed());
    lobby->SetOptionData(5, rules.GetLandscapeType());
    lobby->SetOptionData(6, rules.GetVariant());
    lobby->SetOptionData(9, rules.GetWorldBuildings() ? 1u : 0u);
    lobby->SetOptionData(8, rules.GetWorldSize());
}

void LobbyWaitUpdate()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (IsAcceptPending() && IsFocused(s_wait.scene, s_wait.cancel) && IsLobbyActive())
    {
        lobby->RequestCancel();
        ClearPrimaryInvolved();
        s_wait.state = 5;
    }
    ClearLastInput();
    if (lobby == nullptr)
        return;
    cIP2_2DP* master = s_wait.master.Get();
    switch (s_wait.state)
    {
    case 0:
        s_wait.state = 1;
        break;
    case 1:
        if (lobby->StartHostLobby())
            s_wait.state = 2;
        break;
    case 2:
        if (!lobby->IsActive())
            s_wait.state = lobby->GetLastError() != 0 ? 3 : 4;
        break;
    case 3:
        StartEvent(master, kLobbyWaitFailed);
        s_wait.state = 6;
        break;
    case 4:
        // Until the flow leaves the scene.
        StartEvent(master, kLobbyWaitClose);
        lobby->SetOptionTable(kHostOptions);
        WriteUserScheme();
        WriteLandscapeOptions(lobby);
        break;
    case 5:
        if (HasEvents(master) && !lobby->IsActive())
            StartEvent(master, kLobbyWaitClose);
        break;
    default:
        break;
    }
}

// ---- local set-up ----

struct SetupState
{
    cIP2_2DScene* scene = nullptr;
    SceneItemRef play, master, background, preview;
    bool started = false;
    int32_t forts[2] = {-1, -1};
};
SetupState s_setup;

RandomLandscapeGenerator* Landscape()
{
    return RandomLandscapeGenerator::GetInstance();
}

void SetupEnter(cIP2_2DP* root)
{
    s_setup = SetupState{};
    cIP2_2DScene* scene = root->GetScene();
    s_setup.scene = scene;
    s_setup.play.Find(scene, "BTN_Play_01");
    s_setup.master.Find(scene, "MNU_Master");
    const cIP2_2DP* background = scene != nullptr ? scene->GetItemByName("TEX_LandscapeBackground") : nullptr;
    // Only a texture item takes the theme's background.
    if (background != nullptr && background->GetType() == cIP2_2DTex::kType)
        s_setup.background.Find(scene, "TEX_LandscapeBackground");
    s_setup.preview.Find(scene, "TEX_LandscapePreview");
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (NetSetup* lobby = NetSetup::GetInstance())
    {
        lobby->SetOptionTable(kPlayerOptions);
        WriteUserScheme();
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        lobby->SetPlayerUserTeam(0, 0, teams != nullptr ? teams->GetSelectedTeam(primary) : nullptr);
        lobby->SetOption(47, 0);
    }
    UserMan::SetUserPlayerIndex(primary, 0);
    if (RandomLandscapeGenerator* landscape = Landscape())
        landscape->StartRandomGeneration();
}

void RemoveLeavers()
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    NetSetup* lobby = NetSetup::GetInstance();
    if (cache == nullptr)
        return;
    for (uint32_t i = 0; i < NUI_Cache::kLocalUsers; ++i)
    {
        const int32_t user = cache->LocalUsers[i];
        if (user == -1 || user == -2 || UserMan::IsUserActive(static_cast<uint32_t>(user)))
            continue;
        if (lobby != nullptr)
            lobby->RemoveLocalPlayer(static_cast<int32_t>(i));
        cache->LocalUsers[i] = NUI_Cache::kNoUser;
        cache->CompactLocalUsers();
    }
}

// The world is set for forts but at most one of the two is built: the land is made again.
bool FortsIncomplete()
{
    RLGWorldPort* world = RLGWorldPort::Get();
    return world->IsWorldFortMode() && world->CountWorldForts() <= 1;
}

// Some two of the first n players (at most four) differ in alliance, the second in one.
bool HasTwoAlliances(const NetSetup& lobby, uint32_t n)
{
    n = std::min(n, kMaxLobbyPlayers);
    int32_t alliances[kMaxLobbyPlayers] = {};
    for (uint32_t i = 0; i < n; ++i)
        alliances[i] = lobby.GetOption(lobby.GetPlayerOptionKey(static_cast<int32_t>(i)));
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t j = 0; j < n; ++j)
            if (alliances[j] != -1 && alliances[j] != alliances[i])
                return true;
    return false;
}

void RefuseStart()
{
    cIP2_2DP* master = s_setup.master.Get();
    if (!HasEvents(master))
        return;
    StartEvent(master, 9);
    Platform::GetMatron().ShowDialog("NotEnoughAlliances");
}

void RequestStart()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    lobby->SetOptionTable(kPlayerOptions);
    const uint32_t players = lobby->GetNumPlayers();
    if (players < 2)
    {
        RefuseStart();
        return;
    }
    RandomLandscapeGenerator* landscape = Landscape();
    if (landscape == nullptr || landscape->IsBusy())
        return;
    if (FortsIncomplete())
    {
        landscape->StartGeneration(landscape->GetRules());
        return;
    }
    if (!HasTwoAlliances(*lobby, players))
    {
        RefuseStart();
        return;
    }
    s_setup.started = true;
    cIP2_2DP* play = s_setup.play.Get();
    if (play == nullptr)
        return;
    play->SetActive(true);
    if (!HasEvents(play))
        return;
    lobby->SetGameType(kLocalMultiplayerGame);
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetSystemDialogAllowed(false);
    StartEvent(play, 10);
}

void ShowLandscape()
{
    RandomLandscapeGenerator* landscape = Landscape();
    if (landscape != nullptr && landscape->GetUpdateCount() == 0)
    {
        ThemeInfo info;
        cIP2_2DP* background = s_setup.background.Get();
        if (background != nullptr && SUCCEEDED(ThemeMan::GetThemeInfo(landscape->GetRules().GetWorldTheme(), &info)) &&
            info.frontendBackground != nullptr)
            cIP2_2DTex::SetTextureByName(background, info.frontendBackground);
    }
    if (cIP2_2DP* preview = s_setup.preview.Get())
        preview->SetActive(!IsLandscapeBusy());
    const NetSetup* lobby = NetSetup::GetInstance();
    if (landscape == nullptr || lobby == nullptr || !RLGWorldPort::Get()->IsWorldFortMode() || landscape->IsBusy())
        return;
    int32_t forts[2] = {-1, -1};
    lobby->GetSideFortIds(forts, 2);
    if (forts[0] == s_setup.forts[0] && forts[1] == s_setup.forts[1])
        return;
    landscape->StartGeneration(landscape->GetRules());
    s_setup.forts[0] = forts[0];
    s_setup.forts[1] = forts[1];
}

void SetupUpdate()
{
    RemoveLeavers();
    if (IsAcceptPending() && IsFocused(s_setup.scene, s_setup.play))
        RequestStart();
    if (IsTop(s_setup.scene))
        ClearLastInput();
    ShowLandscape();
}

void SetupExit()
{
    if (!s_setup.started)
    {
        UserMan::SetUserPlayerIndex(UserMan::GetPrimaryUser(), UserMan::kNoPlayer);
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->ReleaseSecondaryUsers();
    }
    s_setup = SetupState{};
    if (RandomLandscapeGenerator* landscape = Landscape())
        landscape->RequestRelease();
}
} // namespace

uint32_t UICallback_LobbyWait(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
    {
        s_wait = LobbyWaitState{};
        s_wait.scene = root->GetScene();
        s_wait.master.Find(s_wait.scene, "MNU_Master");
        s_wait.cancel.Find(s_wait.scene, "BTN_Cancel");
    }
    else if (message == kMsg_Update)
        LobbyWaitUpdate();
    else if (message == kMsg_Exit)
        s_wait = LobbyWaitState{};
    return 1;
}

uint32_t UICallback_LocalMultiplayerSetup(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        SetupEnter(root);
    else if (message == kMsg_Update)
        SetupUpdate();
    else if (message == kMsg_Exit)
        SetupExit();
    return 1;
}
