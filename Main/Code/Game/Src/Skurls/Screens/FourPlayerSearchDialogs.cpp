/*
 * Runs two search dialogs, ranked four-player and quick match, as state machines stepped by the
 * update message. Both entry points go to GroupDialog, which finds the GroupRecord for the dialog
 * kind and root item and passes it to Enter or to the update of that kind. The two share one
 * course: start the search, wait until the lobby is no longer active, then host and client part
 * ways and meet again before the match starts. Errors lead to state 3, which plays an event on the
 * master item. State numbers past 4 mean different things in the two kinds.
 */
#include "Skurls/Screens/FourPlayerSearchDialogs.h"

#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/MatchFinder.h"
#include "Skurls/Online/NetBuffer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RivalRules.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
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
// Measured from state 0, not from the end of the search: a search of 1.2 seconds leaves 0.8 to
// wait, one of 5 seconds leaves none.
constexpr float kStartDelaySeconds = 2.0f;
// How long all rivals must stay ready without a break before the four-player host goes on.
constexpr float kSettleSeconds = 3.0f;
constexpr uint32_t kFortThemeEntry = 8;
constexpr const char* kConnecting = "FE.Connecting.Title";
constexpr const char* kSearching = "Gui.Common.Searching";

// The values index s_records, so a third kind needs a third element there.
enum DialogKind
{
    kFourPlayer,
    kQuickMatch,
};

// One dialog's state between messages. Enter and the exit message replace it whole, so a new field
// falls back to its default on each visit unless Enter carries it over.
struct GroupRecord
{
    cIP2_2DP* root = nullptr;
    cIP2_2DScene* scene = nullptr;
    SceneItemRef master, cancel, panel, message;
    int32_t state = 0;
    float startTime = 0.0f;
    uint32_t lastError = 0;
    // A point in time on the Now() clock, not a duration.
    float settleTime = 0.0f;
    ReadyTimer ready;
    int64_t startTick = 0;
    bool confabWasActive = false;
};
DialogRecords<GroupRecord> s_records[2];

// Only the enter message passes claim as true; later messages can find a record but do not ask for
// a new one.
GroupRecord* FindRecord(DialogKind kind, cIP2_2DP* root, bool claim)
{
    return s_records[kind].Find(root, claim);
}

void ShowSearchText(GroupRecord& record)
{
    if (cIP2_2DP* message = record.message.Get())
    {
        message->SetText(record.confabWasActive ? kConnecting : kSearching, 0);
        message->SetTextDirtyFlag(false);
    }
}

// Root and, for quick match, confabWasActive are copied out before the record is blanked, since
// both must survive it. The items are then looked up again in the root's scene, and the state is
// back at 0.
void Enter(DialogKind kind, GroupRecord& record)
{
    cIP2_2DP* root = record.root;
    const bool confabWasActive = record.confabWasActive;
    record = GroupRecord{};
    record.root = root;
    record.scene = root->GetScene();
    record.master.Find(record.scene, "MNU_Master");
    record.cancel.Find(record.scene, "BTN_Cancel");
    if (kind == kQuickMatch)
    {
        record.panel.Find(record.scene, "TEX_DialogPanel");
        record.message.Find(record.scene, "TXT_NetworkMessage");
        record.startTick = Ticks();
        record.confabWasActive = confabWasActive;
        ShowSearchText(record);
    }
}


// ---- four-player ----
void FourPlayerUpdate(NetSetup& lobby, GroupRecord& record)
{
    // A cancel only asks the lobby to stop; the state is left alone, and state 2 ends the search
    // once the lobby is no longer active, with whatever error it reports.
    if (IsCancelPressed(record.scene, record.cancel) && lobby.IsActive())
        lobby.RequestCancel();
    TitleSceneSupport::ClearLastInput();
    switch (record.state)
    {
    case 0:
        record.startTime = Now();
        record.state = 1;
        break;
    case 1:
        lobby.StartRankedFourSearch();
        record.state = 2;
        break;
    case 2:
        if (lobby.IsActive())
            break;
        record.lastError = lobby.GetLastError();
        if (record.lastError != 0)
            record.state = 3;
        else
        {
            TitleSceneSupport::StartEvent(record.master.Get(), 13);
            record.state = 4;
        }
        break;
    case 3:
        // Event 10 is for no players, 11 for a service failure, 9 for any other error; quick match
        // uses these numbers differently.
        TitleSceneSupport::StartEvent(record.master.Get(), record.lastError == kError_NoPlayersFound    ? 10
                                                            : record.lastError == kError_ServiceFailure ? 11
                                                                                                         : 9);
        record.state = 11;
        break;
    case 4:
        if (Now() - record.startTime >= kStartDelaySeconds)
            record.state = lobby.IsSessionHost() ? 5 : 7;
        break;
    case 5:
        lobby.SetOptionTable(kOptionFormTable);
        lobby.SetOptionsFromScheme(SchemeList::GetProScheme());
        // Held before the rules go out and released in state 10, or on exit if the dialog closes
        // earlier.
        HoldGenerator(true);
        HostSetOptionRules(lobby);
        record.settleTime = Now() + kSettleSeconds;
        record.state = 6;
        break;
    case 6:
        // Each update with a rival not ready pushes the deadline out again: a last miss at 19.9
        // means going on at 22.9, and another miss at 21.0 moves that to 24.0.
        if (!lobby.AreAllRivalsReady())
            record.settleTime = Now() + kSettleSeconds;
        else if (Now() >= record.settleTime)
        {
            lobby.RequestLocalReady();
            record.state = 10;
        }
        break;
    case 7:
    {
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        SeatPrimaryTeam(lobby, teams != nullptr ? teams->GetTeam(0) : nullptr);
        record.state = 8;
        break;
    }
    case 8:
        lobby.RequestLocalReady();
        record.state = 9;
        break;
    case 9:
        if (!lobby.IsAllReadyLong())
        {
            // Asked again on each update until all are ready; the host's options are read only
            // after that.
            lobby.RequestLocalReady();
            break;
        }
        if (RivalGetOptionRules(lobby))
            record.state = 10;
        else
        {
            // The host's options name land this machine cannot build: a service failure.
            HuxDebugPrintf("Search: the host's landscape options could not be read\n");
            record.lastError = kError_ServiceFailure;
            record.state = 3;
        }
        break;
    // Host and client meet here, from states 6 and 9. The hold is dropped first, then the state
    // waits for the landscape; moving to 11 keeps the event from starting twice.
    case 10:
        HoldGenerator(false);
        if (IsLandscapeReady())
        {
            TitleSceneSupport::StartEvent(record.master.Get(), 12);
            record.state = 11;
        }
        break;
    default:
        HoldGenerator(false);
        break;
    }
}

// ---- quick match ----
void QuickFail(GroupRecord& record, uint32_t error)
{
    record.lastError = error;
    record.state = 3;
}

// The host's rules, changed in place in the generator's own: the fort theme when forts are
// asked for, never otherwise.
void QuickHostRules(NetSetup& lobby, GroupRecord& record)
{
    lobby.SetOptionTable(kOptionFormTable);
    RLGRules& rules = RLGRules::GetCurrent();
    if (lobby.GetMatchAttr(NetSetup::kAttr_SchemeFort) != 0)
        rules.SetTheme(RLGRules::GetThemeNameAt(kFortThemeEntry));
    else
    {
        // Draws until the theme is not the fort. The count test ends the loop when there is just
        // one theme, where redrawing could go on forever.
        do
            rules.PickRandomTheme();
        while (rules.GetThemeIndex() == kFortThemeEntry && RLGRules::GetThemeCount() > 1);
        if (rules.GetLandscapeType() != 1)
            rules.SetWorldSize(1);
    }
    rules.SetWorldBuildings(true);
    rules.UpdateSeedText();
    HoldGenerator(true);
    // Sent one lower than the index, so index 8 goes out as 7; the cast comes before the
    // subtraction so that index 0 gives -1 and does not wrap.
    lobby.SetOption(LobbyRulesKey::kTheme, static_cast<int32_t>(rules.GetThemeIndex()) - 1);
    // The option carries 32 bits: the packed code's low word, which is the world seed; the
    // code's other fields travel in options 4, 5, 6, 8 and 9.
    lobby.SetOptionData(LobbyRulesKey::kSeed, static_cast<uint32_t>(rules.GetSeedCode()));
    lobby.SetOptionData(LobbyRulesKey::kLandscapeType, rules.GetLandscapeType());
    lobby.SetOptionData(LobbyRulesKey::kVariant, rules.GetVariant());
    lobby.SetOptionData(LobbyRulesKey::kBuildings, rules.GetWorldBuildings() ? 1u : 0u);
    lobby.SetOptionData(LobbyRulesKey::kWorldSize, rules.GetWorldSize());
    ReadyStep(lobby, false, record.ready);
}

// Both sides wait here: the host comes from state 9, a client from 11. The last check overrides
// the first: if the session is no longer active, state 3 replaces a 13 set in the same call.
void QuickWaitEnterGame(NetSetup& lobby, GroupRecord& record)
{
    record.ready.Tick(lobby);
    if (TakeEnterGame())
    {
        // Parsed into a local object, and assigned to the generator's current rules only when the
        // whole read succeeds.
        RLGRules parsed;
        lobby.SetOptionTable(kOptionFormTable);
        if (ReadRivalOptionRules(lobby, &parsed))
        {
            RLGRules& rules = RLGRules::GetCurrent();
            rules = parsed;
            lobby.SetOptionData(LobbyRulesKey::kSeed, rules.GetWorldSeed());
            record.state = 13;
        }
        else
        {
            HuxDebugPrintf("Search: the host's landscape options could not be read\n");
            QuickFail(record, kError_ServiceFailure);
            return;
        }
    }
    if (Platform::GetConfab().IsActive())
        return;
    LeaveForRestart(lobby);
    record.state = 3;
}

void QuickMatchUpdate(NetSetup& lobby, GroupRecord& record)
{
    constexpr int32_t kEnded = 5;
    // The flag is taken in every state so a late one cannot cancel the next search; once the
    // dialog has ended (its error shown or its match started) a cancel changes nothing.
    const bool cancelled = MatchFinder::TakeCancelled();
    if ((cancelled || IsCancelPressed(record.scene, record.cancel)) && record.state != kEnded)
    {
        if (lobby.IsActive())
            lobby.RequestCancel();
        // This sets state 3 and the switch below runs in the same call, so event 10 starts at once
        // and the dialog is in state 5 by the end.
        QuickFail(record, kError_Cancelled);
    }
    // Only while this scene is on top, so input meant for a scene above it is left alone.
    if (TitleSceneSupport::IsTop(record.scene))
        TitleSceneSupport::ClearLastInput();
    const bool active = Platform::GetConfab().IsActive();
    if (active != record.confabWasActive)
    {
        record.confabWasActive = active;
        ShowSearchText(record);
    }
    switch (record.state)
    {
    case 0:
        record.startTime = Now();
        record.state = 1;
        break;
    case 1:
        lobby.StartQuickMatch();
        lobby.SetOptionsFromScheme(SchemeList::GetIntermediateScheme());
        record.state = 2;
        break;
    case 2:
        if (!lobby.IsActive())
        {
            record.lastError = lobby.GetLastError();
            // An expired finder turns any lobby error into no players found, so state 3 picks
            // event 13.
            if (record.lastError != 0 && MatchFinder::GetFinderResult() == HuxPlatform::kResult_Expired)
                record.lastError = kError_NoPlayersFound;
            record.state = record.lastError != 0 ? 3 : 4;
        }
        // Tested last so that a restart request wins over the 3 or 4 just set.
        if (lobby.GetLobbyMembers().restartMatchMaking)
        {
            lobby.RequestCancel();
            record.state = 6;
        }
        break;
    case 3:
        ClearSearchInvolved();
        TitleSceneSupport::StartEvent(record.master.Get(), record.lastError == kError_Cancelled        ? 10
                                                            : record.lastError == kError_NoPlayersFound ? 13
                                                                                                         : 11);
        record.state = 5;
        break;
    case 4:
        if (Now() - record.startTime < kStartDelaySeconds)
            break;
        {
            AssignListSchemeNamed(lobby, SkillSchemeName(lobby, true));
            if (lobby.IsSessionHost())
                lobby.SetOptionsFromScheme(lobby.GetMatchScheme());
            GetFrontEndBytes().quickMatch = 1;
            record.state = lobby.IsSessionHost() ? 7 : 10;
        }
        break;
    case 6:
        if (!lobby.IsActive())
        {
            // The record is blanked before Enter so that confabWasActive starts at false; Enter on
            // its own would carry the old value over. State 0 then begins the search afresh, with
            // a new startTick.
            cIP2_2DP* root = record.root;
            record = GroupRecord{};
            record.root = root;
            Enter(kQuickMatch, record);
        }
        break;
    case 7:
        QuickHostRules(lobby, record);
        record.state = 8;
        break;
    case 8:
        if (lobby.IsAllReadyLong())
        {
            HuxDebugPrintf("   ***********   all  ready     ******* \n");
            record.state = 9;
        }
        record.ready.Tick(lobby);
        break;
    case 9:
        NetBuffer_BroadcastWord("EnterGame", 1);
        record.state = 12;
        break;
    case 10:
    {
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        SeatPrimaryTeam(lobby, teams != nullptr ? teams->GetSelectedTeam(UserMan::GetPrimaryUser()) : nullptr);
        record.state = 11;
        break;
    }
    case 11:
        HuxDebugPrintf(" ******  Client   SendReady   \n");
        ReadyStep(lobby, false, record.ready);
        record.state = 12;
        break;
    case 12:
        QuickWaitEnterGame(lobby, record);
        break;
    case 13:
    {
        StartBookkeeping(record.startTick, "RankedSearchTime", "MultiplayerSearching");
        // Released before the session check, so the failure path does not leave the generator
        // held.
        HoldGenerator(false);
        const HuxPlatform::Confab session = Platform::GetConfab();
        if (session.IsValid() && session.IsActive())
        {
            TitleSceneSupport::StartEvent(record.master.Get(), 12);
            SetFlowDialogsAllowed(false);
            record.state = 5;
        }
        else
            QuickFail(record, kError_ServiceFailure);
        break;
    }
    default:
        break;
    }
}

uint32_t GroupDialog(DialogKind kind, cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    GroupRecord* record = FindRecord(kind, root, message == kMsg_Enter);
    if (record == nullptr)
        return 1;
    switch (message)
    {
    case kMsg_Enter:
        Enter(kind, *record);
        break;
    case kMsg_Update:
        if (NetSetup* lobby = NetSetup::GetInstance())
        {
            if (kind == kFourPlayer)
                FourPlayerUpdate(*lobby, *record);
            else
                QuickMatchUpdate(*lobby, *record);
        }
        break;
    // The signal is taken only for quick match, where it stops a search still running. Both kinds
    // then blank the record, which drops root and scene.
    case kMsg_Exit:
        if (kind == kFourPlayer)
            HoldGenerator(false);
        else if (record->scene != nullptr && record->scene->TakeSignal("Search_Cancelled"))
        {
            ClearSearchInvolved();
            if (NetSetup* lobby = NetSetup::GetInstance(); lobby != nullptr && lobby->IsActive())
                lobby->RequestCancel();
        }
        *record = GroupRecord{};
        break;
    // Only the state goes back; the items found on entry and lastError stay as they are.
    case kMsg_Reset:
        record->state = 0;
        break;
    default:
        break;
    }
    return 1;
}
} // namespace

uint32_t UICallback_SearchFree4AllPlayersDialog(cIP2_2DP* root, uint32_t message)
{
    return GroupDialog(kFourPlayer, root, message);
}

// Same body as the four-player dialog, but its records live in a separate element of s_records, so
// neither dialog disturbs the other's state.
uint32_t UICallback_QuickMatchSearchDialog(cIP2_2DP* root, uint32_t message)
{
    return GroupDialog(kQuickMatch, root, message);
}
