#include "Skurls/Match/BaseTurnStats.h"

#include <atomic>

namespace
{
// The bottom edge of the default world: where the water starts before a round raises it.
constinit std::atomic<float> s_waterLevel{-2048.0f};
} // namespace

uint32_t BaseTurnStats::GetTurnNumber()
{
    return 0;
}

int32_t BaseTurnStats::GetCurrentTeam()
{
    return -1;
}

float BaseTurnStats::GetWaterLevel(bool landscape)
{
    const float level = s_waterLevel.load(std::memory_order_relaxed);
    return landscape ? -level : level;
}

void BaseTurnStats::SetWaterLevel(bool landscape, float level)
{
    s_waterLevel.store(landscape ? -level : level, std::memory_order_relaxed);
}
