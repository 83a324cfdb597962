/*
 * Checks that after a reset, restoring 0 to 3 checkpoints back fails and leaves the snapshot
 * queue's count unchanged.
 */
#include <gtest/gtest.h>

#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/TurnCheckpoints.h"

TEST(TurnCheckpointsTest, AnEmptyRingRestoresNothingAndQueuesNothing)
{
    TurnCheckpoints::Reset();
    EXPECT_EQ(TurnCheckpoints::GetCurrentIndex(), 2u);
    // Taken as a baseline, so the final comparison holds whatever the queue already contained.
    const uint32_t queued = GameSnapshot::GetQueuedCount();
    for (uint32_t back = 0; back <= 3; ++back)
    {
        EXPECT_FALSE(TurnCheckpoints::Restore(back)) << back;
        EXPECT_FALSE(TurnCheckpoints::IsUsed(back)) << back;
    }
    EXPECT_EQ(GameSnapshot::GetQueuedCount(), queued);
}
