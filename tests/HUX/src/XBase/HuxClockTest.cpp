/*
 * Exercises a clock that counts seconds from the first reading it is given, with the base kept in
 * an atomic that the caller owns. An atomic still at 0 has no base yet, which is why every test
 * starts from 0. The first three tests pass the current second in as a number, so their results
 * are exact, while the last one reads the real clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "XBase/HuxClock.h"

TEST(HuxClock, FirstReadingFixesTheBaseAndCountsWithinItsSecond)
{
    std::atomic<int64_t> base{0};
    EXPECT_EQ(HuxSecondsSinceBase(base, 1700000000), 0);
    EXPECT_EQ(base.load(), 1700000000);
    EXPECT_EQ(HuxSecondsSinceBase(base, 1700000000), 0);
    EXPECT_EQ(HuxSecondsSinceBase(base, 1700000007), 7);
    // The wall clock set backwards: later readings go below the base, nothing corrects them.
    EXPECT_EQ(HuxSecondsSinceBase(base, 1699999998), -2);
}

TEST(HuxClock, ClocksFirstReadInDifferentSecondsKeepTheirOwnBases)
{
    std::atomic<int64_t> early{0};
    std::atomic<int64_t> late{0};
    HuxSecondsSinceBase(early, 100);
    HuxSecondsSinceBase(late, 103);
    // For the same instant, early gives 110 - 100 = 10 and late gives 110 - 103 = 7.
    EXPECT_EQ(HuxSecondsSinceBase(early, 110) - HuxSecondsSinceBase(late, 110), 3);
}

TEST(HuxClock, SimultaneousFirstReadingsAgreeOnOneBase)
{
    for (int round = 0; round < 20; ++round)
    {
        std::atomic<int64_t> base{0};
        std::atomic<bool> go{false};
        std::vector<int64_t> answers(8);
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
        {
            threads.emplace_back([&, i] {
                // Spinning here holds the threads back until go is set, so their first readings
                // can overlap. Each writes only its own slot of answers, which needs no lock.
                while (!go.load())
                {
                }
                answers[i] = HuxSecondsSinceBase(base, 1000 + i);
            });
        }
        go.store(true);
        for (std::thread& t : threads)
            t.join();
        // Every answer is measured against the one stored base.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(answers[i], 1000 + i - base.load());
    }
}

TEST(HuxClock, TimeOfDayKeepsMicrosecondsWithinTheSecond)
{
    const HuxTimeOfDay now = HuxReadTimeOfDay();
    EXPECT_GT(now.seconds, 0);
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1000000);
    HuxSleep(0);
}
