/*
 * Runs the one-against-one search dialog and the matchmaking dialog as state machines stepped by
 * the update message. Both go from 0 to 1 to start the search (5 while a ranked start must wait)
 * and gather players in 2. The session host then takes 6, 7 and 8, the others 9 and 10, and they
 * meet in 11, which leads to the start in 12. State 3 reports an error, 4 restarts the search and
 * 13 rests. What a dialog remembers sits in a record looked up by its root, claimed on enter and
 * emptied on exit.
 */
#include "Skurls/Screens/PlayerSearchDialogs.h"

#include <cstdio>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetBuffer.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "Skurls/Screens/TitleSceneSupport.h"
#include "XBase/HuxStringHelpers.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace SearchDialogSteps;

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;
constexpr uint32_t kMsg_Reset = 4;
constexpr uint32_t kMsg_Leave = 9;

constexpr uint32_t kStartKindRanked = 1;
constexpr uint32_t kExpectedRivals = 2;
// These three numbers are events of the message item, while the start events and those in
// ErrorEvent go to the master item, so a 9 here and a 9 there do not clash.
constexpr int32_t kMessageSearching = 9;
constexpr int32_t kMessageReduced = 10;
constexpr int32_t kMessageComplete = 11;
constexpr int32_t kStartEventOneOnOne = 12;
constexpr int32_t kStartEventMatchmaking = 13;
constexpr const char* kMatchmakingCategory = "MatchmakingSearch";

// The value indexes s_records, so a further kind needs another element there and its own branch in
// SearchDialog, where whatever is not kOneOnOne runs as matchmaking.
enum DialogKind
{
    kOneOnOne,
    kMatchmaking,
};

// One open dialog. Each machine's scene has its own root, so a process that plays two machines
// keeps two records.
struct SearchRecord
{
    cIP2_2DP* root = nullptr;
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, cancel, message;
    int32_t state = 0;
    uint32_t lastError = 0;
    // Taken in Enter, so after a restart the search time handed on by StartMatch counts from that
    // restart.
    int64_t startTick = 0;
    ReadyTimer ready;
    uint32_t foundTotal = 0;
    // The slots in use at the last look, against which MatchmakingGathering notices a drop.
    uint32_t rememberedSlots = 0;
    bool completeShown = false;
};
DialogRecords<SearchRecord> s_records[2];

SearchRecord* FindRecord(DialogKind kind, cIP2_2DP* root, bool claim)
{
    return s_records[kind].Find(root, claim);
}

// Asked for anew at each use, so a record holds no session handle from an earlier search.
HuxPlatform::Confab Session()
{
    return Platform::GetConfab();
}

// Serves the first entry and a restart alike: the wipe puts the state back to 0, so the next
// update begins the search from scratch. The lobby's search clock is restarted only when
// restartClock is set, so it runs on through a restart.
void Enter(SearchRecord& record, bool restartClock)
{
    // The record is looked up by its root, so the root is carried over the wipe; otherwise later
    // messages would not find this record.
    cIP2_2DP* root = record.root;
    record = SearchRecord{};
    record.root = root;
    record.scene = root->GetScene();
    record.master.Find(record.scene, "MNU_Master");
    record.cancel.Find(record.scene, "BTN_Cancel");
    record.message.Find(record.scene, "TXT_NetworkMessage");
    record.startTick = Ticks();
    TitleSceneSupport::ClearLastInput();
    if (restartClock)
        if (NetSetup* lobby = NetSetup::GetInstance())
            lobby->RestartSearchClock();
}

// Both the leave and the exit message come here. A second run sets the same values again, and the
// root is kept so that the exit can still find the record.
void Leave(SearchRecord& record)
{
    record.state = 0;
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->MuteAllRivals = 0;
    if (NetSetup* lobby = NetSetup::GetInstance())
        lobby->SetReadyToAcceptTeamData(false);
}

void PlayMessage(SearchRecord& record, int32_t event)
{
    if (cIP2_2DP* message = record.message.Get())
        message->PlayEvent(event, 1, 0, 0, 0.0f);
}

void SetCanStart(uint8_t value)
{
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->MatchmakingCanStart = value;
}

// The one-against-one preferences: two players and the beginner scheme, the fort switch kept.
void SetOneOnOnePreferences(NetSetup& lobby)
{
    // The loop also clears the two attributes set below, so it has to come first.
    for (uint32_t attr = 0; attr < NetSetup::kMatchAttrCount; ++attr)
        if (attr != NetSetup::kAttr_SchemeFort)
            lobby.SetMatchAttr(attr, 0);
    lobby.SetMatchAttr(NetSetup::kAttr_NumPlayers2, 1);
    lobby.SetMatchAttr(NetSetup::kAttr_SchemeBeginner, 1);
}

// Rank first when a rank service has not read it yet; whether the ranked search started.
bool StartRanked(NetSetup& lobby, int32_t& state)
{
    NetRank* rank = NetRank::GetInstance();
    // Without a rank service the search starts straight away. A rank not yet read is asked for
    // only if no request is under way, and the dialog waits in state 5.
    if (rank != nullptr && !rank->IsReady())
    {
        if (!rank->IsBusy())
            rank->RequestRank();
        state = 5;
        return false;
    }
    if (lobby.StartRankedSearch())
    {
        state = 2;
        return true;
    }
    // A refused start waits in state 5 as well, where WaitForRank tries again.
    state = 5;
    return false;
}

// Waits for the rank request to end, not to succeed: once the service is no longer busy the search
// is started even if the rank is not ready. A refused start leaves the state at 5, so the next
// update tries again.
void WaitForRank(NetSetup& lobby, SearchRecord& record)
{
    const NetRank* rank = NetRank::GetInstance();
    if ((rank == nullptr || !rank->IsBusy()) && lobby.StartRankedSearch())
        record.state = 2;
}

// The session holds the match: the host goes on to publish, the others to wait.
void Gathered(NetSetup& lobby, SearchRecord& record)
{
    Session().Roam();
    lobby.SetReadyToAcceptTeamData(false);
    record.state = lobby.IsSessionHost() ? 6 : 9;
}

// The lobby may still be active after the request, so state 4 holds the new search back until
// Restart sees it idle.
void RequestRestart(NetSetup& lobby, SearchRecord& record)
{
    lobby.RequestCancel();
    record.state = 4;
}

void Restart(NetSetup& lobby, SearchRecord& record, DialogKind kind)
{
    if (lobby.IsActive())
        return;
    Enter(record, false);
    if (kind == kMatchmaking)
        LogError("Matchmaking search had to be restarted");
}

// Codes without a case of their own play event 13. The closing state 13 has no case in either
// update, so the event is started once.
void ErrorEvent(SearchRecord& record, DialogKind kind)
{
    int32_t event = 13;
    switch (record.lastError)
    {
    case kError_Cancelled:
        event = 9;
        break;
    case kError_ServiceFailure:
        event = 11;
        if (kind == kMatchmaking)
            LogError("Matchmaking::Network error");
        break;
    case kError_NoPlayersFound:
        event = 10;
        if (kind == kMatchmaking)
            LogError("Matchmaking::No players found");
        break;
    case kError_HostMigrationFailed:
        event = 14;
        if (kind == kMatchmaking)
            LogError("Matchmaking::Host Migration Failed.");
        break;
    default:
        break;
    }
    TitleSceneSupport::StartEvent(record.master.Get(), event);
    record.state = 13;
}

// The error is only stored here; ErrorEvent reads it from the record on the next update.
void Fail(SearchRecord& record, uint32_t error)
{
    record.lastError = error;
    record.state = 3;
}

// The host publishes the scheme and the rules, then says it is ready.
void HostPublish(NetSetup& lobby, SearchRecord& record, const char* logName)
{
    ChooseHostScheme(lobby);
    HoldGenerator(true);
    HostSetSeedTextRules(lobby, logName);
    ReadyStep(lobby, false, record.ready);
    record.state = 7;
}

// The ready timer ticks and the generator hold from HostPublish is lifted even on the update that
// moves on to 8. The host's word goes out one update later, in SharedStep.
void HostWaitAllReady(NetSetup& lobby, SearchRecord& record)
{
    if (lobby.IsAllReadyLong())
    {
        HuxDebugPrintf("   ***********   all  ready     ******* \n");
        record.state = 8;
    }
    record.ready.Tick(lobby);
    HoldGenerator(false);
}

// The states after the publishing both dialogs share: the host's word, the rival's seat and
// ready. False for another state.
bool SharedStep(NetSetup& lobby, SearchRecord& record)
{
    switch (record.state)
    {
    // States 8, 9 and 10 take one update each, because a true answer ends the caller's update.
    // Host and rivals both come out in 11.
    case 8:
        NetBuffer_BroadcastWord("EnterGame", 1);
        record.state = 11;
        return true;
    case 9:
    {
        // Without a team manager a null team is passed on, and the state advances all the same.
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        SeatPrimaryTeam(lobby, teams != nullptr ? teams->GetSelectedTeam(UserMan::GetPrimaryUser()) : nullptr);
        record.state = 10;
        return true;
    }
    case 10:
        HuxDebugPrintf(" ******  Client   SendReady   \n");
        ReadyStep(lobby, false, record.ready);
        record.state = 11;
        return true;
    default:
        return false;
    }
}

// Waiting for the host's word; the rules are read once it came. A session that ended or a
// server restart shuts the lobby down and searches again; rules that are not a host's end the
// search as a service failure rather than build another landscape than the host's.
void WaitEnterGame(NetSetup& lobby, SearchRecord& record)
{
    record.ready.Tick(lobby);
    if (TakeEnterGame())
    {
        if (RivalGetSeedTextRules(lobby))
            record.state = 12;
        else
        {
            // Returning here keeps state 3. Going on to the test below could replace it with 4,
            // and the error would not be shown.
            HuxDebugPrintf("Search: the host's landscape rules could not be read\n");
            Fail(record, kError_ServiceFailure);
            return;
        }
    }
    // Tested even when the rules have just been read: a wanted restart or an ended session turns
    // the new state 12 back into 4, so no match is started from it.
    if (!lobby.GetLobbyMembers().restartMatchMaking && Session().IsActive())
        return;
    LeaveForRestart(lobby);
    record.state = 4;
}

// State 12 repeats this on each update until the landscape is ready.
void StartMatch(SearchRecord& record, const char* timingName, const char* category, int32_t startEvent)
{
    StartBookkeeping(record.startTick, timingName, category);
    HoldGenerator(false);
    if (!IsLandscapeReady())
        return;
    // The session may have ended during the wait for the landscape, so it is looked at only now.
    // An invalid or inactive one ends as a service failure instead of a start.
    const HuxPlatform::Confab session = Session();
    if (session.IsValid() && session.IsActive())
    {
        TitleSceneSupport::StartEvent(record.master.Get(), startEvent);
        SetFlowDialogsAllowed(false);
        record.state = 13;
        return;
    }
    Fail(record, kError_ServiceFailure);
}

// The update's head both dialogs share; false when nothing more runs this update.
bool UpdateHead(NetSetup& lobby, SearchRecord& record)
{
    lobby.UpdateFinderTweaks();
    if (NUI_Cache::GetInstance() == nullptr || RandomLandscapeGenerator::GetInstance() == nullptr)
        return false;
    if (!lobby.IsActive())
        lobby.PollMatchStatus();
    // The press must be read before ClearLastInput below wipes it, and the wipe keeps one press
    // from counting again on the next update. An idle lobby leaves the session at once; an active
    // one is asked to cancel only while it shows its cancel button.
    if (IsCancelPressed(record.scene, record.cancel))
    {
        if (!lobby.IsActive())
            lobby.LeaveSession(0);
        else if (lobby.GetShowCancelButton())
            lobby.RequestCancel();
        ClearSearchInvolved();
    }
    TitleSceneSupport::ClearLastInput();
    return true;
}

void OneOnOneUpdate(NetSetup& lobby, SearchRecord& record)
{
    // The head runs before the state is looked at, so a cancel press is noticed in the shared
    // states and at rest in 13 too.
    if (!UpdateHead(lobby, record) || SharedStep(lobby, record))
        return;
    const MatchmakingStatus& status = lobby.GetLobbyMembers();
    switch (record.state)
    {
    case 0:
        SetCanStart(0);
        PlayMessage(record, kMessageSearching);
        record.state = 1;
        break;
    case 1:
        lobby.SetSearchMode(kStartKindRanked);
        SetOneOnOnePreferences(lobby);
        lobby.SendMatchAttr();
        StartRanked(lobby, record.state);
        break;
    case 5:
        WaitForRank(lobby, record);
        break;
    case 2:
        // An error is looked at before the count, and only a count of exactly two moves on. With
        // one entry the state stays 2 and the next update looks again.
        if (!lobby.IsActive())
        {
            if (lobby.GetLastError() != 0)
                Fail(record, lobby.GetLastError());
            else if (Session().GetRivals().size() == kExpectedRivals)
                Gathered(lobby, record);
        }
        // Comes last so that a wanted restart wins: a 3, 6 or 9 chosen just above is replaced by
        // 4.
        if (status.restartMatchMaking)
            RequestRestart(lobby, record);
        break;
    case 3:
        ErrorEvent(record, kOneOnOne);
        break;
    case 4:
        Restart(lobby, record, kOneOnOne);
        break;
    case 6:
        HostPublish(lobby, record, "UICallback_Search1v1PlayersDialog_Host_Set_RandomLandscape");
        break;
    case 7:
        HostWaitAllReady(lobby, record);
        break;
    case 11:
        WaitEnterGame(lobby, record);
        break;
    case 12:
        StartMatch(record, "RankedSearchTime", "MultiplayerSearching", kStartEventOneOnOne);
        break;
    default:
        break;
    }
}

// The first attribute set wins, in the order 2, 4, 6: with both 2 and 4 set the answer is
// "2PlayerSearch".
const char* PlayersLabel(const NetSetup& lobby)
{
    if (lobby.GetMatchAttr(NetSetup::kAttr_NumPlayers2) != 0)
        return "2PlayerSearch";
    if (lobby.GetMatchAttr(NetSetup::kAttr_NumPlayers4) != 0)
        return "4PlayerSearch";
    if (lobby.GetMatchAttr(NetSetup::kAttr_NumPlayers6) != 0)
        return "6PlayerSearch";
    return "matchmakingPlayersMissing";
}

const char* SchemeLabel(const NetSetup& lobby)
{
    if (lobby.GetMatchAttr(NetSetup::kAttr_SchemeBeginner) != 0)
        return "BeginnerSearched";
    if (lobby.GetMatchAttr(NetSetup::kAttr_SchemeIntermediate) != 0)
        return "IntermediateSearched";
    if (lobby.GetMatchAttr(NetSetup::kAttr_SchemePro) != 0)
        return "ProSearched";
    return "matchmakingSchemeMissing";
}

// A ranked search reports no labels: its timing goes under "_".
void LabelsFor(const NetSetup& lobby, const char** players, const char** scheme)
{
    const bool ranked = lobby.GetStartKind() == kStartKindRanked;
    *players = ranked ? "" : PlayersLabel(lobby);
    *scheme = ranked ? "" : SchemeLabel(lobby);
}

// Called from state 0, so a search that was restarted is logged again.
void SearchAnalytics(const NetSetup& lobby)
{
    if (lobby.GetStartKind() == kStartKindRanked)
    {
        LogEvent("RankedSearch", kMatchmakingCategory, nullptr, -1);
        return;
    }
    LogEvent(PlayersLabel(lobby), kMatchmakingCategory, "Online", -1);
    LogEvent(SchemeLabel(lobby), kMatchmakingCategory, "Online", -1);
}

// completeShown works as a latch: the message, and the Roam call with it, happen once when
// matching completes. If matching opens again, the searching message returns and the latch is
// released.
void CompleteMessage(NetSetup& lobby, SearchRecord& record)
{
    const MatchmakingStatus& status = lobby.GetLobbyMembers();
    if (status.matchingComplete && !record.completeShown)
    {
        SetCanStart(0);
        Session().Roam();
        PlayMessage(record, kMessageComplete);
        record.completeShown = true;
    }
    else if (!status.matchingComplete && record.completeShown)
    {
        record.completeShown = false;
        SetCanStart(0);
        PlayMessage(record, kMessageSearching);
    }
    if (!record.completeShown)
    {
        // An early start is offered with at least two players found while the slots are not full:
        // 2 found of 4 in use gives 1, while 4 of 4 or a lone player gives 0.
        const uint32_t found = status.CountFound();
        SetCanStart(found >= 2 && found != status.CountInUse() ? 1 : 0);
    }
}

void MatchmakingGathering(NetSetup& lobby, SearchRecord& record)
{
    // Must run first, because the reduction test below reads completeShown and stays quiet once
    // the complete message is up.
    CompleteMessage(lobby, record);
    const MatchmakingStatus& status = lobby.GetLobbyMembers();
    if (!lobby.IsActive())
    {
        // Both conditions are needed: with 4 found but 3 in the session, or with matching still
        // open, the dialog goes on waiting.
        if (lobby.GetLastError() != 0)
            Fail(record, lobby.GetLastError());
        else if (Session().GetRivals().size() == status.CountFound() && status.matchingComplete)
            Gathered(lobby, record);
    }
    const uint32_t inUse = status.CountInUse();
    // Only a drop to a count above zero is announced: from 6 to 4 plays the message and logs
    // "ReducingSearchFrom6To4". A rise, or a fall to 0, is just remembered.
    if (inUse != record.rememberedSlots && inUse < record.rememberedSlots && inUse != 0 && !record.completeShown)
    {
        PlayMessage(record, kMessageReduced);
        char name[64];
        std::snprintf(name, sizeof(name), "ReducingSearchFrom%uTo%u", record.rememberedSlots, inUse);
        LogEvent(name, kMatchmakingCategory, nullptr, -1);
    }
    // Updated on each pass, so one drop is announced once.
    record.rememberedSlots = inUse;
    if (status.restartMatchMaking)
        RequestRestart(lobby, record);
}

void MatchmakingUpdate(NetSetup& lobby, SearchRecord& record)
{
    if (!UpdateHead(lobby, record) || SharedStep(lobby, record))
        return;
    const MatchmakingStatus& status = lobby.GetLobbyMembers();
    switch (record.state)
    {
    case 0:
        record.foundTotal = status.CountFound();
        record.rememberedSlots = record.foundTotal;
        SetCanStart(0);
        PlayMessage(record, kMessageSearching);
        SearchAnalytics(lobby);
        record.state = 1;
        break;
    case 1:
        if (lobby.GetStartKind() == kStartKindRanked)
            StartRanked(lobby, record.state);
        else
        {
            lobby.SetOptionTable(kSeedTextTable);
            lobby.StartPublicMatch();
            record.state = 2;
        }
        // A wanted restart overrides the state the start has just chosen.
        if (status.restartMatchMaking)
            RequestRestart(lobby, record);
        break;
    case 5:
        WaitForRank(lobby, record);
        break;
    case 2:
        MatchmakingGathering(lobby, record);
        break;
    case 3:
        ErrorEvent(record, kMatchmaking);
        break;
    case 4:
        Restart(lobby, record, kMatchmaking);
        break;
    case 6:
        HostPublish(lobby, record, "UICallback_Matchmaking_Host_Set_RandomLandscape");
        break;
    case 7:
        // While matching is not complete the dialog stands still here and in 11: the ready timer
        // does not tick and the host's word is not taken.
        if (status.matchingComplete)
            HostWaitAllReady(lobby, record);
        break;
    case 11:
        if (status.matchingComplete)
            WaitEnterGame(lobby, record);
        break;
    case 12:
    {
        const char* players = nullptr;
        const char* scheme = nullptr;
        LabelsFor(lobby, &players, &scheme);
        // The longest pair of labels, both of the "Missing" ones, takes 50 characters, so the name
        // fits. A usual name is "2PlayerSearch_BeginnerSearched".
        char name[96];
        std::snprintf(name, sizeof(name), "%s_%s", players, scheme);
        StartMatch(record, name, kMatchmakingCategory, kStartEventMatchmaking);
        break;
    }
    default:
        break;
    }
}

uint32_t SearchDialog(DialogKind kind, cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    // Only the enter message may claim a record. An update without one answers 0, as does an
    // update without a lobby; other messages without a record answer 1 and do nothing.
    SearchRecord* record = FindRecord(kind, root, message == kMsg_Enter);
    if (record == nullptr)
        return message == kMsg_Update ? 0u : 1u;
    switch (message)
    {
    case kMsg_Enter:
        Enter(*record, true);
        return 1;
    case kMsg_Update:
    {
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr)
            return 0;
        if (kind == kOneOnOne)
            OneOnOneUpdate(*lobby, *record);
        else
            MatchmakingUpdate(*lobby, *record);
        return 1;
    }
    // Leave has to work on the record before it is emptied. The wipe clears the root as well,
    // unlike the one in Enter.
    case kMsg_Exit:
        Leave(*record);
        *record = SearchRecord{};
        return 1;
    // Only the state is rewound; the found items, the start tick and completeShown stay as they
    // were.
    case kMsg_Reset:
        record->state = 0;
        return 1;
    case kMsg_Leave:
        Leave(*record);
        return 1;
    default:
        return 1;
    }
}
} // namespace

// Looks without claiming, the one-against-one records first. The answer is -1 when the root has no
// record, and 0 for a dialog that has been left but not yet exited.
int32_t GetSearchDialogState(cIP2_2DP* root)
{
    for (const DialogKind kind : {kOneOnOne, kMatchmaking})
        if (const SearchRecord* record = FindRecord(kind, root, false))
            return record->state;
    return -1;
}

uint32_t UICallback_Search1v1PlayersDialog(cIP2_2DP* root, uint32_t message)
{
    return SearchDialog(kOneOnOne, root, message);
}

uint32_t UICallback_Matchmaking(cIP2_2DP* root, uint32_t message)
{
    return SearchDialog(kMatchmaking, root, message);
}
