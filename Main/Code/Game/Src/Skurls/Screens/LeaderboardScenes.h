// The online leaderboard screen, which reads the chosen board and filter through the
// leaderboard service and tells its list when fresh rows have arrived, and the scheme editor's
// weapons page, which colours its 50 weapon slots and stores an edited user scheme.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_Leaderboards(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_WeaponsPage(cIP2_2DP* root, uint32_t message);

namespace LeaderboardScreen
{
// The read's progress: 0 to send, 2 waiting for the platform to take it, 3 waiting for its rows,
// 4 an error shown (until a choice changes), 5 the rows shown.
constexpr uint32_t kState_Send = 0;
constexpr uint32_t kState_Pending = 2;
constexpr uint32_t kState_Reading = 3;
constexpr uint32_t kState_Error = 4;
constexpr uint32_t kState_Shown = 5;
uint32_t GetBoardState();

// The clock the read's time is taken by (null: the engine's).
typedef float (*Clock)();
void SetClock(Clock clock);
// The time on that clock: the mission fields' reads wait by it too.
float Now();
// The process's start: the rank not to be refreshed, the screen's state forgotten.
void Reset();
} // namespace LeaderboardScreen
