// The master menu, the display-settings countdown and the small online scenes of the front end.
// The countdown asks whether to keep new display settings: it shows the whole seconds left of
// ten, keeps them on "BTN_OK", and puts the saved display mode back on "BTN_Cancel" or when the
// time runs out. The leaderboard access point has the platform show its own button while the
// scene stands. The master menu winds a finished or abandoned match down once per entry, then
// shows itself and keeps the front end's bytes at their menu values. The invite dialog asks the
// platform for its invitation dialog and closes when the platform refuses it.
#pragma once

#include <cstdint>

#include "Skurls/Screens/ScreenInput.h"

class cIP2_2DP;

// The menus' master item, the events it plays to show and to close a screen.
constexpr const char* kMasterMenuItem = "MNU_Master";
constexpr int32_t kMasterMenuShowEvent = 9;
constexpr int32_t kMasterMenuCloseEvent = 9;
// The access point's events on its master item: opened from the single-player side, from the
// multiplayer side, and back from the platform's own screen.
constexpr int32_t kAccessPointSinglePlayerEvent = 9;
constexpr int32_t kAccessPointMultiplayerEvent = 10;
constexpr int32_t kAccessPointReturnEvent = 11;

// Seconds the countdown gives the player.
constexpr float kCountdownSeconds = 10.0f;
// The UI's last input code of an accept.
constexpr uint32_t kCountdownAcceptInput = kAcceptInput;
// The master item's event that closes the dialog.
constexpr int32_t kCountdownCloseEvent = 9;

// The countdown's clock: the engine's seconds, unless a test puts its own in (null puts the
// engine's back).
typedef float (*CountdownClock)();
void SetCountdownClock(CountdownClock clock);

// The access point's page to the portal, the updates it lets pass first, and the first system
// version with the platform's leaderboard button.
constexpr const char* kAccessPointPage = "AccessPointDisplay";
constexpr uint32_t kAccessPointSettleUpdates = 5;
constexpr const char* kAccessPointMinimumSystem = "14.0";
// Whether a device of that system version has the button ("14.0" and later, compared by number).
bool AccessPointSupported(const char* systemVersion);
// The updates the access point has counted since entry (at most the settling ones).
uint32_t AccessPointUpdateCount();

// The invite dialog's step (0 waiting for a press, 1 waiting for the platform, 2 closing the
// spinner); the request it keeps lives until the program ends or the next UI start drops it.
uint32_t InviteDialogState();
void ResetInviteDialog();

uint32_t UICallback_MasterMenu(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_DisplayCountdown(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_NetworkErrorDialog(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LeaderboardAccessPoint(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_InviteDialog(cIP2_2DP* root, uint32_t message);
