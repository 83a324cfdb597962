// Run: the caller kicks, takes its share of the batch and waits, waking sleeping workers only
// once its share outlasts a wake-up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
// Notes the thread that ran it and how often; busy for `busy` first (never asleep, so that a
// worker's wake-up is the only thing that can let another thread in).
class ThreadNotingTask : public XTTask
{
public:
    int Run() override
    {
        const auto until = std::chrono::steady_clock::now() + busy;
        while (std::chrono::steady_clock::now() < until)
        {
        }
        ranOn = std::this_thread::get_id();
        if (order != nullptr)
            ranAt = ++*order;
        ++runs;
        return 0;
    }
    std::chrono::microseconds busy{0};
    std::thread::id ranOn;
    std::atomic<int> runs{0};
    // When given, the batch's shared count as the task ends.
    std::atomic<int>* order = nullptr;
    int ranAt = 0;
};

// Waits on its own pool from inside the batch, as a job that queues and waits for jobs of its own
// would.
class WaitingTask : public XTTask
{
public:
    int Run() override
    {
        pool->Wait();
        ++runs;
        return 0;
    }
    XTThreadPoolLocal* pool = nullptr;
    std::atomic<int> runs{0};
};

// Long enough for a worker that watched for a kick to have gone to sleep.
void LetTheWorkersFallAsleep()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}
} // namespace

TEST(XTThreadPoolRunTest, AShortJobOnAPoolWhoseWorkersSleepRunsOnTheCaller)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(8, -1, -1), 0);
    for (int batch = 1; batch <= 5; ++batch)
    {
        LetTheWorkersFallAsleep();
        ThreadNotingTask task;
        ASSERT_EQ(pool.AddTask(&task), S_OK);
        EXPECT_EQ(pool.Run(), S_OK);
        EXPECT_EQ(task.runs.load(), 1);
        EXPECT_EQ(task.ranOn, std::this_thread::get_id()) << "batch " << batch;
        EXPECT_FALSE(pool.IsBusy());
    }
}

TEST(XTThreadPoolRunTest, ALongBatchIsSharedWithTheWorkers)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    LetTheWorkersFallAsleep();
    std::vector<ThreadNotingTask> tasks(8);
    for (ThreadNotingTask& task : tasks)
    {
        task.busy = std::chrono::milliseconds(20);
        ASSERT_EQ(pool.AddTask(&task), S_OK);
    }
    EXPECT_EQ(pool.Run(), S_OK);
    std::set<std::thread::id> threads;
    for (const ThreadNotingTask& task : tasks)
    {
        EXPECT_EQ(task.runs.load(), 1);
        threads.insert(task.ranOn);
    }
    EXPECT_GT(threads.size(), 1u);
}

// Batches of every size, with pauses that find the workers awake, falling asleep and asleep:
// each runs whole and Run returns only after it (a release left unanswered would hang here).
TEST(XTThreadPoolRunTest, BatchesOfEverySizeRunWholeWhateverTheWorkersAreDoing)
{
    for (uint32_t workers : {0u, 1u, 3u, 8u})
    {
        XTThreadPoolLocal pool;
        if (workers > 0)
        {
            ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        }
        std::vector<ThreadNotingTask> tasks(12);
        std::vector<int> expected(tasks.size(), 0);
        for (int batch = 0; batch < 1500; ++batch)
        {
            const size_t count = 1 + static_cast<size_t>(batch) % tasks.size();
            for (size_t i = 0; i < count; ++i)
            {
                // Now and then a task long enough for the caller to wake the workers.
                tasks[i].busy = std::chrono::microseconds(batch % 5 == 0 ? 30 : 0);
                ASSERT_EQ(pool.AddTask(&tasks[i]), S_OK);
                ++expected[i];
            }
            ASSERT_EQ(pool.Run(), S_OK);
            for (size_t i = 0; i < tasks.size(); ++i)
                ASSERT_EQ(tasks[i].runs.load(), expected[i]) << workers << " workers, batch " << batch << ", task " << i;
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds((batch * 7) % 45);
            while (std::chrono::steady_clock::now() < until)
            {
            }
        }
        EXPECT_EQ(pool.Run(), S_FALSE);
    }
}

TEST(XTThreadPoolRunTest, ATaskThatWaitsOnItsOwnPoolReturnsWhereverItRuns)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    for (int batch = 0; batch < 20; ++batch)
    {
        if (batch % 2 == 0)
            LetTheWorkersFallAsleep();
        std::vector<WaitingTask> tasks(1 + batch % 6);
        for (WaitingTask& task : tasks)
        {
            task.pool = &pool;
            ASSERT_EQ(pool.AddTask(&task), S_OK);
        }
        ASSERT_EQ(pool.Run(), S_OK);
        for (const WaitingTask& task : tasks)
            EXPECT_EQ(task.runs.load(), 1) << "batch " << batch;
    }
}

// Dependents queued before their prerequisites: the caller passes over them and comes back, and
// the workers it woke may hold the prerequisites.
TEST(XTThreadPoolRunTest, TasksRunOnlyAfterTheirPrerequisites)
{
    for (uint32_t workers : {0u, 1u, 4u})
    {
        XTThreadPoolLocal pool;
        if (workers > 0)
        {
            ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        }
        for (int batch = 0; batch < 50; ++batch)
        {
            std::vector<ThreadNotingTask> tasks(6);
            std::atomic<int> order{0};
            for (ThreadNotingTask& task : tasks)
                task.order = &order;
            // 0 waits for 1 and 2, 1 for 3, 2 for 4 and 5; the prerequisites sometimes long.
            const std::pair<int, int> links[] = {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {2, 5}};
            for (const auto& [task, prerequisite] : links)
                ASSERT_EQ(XTTask::AddPrerequisite(&tasks[size_t(task)], &tasks[size_t(prerequisite)]), S_OK);
            for (size_t i = 3; i < tasks.size(); ++i)
                tasks[i].busy = std::chrono::microseconds(batch % 3 == 0 ? 100 : 0);
            for (ThreadNotingTask& task : tasks)
                ASSERT_EQ(pool.AddTask(&task), S_OK);
            ASSERT_EQ(pool.Run(), S_OK);
            for (const ThreadNotingTask& task : tasks)
            {
                EXPECT_EQ(task.runs.load(), 1) << workers << " workers, batch " << batch;
                EXPECT_EQ(task.GetPendingCount(), 0);
            }
            for (const auto& [task, prerequisite] : links)
                EXPECT_GT(tasks[size_t(task)].ranAt, tasks[size_t(prerequisite)].ranAt)
                    << workers << " workers, batch " << batch << ": " << task << " after " << prerequisite;
        }
    }
}

// A frame's chain of jobs, each the prerequisite of the next and each outlasting a wake-up: no
// job is ever ready beside the one the caller takes next, so no sleeping worker is woken (a worker
// woken for nothing keeps the caller waiting for its answer), whichever order they were queued in.
TEST(XTThreadPoolRunTest, AChainOfLongJobsWakesNoSleepingWorker)
{
    struct Case
    {
        uint32_t workers;
        bool queuedLastFirst;
    };
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{8, false}, Case{3, true}, Case{8, true}})
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(c.workers, -1, -1), 0);
        for (int batch = 0; batch < 3; ++batch)
        {
            LetTheWorkersFallAsleep();
            const uint64_t wakesBefore = pool.GetWakeCount();
            std::vector<ThreadNotingTask> tasks(4);
            std::atomic<int> order{0};
            for (size_t i = 0; i < tasks.size(); ++i)
            {
                tasks[i].order = &order;
                tasks[i].busy = std::chrono::microseconds(200);
                if (i > 0)
                {
                    ASSERT_EQ(XTTask::AddPrerequisite(&tasks[i], &tasks[i - 1]), S_OK);
                }
            }
            for (size_t i = 0; i < tasks.size(); ++i)
                ASSERT_EQ(pool.AddTask(&tasks[c.queuedLastFirst ? tasks.size() - 1 - i : i]), S_OK);
            ASSERT_EQ(pool.Run(), S_OK);
            EXPECT_EQ(pool.GetWakeCount(), wakesBefore) << c.workers << " workers, batch " << batch;
            for (size_t i = 0; i < tasks.size(); ++i)
            {
                EXPECT_EQ(tasks[i].runs.load(), 1);
                EXPECT_EQ(tasks[i].ranAt, int(i) + 1) << "task " << i;
                EXPECT_EQ(tasks[i].ranOn, std::this_thread::get_id()) << c.workers << " workers, task " << i;
            }
        }
    }
}

// A long first job that releases many long ones: they are ready together, so the sleepers are
// woken for them and the fan-out is shared.
TEST(XTThreadPoolRunTest, AFanOutBehindALongFirstJobIsShared)
{
    for (uint32_t workers : {1u, 4u})
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        LetTheWorkersFallAsleep();
        const uint64_t wakesBefore = pool.GetWakeCount();
        std::vector<ThreadNotingTask> tasks(7);
        std::atomic<int> order{0};
        tasks[0].busy = std::chrono::microseconds(300);
        for (size_t i = 0; i < tasks.size(); ++i)
        {
            tasks[i].order = &order;
            if (i > 0)
            {
                tasks[i].busy = std::chrono::milliseconds(10);
                ASSERT_EQ(XTTask::AddPrerequisite(&tasks[i], &tasks[0]), S_OK);
            }
        }
        for (ThreadNotingTask& task : tasks)
            ASSERT_EQ(pool.AddTask(&task), S_OK);
        ASSERT_EQ(pool.Run(), S_OK);
        EXPECT_GT(pool.GetWakeCount(), wakesBefore) << workers << " workers";
        std::set<std::thread::id> threads;
        for (size_t i = 0; i < tasks.size(); ++i)
        {
            EXPECT_EQ(tasks[i].runs.load(), 1);
            if (i > 0)
            {
                EXPECT_GT(tasks[i].ranAt, tasks[0].ranAt);
                threads.insert(tasks[i].ranOn);
            }
        }
        EXPECT_GT(threads.size(), 1u) << workers << " workers";
    }
}
