// The flow exceptions and the monitors. One whose service does not exist answers 0 (nothing
// raised, nothing changed); the monitor placeholder answers the not-written value.
#include "Skurls/Screens/ScreenWatchers.h"

#include <string>

#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/PadBindingMark.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetChat.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// A join result of the exception's kind is taken (cleared) on one poll and fires on the next.
template <typename Matches>
bool TakeJoinResult(bool* taken, Matches matches)
{
    // The latch is tested before the platform is asked, so the poll that fires reads no new
    // result. One that arrives in the meantime waits for the poll after it.
    if (*taken)
    {
        *taken = false;
        return true;
    }
    if (matches(Platform::GetInviteJoinResult()))
    {
        // Resetting the platform's result at once keeps the other join exceptions from acting on
        // it too, as no predicate here matches 0. With result 16 the session-full exception clears
        // it and answers false on one poll, answers true on the next, and is then ready for
        // another invite.
        Platform::SetInviteJoinResult(0);
        *taken = true;
    }
    return false;
}

// A mark of the lobby read through its reader (taken or acknowledged as the reader does); 0
// without a lobby.
uint32_t LobbyMark(bool (NetSetup::*read)())
{
    // The lobby is tested before the reader runs through the member pointer, so a missing lobby
    // gives 0 without a call. The reader's own handling of the mark decides whether the next poll
    // sees it again.
    NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr && (lobby->*read)() ? 1u : 0u;
}

uint32_t UIException_DialogRequest1(void*, cIP2_RFlowBase* exception)
{
    return exception != nullptr && ScreenWatchers::IsDialogRequested(1) ? 1u : 0u;
}

uint32_t UIException_DialogRequest2(void*, cIP2_RFlowBase* exception)
{
    return exception != nullptr && ScreenWatchers::IsDialogRequested(2) ? 1u : 0u;
}

uint32_t UIException_DialogRequest3(void*, cIP2_RFlowBase* exception)
{
    // The platform pump fills the third request; the flow answers it as it does the other two.
    return exception != nullptr && ScreenWatchers::IsDialogRequested(3) ? 1u : 0u;
}

uint32_t UIException_PortalClosed(void*, cIP2_RFlowBase* exception)
{
    // Fires once, on the first poll after the portal stopped running, and only after it was
    // once seen running.
    if (exception == nullptr)
        return 0;
    // This is a reference into the shared marks, not a copy, since the value has to last from one
    // poll to the next.
    bool& running = FrontEndMarks::Get().Kept.PortalSeenRunning;
    if (Platform::GetPortal().GetResult() == HuxPlatform::kResult_Running)
    {
        running = true;
        return 0;
    }
    // A portal that has not been seen running gives 0 here. Without this test every poll with an
    // idle portal would divert the flow.
    if (!running)
        return 0;
    running = false;
    return 1;
}

uint32_t UIException_SessionLost(void*, cIP2_RFlowBase* exception)
{
    // The null test has to stand first, because TakeSessionLost acts on the lobby and clears the
    // mark. A poll without an exception thus leaves the loss pending.
    return exception != nullptr && ScreenWatchers::TakeSessionLost() ? 1u : 0u;
}

uint32_t UIException_Never6(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_InviteInMatch(void*, cIP2_RFlowBase* exception)
{
    // This exception and the flagged one below differ only in the flag value they pass.
    // ServiceInvite compares it with the platform's flag, so a waiting invite is serviced by one
    // of the two and left untouched by the other.
    return exception != nullptr ? ScreenWatchers::ServiceInvite(false, ScreenWatchers::TopSceneName()) : 0u;
}

uint32_t UIException_InviteInMatchFlagged(void*, cIP2_RFlowBase* exception)
{
    return exception != nullptr ? ScreenWatchers::ServiceInvite(true, ScreenWatchers::TopSceneName()) : 0u;
}

uint32_t UIException_InviteJoinFailed(void*, cIP2_RFlowBase* exception)
{
    // Results 2 to 15 and those from 18 up fire here, while 16 and 17 are left to the next two
    // exceptions and 0 and 1 match none. The three ranges must stay disjoint, since the first
    // match clears the result. Each exception has its own latch, so one cannot fire on a result
    // another has taken.
    return exception != nullptr && TakeJoinResult(&FrontEndMarks::Get().Kept.JoinFailedTaken, [](uint32_t result)
                                                  { return result > 1 && result != 16 && result != 17; })
               ? 1u
               : 0u;
}

uint32_t UIException_InviteSessionFull(void*, cIP2_RFlowBase* exception)
{
    return exception != nullptr &&
                   TakeJoinResult(&FrontEndMarks::Get().Kept.SessionFullTaken, [](uint32_t result) { return result == 16; })
               ? 1u
               : 0u;
}

uint32_t UIException_InviteSessionNotFound(void*, cIP2_RFlowBase* exception)
{
    return exception != nullptr &&
                   TakeJoinResult(&FrontEndMarks::Get().Kept.SessionNotFoundTaken, [](uint32_t result) { return result == 17; })
               ? 1u
               : 0u;
}

uint32_t UIException_Never12(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_FrontEndFirstVisit(void*, cIP2_RFlowBase* exception)
{
    // Only notes the first visit of the front end and asks the save data once; it never diverts
    // the flow.
    FrontEndMarks::Steps& kept = FrontEndMarks::Get().Kept;
    // The visited mark is tested before the scene name is built, so later polls skip the string
    // work. Wrapping the name in std::string makes this a comparison of characters; two bare
    // pointers would compare addresses.
    if (exception != nullptr && !kept.FrontEndVisited && std::string(ScreenWatchers::TopSceneName()) == "Front End")
    {
        kept.FrontEndVisited = true;
        kept.FirstVisitAnswer = SaveData::IsFirstFrontEndVisit();
    }
    return 0;
}

uint32_t UIException_Never14(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_Never15(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_Never16(void*, cIP2_RFlowBase*)
{
    return 0;
}

// The answer follows the level of the mark, while the copying follows its rise. For marks 0, 1, 1,
// 0, 1 on successive polls the answers are the same five values, but the text is copied on the
// second and fifth only. The mark is not cleared here, so the exception keeps answering 1 until
// the request is withdrawn elsewhere.
uint32_t UIException_TextEntryRequested(void*, cIP2_RFlowBase* exception)
{
    // The editor's text becomes the dialog's working text once per rise of the mark.
    if (exception == nullptr)
        return 0;
    uint8_t& lastMark = FrontEndMarks::Get().Kept.TextEntryLastMark;
    TextEntryRequest& request = TextEntryFields::GetRequest();
    const uint8_t mark = request.Requested;
    if (mark != 0 && lastMark == 0)
    {
        // Copying on every poll would put the initial text back over whatever had been entered
        // since the request began.
        request.EnteredText = request.InitialText;
        // The box the dialog opens takes the request's limit.
        cIP2_2DTextEntry::s_uCharacterLimit = request.MaxLength;
    }
    // The mark is stored after the comparison and also when it is 0, since that 0 is what lets the
    // next request count as a rise.
    lastMark = mark;
    return mark != 0 ? 1u : 0u;
}

uint32_t UIMonitor_TurnRunning(uint32_t, cIP2_2DP*)
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The turn must be in progress and its end not yet signalled, so the answer drops to 0 as soon
    // as the end is signalled, even if the turn still counts as in progress.
    return turn != nullptr && turn->IsTurnInProgress() && !turn->IsTurnEndSignalled() ? 1u : 0u;
}

uint32_t UIMonitor_LocalPlayerChanged(uint32_t context, cIP2_2DP*)
{
    return ScreenWatchers::LobbyPlayerChanged(context) ? 1u : 0u;
}

uint32_t UIMonitor_HostOptionsChanged(uint32_t, cIP2_2DP*)
{
    // The generator's own change comes first; the lobby's options are left for the lobby screen
    // to acknowledge.
    RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    // When the generator reports a change the lobby is not asked on that poll. If both have
    // changed, the lobby's change is reported by a later one.
    if (generator != nullptr && generator->GetRulesChangedMark().Take())
        return 1;
    const NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr && lobby->CheckHostOptionsChanged() ? 1u : 0u;
}

uint32_t UIMonitor_Never4(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_LobbyMarkA(uint32_t, cIP2_2DP*)
{
    return LobbyMark(&NetSetup::TakeMarkA);
}

uint32_t UIMonitor_Placeholder6(uint32_t, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIMonitor_LobbyMarkB(uint32_t, cIP2_2DP*)
{
    return LobbyMark(&NetSetup::TakeMarkB);
}

uint32_t UIMonitor_NewsChanged(uint32_t, cIP2_2DP*)
{
    NewsMan* news = NewsMan::GetInstance();
    return news != nullptr && news->CheckChanged() ? 1u : 0u;
}

uint32_t UIMonitor_PanelEquipmentChanged(uint32_t context, cIP2_2DP*)
{
    // A context packs a type number in its upper 16 bits and an index counted from 1 in its lower
    // 16. For example 0x00120003 is type 0x12, index 3. The context is checked before any latch is
    // touched, so a poll for a foreign field cannot use up the panel's refresh.
    const uint32_t index = context & 0xFFFFu;
    if (TeamLogic::Get() == nullptr || (context >> 16) != g_XIDTypeNumbers.GAME_EQUIP || index == 0 || index > kEquipCount)
        return 0;
    // A new turn or the gadget's hint redraws the whole panel; else only a changed equipment.
    if (ScreenWatchers::AcknowledgeTurnRefresh(true))
        return 1;
    // The panel's team may lie outside the valid range; the callee then answers false and clears
    // nothing.
    return ScreenWatchers::TakePanelEquipmentChanged(context, GetWeaponPanelTeam()) ? 1u : 0u;
}

uint32_t UIMonitor_GeneratorStateLow(uint32_t, cIP2_2DP*)
{
    // The generator's low states are its idle ones.
    const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    // This is a state and not an event: it answers 1 on each poll for as long as the generator is
    // idle, and nothing is acknowledged.
    return generator != nullptr && !generator->IsBusy() ? 1u : 0u;
}

uint32_t UIMonitor_LobbyMarkC(uint32_t, cIP2_2DP*)
{
    return LobbyMark(&NetSetup::CheckMarkC);
}

uint32_t UIMonitor_LobbyMarkC2(uint32_t, cIP2_2DP*)
{
    return LobbyMark(&NetSetup::CheckMarkC);
}

uint32_t UIMonitor_PanelRefresh(uint32_t, cIP2_2DP*)
{
    // Passing false leaves a latched gadget hint for the equipment monitor, which asks with true.
    // The new-turn latch is shared by both monitors.
    return ScreenWatchers::AcknowledgeTurnRefresh(false) ? 1u : 0u;
}

uint32_t UIMonitor_LobbyMarkD(uint32_t, cIP2_2DP*)
{
    return LobbyMark(&NetSetup::CheckMarkD);
}

uint32_t UIMonitor_SceneChanged(uint32_t, cIP2_2DP* item)
{
    // The scene's change is the menu whose legend it shows: another one than the last draw's.
    const cIP2_2DScene* scene = item != nullptr ? item->GetScene() : nullptr;
    return scene != nullptr && scene->HasTopMenuChanged() ? 1u : 0u;
}

uint32_t UIMonitor_RankArrived(uint32_t, cIP2_2DP*)
{
    NetRank* rank = NetRank::GetInstance();
    return rank != nullptr && rank->CheckNewRank() ? 1u : 0u;
}

uint32_t UIMonitor_ProfileChanged(uint32_t, cIP2_2DP*)
{
    ProfileMan* profiles = ProfileMan::GetInstance();
    return profiles != nullptr && profiles->GetProfileChangedMark().Take() ? 1u : 0u;
}

uint32_t UIMonitor_ContentChanged(uint32_t, cIP2_2DP*)
{
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The mark is cleared by the poll that reports it, so several changes between two polls are
    // answered once.
    if (cache == nullptr || cache->ContentChanged == 0)
        return 0;
    cache->ContentChanged = 0;
    return 1;
}

uint32_t UIMonitor_PadBindingOrPlayerChanged(uint32_t context, cIP2_2DP*)
{
    // The short circuit matters: when the pad binding has changed, the lobby is not asked and its
    // change stays unacknowledged for a later poll.
    return IsPadBindingChanged() || ScreenWatchers::LobbyPlayerChanged(context) ? 1u : 0u;
}

uint32_t UIMonitor_ChatMessage(uint32_t, cIP2_2DP*)
{
    NetChat* chat = NetChat::GetInstance();
    return chat != nullptr && chat->GetNewMessageMark().Acknowledge() ? 1u : 0u;
}

uint32_t UIMonitor_InputSourceChanged(uint32_t, cIP2_2DP*)
{
    return TakeInputDevicesChanged() ? 1u : 0u;
}

uint32_t UIMonitor_Never22(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_Never23(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_RankedResultMark(uint32_t, cIP2_2DP*)
{
    // The mark is passed on as it is, without the reduction to 1 or 0 that the other monitors
    // make.
    return RankedMatchResult::Obtain().GetMark();
}

uint32_t UIMonitor_Never25(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_UserTeamsChanged(uint32_t, cIP2_2DP*)
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    return teams != nullptr && teams->ConsumeListChanged() ? 1u : 0u;
}

uint32_t UIMonitor_SchemesChanged(uint32_t, cIP2_2DP*)
{
    return SchemeList::TakeListChanged() ? 1u : 0u;
}

uint32_t UIMonitor_Never28(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_Never29(uint32_t, cIP2_2DP*)
{
    return 0;
}

// The first column is the row's number, which the numbered function names repeat, so a row and its
// function have to be renumbered together. The table is handed over whole, and a new row needs no
// change in RegisterFlowExceptions.
constexpr ScreenCallbackRow<cIP2_ExceptionFunc> kExceptions[] = {
    {1, 38, &UIException_DialogRequest1},
    {2, 39, &UIException_DialogRequest2},
    {3, 40, &UIException_DialogRequest3},
    {4, 116, &UIException_PortalClosed},
    {5, 123, &UIException_SessionLost},
    {6, 136, &UIException_Never6},
    {7, 185, &UIException_InviteInMatch},
    {8, 186, &UIException_InviteInMatchFlagged},
    {9, 184, &UIException_InviteJoinFailed},
    {10, 193, &UIException_InviteSessionFull},
    {11, 195, &UIException_InviteSessionNotFound},
    {12, 199, &UIException_Never12},
    {13, 47, &UIException_FrontEndFirstVisit},
    {14, 245, &UIException_Never14},
    {15, 251, &UIException_Never15},
    {16, 253, &UIException_Never16},
    {17, 259, &UIException_TextEntryRequested},
};

// The first column is the number by which the header refers to a monitor, such as 9 for the
// panel's equipment. These functions take a context and an item where the exceptions take a flow
// object, hence the separate table and row type.
constexpr ScreenCallbackRow<cIP2_MonitorFunc> kMonitors[] = {
    {1, 34, &UIMonitor_TurnRunning},
    {2, 53, &UIMonitor_LocalPlayerChanged},
    {3, 54, &UIMonitor_HostOptionsChanged},
    {4, 62, &UIMonitor_Never4},
    {5, 66, &UIMonitor_LobbyMarkA},
    {6, 71, &UIMonitor_Placeholder6},
    {7, 83, &UIMonitor_LobbyMarkB},
    {8, 125, &UIMonitor_NewsChanged},
    {9, 128, &UIMonitor_PanelEquipmentChanged},
    {10, 148, &UIMonitor_GeneratorStateLow},
    {11, 166, &UIMonitor_LobbyMarkC},
    {12, 167, &UIMonitor_LobbyMarkC2},
    {13, 168, &UIMonitor_PanelRefresh},
    {14, 172, &UIMonitor_LobbyMarkD},
    {15, 183, &UIMonitor_SceneChanged},
    {16, 188, &UIMonitor_RankArrived},
    {17, 192, &UIMonitor_ProfileChanged},
    {18, 196, &UIMonitor_ContentChanged},
    {19, 198, &UIMonitor_PadBindingOrPlayerChanged},
    {20, 206, &UIMonitor_ChatMessage},
    {21, 208, &UIMonitor_InputSourceChanged},
    {22, 211, &UIMonitor_Never22},
    {23, 219, &UIMonitor_Never23},
    {24, 232, &UIMonitor_RankedResultMark},
    {25, 244, &UIMonitor_Never25},
    {26, 249, &UIMonitor_UserTeamsChanged},
    {27, 250, &UIMonitor_SchemesChanged},
    {28, 252, &UIMonitor_Never28},
    {29, 258, &UIMonitor_Never29},
};

} // namespace

bool RegisterFlowExceptions(cIP2_CallbackInterface* callbacks)
{
    // The type number tells the two kinds of callback apart, as both tables count their rows from
    // 1.
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_FLOW_EXCEPTION, kExceptions);
}

bool RegisterMonitors(cIP2_CallbackInterface* callbacks)
{
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_MONITOR, kMonitors);
}

// The request's id has the dialog type in the upper 16 bits and the request number in the lower
// ones. The shift binds tighter than the bar, so the number is added after the type has been moved
// up. An unknown record and one not in use both answer false.
bool ScreenWatchers::IsDialogRequested(uint32_t request)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const cIP2_DialogRequest* record =
        flow != nullptr ? flow->GetDialogRequest(uint32_t(g_XIDTypeNumbers.GAME_DIALOG) << 16 | request) : nullptr;
    return record != nullptr && record->inUse != 0;
}

// The pointer leads into the scene's own string and holds only while that scene lives and its file
// name stays the same. TakeSessionLost copies it at once.
const char* ScreenWatchers::TopSceneFile()
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const cIP2_RFlowScene* top = flow != nullptr ? flow->GetTopActiveScene(false) : nullptr;
    return top != nullptr ? top->m_MenuFilename.c_str() : "";
}

const char* ScreenWatchers::TopSceneName()
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const cIP2_RFlowScene* top = flow != nullptr ? flow->GetTopActiveScene(false) : nullptr;
    return top != nullptr ? top->GetName().c_str() : "";
}

bool ScreenWatchers::TakeSessionLost()
{
    // The loading screen finishes its own work first; the loss is taken after it.
    if (std::string(TopSceneFile()).find("Qyv_LoadingScreen") != std::string::npos)
        return false;
    FrontEndMarks& marks = FrontEndMarks::Get();
    // A flow moving between screens or showing a dialog, or a landscape being made, takes the
    // loss once it is done.
    const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    // Each early return leaves the mark set, so a loss that comes at a bad moment is tried again
    // on the next poll and not dropped.
    if (marks.SessionLost == 0 || cIP2_RFlowSystem::IsRunningFlowBusy() || (generator != nullptr && generator->IsBusy()))
        return false;
    // Without a lobby there is nothing to cancel or leave, yet the mark is still cleared and true
    // returned, so the flow diverts all the same.
    if (NetSetup* lobby = NetSetup::GetInstance())
    {
        // The two ways out exclude each other: a lobby with an operation under way is asked to
        // cancel it, and only an inactive one leaves the session directly.
        if (lobby->IsActive())
            lobby->RequestCancel();
        else
            lobby->LeaveSession(321);
    }
    marks.SessionLost = 0;
    return true;
}

// One latch at most is acknowledged per call, the new turn first. If both are set, the hint stays
// latched and is answered by a later call.
bool ScreenWatchers::AcknowledgeTurnRefresh(bool withGadgetHint)
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return false;
    if (turn->IsNewTurnLatched())
    {
        turn->MarkNewTurnSeen();
        return true;
    }
    if (withGadgetHint && turn->IsGadgetHintLatched())
    {
        turn->MarkGadgetHintSeen();
        return true;
    }
    return false;
}

bool ScreenWatchers::LobbyPlayerChanged(uint32_t context)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return false;
    // A row of the local players watches its own player; any other field the whole lobby.
    if ((context >> 16) != 0 && (context & 0xFFFFu) != 0)
        return lobby->CheckLocalPlayerChanged(static_cast<int32_t>(context & 0xFFFFu) - 1);
    return lobby->CheckLobbyChanged();
}

// The context is checked again although the equipment monitor has done so, because this function
// can be called by itself and the index goes straight into the team logic. Index 1 is equipment 0
// and index kEquipCount the last one; index 0 would wrap round in the subtraction.
bool ScreenWatchers::TakePanelEquipmentChanged(uint32_t context, int32_t team)
{
    TeamLogic* teams = TeamLogic::Get();
    const uint32_t index = context & 0xFFFFu;
    if (teams == nullptr || (context >> 16) != g_XIDTypeNumbers.GAME_EQUIP || index == 0 || index > kEquipCount ||
        team < 0 || team >= static_cast<int32_t>(TeamLogic::kMaxTeams))
        return false;
    const uint32_t side = static_cast<uint32_t>(team);
    if (!teams->IsEquipChanged(side, index - 1))
        return false;
    // Only this side's mark for this one equipment is cleared, so the panel's other fields still
    // find their own changes.
    teams->ClearEquipChanged(side, index - 1);
    return true;
}

uint32_t ScreenWatchers::ServiceInvite(bool flagged, const char* topScene)
{
    // Both the state and the flag must match before anything is changed. An invite meant for the
    // other exception therefore stays as it is.
    if (Platform::GetInviteState() != Platform::UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION ||
        Platform::GetInviteFlag() != flagged)
        return 0;
    // The state moves on before the scene is looked at, so an invite is serviced once, whichever
    // scene is on top, and the next poll answers 0.
    Platform::SetInviteState(Platform::UIINVITE_PROCEEDFLAG_SERVICED);
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->CloseAllDialogs();
    const std::string top = topScene != nullptr ? topScene : "";
    if (top == "Main Game")
    {
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->SetInviteInputLock(1, true);
        Platform::PauseForInvite();
        return 1;
    }
    // Under the main menu the invite counts as serviced and the dialogs are closed, but the flow
    // stays where it is. Any other scene diverts, and so does an empty or null name.
    return top == "Main Menu" ? 0u : 1u;
}
