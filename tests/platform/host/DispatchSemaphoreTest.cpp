/*
 * Checks the dispatch-style semaphore calls: creation with a starting value, waits that return 0
 * for a unit taken and non-zero for a timeout, and the arithmetic that makes deadlines. Most waits
 * run on the test's own thread with a deadline of now or close to it, so a missing unit shows as a
 * result and not as a hang.
 */
#include <gtest/gtest.h>

#include <thread>

#include "host/DispatchSemaphore.h"

using namespace host;

TEST(DispatchSemaphoreTest, NegativeValueMakesNoSemaphore)
{
    EXPECT_EQ(dispatch_semaphore_create(-1), nullptr);
    dispatch_release(nullptr);
}

TEST(DispatchSemaphoreTest, InitialValueAndSignalsAreUnitsToTake)
{
    dispatch_semaphore_t semaphore = dispatch_semaphore_create(2);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(dispatch_semaphore_wait(semaphore, kDispatchTimeNow), 0);
    EXPECT_EQ(dispatch_semaphore_wait(semaphore, kDispatchTimeNow), 0);
    EXPECT_NE(dispatch_semaphore_wait(semaphore, kDispatchTimeNow), 0);
    EXPECT_EQ(dispatch_semaphore_signal(semaphore), 0);
    EXPECT_EQ(dispatch_semaphore_wait(semaphore, kDispatchTimeForever), 0);
    dispatch_release(semaphore);
}

TEST(DispatchSemaphoreTest, DeadlineRunsOutWhenNobodySignals)
{
    dispatch_semaphore_t semaphore = dispatch_semaphore_create(0);
    EXPECT_NE(dispatch_semaphore_wait(semaphore, dispatch_time(kDispatchTimeNow, 1000000)), 0);
    // Offsets are in nanoseconds, so this deadline lies 1 ms in the past. It must time out like
    // the one ahead, not wait for ever.
    EXPECT_NE(dispatch_semaphore_wait(semaphore, dispatch_time(kDispatchTimeNow, -1000000)), 0);
    dispatch_semaphore_signal(semaphore);
    EXPECT_EQ(dispatch_semaphore_wait(semaphore, dispatch_time(kDispatchTimeNow, 1000000)), 0);
    dispatch_release(semaphore);
}

TEST(DispatchSemaphoreTest, TimeArithmeticSaturates)
{
    EXPECT_EQ(dispatch_time(kDispatchTimeForever, -5), kDispatchTimeForever);
    // Only 10 steps remain below the top value, so adding 100 stops there and does not wrap round
    // to an early time.
    EXPECT_EQ(dispatch_time(kDispatchTimeForever - 10, 100), kDispatchTimeForever);
    EXPECT_EQ(dispatch_time(1000, 500), 1500u);
    EXPECT_EQ(dispatch_time(1000, -500), 500u);
    // 1000 - 5000 falls below zero, and the result must not be mistaken for the special value
    // "now".
    EXPECT_NE(dispatch_time(1000, -5000), kDispatchTimeNow);
}

TEST(DispatchSemaphoreTest, SignalWakesAThreadWaitingWithoutLimit)
{
    dispatch_semaphore_t semaphore = dispatch_semaphore_create(0);
    dispatch_semaphore_t back = dispatch_semaphore_create(0);
    std::thread waiter(
        [&]
        {
            dispatch_semaphore_wait(semaphore, kDispatchTimeForever);
            dispatch_semaphore_signal(back);
        });
    // The signal may land before or after the waiter blocks; the unit is kept, so both orders end.
    dispatch_semaphore_signal(semaphore);
    EXPECT_EQ(dispatch_semaphore_wait(back, kDispatchTimeForever), 0);
    waiter.join();
    dispatch_release(semaphore);
    dispatch_release(back);
}
