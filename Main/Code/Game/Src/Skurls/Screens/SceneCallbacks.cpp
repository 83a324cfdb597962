// The scene callbacks, each with its screen: the pairs of local and global index that the callback
// database holds for them.
#include "Skurls/Screens/ScreenCallbacks.h"

#include "Skurls/DataFields/FrontEndBackgroundScene.h"
#include "Skurls/DataFields/MasterMenuScene.h"
#include "Skurls/DataFields/MatchRivalFields.h"
#include "Skurls/Screens/BootScenes.h"
#include "Skurls/Screens/ControlBindingScene.h"
#include "Skurls/Screens/ControlLayoutEditorScene.h"
#include "Skurls/Screens/EmptyScene.h"
#include "Skurls/Screens/FadeScene.h"
#include "Skurls/Screens/FourPlayerSearchDialogs.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/LeaderboardScenes.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "Skurls/Screens/MatchStartScene.h"
#include "Skurls/Screens/MissionLoadingScene.h"
#include "Skurls/Screens/MovieScene.h"
#include "Skurls/Screens/OnlineAccessDialogs.h"
#include "Skurls/Screens/OnlineLobbyScenes.h"
#include "Skurls/Screens/PadPairingScene.h"
#include "Skurls/Screens/PlayerSearchDialogs.h"
#include "Skurls/Screens/RoundResultsScene.h"
#include "Skurls/Screens/TitleScenes.h"
#include "ui/Flow/cIP2_RFlowBase.h"

namespace
{
// Binds the scene callbacks to their numbers: each row of kScenes gives a local index, a global
// index and the function, and RegisterSceneCallbacks passes the whole table to RegisterScreenRows
// under the scene type. The local indices run from 1 to 43 without a gap, while the global ones
// rise with gaps. The activator table in ScreenActivators.cpp takes its global numbers from those
// gaps: 10 and 11, for example, lie between rows 2 and 3 here and belong to activators. A global
// number that looks free in this table may therefore be in use there.
constexpr ScreenCallbackRow<cIP2_SceneCallbackFunc> kScenes[] = {
    {1, 1, &UICallback_Loading_Mission},
    {2, 9, &UICallback_InGameHUD},
    {3, 18, &UICallback_FadeScreen},
    {4, 21, &UICallback_MasterMenu},
    {5, 36, &UICallback_LobbyWait},
    {6, 52, &UICallback_Empty},
    {7, 63, &UICallback_TitleScreen},
    {8, 64, &UICallback_Leaderboards},
    {9, 67, &UICallback_Loading_Random_Landscape},
    {10, 73, &UICallback_InputScreen},
    {11, 75, &UICallback_RoundResults},
    {12, 78, &UICallback_OnlineLobby},
    {13, 82, &UICallback_QuitScreen},
    {14, 84, &UICallback_Search1v1PlayersDialog},
    {15, 91, &UICallback_SearchFree4AllPlayersDialog},
    {16, 92, &UICallback_QuickMatchSearchDialog},
    {17, 93, &UICallback_LegalScreen},
    {18, 105, &UICallback_Movie},
    {19, 111, &UICallback_LocalMultiplayerSetup},
    {20, 112, &UICallback_GamerCard},
    {21, 114, &PadPairingScene},
    {22, 131, &UICallback_OnlineAccessDialog},
    {23, 139, &UICallback_OKScreen},
    {24, 149, &UICallback_Matchmaking},
    {25, 150, &UICallback_Credits},
    {26, 191, &FadeScene},
    {27, 197, &UICallback_OnlineLobbyReady},
    {28, 201, &ControlBindingScene},
    {29, 202, &UICallback_DisplayCountdown},
    {30, 203, &UICallback_NetworkErrorDialog},
    {31, 212, &UICallback_LandscapePreview},
    {32, 214, &UICallback_ListenerScreen},
    {33, 246, &UICallback_SwitchToLocalDialog},
    {34, 254, &UICallback_Blank},
    {35, 255, &UICallback_DockedScreen},
    {36, 260, &UICallback_LeaderboardAccessPoint},
    {37, 265, &UICallback_TabsScreen},
    {38, 266, &FrontEndBackgroundScene},
    {39, 267, &ControlLayoutEditorScene},
    {40, 269, &MasterMenuScene},
    {41, 270, &UICallback_InviteDialog},
    {42, 271, &UICallback_WeaponsPage},
    {43, 273, &MatchPlayerListScene},
};
} // namespace

// Hands back the result of RegisterScreenRows unchanged and adds no check of its own, so a caller
// learns of a failed registration only from this value.
bool RegisterSceneCallbacks(cIP2_CallbackInterface* callbacks)
{
    // The type number is read from g_XIDTypeNumbers when the call is made, not stored in the rows,
    // so it has to hold its value before this runs.
    return RegisterScreenRows(callbacks, g_XIDTypeNumbers.IP2CB_SCENE, kScenes);
}
