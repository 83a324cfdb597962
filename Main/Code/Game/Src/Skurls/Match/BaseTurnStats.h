// BaseTurnStats: the statistics of the turn under way: its number and the team whose turn it
// is, and the water level. Replays stamp and check turn ends with them; physics reads the water
// from its jobs on any thread.
#pragma once

#include <cstdint>

class BaseTurnStats
{
public:
    // The current turn number; 0 while no turn runs.
    static uint32_t GetTurnNumber();
    // The team whose turn it is; -1 for none.
    static int32_t GetCurrentTeam();
    // The water height in world coordinates (y up), negated for landscape orientation (y down)
    // when landscape is set; the default world's bottom edge until a level is set.
    static float GetWaterLevel(bool landscape);
    // Stores the level, given negated (landscape orientation) when landscape is set.
    static void SetWaterLevel(bool landscape, float level);
};
