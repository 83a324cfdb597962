/*
 * Checks the mutex, the critical section that makes its lock on first use, and the semaphore, from
 * one thread and from several. The mutex and the section can be taken again by the thread that
 * holds them, so whether a lock is free can be asked only from another thread, which is what
 * OtherThreadCanTake does. The last test arms the semaphore hook, and disarms it before it expects
 * success.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "SemaphoreCreateHook.h"

#include "XT/XTCriticalSection.h"
#include "XT/XTMutex.h"
#include "XT/XTSemaphore.h"

namespace
{
// True when another thread can take the lock right now (and gives it back).
template <typename TryTake, typename Give> bool OtherThreadCanTake(TryTake tryTake, Give give)
{
    bool taken = false;
    std::thread other(
        [&]
        {
            taken = tryTake();
            if (taken)
                give();
        });
    // The join also orders the write to taken before the read, so a plain bool will do.
    other.join();
    return taken;
}
} // namespace

TEST(XTMutexTest, ReenteredByItsHolderAndHeldUntilFullyReleased)
{
    XTMutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    mutex.Lock();
    auto tryTake = [&] { return mutex.TryLock(); };
    auto give = [&] { mutex.Unlock(); };
    // Lock, TryLock and Lock made three holds; two releases leave one, so the mutex must still
    // look taken from outside.
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_FALSE(OtherThreadCanTake(tryTake, give));
    mutex.Unlock();
    EXPECT_TRUE(OtherThreadCanTake(tryTake, give));
}

TEST(XTCriticalSectionTest, FirstUseMakesTheLockSoNoSectionRunsUnlocked)
{
    struct Case
    {
        const char* name;
        bool tryFirst;
    };
    for (const Case& c : {Case{"Enter", false}, Case{"TryEnter", true}})
    {
        XTCriticalSection section;
        EXPECT_FALSE(section.IsInitialised()) << c.name;
        if (c.tryFirst)
            EXPECT_TRUE(section.TryEnter()) << c.name;
        else
            section.Enter();
        EXPECT_TRUE(section.IsInitialised()) << c.name;
        auto tryTake = [&] { return section.TryEnter(); };
        auto give = [&] { section.Leave(); };
        EXPECT_FALSE(OtherThreadCanTake(tryTake, give)) << c.name << ": the first user holds it";
        section.Leave();
        EXPECT_TRUE(OtherThreadCanTake(tryTake, give)) << c.name;
    }
    XTCriticalSection untouched;
    untouched.Leave();
    EXPECT_FALSE(untouched.IsInitialised()) << "giving back a lock never taken makes nothing";
}

TEST(XTCriticalSectionTest, ThreadsRacingToUseAFreshSectionShareOneLock)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // The race is over the first use, so each trial needs a fresh section.
    for (int trial = 0; trial < 20; ++trial)
    {
        XTCriticalSection section;
        std::atomic<int> inside{0};
        std::atomic<int> mostInside{0};
        std::atomic<bool> go{false};
        int unguarded = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back(
                [&]
                {
                    // Threads spin here until all of them have been created, so that they reach
                    // the unmade lock close together.
                    while (!go.load())
                    {
                    }
                    for (int i = 0; i < kRounds; ++i)
                    {
                        section.Enter();
                        const int now = inside.fetch_add(1) + 1;
                        int most = mostInside.load();
                        // Raises the recorded maximum. A failed exchange reloads most, so the loop
                        // ends once the record is at least now.
                        while (now > most && !mostInside.compare_exchange_weak(most, now))
                        {
                        }
                        // As a plain int this can lose counts if two threads get in together; with
                        // one at a time it reaches 8 * 2000 = 16000.
                        ++unguarded;
                        inside.fetch_sub(1);
                        section.Leave();
                    }
                });
        }
        go.store(true);
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(mostInside.load(), 1) << "trial " << trial;
        ASSERT_EQ(unguarded, kThreads * kRounds) << "trial " << trial;
    }
}

TEST(XTCriticalSectionTest, LockExistsUntilUninitialise)
{
    XTCriticalSection section;
    section.Initialise();
    // The second call needs no second Uninitialise to match it: one is enough below.
    section.Initialise();
    ASSERT_TRUE(section.IsInitialised());
    section.Enter();
    EXPECT_TRUE(section.TryEnter());
    auto tryTake = [&] { return section.TryEnter(); };
    auto give = [&] { section.Leave(); };
    section.Leave();
    EXPECT_FALSE(OtherThreadCanTake(tryTake, give));
    section.Leave();
    EXPECT_TRUE(OtherThreadCanTake(tryTake, give));

    section.Uninitialise();
    EXPECT_FALSE(section.IsInitialised());
    EXPECT_TRUE(section.TryEnter()) << "used again, it is made again";
    EXPECT_TRUE(section.IsInitialised());
    section.Leave();
}

TEST(XTSemaphoreTest, TryWaitAndPostKeepTheirOwnCount)
{
    XTSemaphore semaphore;
    // With the count at zero, TryWait(0) answers 2 and TryWait(1) answers 0; above zero, either
    // takes one and answers 1. Post answers the new count, so two posts give 1 and 2 and pay for
    // two takes.
    EXPECT_EQ(semaphore.TryWait(0), 2);
    EXPECT_EQ(semaphore.TryWait(1), 0);
    EXPECT_EQ(semaphore.Post(), 1);
    EXPECT_EQ(semaphore.Post(), 2);
    EXPECT_EQ(semaphore.TryWait(0), 1);
    EXPECT_EQ(semaphore.TryWait(1), 1);
    EXPECT_EQ(semaphore.TryWait(0), 2);

    // The system semaphore is apart: a signal is what a Wait takes, whatever the count says.
    semaphore.Signal();
    semaphore.Wait();
    EXPECT_EQ(semaphore.TryWait(1), 0);
}

TEST(XTSemaphoreTest, SignalFromAnotherThreadWakesTheWaiter)
{
    XTSemaphore semaphore;
    // Written before Signal and read after Wait, which orders the two, so no atomic is needed.
    bool signalled = false;
    std::thread other(
        [&]
        {
            signalled = true;
            semaphore.Signal();
        });
    semaphore.Wait();
    EXPECT_TRUE(signalled);
    other.join();
}

TEST(XTSemaphoreTest, ASemaphoreThatCannotBeMadeAnswersAStatusAndIsMadeOnALaterUse)
{
    ArmSemaphoreCreateFailures();
    XTSemaphore semaphore;
    EXPECT_EQ(semaphore.GetStatus(), E_OUTOFMEMORY);
    EXPECT_EQ(semaphore.Wait(), E_OUTOFMEMORY) << "answered at once, nothing to block on";
    EXPECT_EQ(semaphore.Signal(), E_OUTOFMEMORY);
    EXPECT_EQ(semaphore.Post(), 1) << "the count needs no system semaphore";
    EXPECT_EQ(semaphore.TryWait(0), 1);
    DisarmSemaphoreCreateFailures();

    // The refused Signal above left nothing to take, so the Wait below depends on this one.
    EXPECT_EQ(semaphore.Signal(), S_OK);
    EXPECT_EQ(semaphore.GetStatus(), S_OK);
    EXPECT_EQ(semaphore.Wait(), S_OK) << "takes the signal given after it was made";
}
