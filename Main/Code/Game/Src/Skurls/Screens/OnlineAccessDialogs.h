// The two small dialogs between the front end and the online services. The online access
// dialog asks the lobby service for online access, then for multiplayer (or leaderboard)
// access, has the portal verify every player-made text other players can see (team, creature
// and scheme names) and applies the verdicts. The local-switch dialog waits while the flow
// switches the game to local play and gives up after 35 s. Neither draws: each ends by starting
// one numbered event on its "MNU_Master" item (9 cancelled, 10 failed, 11 no permission, 12
// succeeded). One record each, cleared when its scene is left. Logic thread.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_OnlineAccessDialog(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_SwitchToLocalDialog(cIP2_2DP* root, uint32_t message);

namespace OnlineAccessDialogs
{
// The dialogs' events.
constexpr int32_t kEvent_Cancelled = 9;
constexpr int32_t kEvent_Failed = 10;
constexpr int32_t kEvent_NoPermission = 11;
constexpr int32_t kEvent_Succeeded = 12;
// The sub-codes beside a lobby error: the player cancelled, the verification (or the switch)
// failed.
constexpr uint32_t kSub_Cancelled = 1;
constexpr uint32_t kSub_Failed = 2;
// An online access error this soon after the start is asked again.
constexpr float kRetrySeconds = 0.5f;
constexpr float kSwitchSeconds = 35.0f;

// What a record shows of itself.
struct Status
{
    uint32_t state = 0;
    uint32_t subCode = 0;
};
Status GetAccessStatus();
Status GetSwitchStatus();
} // namespace OnlineAccessDialogs
