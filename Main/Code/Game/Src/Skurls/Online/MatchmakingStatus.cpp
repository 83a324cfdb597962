/*
 * Counts the slots by two separate flags; neither count looks at the other's flag.
 */
#include "Skurls/Online/MatchmakingStatus.h"

uint32_t MatchmakingStatus::CountInUse() const
{
    uint32_t count = 0;
    for (const Slot& slot : slots)
        count += slot.slotInUse ? 1 : 0;
    return count;
}

uint32_t MatchmakingStatus::CountFound() const
{
    uint32_t count = 0;
    for (const Slot& slot : slots)
        count += slot.playerFound ? 1 : 0;
    return count;
}
