/*
 * Checks how tasks are linked as prerequisite and dependent, and how a pool orders them by those
 * links. A link raises the dependent's pending count and the prerequisite's dependent count
 * together, and releasing the prerequisite's dependents takes both back down. The pool tests queue
 * linked tasks, kick, and compare the ticks each task took from one shared counter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
std::atomic<int> g_clock{0};

// Notes when it ran on a clock shared by the whole batch.
class OrderedTask : public XTTask
{
public:
    int Run() override
    {
        // Incrementing first makes the earliest tick 1, so a ranAt of 0 means the task has not
        // run.
        ranAt = ++g_clock;
        return 0;
    }
    int ranAt = 0;
};
} // namespace

TEST(XTTaskTest, BaseRunAnswersOne)
{
    XTTask task;
    EXPECT_EQ(task.Run(), 1);
    EXPECT_EQ(task.GetPendingCount(), 0);
    EXPECT_EQ(task.GetDependentCount(), 0);
}

TEST(XTTaskTest, LinksAreMadeOnceAndNeverToNothingOrSelf)
{
    XTTask a;
    XTTask b;
    EXPECT_EQ(XTTask::AddPrerequisite(&b, &a), S_OK);
    EXPECT_EQ(XTTask::AddPrerequisite(&b, &a), S_FALSE);
    EXPECT_EQ(a.GetDependentCount(), 1);
    EXPECT_EQ(b.GetPendingCount(), 1);
    // The same link named from the prerequisite's side, so it counts as a duplicate.
    EXPECT_EQ(XTTask::AddDependent(&a, &b), S_FALSE);
    EXPECT_EQ(XTTask::AddPrerequisite(&a, &a), S_FALSE);
    EXPECT_EQ(XTTask::AddPrerequisite(&a, nullptr), S_FALSE);
    EXPECT_EQ(a.GetPendingCount(), 0);

    a.ReleaseDependents();
    EXPECT_EQ(a.GetDependentCount(), 0);
    EXPECT_EQ(b.GetPendingCount(), 0);
}

TEST(XTTaskTest, FullDependentListRefusesTheLink)
{
    XTTask prerequisite;
    std::vector<std::unique_ptr<XTTask>> dependents;
    // One task more than the limit, so the last finds the list full.
    for (int i = 0; i <= XTTask::kMaxDependents; ++i)
        dependents.push_back(std::make_unique<XTTask>());
    for (int i = 0; i < XTTask::kMaxDependents; ++i)
        ASSERT_EQ(XTTask::AddPrerequisite(dependents[i].get(), &prerequisite), S_OK);
    EXPECT_EQ(XTTask::AddPrerequisite(dependents.back().get(), &prerequisite), E_OUTOFMEMORY);
    EXPECT_EQ(prerequisite.GetDependentCount(), XTTask::kMaxDependents);
    // A refused link must not leave the task pending, or nothing would ever release it.
    EXPECT_EQ(dependents.back()->GetPendingCount(), 0);
}

TEST(XTTaskTest, PoolRunsATaskOnlyAfterAllItsPrerequisites)
{
    // With 0 workers the pool is never started and Kick runs the batch on this thread.
    for (uint32_t workers : {0u, 1u, 4u})
    {
        XTThreadPoolLocal pool;
        if (workers > 0)
        {
            ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        }
        OrderedTask a, b, c, d;
        // Queued dependents first, so the pool must pass over them and come back.
        ASSERT_EQ(XTTask::AddPrerequisite(&c, &a), S_OK);
        ASSERT_EQ(XTTask::AddPrerequisite(&c, &b), S_OK);
        ASSERT_EQ(XTTask::AddPrerequisite(&d, &c), S_OK);
        for (XTTask* task : {static_cast<XTTask*>(&d), static_cast<XTTask*>(&c), static_cast<XTTask*>(&b),
                             static_cast<XTTask*>(&a)})
            ASSERT_EQ(pool.AddTask(task), S_OK);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        EXPECT_GT(c.ranAt, a.ranAt) << workers;
        EXPECT_GT(c.ranAt, b.ranAt) << workers;
        EXPECT_GT(d.ranAt, c.ranAt) << workers;
        EXPECT_NE(a.ranAt, 0);
        EXPECT_NE(b.ranAt, 0);
        // Running a task releases its dependents, so no link outlives the batch.
        EXPECT_EQ(a.GetDependentCount(), 0);
        EXPECT_EQ(c.GetPendingCount(), 0);
    }
}

TEST(XTTaskTest, UnstartedPoolReportsTasksWhosePrerequisiteNeverRan)
{
    XTThreadPoolLocal pool;
    OrderedTask outside, waiting, free;
    ASSERT_EQ(XTTask::AddPrerequisite(&waiting, &outside), S_OK);
    ASSERT_EQ(pool.AddTask(&waiting), S_OK);
    ASSERT_EQ(pool.AddTask(&free), S_OK);
    // Nothing in the batch can release waiting, so Kick fails, yet free still runs and the pool
    // ends idle.
    EXPECT_EQ(pool.Kick(), E_FAIL);
    EXPECT_NE(free.ranAt, 0);
    EXPECT_EQ(waiting.ranAt, 0);
    EXPECT_FALSE(pool.IsBusy());
    // outside never ran, so its link is still held; it is dropped here while both tasks exist, as
    // waiting is destroyed first.
    outside.ReleaseDependents();
}
