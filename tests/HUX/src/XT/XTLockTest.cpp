#include <gtest/gtest.h>

#include <thread>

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
    mutex.Unlock();
    mutex.Unlock();
    EXPECT_FALSE(OtherThreadCanTake(tryTake, give));
    mutex.Unlock();
    EXPECT_TRUE(OtherThreadCanTake(tryTake, give));
}

TEST(XTCriticalSectionTest, LockExistsOnlyBetweenInitialiseAndUninitialise)
{
    XTCriticalSection section;
    EXPECT_FALSE(section.IsInitialised());
    EXPECT_FALSE(section.TryEnter());
    section.Enter();
    section.Leave();

    section.Initialise();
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
    section.Initialise();
    EXPECT_TRUE(section.TryEnter());
    section.Leave();
}

TEST(XTSemaphoreTest, TryWaitAndPostKeepTheirOwnCount)
{
    XTSemaphore semaphore;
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
