/*
 * Exercises the stall tracking behind the online waiting indication by passing explicit
 * millisecond ticks, so the half-second delay and the reported lengths are checked without real
 * waiting. A begin opens a stall or nests in the open one, an update at a tick decides whether the
 * indication shows, and the closing end settles the report. The state is shared by the whole
 * process, so tests would leak open stalls into each other without a reset on both sides. One test
 * drives the same state through the time hold instead of calling begin and end itself.
 */
#include <gtest/gtest.h>

#include "Skurls/Flow/GamePause.h"
#include "Skurls/Online/NetDots.h"
#include "Skurls/Online/NetTime.h"

namespace
{
// The pause reset also drops an open stall and the time hold, which is why it is enough here and
// why a test may finish with a stall still open.
class NetDotsTest : public ::testing::Test
{
protected:
    void SetUp() override { Game::ResetPauseState(); }
    void TearDown() override { Game::ResetPauseState(); }
};
} // namespace

TEST_F(NetDotsTest, AStallShowsHalfASecondAfterItBeganUnlessItAsksToShowAtOnce)
{
    NetDots::Enable();
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 10000);
    EXPECT_TRUE(NetDots::IsStalled());
    // The boundary is inclusive: 499 ms after the begin is too early, 500 ms shows.
    NetDots::UpdateAt(10499);
    EXPECT_FALSE(NetDots::IsShowing());
    NetDots::UpdateAt(10500);
    EXPECT_TRUE(NetDots::IsShowing());
    NetDots::EndStallAt(false, 10600);
    EXPECT_FALSE(NetDots::IsStalled());
    NetDots::UpdateAt(10601);
    EXPECT_FALSE(NetDots::IsShowing());
    EXPECT_EQ(NetDots::GetLastReport().seconds, -1) << "shorter than a second: no report";

    NetDots::BeginStallAt(NetDots::kReason_Desync, true, 20000);
    NetDots::UpdateAt(20000);
    EXPECT_TRUE(NetDots::IsShowing()) << "a desync shows at once";
    NetDots::EndStallAt(false, 20001);

    // Disabling hides the indication but does not stop the tracking: the stall still opens, even
    // though its request to show at once has no effect.
    NetDots::Disable();
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, true, 30000);
    NetDots::UpdateAt(30001);
    EXPECT_FALSE(NetDots::IsShowing()) << "nothing shows while disabled";
    EXPECT_TRUE(NetDots::IsStalled());
}

TEST_F(NetDotsTest, NestedStallsCloseWithTheOuterEndOrOneForcedEnd)
{
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 1000);
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 1100);
    EXPECT_EQ(NetDots::GetNestingCount(), 2);
    NetDots::EndStallAt(false, 1200);
    EXPECT_TRUE(NetDots::IsStalled()) << "the inner end leaves the stall open";
    NetDots::EndStallAt(false, 1300);
    EXPECT_FALSE(NetDots::IsStalled());
    EXPECT_EQ(NetDots::GetNestingCount(), 0);

    // Two begins at the same tick still count as two levels; the forced end clears both at once.
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 2000);
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 2000);
    NetDots::EndStallAt(true, 2100);
    EXPECT_FALSE(NetDots::IsStalled());
    EXPECT_EQ(NetDots::GetNestingCount(), 0);
}

TEST_F(NetDotsTest, AStallOfASecondOrMoreReportsItsReasonAndWholeSeconds)
{
    // Lengths are cut down to whole seconds, so 61999 ms reports 61. Reason 7 has no name of its
    // own, yet it is reported unchanged and named "Invalid".
    const struct
    {
        int32_t reason;
        uint32_t lengthMs;
        int32_t seconds;
        const char* name;
    } rows[] = {
        {NetDots::kReason_WaitForPlayer, 2600, 2, "Wait For Player"},
        {NetDots::kReason_Desync, 1000, 1, "Desync"},
        {NetDots::kReason_Unknown, 61999, 61, "Unknown"},
        {7, 1500, 1, "Invalid"},
    };
    for (const auto& row : rows)
    {
        // A stall across the wrap of the millisecond tick measures the same.
        const uint32_t begin = 0xFFFFFF00u;
        // The begin lies 256 ms before the wrap, so every row ends after it: 2600 ms ends at tick
        // 2344, and unsigned subtraction still gives 2600.
        NetDots::BeginStallAt(row.reason, false, begin);
        NetDots::EndStallAt(false, begin + row.lengthMs);
        EXPECT_EQ(NetDots::GetLastReport().seconds, row.seconds) << row.lengthMs;
        EXPECT_EQ(NetDots::GetLastReport().reason, row.reason);
        EXPECT_STREQ(NetDots::GetReasonName(row.reason), row.name);
    }
}

TEST_F(NetDotsTest, AnEndWithNoStallOpenReportsNothing)
{
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 0);
    NetDots::EndStallAt(false, 100);
    // Measured from the begin at 0, this surplus end would report 5 seconds; the -1 shows it is
    // ignored, and the count stays at 0 instead of going negative.
    NetDots::EndStallAt(false, 5000);
    EXPECT_EQ(NetDots::GetLastReport().seconds, -1);
    EXPECT_EQ(NetDots::GetNestingCount(), 0);
    NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, 6000);
    EXPECT_EQ(NetDots::GetNestingCount(), 1) << "the next stall starts from an empty count";
}

TEST_F(NetDotsTest, TheTimeHoldOpensOneStallAndClosesItWhenBothReasonsClear)
{
    NetTime::SetHoldReason(1, true);
    EXPECT_TRUE(NetDots::IsStalled());
    NetTime::SetHoldReason(0, true);
    EXPECT_EQ(NetDots::GetNestingCount(), 1) << "a second reason is the same stall";
    // The reason set first is cleared first, so the stall has to outlive the reason that opened
    // it.
    NetTime::SetHoldReason(1, false);
    EXPECT_TRUE(NetDots::IsStalled());
    NetTime::SetHoldReason(0, false);
    EXPECT_FALSE(NetDots::IsStalled());
    EXPECT_EQ(NetDots::GetNestingCount(), 0);

    NetTime::SetHoldReason(1, true);
    Game::ResetPauseState();
    EXPECT_FALSE(NetDots::IsStalled()) << "the process's reset leaves no stall behind";
    EXPECT_FALSE(NetTime::IsHeld());
}

// The millisecond tick wraps: a stall begun just before the wrap still waits its half second,
// one whose show tick lands on the last tick value is still open, and with no stall open the
// last tick value shows nothing.
TEST_F(NetDotsTest, TheWaitingIndicationKeepsItsHalfSecondAcrossTheTickWrap)
{
    NetDots::Enable();
    // The delay is 0x1F4 ticks: 0xFFFFFF00 plus that wraps to 0xF4, so 0xF3 is one tick early,
    // while 0xFFFFFE0B plus that is exactly 0xFFFFFFFF.
    const struct
    {
        uint32_t begin;
        uint32_t at;
        bool showing;
    } rows[] = {
        {0xFFFFFF00u, 0xFFFFFF01u, false},
        {0xFFFFFF00u, 0x000000F3u, false},
        {0xFFFFFF00u, 0x000000F4u, true},
        {0xFFFFFE0Bu, 0xFFFFFE0Cu, false},
        {0xFFFFFE0Bu, 0xFFFFFFFFu, true},
        {0xFFFFFE0Bu, 0x00000010u, true},
    };
    for (const auto& row : rows)
    {
        NetDots::BeginStallAt(NetDots::kReason_WaitForPlayer, false, row.begin);
        EXPECT_TRUE(NetDots::IsStalled()) << std::hex << row.begin;
        NetDots::UpdateAt(row.at);
        EXPECT_EQ(NetDots::IsShowing(), row.showing) << std::hex << row.begin << " at " << row.at;
        // The forced end leaves no nesting behind, so the next row's begin opens a new stall with
        // its own show tick.
        NetDots::EndStallAt(true, row.at);
        EXPECT_FALSE(NetDots::IsStalled());
    }
    NetDots::BeginStallAt(NetDots::kReason_Desync, true, 0xFFFFFFF0u);
    NetDots::UpdateAt(0xFFFFFFF0u);
    EXPECT_TRUE(NetDots::IsShowing()) << "at once, even a moment before the wrap";
    NetDots::EndStallAt(true, 0xFFFFFFF1u);
    NetDots::UpdateAt(0xFFFFFFFFu);
    EXPECT_FALSE(NetDots::IsShowing()) << "no stall open: nothing shows on the last tick";
    NetDots::Disable();
}
