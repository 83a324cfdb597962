// The master menu, the display-settings countdown and the small online scenes of the front end.
// The countdown asks whether to keep new display settings: it shows the whole seconds left of
// ten, keeps them on "BTN_OK", and puts the saved display mode back on "BTN_Cancel" or when the
// time runs out. The leaderboard access point has the platform show its own button while the
// scene stands. The others are still to be built and answer 1, keeping no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

// Seconds the countdown gives the player.
constexpr float kCountdownSeconds = 10.0f;
// The UI's last input code of an accept.
constexpr uint32_t kCountdownAcceptInput = 11;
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

uint32_t UICallback_MasterMenu(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_DisplayCountdown(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_NetworkErrorDialog(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LeaderboardAccessPoint(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_InviteDialog(cIP2_2DP* root, uint32_t message);
