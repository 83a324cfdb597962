// The chat spam guard on a stepped clock.
#include <gtest/gtest.h>

#include "ui/Flow/cIP2_ChatSpamGuard.h"

namespace
{
// Runs the guard on a hand-set time, so its time limits are checked without waiting. The guard
// calls Stepped for the time, and tests move s_now forward between lines of chat. The guard is one
// shared object, so it is reset before and after each test, and the stepped clock is taken away at
// the end.
float s_now = 0.0f;
float Stepped()
{
    return s_now;
}

class cIP2_ChatSpamGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_now = 50.0f;
        guard.SetClock(&Stepped);
        guard.Reset();
    }
    void TearDown() override
    {
        guard.Reset();
        guard.SetClock(nullptr);
    }
    cIP2_ChatSpamGuard& guard = GetChatSpamGuard();
};
} // namespace

TEST_F(cIP2_ChatSpamGuardTest, FiveQuickRepeatsPassTheSixthAndRepeatsForThreeSecondsAreSpam)
{
    // Within a second of the guard's start, as in a program just started: every line counts.
    s_now = 0.5f;
    EXPECT_FALSE(guard.IsChatSpam("gg"));
    for (int i = 2; i <= 5; ++i)
    {
        s_now += 0.1f;
        EXPECT_FALSE(guard.IsChatSpam("gg")) << "line " << i;
    }
    s_now += 0.1f;
    EXPECT_TRUE(guard.IsChatSpam("gg")) << "the sixth";
    s_now += 2.5f;
    EXPECT_TRUE(guard.IsChatSpam("gg")) << "a repeat inside the block";
    s_now += 3.1f;
    EXPECT_TRUE(guard.IsChatSpam("gg")) << "the count never goes down: a repeat blocks again";
}

TEST_F(cIP2_ChatSpamGuardTest, ANewLineMoreThanASecondLaterIsNeverSpamEvenWhileBlocked)
{
    // Seven lines are needed: at time 50 the first does not count, so the seventh is the sixth
    // counted. The steps below add up to 1.6 seconds, still inside the three-second block.
    for (int i = 0; i < 7; ++i)
    {
        s_now += 0.1f;
        guard.IsChatSpam("spam");
    }
    ASSERT_GT(guard.GetBlockedUntil(), s_now);
    const float count = guard.GetCount();
    s_now += 1.1f;
    EXPECT_FALSE(guard.IsChatSpam("a new line"));
    EXPECT_EQ(guard.GetCount(), count) << "nothing else changes";
    s_now += 0.5f;
    EXPECT_TRUE(guard.IsChatSpam("another line")) << "a new line within a second counts, and the block holds";
}

TEST_F(cIP2_ChatSpamGuardTest, LinesDifferingOnlyInCaseAreRepeats)
{
    EXPECT_FALSE(guard.IsChatSpam("Hello"));
    s_now += 5.0f;
    EXPECT_FALSE(guard.IsChatSpam("hELLO"));
    // The first line counted 0, its repeat makes 1, and the different line five seconds later adds
    // nothing.
    EXPECT_EQ(guard.GetCount(), 1.0f) << "a repeat counts however long after";
    s_now += 5.0f;
    EXPECT_FALSE(guard.IsChatSpam("hello!"));
    EXPECT_EQ(guard.GetCount(), 1.0f);
}
