/*
 * Follows an XTThread through start, run, exit callback, join, restart, failed creation and
 * destruction while running. ProbeThread notes what it sees in Run and OnExit, and the tests read
 * those notes only after Join, so the fields need no lock. Semaphores hold a thread inside Run
 * where a test needs it still running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <string>

#include "ThreadCreateHook.h"
#include "XT/XTSemaphore.h"
#include "XT/XTThread.h"

namespace
{
// Records what the thread saw of itself; blocks on a gate when one is given.
class ProbeThread : public XTThread
{
public:
    explicit ProbeThread(const char* name) : XTThread(name) {}
    // Joins here because Run and OnExit use this class's members, which are gone by the time the
    // base destructor runs.
    ~ProbeThread() override { Join(); }

    int Run(void* userData) override
    {
        seenUserData = userData;
        seenId = GetCurrentId();
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        systemName = name;
        if (gate != nullptr)
            gate->Wait();
        return 7;
    }
    void OnExit(int result) override
    {
        exitResult = result;
        idInExit = GetCurrentId();
    }

    XTSemaphore* gate = nullptr;
    void* seenUserData = nullptr;
    uint32_t seenId = 0;
    std::string systemName;
    int exitResult = 0;
    // Starts at 99 so that a 0 found later proves OnExit ran and saw the serial already cleared.
    uint32_t idInExit = 99;
};

// At namespace scope, so it outlives the thread object whose Run blocks on it.
XTSemaphore g_forever;

// Never returns by itself: only cancellation ends it.
class StuckThread : public XTThread
{
public:
    // Has no joining destructor, unlike ProbeThread: a join would wait for a Run that does not
    // end.
    StuckThread() : XTThread("stuck") {}
    int Run(void*) override
    {
        entered.Signal();
        g_forever.Wait();
        return 0;
    }
    XTSemaphore entered;
};
} // namespace

TEST(XTThreadTest, MainThreadHasIdZero)
{
    EXPECT_EQ(XTThread::GetCurrentId(), 0u);
}

TEST(XTThreadTest, RunGetsUserDataSerialAndCutSystemName)
{
    const std::string longName = "Generator thread of the random landscape";
    ProbeThread thread(longName.c_str());
    int data = 0;
    ASSERT_EQ(thread.Start(&data), 0);
    ASSERT_TRUE(thread.Join());

    EXPECT_EQ(thread.seenUserData, &data);
    EXPECT_GT(thread.seenId, 0u);
    // The system name is cut, while GetName below still gives all 40 characters.
    EXPECT_EQ(thread.systemName, longName.substr(0, XTThread::kSystemNameLength));
    EXPECT_STREQ(thread.GetName(), longName.c_str());
    EXPECT_EQ(thread.exitResult, 7);
    EXPECT_EQ(thread.idInExit, 0u);
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(thread.GetSerialNumber(), 0u);
}

TEST(XTThreadTest, NameKeepsAtMost127Characters)
{
    const std::string name(200, 'n');
    ProbeThread thread(name.c_str());
    EXPECT_EQ(std::strlen(thread.GetName()), 127u);
    ProbeThread unnamed(nullptr);
    EXPECT_STREQ(unnamed.GetName(), "");
}

TEST(XTThreadTest, SerialNumbersFollowStartOrder)
{
    // Declared before the threads, so it is destroyed after them. It keeps both in Run while their
    // serials are compared, as a finished thread's serial goes back to 0.
    XTSemaphore gate;
    ProbeThread first("first");
    ProbeThread second("second");
    first.gate = &gate;
    second.gate = &gate;
    ASSERT_EQ(first.Start(nullptr), 0);
    ASSERT_EQ(second.Start(nullptr), 0);
    EXPECT_LT(first.GetSerialNumber(), second.GetSerialNumber());
    // A second start while running changes nothing.
    const uint32_t serial = first.GetSerialNumber();
    EXPECT_EQ(first.Start(nullptr), 0);
    EXPECT_EQ(first.GetSerialNumber(), serial);
    // One signal for each of the two waiting threads.
    gate.Signal();
    gate.Signal();
    first.Join();
    second.Join();
    EXPECT_EQ(first.seenId, serial);
}

TEST(XTThreadTest, FinishedThreadCanStartAgain)
{
    ProbeThread thread("again");
    ASSERT_EQ(thread.Start(nullptr), 0);
    // Joins and copies the first id before the second run overwrites seenId.
    const uint32_t firstId = [&]
    {
        thread.Join();
        return thread.seenId;
    }();
    ASSERT_EQ(thread.Start(nullptr), 0);
    thread.Join();
    EXPECT_GT(thread.seenId, firstId);
}

TEST(XTThreadTest, FailedCreationAnswersOneAndLeavesThreadUnstarted)
{
    ProbeThread thread("fails");
    ArmThreadCreateFailures(1);
    EXPECT_EQ(thread.Start(nullptr), 1);
    // Disarmed at once, so that later thread creations are not affected.
    DisarmThreadCreateFailures();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(thread.GetSerialNumber(), 0u);
    EXPECT_FALSE(thread.Join());
}

TEST(XTThreadTest, DestroyingARunningThreadStopsIt)
{
    auto* thread = new StuckThread;
    ASSERT_EQ(thread->Start(nullptr), 0);
    // Makes sure Run has been entered before the object is deleted.
    thread->entered.Wait();
    delete thread;
    // Getting here is the check, since the deleted object can no longer be asked.
    SUCCEED();
}
