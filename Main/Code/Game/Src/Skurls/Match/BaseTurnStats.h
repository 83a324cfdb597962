// BaseTurnStats: the statistics of the turn under way: its number and the team whose turn it
// is. Replays stamp and check turn ends with them.
#pragma once

#include <cstdint>

class BaseTurnStats
{
public:
    // The current turn number; 0 while no turn runs.
    static uint32_t GetTurnNumber();
    // The team whose turn it is; -1 for none.
    static int32_t GetCurrentTeam();
};
