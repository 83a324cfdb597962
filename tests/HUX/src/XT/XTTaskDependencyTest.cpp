// Dependency links on a running pool: large batches whose tasks wait for several others, the
// same tasks linked again for the next batch, and a task whose prerequisite is not in the batch.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
// Checks at run time that every prerequisite has finished, and counts its own runs.
class CheckedTask : public XTTask
{
public:
    int Run() override
    {
        for (const CheckedTask* prerequisite : prerequisites)
        {
            if (prerequisite->finished.load() == 0)
                early.fetch_add(1);
        }
        // A little work, so that a task released too early has the time to be picked up.
        volatile uint32_t spin = 0;
        for (uint32_t i = 0; i < 20000; ++i)
            spin = spin + i;
        runs.fetch_add(1);
        finished.store(1);
        return 0;
    }

    std::vector<const CheckedTask*> prerequisites;
    std::atomic<int> runs{0};
    std::atomic<int> finished{0};
    std::atomic<int> early{0};
};

// Layers of kWidth tasks; each task waits for three tasks of the layer before it (two of the
// three may coincide) and, from the fourth layer on, for one three layers back. So every layer
// can run in parallel, and no task of a layer may start before its picks of the earlier ones.
constexpr size_t kWidth = 40;

void LinkBatch(std::vector<std::unique_ptr<CheckedTask>>& tasks)
{
    for (size_t i = 0; i < tasks.size(); ++i)
    {
        CheckedTask& task = *tasks[i];
        task.prerequisites.clear();
        task.finished.store(0);
        const size_t layer = i / kWidth;
        const size_t p = i % kWidth;
        if (layer == 0)
            continue;
        std::vector<size_t> before = {(layer - 1) * kWidth + p, (layer - 1) * kWidth + (p * 7 + 3) % kWidth,
                                      (layer - 1) * kWidth + (p + 13) % kWidth};
        if (layer >= 3)
            before.push_back((layer - 3) * kWidth + (p * 3) % kWidth);
        for (size_t b : before)
        {
            if (XTTask::AddPrerequisite(&task, tasks[b].get()) == S_OK)
                task.prerequisites.push_back(tasks[b].get());
        }
    }
}
} // namespace

TEST(XTTaskDependencyTest, ManyLinkedTasksRunInDependencyOrderBatchAfterBatch)
{
    constexpr size_t kTasks = 600;
    for (uint32_t workers : {1u, 4u, 8u})
    {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        XTThreadPoolLocal pool;
        ASSERT_EQ(pool.Start(workers, -1, -1), 0);
        std::vector<std::unique_ptr<CheckedTask>> tasks;
        for (size_t i = 0; i < kTasks; ++i)
            tasks.push_back(std::make_unique<CheckedTask>());

        // Twice: a finished batch leaves its tasks unlinked and ready to be linked again.
        for (int batch = 1; batch <= 2; ++batch)
        {
            LinkBatch(tasks);
            EXPECT_EQ(tasks[5]->GetPendingCount(), 0);
            EXPECT_EQ(tasks[kWidth + 5]->GetPendingCount(), 3);
            EXPECT_EQ(tasks[3 * kWidth + 5]->GetPendingCount(), 4);
            // Last first: the pool must pass over every waiting task and come back to it.
            for (size_t i = kTasks; i-- > 0;)
                ASSERT_EQ(pool.AddTask(tasks[i].get()), S_OK);
            ASSERT_EQ(pool.Kick(), S_OK);
            pool.Wait();

            for (size_t i = 0; i < kTasks; ++i)
            {
                ASSERT_EQ(tasks[i]->runs.load(), batch) << "task " << i;
                ASSERT_EQ(tasks[i]->early.load(), 0) << "task " << i << " ran before a prerequisite";
                ASSERT_EQ(tasks[i]->GetPendingCount(), 0);
                ASSERT_EQ(tasks[i]->GetDependentCount(), 0);
            }
        }
    }
}

TEST(XTTaskDependencyTest, TaskWaitingOutsideTheBatchIsNeverHandedOutAndWaitReturns)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(3, -1, -1), 0);
    CheckedTask outside, waiting, free;
    ASSERT_EQ(XTTask::AddPrerequisite(&waiting, &outside), S_OK);
    ASSERT_EQ(pool.AddTask(&waiting), S_OK);
    ASSERT_EQ(pool.AddTask(&free), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_EQ(free.runs.load(), 1);
    EXPECT_EQ(waiting.runs.load(), 0);
    EXPECT_EQ(waiting.GetPendingCount(), 1);
    EXPECT_FALSE(pool.IsBusy());

    // Once its prerequisite has run, the same task goes in the next batch.
    outside.ReleaseDependents();
    ASSERT_EQ(pool.AddTask(&waiting), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    EXPECT_EQ(waiting.runs.load(), 1);
}

TEST(XTTaskDependencyTest, PrerequisiteWithAHundredDependentsReleasesThemAll)
{
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(4, -1, -1), 0);
    CheckedTask root;
    std::vector<std::unique_ptr<CheckedTask>> dependents;
    for (int i = 0; i <= XTTask::kMaxDependents; ++i)
        dependents.push_back(std::make_unique<CheckedTask>());
    for (int i = 0; i < XTTask::kMaxDependents; ++i)
    {
        ASSERT_EQ(XTTask::AddPrerequisite(dependents[i].get(), &root), S_OK);
        dependents[i]->prerequisites.push_back(&root);
    }
    // The 101st is refused and stays free to run at once.
    EXPECT_EQ(XTTask::AddPrerequisite(dependents.back().get(), &root), E_OUTOFMEMORY);
    for (auto& dependent : dependents)
        ASSERT_EQ(pool.AddTask(dependent.get()), S_OK);
    ASSERT_EQ(pool.AddTask(&root), S_OK);
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    for (auto& dependent : dependents)
    {
        EXPECT_EQ(dependent->runs.load(), 1);
        EXPECT_EQ(dependent->early.load(), 0);
    }
    EXPECT_EQ(root.GetDependentCount(), 0);
}
