// The flow questions: which way the flow goes. Those still to be built answer 0 (the flow's
// first link) and keep no state; the placeholders answer the not-written value.
#include "Skurls/Screens/ScreenCallbacks.h"

#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowBase.h"

namespace
{
// Answers kIP2_NotImplemented, as the placeholders at local 15, 27 and 36 do; it is a marker for
// the caller, not a link number.
uint32_t UIQuestion_Placeholder1(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

// Like the other questions here it reads neither argument: the int32_t the caller points to keeps
// its value, and the answer travels in the return value alone.
uint32_t UIQuestion_PressStartSignIn(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_UIMode(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_Zero4(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_RestartUserInput(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_OpenPortal(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

// Fixed answer 1. With 0 as the flow's first link, 1 picks the one after it, so the effect depends
// on how the flow orders its links.
uint32_t UIQuestion_One7(int32_t*, cIP2_RFlowBase*)
{
    return 1;
}

uint32_t UIQuestion_GameBooted(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_One9(int32_t*, cIP2_RFlowBase*)
{
    return 1;
}

// Same answer as locals 7 and 9, but registered under its own global index, 15, so it can change
// without them.
uint32_t UIQuestion_One10(int32_t*, cIP2_RFlowBase*)
{
    return 1;
}

uint32_t UIQuestion_DesignerLoadMission(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

// Local index 13 follows 11 directly: kQuestions has no row for 12.
uint32_t UIQuestion_CancelLobbyOperation(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_IsOnline(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_Placeholder15(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_StartPublicMatch(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_WaitLobbyIdle(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_MarkOnlineReady(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_QuitMatch(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_MatchContinues(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_IsOfflineMultiplayer(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_HasNewReward(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_RankChange(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

// The one fixed link number above 1 in this group: counting from 0, 5 stands for the sixth link.
uint32_t UIQuestion_Five(int32_t*, cIP2_RFlowBase*)
{
    return 5;
}

uint32_t UIQuestion_PlayMissionMovieOnce(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_ResetOfflineLobby(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_Placeholder27(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_PlayAccess(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_ReturnToTitle(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_ReleaseSecondaryUsers(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_LeaveMatchPresence(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_OnlineAccess(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_DisablePlatformDialogs(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

// Disable and enable are two separate questions, locals 33 and 34; neither keeps state, so the
// order in which the flow asks them has no effect here.
uint32_t UIQuestion_EnablePlatformDialogs(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_AskLeaderboardAccess(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_Placeholder36(int32_t*, cIP2_RFlowBase*)
{
    return kIP2_NotImplemented;
}

uint32_t UIQuestion_CloseHud(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_WaitTitleReady(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_QuickMatchBeginner(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_RankedSearchPro(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_MarkNetworkDialog(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

uint32_t UIQuestion_MatchMayStart(int32_t*, cIP2_RFlowBase*)
{
    return 0;
}

// Rows are local index, global index, function. Locals go 1 to 11 and 13 to 42, so a row's place
// does not give its index: up to local 11 the array position is local minus 1, from 13 on it is
// local minus 2. UIQuestion_Five, local 24, sits at position 22. Find rows by their index fields,
// not by position. Globals rise with the locals, from 2 to 190.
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

// Hands the whole table over in one call under the flow question type number and returns the
// result of RegisterScreenRows as it is. The functions have no name outside this file, so nothing
// else can reach them before this runs.
bool RegisterFlowQuestions(cIP2_CallbackInterface* callbacks)
{
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_FLOW_QUESTION, kQuestions);
}
