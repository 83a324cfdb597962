// The job pool where its users meet: several threads kicking and waiting on a pool without
// workers, tasks that call back into the pool that runs them, tasks queued before the workers
// came, and the pool destroyed while another thread runs a batch on it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "XT/XTTask.h"
#include "XT/XTThread.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
class CountTask : public XTTask
{
public:
    int Run() override
    {
        while (gate != nullptr && !gate->load())
            std::this_thread::yield();
        if (started != nullptr)
            started->store(true);
        ++runs;
        serial = XTThread::GetCurrentId();
        return 0;
    }
    std::atomic<int> runs{0};
    std::atomic<uint32_t> serial{0};
    std::atomic<bool>* gate = nullptr;
    std::atomic<bool>* started = nullptr;
};

// Calls back into the pool that runs it: a kick, a wait and an addition, as a job that takes a
// snapshot would.
class ReentrantTask : public XTTask
{
public:
    explicit ReentrantTask(XTThreadPoolLocal& pool) : m_pool(pool) {}
    int Run() override
    {
        kick = m_pool.Kick();
        m_pool.Wait();
        added = m_pool.AddTask(&other);
        ++runs;
        return 0;
    }
    XTThreadPoolLocal& m_pool;
    CountTask other;
    HRESULT kick = E_NOTIMPL;
    HRESULT added = E_NOTIMPL;
    std::atomic<int> runs{0};
};
} // namespace

// Each thread queues its own task, kicks and waits; after its Wait its task has run, whichever
// of them ran the batch. A task refused because another thread's batch was under way is queued
// again once that batch is over.
TEST(XTThreadPoolReviewProbe, ThreadsKickingAndWaitingOnAPoolWithoutWorkersEachFindTheirTaskRun)
{
    for (int threads : {2, 3})
    {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        XTThreadPoolLocal pool;
        constexpr int kRounds = 300;
        std::vector<std::unique_ptr<CountTask>> tasks;
        for (int t = 0; t < threads; ++t)
            tasks.push_back(std::make_unique<CountTask>());
        std::atomic<int> early{0};
        std::vector<std::thread> users;
        for (int t = 0; t < threads; ++t)
            users.emplace_back([&, t] {
                CountTask& mine = *tasks[t];
                for (int round = 0; round < kRounds; ++round)
                {
                    while (pool.AddTask(&mine) != S_OK)
                        pool.Wait();
                    pool.Kick();
                    pool.Wait();
                    if (mine.runs.load() != round + 1)
                        ++early;
                }
            });
        for (std::thread& user : users)
            user.join();
        EXPECT_EQ(early.load(), 0) << "a Wait returned before its thread's task had run";
        for (const auto& task : tasks)
            EXPECT_EQ(task->runs.load(), kRounds);
        EXPECT_FALSE(pool.IsBusy());
    }
}

// A task that kicks, waits on and adds to the pool running its batch comes back at once, on a
// pool without workers (the batch runs on the kicker) and on a started one (on a worker).
TEST(XTThreadPoolReviewProbe, ATaskCallingBackIntoItsOwnPoolReturnsAtOnce)
{
    for (bool started : {false, true})
    {
        SCOPED_TRACE(started ? "started" : "without workers");
        XTThreadPoolLocal pool;
        if (started)
        {
            ASSERT_EQ(pool.Start(2, -1, -1), 0);
        }
        ReentrantTask task(pool);
        CountTask plain;
        ASSERT_EQ(pool.AddTask(&task), S_OK);
        ASSERT_EQ(pool.AddTask(&plain), S_OK);
        EXPECT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        EXPECT_EQ(task.runs.load(), 1);
        EXPECT_EQ(plain.runs.load(), 1);
        EXPECT_EQ(task.kick, S_FALSE) << "the batch is running";
        EXPECT_EQ(task.added, E_FAIL) << "refused while the batch runs";
        EXPECT_EQ(task.other.runs.load(), 0);
        EXPECT_FALSE(pool.IsBusy());

        // The pool is whole afterwards: the next batch runs and is waited for.
        ASSERT_EQ(pool.AddTask(&plain), S_OK);
        EXPECT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        EXPECT_EQ(plain.runs.load(), 2);
    }
}

// Tasks queued while the pool had no workers go out to the workers of the first kick after
// Start, once each.
TEST(XTThreadPoolReviewProbe, TasksQueuedBeforeStartRunOnTheWorkersOfTheNextKick)
{
    XTThreadPoolLocal pool;
    std::vector<std::unique_ptr<CountTask>> tasks;
    for (int i = 0; i < 5; ++i)
    {
        tasks.push_back(std::make_unique<CountTask>());
        ASSERT_EQ(pool.AddTask(tasks.back().get()), S_OK);
    }
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    EXPECT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    for (const auto& task : tasks)
    {
        EXPECT_EQ(task->runs.load(), 1);
        EXPECT_NE(task->serial.load(), 0u) << "ran on a worker";
    }
}

// The pool is destroyed while another thread's kick runs the batch on it (no workers): the
// destruction waits for that run, which still uses the pool until it ends.
TEST(XTThreadPoolReviewProbe, DestroyingAPoolWithoutWorkersWaitsForTheBatchAnotherThreadRuns)
{
    auto pool = std::make_unique<XTThreadPoolLocal>();
    std::atomic<bool> gate{false};
    std::atomic<bool> running{false};
    std::atomic<bool> destroyed{false};
    CountTask task;
    task.gate = &gate;
    task.started = &running;
    CountTask second;
    ASSERT_EQ(pool->AddTask(&task), S_OK);
    ASSERT_EQ(pool->AddTask(&second), S_OK);
    XTThreadPoolLocal* runningPool = pool.get();
    std::thread kicker([&] { runningPool->Kick(); });
    // Marked busy once the kicker has begun the batch.
    while (!runningPool->IsBusy())
        std::this_thread::yield();
    std::thread destroyer([&] {
        pool.reset();
        destroyed = true;
    });
    // Give a destruction that does not wait time to finish before the batch does; not a measure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool destroyedDuringBatch = destroyed.load();
    gate = true;
    kicker.join();
    destroyer.join();
    EXPECT_FALSE(destroyedDuringBatch) << "the pool went while a batch ran on it";
    EXPECT_EQ(task.runs.load(), 1);
    EXPECT_EQ(second.runs.load(), 1);
}
