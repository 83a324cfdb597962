#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "SemaphoreCreateHook.h"
#include "ThreadCreateHook.h"
#include "XT/XTTask.h"
#include "XT/XTThread.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
// Counts its runs; when given a gate, first waits until the gate opens.
class CountingTask : public XTTask
{
public:
    int Run() override
    {
        while (gate != nullptr && !gate->load())
            std::this_thread::yield();
        ++runs;
        if (finished != nullptr)
            finished->fetch_add(1);
        return 0;
    }
    std::atomic<int> runs{0};
    std::atomic<bool>* gate = nullptr;
    std::atomic<int>* finished = nullptr;
};

std::vector<std::unique_ptr<CountingTask>> MakeTasks(size_t count, std::atomic<bool>* gate = nullptr,
                                                     std::atomic<int>* finished = nullptr)
{
    std::vector<std::unique_ptr<CountingTask>> tasks;
    for (size_t i = 0; i < count; ++i)
    {
        tasks.push_back(std::make_unique<CountingTask>());
        tasks.back()->gate = gate;
        tasks.back()->finished = finished;
    }
    return tasks;
}

void AddAll(XTThreadPoolLocal& pool, const std::vector<std::unique_ptr<CountingTask>>& tasks)
{
    for (const auto& task : tasks)
        ASSERT_EQ(pool.AddTask(task.get()), S_OK);
}

// Made on the first probe task a thread runs; its end is counted in the thread's last steps,
// before anyone waiting for the thread can go on.
std::atomic<int> g_probesMade{0};
std::atomic<int> g_probesEnded{0};

struct ThreadEndProbe
{
    ThreadEndProbe() { ++g_probesMade; }
    ~ThreadEndProbe() { ++g_probesEnded; }
};
thread_local ThreadEndProbe t_probe;

class ProbeTask : public XTTask
{
public:
    int Run() override
    {
        const ThreadEndProbe* probe = &t_probe;
        return probe != nullptr ? 0 : 1;
    }
};

// Runs batches of probe tasks, so that several workers have a probe that ends with them.
void RunProbeBatches(XTThreadPoolLocal& pool)
{
    std::vector<ProbeTask> tasks(16);
    for (int batch = 0; batch < 50; ++batch)
    {
        for (ProbeTask& task : tasks)
            ASSERT_EQ(pool.AddTask(&task), S_OK);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
    }
}

// Opens the gate a little after the caller has gone into Wait.
std::thread OpenLater(std::atomic<bool>& gate)
{
    return std::thread(
        [&gate]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.store(true);
        });
}
} // namespace

TEST(XTThreadPoolLocalTest, NewPoolIsNamedGeneralAndIdle)
{
    XTThreadPoolLocal pool;
    EXPECT_STREQ(pool.GetName(), "XTThreadPoolLocal");
    EXPECT_STREQ(pool.GetPoolName(), "XTT - Gen");
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_EQ(pool.Start(0, -1, -1), 2);
    EXPECT_FALSE(pool.IsStarted());
    pool.SetName(nullptr);
    EXPECT_STREQ(pool.GetPoolName(), "");
}

TEST(XTThreadPoolLocalTest, WorkersAreNamedAfterThePoolAndGetOneBitEach)
{
    XTThreadPoolLocal pool;
    pool.SetName("XT-Logical");
    ASSERT_EQ(pool.Start(3, -1, 300), 0);
    EXPECT_EQ(pool.Start(5, -1, 300), 0);
    ASSERT_EQ(pool.GetThreadCount(), 3u);
    EXPECT_STREQ(pool.GetThread(0)->GetName(), "XT-Logical->0\n");
    EXPECT_STREQ(pool.GetThread(2)->GetName(), "XT-Logical->2\n");
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pool.GetThread(i)->GetCPUAffinity(), 1 << i);
        EXPECT_EQ(pool.GetThread(i)->GetCPUPriority(), 300);
    }
    EXPECT_EQ(pool.GetThread(3), nullptr);

    XTThreadPoolLocal fixed;
    ASSERT_EQ(fixed.Start(2, 16, -1), 0);
    EXPECT_EQ(fixed.GetThread(1)->GetCPUAffinity(), 16);
}

TEST(XTThreadPoolLocalTest, KickReleasesOneWorkerPerTaskAtMostAllWorkers)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(8, -1, -1), 0);
    auto three = MakeTasks(3);
    AddAll(pool, three);
    ASSERT_EQ(pool.Kick(), S_OK);
    EXPECT_EQ(pool.GetReleasedCount(), 3u);
    pool.Wait();
    for (const auto& task : three)
        EXPECT_EQ(task->runs.load(), 1);
    EXPECT_EQ(pool.GetReleasedCount(), 0u);
    EXPECT_FALSE(pool.IsBusy());

    auto twenty = MakeTasks(20);
    AddAll(pool, twenty);
    ASSERT_EQ(pool.Kick(), S_OK);
    EXPECT_EQ(pool.GetReleasedCount(), 8u);
    pool.Wait();
    for (const auto& task : twenty)
        EXPECT_EQ(task->runs.load(), 1);
}

TEST(XTThreadPoolLocalTest, WaitReturnsOnlyAfterEveryTaskRan)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    std::atomic<bool> gate{false};
    std::atomic<int> finished{0};
    auto tasks = MakeTasks(50, &gate, &finished);
    AddAll(pool, tasks);
    ASSERT_EQ(pool.Kick(), S_OK);
    std::thread opener = OpenLater(gate);
    pool.Wait();
    EXPECT_EQ(finished.load(), 50);
    opener.join();
}

TEST(XTThreadPoolLocalTest, WaitWithoutKickReturns)
{
    XTThreadPoolLocal unstarted;
    unstarted.Wait();
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    pool.Wait();
    auto tasks = MakeTasks(1);
    AddAll(pool, tasks);
    pool.Wait();
    EXPECT_EQ(tasks[0]->runs.load(), 0);
    EXPECT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_EQ(tasks[0]->runs.load(), 1);
}

TEST(XTThreadPoolLocalTest, KickWithNothingQueuedDoesNothing)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    EXPECT_EQ(pool.Kick(), S_FALSE);
    EXPECT_FALSE(pool.IsBusy());
    pool.Wait();
}

TEST(XTThreadPoolLocalTest, AddTaskRefusesNullAndTasksWhileBusy)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    EXPECT_EQ(pool.AddTask(nullptr), E_INVALIDARG);
    std::atomic<bool> gate{false};
    auto tasks = MakeTasks(2, &gate);
    ASSERT_EQ(pool.AddTask(tasks[0].get()), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    EXPECT_EQ(pool.AddTask(tasks[1].get()), E_FAIL);
    gate.store(true);
    pool.Wait();
    EXPECT_EQ(tasks[0]->runs.load(), 1);
    EXPECT_EQ(tasks[1]->runs.load(), 0);
}

TEST(XTThreadPoolLocalTest, FullQueueRefusesTheTaskAndRunsTheRest)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    auto tasks = MakeTasks(XTThreadPoolLocal::kMaxTasks + 1);
    for (uint32_t i = 0; i < XTThreadPoolLocal::kMaxTasks; ++i)
        ASSERT_EQ(pool.AddTask(tasks[i].get()), S_OK);
    EXPECT_EQ(pool.AddTask(tasks.back().get()), E_OUTOFMEMORY);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    for (uint32_t i = 0; i < XTThreadPoolLocal::kMaxTasks; ++i)
        ASSERT_EQ(tasks[i]->runs.load(), 1) << i;
    EXPECT_EQ(tasks.back()->runs.load(), 0);
    // The next batch has the whole queue again.
    EXPECT_EQ(pool.AddTask(tasks.back().get()), S_OK);
}

TEST(XTThreadPoolLocalTest, SecondKickWhileBusyLeavesWaitWhole)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(8, -1, -1), 0);
    std::atomic<bool> gate{false};
    std::atomic<int> finished{0};
    auto first = MakeTasks(4, &gate, &finished);
    AddAll(pool, first);
    ASSERT_EQ(pool.Kick(), S_OK);
    EXPECT_EQ(pool.Kick(), S_FALSE);
    EXPECT_EQ(pool.GetReleasedCount(), 4u);
    std::thread opener = OpenLater(gate);
    pool.Wait();
    EXPECT_EQ(finished.load(), 4);
    opener.join();

    // No signal of the first batch is left over to let the next Wait out early.
    std::atomic<bool> secondGate{false};
    std::atomic<int> secondFinished{0};
    auto second = MakeTasks(4, &secondGate, &secondFinished);
    AddAll(pool, second);
    ASSERT_EQ(pool.Kick(), S_OK);
    std::thread secondOpener = OpenLater(secondGate);
    pool.Wait();
    EXPECT_EQ(secondFinished.load(), 4);
    secondOpener.join();
}

TEST(XTThreadPoolLocalTest, KickOnUnstartedPoolRunsTheBatchAndStaysUsable)
{
    XTThreadPoolLocal pool;
    auto tasks = MakeTasks(3);
    AddAll(pool, tasks);
    EXPECT_EQ(pool.Kick(), S_OK);
    for (const auto& task : tasks)
        EXPECT_EQ(task->runs.load(), 1);
    EXPECT_FALSE(pool.IsBusy());
    pool.Wait();

    ASSERT_EQ(pool.AddTask(tasks[0].get()), S_OK);
    EXPECT_EQ(pool.Kick(), S_OK);
    EXPECT_EQ(tasks[0]->runs.load(), 2);
}

// A pool without workers runs a kicked batch on the kicking thread. Another thread's Kick and
// Wait meanwhile must not leave it believing the batch is done: its tasks (and their results)
// are still in use until the kicker's run ends.
TEST(XTThreadPoolLocalTest, WaitOnUnstartedPoolReturnsOnlyOnceTheBatchAnotherThreadRunsHasRun)
{
    XTThreadPoolLocal pool;
    std::atomic<bool> gate{false};
    std::atomic<int> finished{0};
    auto tasks = MakeTasks(2, &gate, &finished);
    AddAll(pool, tasks);
    std::thread kicker([&] { EXPECT_EQ(pool.Kick(), S_OK); });
    // The kicker is in the batch once it has marked the pool busy.
    while (!pool.IsBusy() && finished.load() == 0)
        std::this_thread::yield();
    auto late = MakeTasks(1);
    EXPECT_EQ(pool.AddTask(late[0].get()), E_FAIL) << "refused while the batch runs";
    EXPECT_EQ(pool.Kick(), S_FALSE);
    std::thread opener = OpenLater(gate);
    pool.Wait();
    EXPECT_EQ(finished.load(), 2) << "Wait returned with the batch still running on the kicker";
    EXPECT_FALSE(pool.IsBusy());
    kicker.join();
    opener.join();
    // Usable again: a batch of this thread's own runs here.
    ASSERT_EQ(pool.AddTask(late[0].get()), S_OK);
    EXPECT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_EQ(late[0]->runs.load(), 1);
}

TEST(XTThreadPoolLocalTest, TasksAddedFromSeveralThreadsAllRunOnce)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(8, -1, -1), 0);
    constexpr int kAdders = 4;
    constexpr int kPerAdder = 250;
    auto tasks = MakeTasks(kAdders * kPerAdder);
    std::atomic<int> refused{0};
    std::vector<std::thread> adders;
    for (int a = 0; a < kAdders; ++a)
    {
        adders.emplace_back(
            [&, a]
            {
                for (int i = 0; i < kPerAdder; ++i)
                    refused += pool.AddTask(tasks[a * kPerAdder + i].get()) != S_OK;
            });
    }
    for (std::thread& adder : adders)
        adder.join();
    EXPECT_EQ(refused.load(), 0);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    for (const auto& task : tasks)
        ASSERT_EQ(task->runs.load(), 1);
}

TEST(XTThreadPoolLocalTest, ManyBatchesInARowEachRunWhole)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(8, -1, -1), 0);
    auto tasks = MakeTasks(37);
    for (int batch = 1; batch <= 200; ++batch)
    {
        AddAll(pool, tasks);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        for (const auto& task : tasks)
            ASSERT_EQ(task->runs.load(), batch);
    }
}

// Pauses between batches from none to longer than a worker watches for the next kick, so that
// kicks find the workers awake, falling asleep and asleep, in every mix: each batch still runs
// whole (a release lost between a waking and a sleeping worker would hang Wait here), and
// destroying the pool afterwards still joins every worker.
TEST(XTThreadPoolLocalTest, BatchesWhileWorkersFallAsleepEachRunWhole)
{
    for (uint32_t workers : {1u, 3u, 8u})
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        auto tasks = MakeTasks(9);
        std::vector<int> expected(tasks.size(), 0);
        for (int batch = 0; batch < 3000; ++batch)
        {
            const size_t count = 1 + static_cast<size_t>(batch) % tasks.size();
            for (size_t i = 0; i < count; ++i)
            {
                ASSERT_EQ(pool.AddTask(tasks[i].get()), S_OK);
                ++expected[i];
            }
            ASSERT_EQ(pool.Kick(), S_OK);
            pool.Wait();
            for (size_t i = 0; i < tasks.size(); ++i)
                ASSERT_EQ(tasks[i]->runs.load(), expected[i]) << "batch " << batch << ", task " << i;
            // Busy, not asleep: a sleeping owner overshoots short pauses by far.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds((batch * 7) % 45);
            while (std::chrono::steady_clock::now() < until)
            {
            }
        }
    }
}

// Each task waits (for a while at most) until every task of its batch has started, which only
// happens when the batch is spread one task a worker: a worker handed several at once would
// run them one after another.
class MeetingTask : public XTTask
{
public:
    int Run() override
    {
        const int arrived = started->fetch_add(1) + 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (started->load() < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        met = arrived <= expected && started->load() >= expected;
        return 0;
    }
    std::atomic<int>* started = nullptr;
    int expected = 0;
    bool met = false;
};

TEST(XTThreadPoolLocalTest, ASmallBatchIsSpreadOverTheWorkers)
{
    constexpr int kWorkers = 8;
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(kWorkers, -1, -1), 0);
    std::vector<MeetingTask> tasks(kWorkers);
    for (int batch = 0; batch < 4; ++batch)
    {
        std::atomic<int> started{0};
        for (MeetingTask& task : tasks)
        {
            task.started = &started;
            task.expected = kWorkers;
            ASSERT_EQ(pool.AddTask(&task), S_OK);
        }
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        for (const MeetingTask& task : tasks)
            EXPECT_TRUE(task.met) << "batch " << batch;
        // Every other batch finds the workers asleep.
        if (batch % 2 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(XTThreadPoolLocalTest, DestroyJoinsEveryWorker)
{
    const int made = g_probesMade.load();
    const int ended = g_probesEnded.load();
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(8, -1, -1), 0);
        RunProbeBatches(pool);
        EXPECT_GE(g_probesMade.load() - made, 1);
        EXPECT_EQ(g_probesEnded.load(), ended);
    }
    // Every worker that ran has ended entirely, not only said so.
    EXPECT_EQ(g_probesEnded.load() - ended, g_probesMade.load() - made);
}

TEST(XTThreadPoolLocalTest, DestroyAfterKickWithoutWaitFinishesTheBatch)
{
    auto tasks = MakeTasks(30);
    {
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(4, -1, -1), 0);
        AddAll(pool, tasks);
        ASSERT_EQ(pool.Kick(), S_OK);
    }
    for (const auto& task : tasks)
        EXPECT_EQ(task->runs.load(), 1);
}

// A stopped pool is the pool as made: its workers joined, batches run on the caller, and a
// later start (of another size) gives it workers that run whole batches again.
TEST(XTThreadPoolLocalTest, AStoppedPoolRunsOnTheCallerUntilItIsStartedAgain)
{
    const int made = g_probesMade.load();
    const int ended = g_probesEnded.load();
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    RunProbeBatches(pool);
    auto inFlight = MakeTasks(30);
    AddAll(pool, inFlight);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Stop();
    for (const auto& task : inFlight)
        EXPECT_EQ(task->runs.load(), 1) << "the batch in flight ends first";
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_EQ(pool.GetThreadCount(), 0u);
    EXPECT_EQ(g_probesEnded.load() - ended, g_probesMade.load() - made) << "every worker joined";

    class WhereTask : public XTTask
    {
    public:
        int Run() override
        {
            on = std::this_thread::get_id();
            return 0;
        }
        std::thread::id on;
    };
    WhereTask here;
    ASSERT_EQ(pool.AddTask(&here), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_EQ(here.on, std::this_thread::get_id());
    pool.Stop(); // stopping a pool not started changes nothing

    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    EXPECT_EQ(pool.GetThreadCount(), 2u);
    for (int round = 0; round < 3; ++round)
    {
        auto tasks = MakeTasks(20);
        AddAll(pool, tasks);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        for (const auto& task : tasks)
            EXPECT_EQ(task->runs.load(), 1) << "round " << round;
    }
    WhereTask there;
    ASSERT_EQ(pool.AddTask(&there), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_NE(there.on, std::this_thread::get_id());
}

TEST(XTThreadPoolLocalTest, WorkerWhoseThreadFailedIsLeftOut)
{
    const int made = g_probesMade.load();
    const int ended = g_probesEnded.load();
    {
        XTThreadPoolLocal pool;
        ArmThreadCreateFailures(0b0010);
        ASSERT_EQ(pool.Start(4, -1, -1), 0);
        DisarmThreadCreateFailures();
        EXPECT_EQ(pool.GetThreadCount(), 3u);
        EXPECT_STREQ(pool.GetThread(1)->GetName(), "XTT - Gen->2\n");
        auto tasks = MakeTasks(10);
        AddAll(pool, tasks);
        ASSERT_EQ(pool.Kick(), S_OK);
        EXPECT_EQ(pool.GetReleasedCount(), 3u);
        pool.Wait();
        for (const auto& task : tasks)
            EXPECT_EQ(task->runs.load(), 1);
        RunProbeBatches(pool);
    }
    EXPECT_EQ(g_probesEnded.load() - ended, g_probesMade.load() - made);
}

TEST(XTThreadPoolLocalTest, PoolWithNoThreadLeftStaysUnstartedAndStillRuns)
{
    XTThreadPoolLocal pool;
    ArmThreadCreateFailures(0b11);
    EXPECT_EQ(pool.Start(2, -1, -1), 1);
    DisarmThreadCreateFailures();
    EXPECT_FALSE(pool.IsStarted());
    auto tasks = MakeTasks(2);
    AddAll(pool, tasks);
    EXPECT_EQ(pool.Kick(), S_OK);
    EXPECT_EQ(tasks[1]->runs.load(), 1);
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    EXPECT_EQ(pool.GetThreadCount(), 2u);
}

// Workers with no semaphore to block on would spin, and a Wait with none would return before
// the batch is done: such a pool does not start, and runs its batches on the caller.
TEST(XTThreadPoolLocalTest, PoolWhoseSemaphoresCannotBeMadeStaysUnstartedAndStillRuns)
{
    ArmSemaphoreCreateFailures();
    auto pool = std::make_unique<XTThreadPoolLocal>();
    EXPECT_NE(pool->Start(2, -1, -1), 0);
    DisarmSemaphoreCreateFailures();
    EXPECT_FALSE(pool->IsStarted());
    EXPECT_EQ(pool->GetThreadCount(), 0u);
    auto tasks = MakeTasks(3);
    AddAll(*pool, tasks);
    EXPECT_EQ(pool->Kick(), S_OK);
    pool->Wait();
    for (const auto& task : tasks)
        EXPECT_EQ(task->runs.load(), 1);

    // Once they can be made, the pool starts as any other.
    ASSERT_EQ(pool->Start(2, -1, -1), 0);
    auto more = MakeTasks(4);
    AddAll(*pool, more);
    ASSERT_EQ(pool->Kick(), S_OK);
    pool->Wait();
    for (const auto& task : more)
        EXPECT_EQ(task->runs.load(), 1);
}

TEST(XTThreadPoolLocalTest, JobsRunOnWorkersThatHaveSerialNumbers)
{
    class IdTask : public XTTask
    {
    public:
        int Run() override
        {
            id = XTThread::GetCurrentId();
            return 0;
        }
        uint32_t id = 0;
    };
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, -1), 0);
    IdTask task;
    ASSERT_EQ(pool.AddTask(&task), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_TRUE(task.id == pool.GetThread(0)->GetSerialNumber() ||
                task.id == pool.GetThread(1)->GetSerialNumber());
    EXPECT_NE(task.id, 0u);
}

// A stop that comes right after a batch meets workers that have just answered: whatever the stop
// exchange leaves over must not count as a release or an answer of the next start's batches.
TEST(XTThreadPoolLocalTest, EachStartAfterAStopWaitsForItsWholeBatch)
{
    XTThreadPoolLocal pool;
    for (int cycle = 0; cycle < 300; ++cycle)
    {
        ASSERT_EQ(pool.Start(2, -1, -1), 0);
        for (int batch = 0; batch < 2; ++batch)
        {
            auto tasks = MakeTasks(20);
            AddAll(pool, tasks);
            ASSERT_EQ(pool.Kick(), S_OK);
            pool.Wait();
            for (const auto& task : tasks)
                ASSERT_EQ(task->runs.load(), 1) << "cycle " << cycle << ", batch " << batch;
        }
        pool.Stop();
    }
}
