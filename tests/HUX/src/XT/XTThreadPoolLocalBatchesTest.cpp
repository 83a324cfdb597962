// The pool's hand-out and wake-up over many batches: every size from none to the queue's limit,
// idle gaps that put workers to sleep, tasks that try to queue tasks, pools destroyed with a
// batch in flight, and tasks elsewhere that wait for a prerequisite (the hand-out then asks
// each task whether it may run).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <time.h>
#include <vector>

#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
class Tiny : public XTTask
{
public:
    int Run() override
    {
        runs.fetch_add(1, std::memory_order_relaxed);
        if (total)
            total->fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    std::atomic<int> runs{0};
    std::atomic<int>* total = nullptr;
};

// Queues tasks on the pool it runs on.
class Spawner : public XTTask
{
public:
    int Run() override
    {
        refused = pool->AddTask(&child) != S_OK;
        ++runs;
        return 0;
    }
    XTThreadPoolLocal* pool = nullptr;
    Tiny child;
    bool refused = false;
    int runs = 0;
};
} // namespace

TEST(XTThreadPoolLocalBatches, ThousandsOfShortBatchesEachRunOnceAndWaitSeesThemAll)
{
    for (uint32_t workers : {1u, 2u, 8u, 15u})
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        std::vector<std::unique_ptr<Tiny>> tasks;
        for (int i = 0; i < 100; ++i)
            tasks.push_back(std::make_unique<Tiny>());
        std::vector<int> expected(tasks.size(), 0);
        std::atomic<int> total{0};
        for (auto& t : tasks)
            t->total = &total;
        int sum = 0;
        for (int batch = 0; batch < 4000; ++batch)
        {
            const size_t count = (batch * 37 + batch / 7) % 101;
            for (size_t i = 0; i < count; ++i)
            {
                ASSERT_EQ(pool.AddTask(tasks[i].get()), S_OK);
                ++expected[i];
            }
            sum += static_cast<int>(count);
            const HRESULT kicked = pool.Kick();
            ASSERT_EQ(kicked, count == 0 ? S_FALSE : S_OK);
            pool.Wait();
            ASSERT_EQ(total.load(), sum) << "batch " << batch << " workers " << workers;
            if (batch % 97 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            else if (batch % 5 == 0)
            {
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(batch % 30);
                while (std::chrono::steady_clock::now() < until)
                {
                }
            }
        }
        for (size_t i = 0; i < tasks.size(); ++i)
            ASSERT_EQ(tasks[i]->runs.load(), expected[i]);
    }
}

TEST(XTThreadPoolLocalBatches, JobsThatQueueJobsAreRefusedAndTheBatchEnds)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    std::vector<std::unique_ptr<Spawner>> spawners;
    for (int i = 0; i < 20; ++i)
    {
        spawners.push_back(std::make_unique<Spawner>());
        spawners.back()->pool = &pool;
    }
    for (int batch = 0; batch < 200; ++batch)
    {
        for (auto& s : spawners)
            ASSERT_EQ(pool.AddTask(s.get()), S_OK);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
    }
    for (auto& s : spawners)
    {
        EXPECT_EQ(s->runs, 200);
        EXPECT_TRUE(s->refused);
        EXPECT_EQ(s->child.runs.load(), 0);
    }
    // The pool is idle and takes a new batch.
    ASSERT_EQ(pool.AddTask(&spawners[0]->child), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_EQ(spawners[0]->child.runs.load(), 1);
}

TEST(XTThreadPoolLocalBatches, ShutdownWhileBusyRunsEverythingOnce)
{
    for (int round = 0; round < 300; ++round)
    {
        std::vector<std::unique_ptr<Tiny>> tasks;
        for (int i = 0; i < round % 40 + 1; ++i)
            tasks.push_back(std::make_unique<Tiny>());
        {
            XTThreadPoolLocal pool;
            ASSERT_EQ(pool.Start(1 + round % 9, -1, -1), 0);
            if (round % 3 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            for (auto& t : tasks)
                ASSERT_EQ(pool.AddTask(t.get()), S_OK);
            ASSERT_EQ(pool.Kick(), S_OK);
        }
        for (auto& t : tasks)
            ASSERT_EQ(t->runs.load(), 1) << round;
    }
}

TEST(XTThreadPoolLocalBatches, WaitingCountFollowsTasksDestroyedWhilePending)
{
    const int before = XTTask::GetWaitingCount();
    {
        Tiny prerequisite;
        Tiny unrun;
        auto a = std::make_unique<Tiny>();
        auto b = std::make_unique<Tiny>();
        ASSERT_EQ(XTTask::AddPrerequisite(a.get(), &unrun), S_OK);
        ASSERT_EQ(XTTask::AddPrerequisite(b.get(), &prerequisite), S_OK);
        EXPECT_EQ(XTTask::GetWaitingCount(), before + 2);
        a.reset();
        EXPECT_EQ(XTTask::GetWaitingCount(), before + 1);
    }
    EXPECT_EQ(XTTask::GetWaitingCount(), before + 0);
    {
        Tiny prerequisite;
        auto b = std::make_unique<Tiny>();
        ASSERT_EQ(XTTask::AddPrerequisite(b.get(), &prerequisite), S_OK);
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(2, -1, -1), 0);
        ASSERT_EQ(pool.AddTask(b.get()), S_OK);
        ASSERT_EQ(pool.AddTask(&prerequisite), S_OK);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        EXPECT_EQ(b->runs.load(), 1);
        EXPECT_EQ(XTTask::GetWaitingCount(), before);
    }
    EXPECT_EQ(XTTask::GetWaitingCount(), before);
    // A pending task whose prerequisite is destroyed first, then itself.
    {
        auto prerequisite = std::make_unique<Tiny>();
        Tiny dependent;
        ASSERT_EQ(XTTask::AddPrerequisite(&dependent, prerequisite.get()), S_OK);
        prerequisite.reset();
        EXPECT_EQ(XTTask::GetWaitingCount(), before + 1);
    }
    EXPECT_EQ(XTTask::GetWaitingCount(), before);
}

// Batches kicked before, while and after a task outside them waits for a prerequisite (the
// hand-out then asks each task whether it may run) each run whole.
TEST(XTThreadPoolLocalBatches, BatchesWithAndWithoutWaitingTasksElsewhere)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    std::vector<std::unique_ptr<Tiny>> tasks;
    for (int i = 0; i < 50; ++i)
        tasks.push_back(std::make_unique<Tiny>());
    Tiny never;
    auto pendingElsewhere = std::make_unique<Tiny>();
    for (int batch = 0; batch < 500; ++batch)
    {
        if (batch == 100)
        {
            ASSERT_EQ(XTTask::AddPrerequisite(pendingElsewhere.get(), &never), S_OK);
        }
        if (batch == 300)
            pendingElsewhere.reset();
        for (auto& t : tasks)
            ASSERT_EQ(pool.AddTask(t.get()), S_OK);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        for (auto& t : tasks)
            ASSERT_EQ(t->runs.load(), batch + 1);
    }
}

// Counts 0, 1 and many workers and tasks, including the queue's limit.
TEST(XTThreadPoolLocalBatches, CountsAtTheEdges)
{
    for (uint32_t workers : {1u, 2u, 16u, 40u})
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        std::vector<std::unique_ptr<Tiny>> tasks;
        for (uint32_t i = 0; i < XTThreadPoolLocal::kMaxTasks; ++i)
            tasks.push_back(std::make_unique<Tiny>());
        // Around the worker count, around a turn's largest share, and the queue's limit.
        const uint32_t counts[] = {1u, 2u, workers - 1, workers, workers + 1, 2 * workers * 16,
                                   2 * workers * 16 + 1, XTThreadPoolLocal::kMaxTasks};
        int want = 0;
        for (uint32_t count : counts)
        {
            if (count == 0)
                continue;
            want += static_cast<int>(count);
            for (uint32_t i = 0; i < count; ++i)
                ASSERT_EQ(pool.AddTask(tasks[i].get()), S_OK);
            ASSERT_EQ(pool.Kick(), S_OK);
            pool.Wait();
        }
        int sum = 0;
        for (auto& t : tasks)
            sum += t->runs.load();
        EXPECT_EQ(sum, want);
    }
}

namespace
{
// Notes the order it ran in among the tasks of its batch.
class Ordered : public XTTask
{
public:
    int Run() override
    {
        place = clock->fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    std::atomic<int>* clock = nullptr;
    int place = -1;
};
} // namespace

// Pools on several threads at once, each batch a chain of three linked tasks among free ones:
// links made and released on one thread change whether the others' batches are handed out in
// order, and every chain still runs in its order.
TEST(XTThreadPoolLocalBatches, ChainsOnPoolsOfSeveralThreadsRunInOrder)
{
    std::atomic<int> bad{0};
    auto owner = [&bad](int who)
    {
        XTThreadPoolLocal pool;
        if (pool.Start(2 + who % 3, -1, -1) != 0)
        {
            ++bad;
            return;
        }
        std::atomic<int> clock{0};
        for (int batch = 0; batch < 300; ++batch)
        {
            std::vector<std::unique_ptr<Ordered>> tasks;
            for (int i = 0; i < 3 + batch % 20; ++i)
            {
                tasks.push_back(std::make_unique<Ordered>());
                tasks.back()->clock = &clock;
            }
            // Every other batch links nothing, so it may be handed out in order while other
            // threads' chains wait.
            const bool chained = batch % 2 == 0;
            if (chained && (XTTask::AddPrerequisite(tasks[1].get(), tasks[0].get()) != S_OK ||
                            XTTask::AddPrerequisite(tasks[2].get(), tasks[1].get()) != S_OK))
                ++bad;
            // The chain's head is queued last.
            for (size_t i = tasks.size(); i-- > 0;)
                if (pool.AddTask(tasks[i].get()) != S_OK)
                    ++bad;
            clock = 0;
            if (pool.Kick() != S_OK)
                ++bad;
            pool.Wait();
            for (const auto& task : tasks)
                bad += task->place < 0;
            if (chained && !(tasks[0]->place < tasks[1]->place && tasks[1]->place < tasks[2]->place))
                ++bad;
        }
    };
    std::vector<std::thread> owners;
    for (int who = 0; who < 4; ++who)
        owners.emplace_back(owner, who);
    for (auto& thread : owners)
        thread.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(XTTask::GetWaitingCount(), 0);
}

// Between frames the pool is idle: its workers sleep rather than spin a core each, whether the
// last batch woke them from sleep or found them watching, and the next batch after the idle
// spell still runs whole.
TEST(XTThreadPoolLocalBatches, AnIdlePoolsWorkersSleepAndWakeForTheNextBatch)
{
    const auto cpuSeconds = []
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    };
    constexpr uint32_t kWorkers = 8;
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(kWorkers, -1, -1), 0);
    std::vector<std::unique_ptr<Tiny>> tasks;
    for (uint32_t i = 0; i < kWorkers; ++i)
        tasks.push_back(std::make_unique<Tiny>());
    for (int spell = 0; spell < 3; ++spell)
    {
        // Back-to-back batches leave the workers watching for the next kick.
        for (int batch = 0; batch < 20; ++batch)
        {
            for (auto& t : tasks)
                ASSERT_EQ(pool.AddTask(t.get()), S_OK);
            ASSERT_EQ(pool.Kick(), S_OK);
            pool.Wait();
        }
        const double before = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Eight spinning workers would spend 1.6 s of processor time here.
        EXPECT_LT(cpuSeconds() - before, 0.1) << "spell " << spell;
    }
    for (auto& t : tasks)
        EXPECT_EQ(t->runs.load(), 60);
}

namespace
{
// A job long enough for a batch of two to be in flight while another thread looks at the pool.
class Spin : public XTTask
{
public:
    int Run() override
    {
        volatile uint32_t sum = 0;
        for (uint32_t i = 0; i < length; ++i)
            sum = sum + i;
        done.store(true, std::memory_order_release);
        return 0;
    }
    uint32_t length = 0;
    std::atomic<bool> done{false};
};
} // namespace

// The general pool has more than one user: a thread may wait for whatever batch is in flight
// (as the snapshot hash does before it queues its halves) while the batch's own kicker or runner
// waits for it too. Answers are only counted, so two threads taking them at once would split
// them: one left waiting for answers the other took, or returning before its own jobs ran on the
// next batch. Each waiter returns once the batch has run, over a start, a stop and a start again.
TEST(XTThreadPoolLocalBatches, AnotherThreadWaitingMeanwhileLeavesEachBatchWaitedForWhole)
{
    XTThreadPoolLocal pool;
    for (int session = 0; session < 2; ++session)
    {
        ASSERT_EQ(pool.Start(8, -1, -1), 0);
        std::atomic<bool> stop{false};
        std::atomic<int> busyWaits{0};
        std::thread other(
            [&]
            {
                while (!stop.load())
                {
                    if (pool.IsBusy())
                        busyWaits.fetch_add(1);
                    pool.Wait();
                }
            });
        int early = 0;
        for (int batch = 0; batch < 3000; ++batch)
        {
            Spin first, second;
            first.length = 200 + (batch * 37) % 3000;
            second.length = 200 + (batch * 91) % 5000;
            pool.Wait();
            if (pool.AddTask(&first) != S_OK || pool.AddTask(&second) != S_OK)
            {
                ADD_FAILURE() << "the pool was busy after a wait, batch " << batch;
                break;
            }
            if (batch % 2 == 0)
            {
                ASSERT_EQ(pool.Kick(), S_OK);
                pool.Wait();
            }
            else
                ASSERT_EQ(pool.Run(), S_OK);
            if (!first.done.load(std::memory_order_acquire) || !second.done.load(std::memory_order_acquire))
            {
                ++early;
                while (!first.done.load() || !second.done.load())
                    std::this_thread::yield();
            }
        }
        stop.store(true);
        other.join();
        pool.Stop();
        EXPECT_EQ(early, 0) << "session " << session;
        EXPECT_GT(busyWaits.load(), 0) << "the other thread met batches in flight";
    }
}
