#include "Skurls/DataFields/PauseMenuFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/RoundResultsPorts.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "Skurls/Snapshot/TurnCheckpoints.h"

namespace
{
enum PauseAction : uint32_t
{
    kAction_Restart,
    kAction_Surrender,
    kAction_Quit,
};

constexpr uint32_t kGameType_SinglePlayer = 0, kGameType_Private = 3, kGameType_Matchmaking = 4;

// One analytics row: the action in a game type and its texts; a null name is no event, and a
// name of the mission's own follows the mission's name.
struct AnalyticsRow
{
    PauseAction action;
    int32_t gameType; // -1: any type no other row of the action names
    bool missionName;
    const char* name;
    const char* category;
    const char* label;
};

// The event names keep the spelling the analytics reports already group by.
constexpr AnalyticsRow kAnalytics[] = {
    {kAction_Restart, 0, true, "_RESTARTED", "SinglePlayer", nullptr},
    {kAction_Restart, 5, false, "LocalMultiplayer_RESTARTED", "LocalMultiplayer", nullptr},
    {kAction_Restart, -1, false, nullptr, nullptr, nullptr},
    {kAction_Surrender, 1, false, "Ranked_Surrender", "OnlineMuliplayer", "Online"},
    {kAction_Surrender, 3, false, "Unranked_Surrender", "OnlineMuliplayer", "Online"},
    {kAction_Surrender, 4, false, "Unranked_Surrender", "OnlineMuliplayer", "Online"},
    {kAction_Surrender, 5, false, "Local_Surrender", "LocalMuliplayer", "Offline"},
    {kAction_Surrender, -1, false, nullptr, nullptr, nullptr},
    {kAction_Quit, 0, true, "_QUIT", "SinglePlayer", nullptr},
    {kAction_Quit, 1, false, "Ranked_QUIT", "OnlineMultiplayer", nullptr},
    {kAction_Quit, 3, false, "Unranked_QUIT", "OnlineMultiplayer", nullptr},
    {kAction_Quit, 4, false, "Matchmaking_QUIT", "OnlineMultiplayer", nullptr},
    {kAction_Quit, 5, false, "QUIT", "LocalMultiplayer_QUIT", nullptr},
    {kAction_Quit, -1, false, "Error", "Error", nullptr},
};

// Without a lobby the match is the single player's.
uint32_t GameType()
{
    const NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr ? lobby->GetGameType() : kGameType_SinglePlayer;
}

const AnalyticsRow& FindAnalyticsRow(PauseAction action, uint32_t gameType)
{
    const AnalyticsRow* fallback = nullptr;
    for (const AnalyticsRow& row : kAnalytics)
    {
        if (row.action != action)
            continue;
        if (row.gameType == int32_t(gameType))
            return row;
        if (row.gameType == -1)
            fallback = &row;
    }
    return *fallback;
}

void LogAction(PauseAction action)
{
    const AnalyticsRow& row = FindAnalyticsRow(action, GameType());
    if (row.name == nullptr)
        return;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const char* mission = row.missionName && cache != nullptr ? static_cast<const char*>(cache->MissionName) : "";
    // A long mission name is cut to the buffer, never written past it.
    char name[64];
    FormatBuffer64(name, "%s%s", mission, row.name);
    SearchDialogSteps::LogEvent(name, row.category, row.label, -1);
}

// The world's and the event system's menu switches: they hold the level's triggers while the
// menu is up.
void SetWorldMenuFlag(bool set)
{
    RoundResultsPorts::Get().SetWorldPaused(set);
}

int32_t CurrentTeam()
{
    return BaseTurnStats::GetCurrentTeam();
}

bool IsMatchTeam(int32_t team)
{
    return team >= 0 && MatchSpec::IsAvailable() && uint32_t(team) < MatchSpec::GetNumTeams();
}

// The replay file records inputs, not the menu's actions: the surrender goes in beside them so
// that a replay of the match ends as the match did.
void RecordSurrender(int32_t team)
{
    if (ReplayFileMan* files = ReplayFileMan::GetInstance())
        files->RecordSurrender(uint32_t(team));
}

// Every surrender played on this machine is recorded, so that the replay of a match given up from
// the menu, local or a network match without its connection, ends as the match did.
void SurrenderLocally(int32_t team)
{
    RecordSurrender(team);
    if (TeamLogic* teams = TeamLogic::Get())
        teams->SurrenderTeam(uint32_t(team), "Surrender");
}

// The surrender for the other machines; until the online match layer carries its event the
// surrender is only played here when no match connection is up.
void SendOrSurrender(int32_t team)
{
    if (NetGame::GetMatchChannel() != nullptr)
        return;
    SurrenderLocally(team);
}

uint32_t OpenMenuField(cNDS_FieldRequest* request)
{
    if (request != nullptr && request->m_bSet)
        OpenPauseMenu();
    return 1;
}

uint32_t ResumeField(cNDS_FieldRequest* request)
{
    if (request != nullptr && request->m_bSet)
        ClosePauseMenuFromHud(PauseMenuInputApplies());
    return 1;
}

// Answers 0 whether or not it acted: the item stays dirty and asks again at every update.
uint32_t RestartField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    if (!request->m_bSet)
        return 0;
    RoundResultsPorts& ports = RoundResultsPorts::Get();
    TurnCheckpoints::Reset();
    ports.EndFlowForRestart();
    ports.ClearTransientEffects();
    // The world is held while its pending work and triggers go back to the round's start.
    SetWorldMenuFlag(true);
    ports.ResetWorldForReplay();
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        cache->RoundOver = 0;
        cache->HudResetRequested = 1;
        cache->FirstTurnOpened = 0;
        cache->ResultTitle = NUI_Cache::kDefaultFailTitle;
    }
    // Closing the menu lets the world run again: a world left held would keep every trigger of
    // the restarted round from firing.
    ClosePauseMenuFromHud(true);
    LogAction(kAction_Restart);
    ports.RefreshHud();
    if (ports.IsGamePaused())
        ports.SetGamePaused(false);
    ports.ReportRestartToTally();
    return 0;
}

uint32_t SurrenderField(cNDS_FieldRequest* request)
{
    if (request == nullptr || !request->m_bSet)
        return 1;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return 1;
    LogAction(kAction_Surrender);
    const int32_t team = CurrentTeam();
    // Between turns there is no team to give up for.
    if (!IsMatchTeam(team))
        return 1;
    if (!MatchSpec::IsNetworkGame())
    {
        // The menu opens in the computer's turn too; giving up the computer's team would hand
        // the player the match. As online, only a team a player here plays is given up.
        if (MatchSpec::IsTeamComputer(uint32_t(team)))
            return 1;
        CloseWeaponPanelForTeam(team);
        SurrenderLocally(team);
    }
    else
    {
        const NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr || !(turn->IsTurnInProgress() || turn->IsInHotSeat()) || !lobby->IsTeamLocal(team))
            return 1;
        CloseWeaponPanelForTeam(team);
        SendOrSurrender(team);
    }
    ClosePauseMenuFromHud(true);
    return 1;
}

uint32_t QuitField(cNDS_FieldRequest* request)
{
    if (request == nullptr || !request->m_bSet)
        return 1;
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->QuitRequested = 1;
    SetWorldMenuFlag(false);
    // Walking out of an unranked online match is a lost game; the ranked ones are settled by
    // their ranked result.
    const uint32_t gameType = GameType();
    if (MatchSpec::IsNetworkGame() && (gameType == kGameType_Private || gameType == kGameType_Matchmaking))
    {
        const ProfileMan* profiles = ProfileMan::GetInstance();
        if (PlayerProfile* own = profiles != nullptr ? profiles->GetOwnProfile() : nullptr)
            own->RaiseCounter(PlayerProfile::UnrankedLost);
    }
    LogAction(kAction_Quit);
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {728, &OpenMenuField}, {156, &ResumeField}, {157, &RestartField}, {158, &SurrenderField}, {159, &QuitField},
};
} // namespace

bool RegisterPauseMenuFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
