// The public clocks and the sleep as a caller sees them. The clocks' bases are the process's,
// fixed by their first readings, so the test of those readings runs in a child process of its
// own (this program again, with that test alone): the other tests may run before it in any order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "HUX/src/XBase/RunAlone.h"
#include "XBase/HuxClock.h"

namespace
{
// Returns just after the wall clock's second changes, so that a reading taken at once falls in
// the second that has just begun; answers that second.
int64_t WaitForNextSecond()
{
    const int64_t second = HuxReadTimeOfDay().seconds;
    int64_t now = second;
    while (now == second)
    {
        HuxSleep(1);
        now = HuxReadTimeOfDay().seconds;
    }
    return now;
}
} // namespace

// Each clock's first reading, one second apart, in a process that has read no clock yet.
TEST(HuxPublicClock, FirstReadingsStayBelowOneSecondAndBasesDifferByWholeSeconds)
{
    HUX_RUN_ALONE_IN_CHILD();
    const int64_t tickSecond = WaitForNextSecond();
    const int64_t firstTick = HuxGetTickCount();
    const int64_t microSecond = WaitForNextSecond();
    const int64_t firstMicro = HuxGetMicroseconds();
    const int64_t secondsSecond = WaitForNextSecond();
    const float firstSeconds = HuxGetTimeSeconds();
    EXPECT_GE(firstTick, 0);
    EXPECT_LT(firstTick, 1000);
    EXPECT_GE(firstMicro, 0);
    EXPECT_LT(firstMicro, 1000000);
    EXPECT_GE(firstSeconds, 0.0f);
    EXPECT_LT(firstSeconds, 1.0f);

    // Read together, the clocks stand apart by the whole seconds between their first calls.
    const int64_t tick = HuxGetTickCount();
    const int64_t micro = HuxGetMicroseconds();
    const float seconds = HuxGetTimeSeconds();
    EXPECT_NEAR(static_cast<double>(tick - micro / 1000), 1000.0 * (microSecond - tickSecond), 5.0);
    EXPECT_NEAR(static_cast<double>(micro) / 1e6 - seconds, static_cast<double>(secondsSecond - microSecond),
                0.005);
}

TEST(HuxPublicClock, TheClocksAdvanceTogetherAcrossASleep)
{
    const int64_t tick0 = HuxGetTickCount();
    const int64_t micro0 = HuxGetMicroseconds();
    const float seconds0 = HuxGetTimeSeconds();
    HuxSleep(250);
    const int64_t tick1 = HuxGetTickCount();
    const int64_t micro1 = HuxGetMicroseconds();
    const float seconds1 = HuxGetTimeSeconds();

    const double tickMs = static_cast<double>(tick1 - tick0);
    const double microMs = static_cast<double>(micro1 - micro0) / 1000.0;
    const double secondsMs = (static_cast<double>(seconds1) - seconds0) * 1000.0;
    EXPECT_GE(microMs, 250.0) << "the sleep lasted its time";
    EXPECT_NEAR(tickMs, microMs, 2.0);
    EXPECT_NEAR(secondsMs, microMs, 2.0);
}

TEST(HuxPublicClock, ASleepWhoseMicrosecondsWrapIn32BitsReturnsAtOnce)
{
    // 4,294,968 ms is 4,294,968,000 us, which wraps to 704 us.
    const auto start = std::chrono::steady_clock::now();
    HuxSleep(4294968u);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(500));
    EXPECT_GE(took, std::chrono::microseconds(704));
}
