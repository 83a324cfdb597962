/*
 * Checks the names and start state of the manager's pools and of the general pool, then runs one
 * task on the logical pool to see under which thread name its worker runs. The manager is one
 * instance shared by the whole process, so each test that uses it ends with DestroyInstance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <pthread.h>
#include <string>

#include "XT/XTTask.h"
#include "XT/XTThread.h"
#include "XT/XTThreadPool.h"
#include "XT/XTThreadPoolManager.h"

namespace
{
class NameTask : public XTTask
{
public:
    int Run() override
    {
        // Zeroed, so a failed name lookup leaves an empty string rather than garbage.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        systemName = name;
        return 0;
    }
    std::string systemName;
};
} // namespace

TEST(XTThreadPoolManagerTest, NamedPoolsAreMadeOnceAndNotStarted)
{
    XTThreadPoolManager* manager = XTThreadPoolManager::GetInstance();
    ASSERT_EQ(manager, XTThreadPoolManager::GetInstance());
    XTThreadPoolLocal* logical = manager->GetLogicalPool();
    EXPECT_EQ(logical, manager->GetLogicalPool());
    EXPECT_STREQ(logical->GetPoolName(), "XT-Logical");
    EXPECT_STREQ(manager->GetGraphicalPool()->GetPoolName(), "XT-Graphical");
    EXPECT_STREQ(manager->GetRenderPool()->GetPoolName(), "XT-Render");
    EXPECT_FALSE(manager->GetRenderPool()->IsStarted());
    // The frame waits on pools nobody started: that returns at once.
    manager->GetGraphicalPool()->Wait();
    manager->GetRenderPool()->Wait();
    XTThreadPoolManager::DestroyInstance();
}

TEST(XTThreadPoolManagerTest, LogicalPoolRunsJobsOnItsOneWorker)
{
    XTThreadPoolLocal* logical = XTThreadPoolManager::GetInstance()->GetLogicalPool();
    ASSERT_EQ(logical->Start(XTThreadPoolManager::kLogicalThreads, XTThreadPoolManager::kLogicalAffinity,
                             XTThreadPoolManager::kLogicalPriority),
              0);
    // Stops the test here if there is no worker, since GetThread(0) is used next.
    ASSERT_EQ(logical->GetThreadCount(), 1u);
    EXPECT_EQ(logical->GetThread(0)->GetCPUAffinity(), 16);
    NameTask task;
    ASSERT_EQ(logical->AddTask(&task), S_OK);
    ASSERT_EQ(logical->Kick(), S_OK);
    // The worker writes systemName, so it may be read only after this wait; task is a local and
    // must outlive its run too.
    logical->Wait();
    // The newline belongs to the name: 14 characters in all, within the 15 that Linux keeps.
    EXPECT_EQ(task.systemName, "XT-Logical->0\n");
    XTThreadPoolManager::DestroyInstance();
}

TEST(XTThreadPoolTest, GeneralPoolIsOneUnstartedInstance)
{
    XTThreadPool* pool = XTThreadPool::GetInstance();
    EXPECT_EQ(pool, XTThreadPool::GetInstance());
    EXPECT_STREQ(pool->GetName(), "XTThreadPool");
    EXPECT_STREQ(pool->GetPoolName(), "XTT - Gen");
    EXPECT_FALSE(pool->IsStarted());
    EXPECT_GE(XTThread::GetHardwareConcurrency(), 1u);
}
