/*
 * Checks a counting semaphore on one thread, then with waiting and signalling threads racing.
 * Signal adds a number of units, Wait takes one and blocks while there are none, and TryWait takes
 * one or fails at once. The threaded tests note their progress in atomics that the main thread
 * polls, and they join their threads before the semaphore goes out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <thread>
#include <vector>

#include <pthread.h>

#include "host/BatchSemaphore.h"

using host::BatchSemaphore;

namespace
{
// Waits, without a limit the test could trip over on a loaded machine, until check holds.
template <class Check> void WaitUntil(Check check)
{
    while (!check())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Never reset, so a test compares it with a reading taken just before it sends the signal.
std::atomic<int> g_interruptions{0};
void CountInterruption(int)
{
    g_interruptions.fetch_add(1);
}
} // namespace

TEST(BatchSemaphoreTest, SignalsAreUnitsToTakeAndNothingIsNoSignal)
{
    BatchSemaphore semaphore;
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Signal(0);
    // A negative count must not leave a debt: the Signal(3) below brings the value to 3, not to 0.
    semaphore.Signal(-3);
    EXPECT_EQ(semaphore.GetValue(), 0);
    semaphore.Signal(3);
    EXPECT_EQ(semaphore.GetValue(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(semaphore.TryWait()) << i;
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Signal(1);
    semaphore.Wait();
    EXPECT_EQ(semaphore.GetValue(), 0) << "a unit given before the wait is taken without blocking";
}

TEST(BatchSemaphoreTest, OneSignalWakesAsManyWaitersAsItsUnitsAndNoMore)
{
    BatchSemaphore semaphore;
    constexpr int kWaiters = 6;
    std::atomic<int> started{0};
    std::atomic<int> through{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.emplace_back(
            [&]
            {
                started.fetch_add(1);
                semaphore.Wait();
                through.fetch_add(1);
            });
    WaitUntil([&] { return started.load() == kWaiters; });
    // started is raised before Wait is entered, so it does not prove that a thread is blocked. The
    // pause gives all six time to get there, and a wrong pass time to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(through.load(), 0);

    semaphore.Signal(2);
    WaitUntil([&] { return through.load() >= 2; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(through.load(), 2) << "two units let exactly two waiters through";
    EXPECT_EQ(semaphore.GetValue(), 0);

    // The other four of the six waiters need a unit each, or the joins would hang.
    semaphore.Signal(kWaiters - 2);
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(through.load(), kWaiters);
    EXPECT_EQ(semaphore.GetValue(), 0);
}

TEST(BatchSemaphoreTest, NoUnitIsLostBetweenManySignallersAndWaiters)
{
    // Waiters arriving while signals of every size land: each unit lets exactly one wait
    // through, so the waits all end and nothing is left over.
    BatchSemaphore semaphore;
    constexpr int kWaiters = 8;
    constexpr int kWaitsEach = 500;
    std::vector<std::thread> threads;
    for (int i = 0; i < kWaiters; ++i)
        threads.emplace_back(
            [&]
            {
                for (int n = 0; n < kWaitsEach; ++n)
                    semaphore.Wait();
            });
    for (int s = 0; s < 2; ++s)
        threads.emplace_back(
            [&, s]
            {
                // Each signaller gives 8 * 500 / 2 = 2000 units, so the two together match the
                // 4000 waits exactly. A lost unit would leave a waiter blocked and its join
                // hanging.
                int left = kWaiters * kWaitsEach / 2;
                for (int size = 1 + s; left > 0; size = size % 7 + 1)
                {
                    // Cuts the last batch to what is left. Starting from size 1, 71 rounds of 1 to
                    // 7 give 1988 units, then 1, 2, 3 and 4 leave 2 to give when size is 5.
                    const int units = size < left ? size : left;
                    semaphore.Signal(units);
                    left -= units;
                    if (size == 7)
                        std::this_thread::yield();
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(semaphore.GetValue(), 0);
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(BatchSemaphoreTest, AWaitInterruptedBySignalsGoesOnWaitingForAUnit)
{
    // A handler installed without restarting makes the sleeping system call return early.
    struct sigaction action = {};
    action.sa_handler = CountInterruption;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    BatchSemaphore semaphore;
    std::atomic<bool> started{false};
    std::atomic<bool> through{false};
    std::thread waiter(
        [&]
        {
            started.store(true);
            semaphore.Wait();
            through.store(true);
        });
    WaitUntil([&] { return started.load(); });
    for (int i = 1; i <= 5; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const int before = g_interruptions.load();
        ASSERT_EQ(pthread_kill(waiter.native_handle(), SIGUSR1), 0);
        // Signals of one kind that are still pending merge into one, so the next is sent only
        // after this one's handler has run.
        WaitUntil([&] { return g_interruptions.load() > before; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(through.load()) << "an interruption is no unit";

    semaphore.Signal(1);
    waiter.join();
    EXPECT_TRUE(through.load());
    EXPECT_EQ(semaphore.GetValue(), 0);
    sigaction(SIGUSR1, &previous, nullptr);
}
