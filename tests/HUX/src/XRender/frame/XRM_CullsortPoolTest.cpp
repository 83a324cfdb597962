// The cull-sort pool's hand-out: a thread holds one layer task at a time however often a turn at
// the queue asks, and takes the next once the one it holds has run.
#include <gtest/gtest.h>

#include "XRender/frame/XRM_CullsortPool.h"
#include "XRender/frame/XRM_CullsortTask.h"

TEST(CullsortPool, AThreadHoldsOneLayerTaskUntilItHasRun)
{
    XRM_CullsortPool pool;
    XRM_CullsortTask first;
    XRM_CullsortTask second;
    ASSERT_EQ(pool.AddTask(&first), S_OK);
    ASSERT_EQ(pool.AddTask(&second), S_OK);
    XTTask* taken = nullptr;
    EXPECT_TRUE(pool.PopTask(&taken));
    EXPECT_EQ(taken, &first);
    // However many more calls the turn makes, they hand out nothing and say more may wait.
    for (int call = 0; call < 7; ++call)
    {
        EXPECT_TRUE(pool.PopTask(&taken));
        EXPECT_EQ(taken, nullptr) << call;
    }
    EXPECT_EQ(first.Run(), 1);
    EXPECT_TRUE(pool.PopTask(&taken));
    EXPECT_EQ(taken, &second);
    EXPECT_EQ(second.Run(), 1);
    EXPECT_FALSE(pool.PopTask(&taken)) << "the batch is exhausted";
    EXPECT_EQ(taken, nullptr);
}

TEST(CullsortPool, EveryLayerTaskOfABatchRunsOnWorkers)
{
    XRM_CullsortPool pool;
    ASSERT_EQ(pool.Start(3, -1, 300), 0);
    XRM_CullsortTask tasks[20];
    for (int frame = 0; frame < 3; ++frame)
    {
        for (XRM_CullsortTask& task : tasks)
            ASSERT_EQ(pool.AddTask(&task), S_OK);
        ASSERT_EQ(pool.Kick(), S_OK);
        pool.Wait();
        EXPECT_FALSE(pool.IsBusy()) << frame;
    }
}
