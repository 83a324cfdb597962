// The flow questions: which way the flow goes. A step whose service does not exist is skipped
// (a pure test then answers 0, the flow's first link); the placeholders answer the not-written
// value.
#include "Skurls/Screens/ScreenQuestions.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <strings.h>

#include "Skurls/App/GameVars.h"
#include "Skurls/BakedFile/TicketFileManager.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/MatchStartScene.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/Screens/TitleScenes.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
constexpr uint32_t kAskAgain = ScreenQuestions::kAskAgain;

// The primary gamer takes no further part in what the bit marks (1 the online match).
void ClearPrimaryInvolved(uint32_t bit)
{
    // The gamer is looked up through the user manager, so that manager must be up first; without
    // it, or with an invalid sibling, the mark is left as it is.
    if (!UserMan::IsInitialised())
        return;
    const GamerSibling gamer = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser());
    if (gamer.IsValid())
        gamer.GetGamerHandle().ClearInvolved(bit);
}

// The UI lets go of its current scene (the flow names the next one it makes) and its pointer
// forgets where it was and what it pressed. A scene the UI made and owns itself stays: it
// deletes that one.
void ClearUiSceneAndPointer()
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui == nullptr)
        return;
    if (!ui->OwnsActiveScene())
        ui->SetActiveScene(nullptr);
    ui->GetPointerCursor().Reset();
}

uint32_t UIQuestion_Placeholder1(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_PressStartSignIn(int32_t*, cIP2_RFlowBase* question)
{
    // Latch and step are kept in the front-end marks because the flow asks this question anew on
    // each step and the progress must outlast the call. The null test of the question, repeated in
    // many functions below, lets the registry's start-up call, which brings no item, answer 0
    // without acting.
    FrontEndMarks::Steps& kept = FrontEndMarks::Get().Kept;
    return question != nullptr ? PressStartSignIn(&kept.PressStartLatch, &kept.PressStartStep) : 0u;
}

uint32_t UIQuestion_UIMode(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr ? ScreenQuestions::UIModeLink() : 0u;
}

uint32_t UIQuestion_Zero4(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_RestartUserInput(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr ? ScreenQuestions::RestartUserInput(&FrontEndMarks::Get().Kept.RestartUserInputLatch)
                               : 0u;
}

uint32_t UIQuestion_OpenPortal(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr ? ScreenQuestions::OpenPortalForPressingUser() : 0u;
}

uint32_t UIQuestion_One7(int32_t*, cIP2_RFlowBase*)
{
    return 1;
}

uint32_t UIQuestion_GameBooted(int32_t*, cIP2_RFlowBase* question)
{
    if (question == nullptr)
        return 0;
    bool booted = false;
    // A variable that cannot be read and one that reads false are treated alike: the flow stays
    // here until the value exists and is true.
    return SUCCEEDED(GameVars::ToBool("?GameBooted", &booted)) && booted ? 1u : kAskAgain;
}

uint32_t UIQuestion_One9(int32_t*, cIP2_RFlowBase*)
{
    return 1;
}

uint32_t UIQuestion_One10(int32_t*, cIP2_RFlowBase*)
{
    return 1;
}

uint32_t UIQuestion_DesignerLoadMission(int32_t*, cIP2_RFlowBase* question)
{
    if (question == nullptr)
        return 0;
    const TicketFileManager ticket;
    // The result is not looked at: with a refused name the flow still moves on by link 1, and
    // "AutoLoadLevel" keeps what it held.
    ScreenQuestions::StoreAutoLoadLevel(static_cast<const char*>(ticket.GetString("LoadMission")));
    // The next screen shows the mission list from its start.
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetPendingDataID(static_cast<uint32_t>(g_XIDTypeNumbers.GAME_MISSION) << 16);
    return 1;
}

uint32_t UIQuestion_CancelLobbyOperation(int32_t*, cIP2_RFlowBase* question)
{
    // The conditional folds a missing question and a missing lobby into one null pointer, so a
    // single test covers both; the same form is used by the other lobby questions.
    if (NetSetup* lobby = question != nullptr ? NetSetup::GetInstance() : nullptr)
        lobby->RequestCancel();
    return 0;
}

uint32_t UIQuestion_IsOnline(int32_t*, cIP2_RFlowBase* question)
{
    const NetSetup* lobby = question != nullptr ? NetSetup::GetInstance() : nullptr;
    return lobby != nullptr && lobby->IsOnline() ? 1u : 0u;
}

uint32_t UIQuestion_Placeholder15(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_StartPublicMatch(int32_t*, cIP2_RFlowBase* question)
{
    if (NetSetup* lobby = question != nullptr ? NetSetup::GetInstance() : nullptr)
        lobby->StartPublicMatch();
    return 0;
}

uint32_t UIQuestion_WaitLobbyIdle(int32_t*, cIP2_RFlowBase* question)
{
    const NetSetup* lobby = question != nullptr ? NetSetup::GetInstance() : nullptr;
    // Without a lobby there is no operation to wait for, so the answer is 0; asking again would
    // hold the flow here for as long as no lobby exists.
    return lobby != nullptr && lobby->IsActive() ? kAskAgain : 0u;
}

uint32_t UIQuestion_MarkOnlineReady(int32_t*, cIP2_RFlowBase* question)
{
    const NetSetup* lobby = question != nullptr ? NetSetup::GetInstance() : nullptr;
    // The link is 0 whether or not the lobby reports an error, so success shows in this mark
    // alone. A failure leaves the mark untouched and does not clear it.
    if (lobby != nullptr && lobby->GetLastError() == NetSetup::kError_None)
        FrontEndMarks::Get().OnlineReady = 1;
    return 0;
}

uint32_t UIQuestion_QuitMatch(int32_t*, cIP2_RFlowBase* question)
{
    if (question != nullptr)
        ScreenQuestions::QuitMatch();
    return 0;
}

uint32_t UIQuestion_MatchContinues(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr && ScreenQuestions::MatchContinues() ? 1u : 0u;
}

uint32_t UIQuestion_IsOfflineMultiplayer(int32_t*, cIP2_RFlowBase* question)
{
    if (question == nullptr)
        return 0;
    // Outside a multiplayer match the question never decides: its flow waits on it.
    if (MatchSpec::GetMatchType() != 0)
        return kAskAgain;
    // A missing lobby counts as offline, so it answers 1 just as a lobby that is not online does;
    // an online lobby answers 0.
    const NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr && lobby->IsOnline() ? 0u : 1u;
}

uint32_t UIQuestion_HasNewReward(int32_t*, cIP2_RFlowBase* question)
{
    const RewardsMan* rewards = question != nullptr ? RewardsMan::GetInstance() : nullptr;
    return rewards != nullptr && rewards->FindFirstNewReward() != -1 ? 1u : 0u;
}

uint32_t UIQuestion_RankChange(int32_t*, cIP2_RFlowBase* question)
{
    const NetRank* rank = question != nullptr ? NetRank::GetInstance() : nullptr;
    // The ranks are compared once the service says it is ready. Before that the answer is 0 at
    // once; this question does not hold the flow back.
    return rank != nullptr && rank->IsReady() ? rank->CompareRanks() : 0u;
}

uint32_t UIQuestion_Five(int32_t*, cIP2_RFlowBase*)
{
    return 5;
}

uint32_t UIQuestion_PlayMissionMovieOnce(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr ? ScreenQuestions::PlayMovieOnce(question->GetContextID()) : 0u;
}

uint32_t UIQuestion_ResetOfflineLobby(int32_t*, cIP2_RFlowBase* question)
{
    NetSetup* lobby = question != nullptr ? NetSetup::GetInstance() : nullptr;
    // Game types 1 to 4, the ranked, private and matchmaking ones, keep their options. Type 5, the
    // local match, or a type of 0 falls outside the range and is reset.
    if (lobby != nullptr && (lobby->GetGameType() < 1 || lobby->GetGameType() > 4))
        lobby->ResetOfflineOptions();
    return 0;
}

uint32_t UIQuestion_Placeholder27(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_PlayAccess(int32_t*, cIP2_RFlowBase* question)
{
    // This step is kept apart from the one of the online access question below, so a half-finished
    // request of one kind is not carried on as the other.
    return question != nullptr ? ScreenQuestions::AccessStep(&FrontEndMarks::Get().Kept.PlayAccessStep, false) : 0u;
}

uint32_t UIQuestion_ReturnToTitle(int32_t*, cIP2_RFlowBase*)
{
    // No item test: the registry's start-up call resets whatever exists then.
    return ScreenQuestions::ReturnToTitle();
}

uint32_t UIQuestion_ReleaseSecondaryUsers(int32_t*, cIP2_RFlowBase* question)
{
    if (question == nullptr)
        return 0;
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->ReleaseSecondaryUsers();
    ClearUiSceneAndPointer();
    return 0;
}

uint32_t UIQuestion_LeaveMatchPresence(int32_t*, cIP2_RFlowBase* question)
{
    if (question == nullptr)
        return 0;
    cIP2_InputSystem::SetInputEnabled(true);
    // Each mark is cleared whatever the match was, unlike QuitMatch, which clears bit 1 alone and
    // only for a network game that does not return to the online menu.
    for (uint32_t bit : {2u, 8u, 1u})
        ClearPrimaryInvolved(bit);
    return 0;
}

uint32_t UIQuestion_OnlineAccess(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr ? ScreenQuestions::AccessStep(&FrontEndMarks::Get().Kept.OnlineAccessStep, true) : 0u;
}

void AllowPlatformDialogs(bool allowed)
{
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetSystemDialogAllowed(allowed);
}

uint32_t UIQuestion_DisablePlatformDialogs(int32_t*, cIP2_RFlowBase* question)
{
    if (question != nullptr)
        AllowPlatformDialogs(false);
    return 0;
}

uint32_t UIQuestion_EnablePlatformDialogs(int32_t*, cIP2_RFlowBase* question)
{
    if (question != nullptr)
        AllowPlatformDialogs(true);
    return 0;
}

uint32_t UIQuestion_AskLeaderboardAccess(int32_t*, cIP2_RFlowBase* question)
{
    if (question != nullptr)
        FrontEndMarks::Get().LeaderboardAccess = 1;
    return 0;
}

uint32_t UIQuestion_Placeholder36(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_CloseHud(int32_t*, cIP2_RFlowBase* question)
{
    // The text is searched for inside the scene's file name, so a folder before it or an extension
    // after it does not matter.
    if (question != nullptr)
        ScreenQuestions::CloseSceneOfFile("Qyv_HUD");
    return 0;
}

uint32_t UIQuestion_WaitTitleReady(int32_t*, cIP2_RFlowBase* question)
{
    if (question == nullptr)
        return 0;
    // ReturnToTitle sets this mark near its end. While the lobby still refuses to leave its
    // session, that function returns before reaching it, so this wait outlasts the whole reset.
    return FrontEndMarks::Get().TitleReady != 0 ? 0u : kAskAgain;
}

uint32_t UIQuestion_QuickMatchBeginner(int32_t*, cIP2_RFlowBase*)
{
    // No item test: the registry's start-up call sets the preferences when a lobby exists.
    return ScreenQuestions::StartSearch(false);
}

uint32_t UIQuestion_RankedSearchPro(int32_t*, cIP2_RFlowBase*)
{
    return ScreenQuestions::StartSearch(true);
}

uint32_t UIQuestion_MarkNetworkDialog(int32_t*, cIP2_RFlowBase* question)
{
    if (question != nullptr)
        FrontEndMarks::Get().NetworkDialog = 1;
    return 0;
}

uint32_t UIQuestion_MatchMayStart(int32_t*, cIP2_RFlowBase* question)
{
    return question != nullptr ? ScreenQuestions::MatchMayStart() : 0u;
}

// Each row holds the local id, the global slot and the function. Row {5, 7} is registered with 7
// in the low half of the runtime-callback id and 5 in the low half of the flow-question id. The
// local ids skip 12 and the global ones have wide gaps, so neither can be worked out from a row's
// position; a wrong number fills another callback's slot.
constexpr ScreenCallbackRow<cIP2_QuestionFunc> kQuestions[] = {
    {1, 2, &UIQuestion_Placeholder1},
    {2, 4, &UIQuestion_PressStartSignIn},
    {3, 5, &UIQuestion_UIMode},
    {4, 6, &UIQuestion_Zero4},
    {5, 7, &UIQuestion_RestartUserInput},
    {6, 8, &UIQuestion_OpenPortal},
    {7, 12, &UIQuestion_One7},
    {8, 13, &UIQuestion_GameBooted},
    {9, 14, &UIQuestion_One9},
    {10, 15, &UIQuestion_One10},
    {11, 19, &UIQuestion_DesignerLoadMission},
    {13, 48, &UIQuestion_CancelLobbyOperation},
    {14, 49, &UIQuestion_IsOnline},
    {15, 51, &UIQuestion_Placeholder15},
    {16, 58, &UIQuestion_StartPublicMatch},
    {17, 59, &UIQuestion_WaitLobbyIdle},
    {18, 61, &UIQuestion_MarkOnlineReady},
    {19, 77, &UIQuestion_QuitMatch},
    {20, 80, &UIQuestion_MatchContinues},
    {21, 81, &UIQuestion_IsOfflineMultiplayer},
    {22, 88, &UIQuestion_HasNewReward},
    {23, 98, &UIQuestion_RankChange},
    {24, 101, &UIQuestion_Five},
    {25, 104, &UIQuestion_PlayMissionMovieOnce},
    {26, 109, &UIQuestion_ResetOfflineLobby},
    {27, 110, &UIQuestion_Placeholder27},
    {28, 115, &UIQuestion_PlayAccess},
    {29, 118, &UIQuestion_ReturnToTitle},
    {30, 124, &UIQuestion_ReleaseSecondaryUsers},
    {31, 126, &UIQuestion_LeaveMatchPresence},
    {32, 127, &UIQuestion_OnlineAccess},
    {33, 129, &UIQuestion_DisablePlatformDialogs},
    {34, 130, &UIQuestion_EnablePlatformDialogs},
    {35, 140, &UIQuestion_AskLeaderboardAccess},
    {36, 141, &UIQuestion_Placeholder36},
    {37, 142, &UIQuestion_CloseHud},
    {38, 147, &UIQuestion_WaitTitleReady},
    {39, 173, &UIQuestion_QuickMatchBeginner},
    {40, 174, &UIQuestion_RankedSearchPro},
    {41, 189, &UIQuestion_MarkNetworkDialog},
    {42, 190, &UIQuestion_MatchMayStart},
};

} // namespace

bool RegisterFlowQuestions(cIP2_CallbackInterface* callbacks)
{
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_FLOW_QUESTION, kQuestions);
}

namespace
{
// These numbers are compared with what the lobby returns as its game type, so they must stay equal
// to the lobby's own values.
constexpr uint32_t kGame_Ranked2 = 1;
constexpr uint32_t kGame_Ranked4 = 2;
constexpr uint32_t kGame_Private = 3;
constexpr uint32_t kGame_Matchmaking = 4;
constexpr uint32_t kGame_Local = 5;
// StartSearch writes start kinds 1 and 3 to the lobby; kind 4 is only compared here, by
// MatchContinues.
constexpr uint32_t kStart_Ranked = 1;
constexpr uint32_t kStart_QuickMatch = 3;
constexpr uint32_t kStart_PrivateLobby = 4;

// A platform dialog of the name through the flow's platform request.
void ShowPlatformDialog(const char* name)
{
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->RequestDialog(0, name, name, nullptr, nullptr, nullptr, 0, 0);
}

// The match session left for the reason; with no lobby there is none to leave.
void Leave(uint32_t reason)
{
    // The result is dropped, so the quit does not wait for the session to end; ReturnToTitle and
    // MatchMayStart do look at it.
    if (NetSetup* lobby = NetSetup::GetInstance())
        lobby->LeaveSession(reason);
}

// The multiplayer branch of the quit: the session left or kept by the lobby's game type.
uint32_t QuitMultiplayer()
{
    // The value returned becomes the return target in QuitMatch. Without a lobby the game type is
    // 0, which matches no case, so the cases may use the pointer untested; control then reaches
    // the end, where Leave does nothing and the target is 0.
    NetSetup* lobby = NetSetup::GetInstance();
    const uint32_t gameType = lobby != nullptr ? lobby->GetGameType() : 0u;
    switch (gameType)
    {
    case kGame_Ranked2:
        Leave(2);
        return 4;
    case kGame_Ranked4:
        Leave(3);
        return 4;
    // A local match keeps its session: nothing is left here, and the target is 3.
    case kGame_Local:
        return 3;
    case kGame_Private:
    case kGame_Matchmaking:
        // With the connection gone there is no lobby to come back to for another match, so the
        // session is left before the clean-exit variable is even read.
        if (!lobby->IsConfabConnected())
        {
            lobby->LeaveSession(106);
            return 4;
        }
        // A clean exit asked by the match leaves; otherwise the lobby stays for another match.
        bool clean = false;
        if (SUCCEEDED(GameVars::ToBool("?NUI_CleanExitFromGame", &clean)) && clean)
        {
            // The request is used up here. If it stayed true, the next quit from a private or
            // matchmaking match would leave the session as well.
            GameVars::SetBool("NUI_CleanExitFromGame", false);
            lobby->LeaveSession(4);
        }
        else if (!lobby->IsAdvertising() && lobby->GetLastError() == NetSetup::kError_None)
            lobby->AdvertiseAgain();
        // Target 4 is returned whether the session was left or kept. When it is kept, advertising
        // is renewed only if it is not already running and the lobby has no error.
        return 4;
    }
    Leave(107);
    return 0;
}
} // namespace

uint32_t ScreenQuestions::UIModeLink()
{
    // Designer mode is tested first and overrides "?UIMode": with it on, the link is 2 even if the
    // mode says "NETWORK", which alone would give 4.
    bool designer = false;
    if (SUCCEEDED(GameVars::ToBool("?DesignerMode", &designer)) && designer)
        return 2;
    static const struct
    {
        const char* name;
        uint32_t link;
    } kModes[] = {{"NORMAL", 0},          {"DEVELOPER", 2},       {"DESIGNER", 3},
                  {"NETWORK", 4},         {"DEVELOPER_LOBBY", 5}, {"REPLAY_FILE", 6}};
    const char* mode = nullptr;
    if (FAILED(GameVars::AsText("?UIMode", &mode)) || mode == nullptr)
        return 0;
    // Case is ignored, so "developer_lobby" matches and gives 5. Link 1 belongs to no entry.
    for (const auto& entry : kModes)
        if (strcasecmp(mode, entry.name) == 0)
            return entry.link;
    return 0;
}

uint32_t ScreenQuestions::RestartUserInput(bool* latch)
{
    // The set latch is what stops the restart below from running again; the caller has to clear it
    // before a new round of start-press polling.
    if (*latch)
        return 1;
    UserMan::Shutdown();
    UserMan::Initialise();
    // A non-zero poll leaves the latch clear, so the next visit shuts the user manager down and
    // starts it once more before polling again.
    if (UserMan::PollStartPress(true) != 0)
        return kAskAgain;
    *latch = true;
    return 1;
}

uint32_t ScreenQuestions::OpenPortalForPressingUser()
{
    const uint32_t user = UserMan::DiscoverUser(true);
    // This test has to come before the release and the portal: until an active user is found the
    // step returns with nothing changed by them.
    if (!UserMan::IsUserActive(user))
        return kAskAgain;
    UserMan::ReleaseUnboundUsers();
    // The list is a local one, so the login appended below goes to the new portal and not into the
    // bridge's own list.
    std::vector<HuxPlatform::Login> logins = Platform::GetBridge().GetLogins();
    if (!Platform::HasPortal())
    {
        // The pressing user signs in with the others the bridge already holds.
        const HuxPlatform::Login own = UserMan::GetUserLogin(user);
        // The search prevents a duplicate: if the bridge holds A and B and B pressed, two logins
        // are passed on; if C pressed, three. An invalid login is not added.
        if (own.IsValid() && std::find(logins.begin(), logins.end(), own) == logins.end())
            logins.push_back(own);
        Platform::OpenPortal(logins);
    }
    return 1;
}

bool ScreenQuestions::StoreAutoLoadLevel(const char* mission)
{
    // The searches below need a real string, so a null pointer is replaced first.
    const char* name = mission != nullptr ? mission : "";
    // The name becomes part of a level path: it must stay a plain name inside the level folder.
    if (std::strpbrk(name, "/\\:") != nullptr || std::strstr(name, "..") != nullptr)
    {
        // One match is enough to refuse: "a/b" fails for its separator, and "a..b" fails for the
        // two dots although it has none.
        GameLogWarning("front end: the ticket's mission \"%s\" is not a plain level name; not loaded", name);
        return false;
    }
    return SUCCEEDED(GameVars::SetText("AutoLoadLevel", name));
}

void ScreenQuestions::QuitMatch()
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    // Cleared first, so a match type without a case of its own, such as 2, ends with target 0 and
    // not with the target of an earlier match.
    marks.ReturnTarget = 0;
    switch (MatchSpec::GetMatchType())
    {
    case 0:
        // The target has to be known before the network test below, which compares it with 4.
        marks.ReturnTarget = QuitMultiplayer();
        break;
    case 1:
        marks.ReturnTarget = 1;
        break;
    case 3:
        marks.ReturnTarget = 2;
        break;
    default:
        break;
    }
    // Leaving for anywhere but the online menu ends the online match for the primary gamer.
    if (MatchSpec::IsNetworkGame() && marks.ReturnTarget != 4)
        ClearPrimaryInvolved(1);
}

bool ScreenQuestions::CloseSceneOfFile(const char* fileName)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (flow == nullptr || fileName == nullptr)
        return false;
    for (const std::unique_ptr<cIP2_RFlowBase>& entry : flow->GetNavigation().GetActive())
    {
        // This test also protects the cast after it: an entry that is not a scene has no menu file
        // name to read.
        if (!entry->IsScene() || !entry->IsActive())
            continue;
        const auto* scene = static_cast<const cIP2_RFlowScene*>(entry.get());
        if (scene->m_MenuFilename.find(fileName) == std::string::npos)
            continue;
        // Only the entry's flags change. It stays in the list being walked, and the return after
        // the first match leaves further scenes of the same file alone.
        entry->SetDeletable(true);
        entry->SetReturnable(false);
        entry->SetActive(false);
        return true;
    }
    return false;
}

bool ScreenQuestions::MatchContinues()
{
    const NetSetup* lobby = NetSetup::GetInstance();
    // The match type must be multiplayer, and either the game type local or the start kind a
    // private lobby; a ranked or quick-match start therefore never goes on to another round here.
    if (MatchSpec::GetMatchType() != 0 || lobby == nullptr ||
        (lobby->GetGameType() != kGame_Local && lobby->GetStartKind() != kStart_PrivateLobby))
        return false;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // A quit ends the match for good, so no next round comes whatever the rounds won: its
    // results lead on to the quit question.
    if (cache != nullptr && cache->LeavingMatch != 0)
        return false;
    const uint32_t roundsToWin = lobby->GetRoundsToWin();
    const uint32_t teams = MatchSpec::GetNumTeams();
    // One team at the goal ends the match: with 3 rounds to win, counts of 2 and 2 go on, 3 and 1
    // do not. Without a cache there are no counts, the loop is skipped and the match continues.
    for (uint32_t team = 0; team < teams && cache != nullptr; ++team)
        if (cache->GetRoundsWon(team) >= static_cast<int32_t>(roundsToWin))
            return false;
    return true;
}

uint32_t ScreenQuestions::PlayMovieOnce(uint32_t missionContext)
{
    // The result is not used; the call is made before the type numbers are read, as
    // RegisterScreenRows does.
    XID_TypeIDSystem::GetInstance();
    // The high half of the context is the type and the low half the index: 0x00120005 splits into
    // type 0x12 and index 5. Index 0 names no mission and is turned away below.
    const XID id(static_cast<uint16_t>(missionContext >> 16), static_cast<uint16_t>(missionContext & 0xFFFFu));
    if (id.GetType() != g_XIDTypeNumbers.GAME_MISSION || id.GetIndex() == 0)
        return 0;
    const auto* mission = static_cast<const CampaignStruct*>(id.GetObject(g_XIDTypeNumbers.GAME_MISSION));
    uint64_t gamer = 0;
    // A movie number of 0xFFFFFFFF means the mission has none. Without a code for the primary
    // gamer the viewing could not be recorded, so no movie is offered then either.
    if (mission == nullptr || mission->Movie == 0xFFFFFFFFu || !PrimaryGamerCode(&gamer))
        return 0;
    bool watched = false;
    // A failed read counts as not watched, so the movie plays.
    if (SUCCEEDED(SaveData::IsMovieWatched(gamer, mission->Movie, &watched)) && watched)
        return 0;
    // Marked when the link is chosen and not when the movie ends, so a movie that is cut short
    // does not come back on the next visit.
    SaveData::SetMovieWatched(gamer, mission->Movie);
    // Asked even while a save runs: the manager keeps a request made meanwhile for after it.
    SaveGameMan::RequestSave();
    return 1;
}

uint32_t ScreenQuestions::AccessStep(uint32_t* step, bool online)
{
    NetSetup* lobby = NetSetup::GetInstance();
    // With no lobby this asks again, where most lobby questions answer 0: access is neither
    // granted nor refused until a lobby exists to ask.
    if (lobby == nullptr)
        return kAskAgain;
    // Each visit does one step at most. A request that is not accepted leaves step 0 and is made
    // again next time; step 1 waits for the lobby to go idle; the visit after that reads the
    // outcome and puts the step back to 0 for the next use. The quickest run is therefore ask
    // again, ask again, answer.
    switch (*step)
    {
    case 0:
        if (online ? lobby->RequestOnlineAccess() : lobby->RequestPlayAccess(true))
            *step = 1;
        return kAskAgain;
    case 1:
        if (!lobby->IsActive())
            *step = 2;
        return kAskAgain;
    default:
        break;
    }
    *step = 0;
    const uint32_t refused = online ? NetSetup::kError_Offline : NetSetup::kError_NoPermission;
    // Only the one error that belongs to the kind of request refuses. A play-access request that
    // ends with kError_Offline, for instance, still answers 1.
    return lobby->GetLastError() != refused ? 1u : 0u;
}

uint32_t ScreenQuestions::ReturnToTitle()
{
    if (NetSetup* lobby = NetSetup::GetInstance())
    {
        lobby->ClearState();
        // This comes before the other services are touched, so a lobby that cannot leave yet costs
        // nothing but another visit, and the reset below runs once the session is gone. The state
        // is cleared anew on each such visit.
        if (!lobby->LeaveSession(5))
            return kAskAgain;
        lobby->ClearLocalPlayers();
        lobby->ClearPendingPlayers();
    }
    // The save data of every gamer goes before the services that read it start again.
    if (SaveGameMan* saves = SaveGameMan::GetInstance())
        saves->UnregisterAll();
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
    {
        cache->Reset();
        cache->SignedOut = 0;
    }
    // The last player's own profile goes with them; the next one's is made once it is known.
    if (ProfileMan* profiles = ProfileMan::GetInstance())
        profiles->Restart();
    // The game server forgets the signed-in player and its requests; it takes the next one by
    // itself once that player's save is in.
    if (NetServer* server = NetServer::GetInstance())
        server->Reset();
    if (MilestoneMan* milestones = MilestoneMan::GetInstance())
        milestones->Clear(), milestones->Restart();
    if (CriteriaMan* criteria = CriteriaMan::GetInstance())
        criteria->Clear(), criteria->Restart();
    // Each service is reset and started again: the rewards read their catalogue afresh.
    if (RewardsMan* rewards = RewardsMan::GetInstance())
        rewards->Clear(), rewards->LoadRewards();
    // The next player signs in to empty team and scheme lists.
    UserTeamMan::GetInstance()->ClearTeams();
    SchemeList::RemoveUserSchemes();
    // From here no user is primary, so the next sign-in has to name one.
    if (UserMan::IsInitialised())
        UserMan::SetPrimaryUser(UserMan::GetNoUser());
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
    {
        // Closing the entries below the top one keeps a later step back from reaching the last
        // player's screens; the top one is left open.
        flow->GetNavigation().CloseAllButTop();
        flow->ResetDialogRequests();
    }
    ClearUiSceneAndPointer();
    // This releases UIQuestion_WaitTitleReady. It stands after the resets so that the title does
    // not go on while the last player's data is still being cleared.
    FrontEndMarks::Get().TitleReady = 1;
    cIP2_InputSystem::SetInputEnabled(true);
    if (NetRank* rank = NetRank::GetInstance())
        rank->Reset();
    return 0;
}

uint32_t ScreenQuestions::MatchMayStart()
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    NetSetup* lobby = NetSetup::GetInstance();
    // The world system is made on first use; the UI's world resources prepare its collision.
    const bool ready = !m_bSpecFailed && MatchSpec::IsAvailable() && WS_System::GetInstance()->IsCollisionPrepared();
    // With no lobby there is no session that could have been lost and no ranked data to wait for.
    // In each branch the mark follows the answer, 1 with 1 and 0 with 0; asking again leaves it
    // alone.
    if (ready && lobby == nullptr)
        return marks.MatchMayRun = 1, 1u;
    if (ready)
    {
        // A gone session counts only together with the network-game test below. A local match has
        // no online session either, but it is not a network game and starts all the same.
        const bool sessionGone = !lobby->IsOnline() || marks.SessionLost != 0;
        const uint32_t gameType = lobby->GetGameType();
        const bool ranked = gameType == kGame_Ranked2 || gameType == kGame_Ranked4;
        if (!(MatchSpec::IsNetworkGame() && sessionGone))
        {
            if (!ranked)
                return marks.MatchMayRun = 1, 1u;
            const NetRank* rank = NetRank::GetInstance();
            // Ranked play needs two things: nothing pending in the rank service, and the ranked
            // data ready. If nothing is pending but the data is not ready, the match is refused,
            // as waiting longer would bring nothing.
            if (rank != nullptr && rank->HasPending())
                return kAskAgain;
            if (RankedMatchResult::Obtain().IsRankedDataReady())
                return marks.MatchMayRun = 1, 1u;
        }
        // Reached only when the match itself was ready. A failed specification or unprepared
        // collision skips this and goes to the same refusal below without the dialog.
        ShowPlatformDialog("ConfabFailed");
    }
    marks.MatchMayRun = 0;
    marks.ReturnTarget = 0;
    // An invite taken during the loading waits for no match now.
    Platform::SetInviteProceedMark(false);
    marks.DialogsAgain = 1;
    // If the lobby refuses to leave, its state is cleared and it is asked a second time. That
    // second result is not tested, since the answer is 0 in both cases.
    if (lobby != nullptr && !lobby->LeaveSession(666))
    {
        lobby->ClearState();
        lobby->LeaveSession(6666);
    }
    // Cleared after it was read above, so that the next match is not refused for a session lost in
    // this one.
    marks.SessionLost = 0;
    return 0;
}

uint32_t ScreenQuestions::StartSearch(bool ranked)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return 0;
    // Every attribute is zeroed first. Otherwise a Beginner search made after a Pro one would
    // still carry the Pro attribute and ask for both bands.
    for (uint32_t attr = 0; attr < NetSetup::kMatchAttrCount; ++attr)
        lobby->SetMatchAttr(attr, 0);
    lobby->SetMatchAttr(NetSetup::kAttr_NumPlayers2, 1);
    lobby->SetMatchAttr(ranked ? NetSetup::kAttr_SchemePro : NetSetup::kAttr_SchemeBeginner, 1);
    // The attributes are sent once all of them are set, so the lobby does not send out a
    // half-filled set.
    lobby->SendMatchAttr();
    // Neither kind is the private-lobby one, so MatchContinues answers false for matches started
    // this way unless their game type is local.
    lobby->SetStartKind(ranked ? kStart_Ranked : kStart_QuickMatch);
    return 1;
}
