// The flow exceptions and the monitors. Those still to be built answer 0 (nothing raised,
// nothing changed) and keep no state; the monitor placeholder answers the not-written value.
#include "Skurls/Screens/ScreenCallbacks.h"

#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowBase.h"

namespace
{
// Neither argument is read, so null for either makes no difference. The unnamed namespace hides
// the function: outside code reaches it only through its row in kExceptions, and its signature
// must stay convertible to cIP2_ExceptionFunc or that row stops compiling.
uint32_t UIException_DialogRequest1(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_DialogRequest2(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_DialogRequest3(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_PortalClosed(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_SessionLost(void*, cIP2_RFlowBase*)
{
    return 0;
}

// Keeps its row in the table: without it local index 6 would be a hole between 5 and 7.
uint32_t UIException_Never6(void*, cIP2_RFlowBase*)
{
    return 0;
}

// Gives the same answer as UIException_InviteInMatchFlagged, yet the two hold separate rows,
// global 185 and 186, and can change apart.
uint32_t UIException_InviteInMatch(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_InviteInMatchFlagged(void*, cIP2_RFlowBase*)
{
    return 0;
}

// Local index 9 carries global index 184, lower than the 185 and 186 of locals 7 and 8; the two
// numberings do not run in the same order.
uint32_t UIException_InviteJoinFailed(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_InviteSessionFull(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_InviteSessionNotFound(void*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIException_Never12(void*, cIP2_RFlowBase*)
{
    return 0;
}

// Local index 13 goes with global index 47, a second step backwards in the table, after 199 for
// local 12.
uint32_t UIException_FrontEndFirstVisit(void*, cIP2_RFlowBase*)
{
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

uint32_t UIException_TextEntryRequested(void*, cIP2_RFlowBase*)
{
    return 0;
}

// Monitors take a number and an item where exceptions take an untyped pointer and the flow, so the
// two families need separate tables. Both arguments go unread here.
uint32_t UIMonitor_TurnRunning(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_LocalPlayerChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_HostOptionsChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_Never4(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_LobbyMarkA(uint32_t, cIP2_2DP*)
{
    return 0;
}

// Returns kIP2_NotImplemented, where every other monitor in kMonitors returns 0. Putting 0 here
// would turn the answer into "nothing changed".
uint32_t UIMonitor_Placeholder6(uint32_t, cIP2_2DP*)
{
    return kIP2_NotImplemented;
}

uint32_t UIMonitor_LobbyMarkB(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_NewsChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_PanelEquipmentChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_GeneratorStateLow(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_LobbyMarkC(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_LobbyMarkC2(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_PanelRefresh(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_LobbyMarkD(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_SceneChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_RankArrived(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_ProfileChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_ContentChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_PadBindingOrPlayerChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_ChatMessage(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_InputSourceChanged(uint32_t, cIP2_2DP*)
{
    return 0;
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
    return 0;
}

uint32_t UIMonitor_Never25(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_UserTeamsChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_SchemesChanged(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_Never28(uint32_t, cIP2_2DP*)
{
    return 0;
}

uint32_t UIMonitor_Never29(uint32_t, cIP2_2DP*)
{
    return 0;
}

// Each row is local index, global index, function. Locals run from 1 to 17 without a gap; globals
// share one numbering with kMonitors, and no number is used twice across the two tables. So {13,
// 47} is exception 13 and global number 47, and a new row needs a pair that is still free.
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

// Same row layout, with locals 1 to 29 without a gap, and here the globals rise with them, from 34
// to 258. The table is constexpr, so a row can only name a function already declared above it.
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

// Registers the rows under the flow exception type number, which is read from g_XIDTypeNumbers
// when this runs, so it must hold its final value by then. The result of RegisterScreenRows is
// passed on untouched; callbacks is not checked here.
bool RegisterFlowExceptions(cIP2_CallbackInterface* callbacks)
{
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_FLOW_EXCEPTION, kExceptions);
}

// Uses a different type number from RegisterFlowExceptions, and each of the two reports only on
// its own table, so a caller must look at both results.
bool RegisterMonitors(cIP2_CallbackInterface* callbacks)
{
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_MONITOR, kMonitors);
}
