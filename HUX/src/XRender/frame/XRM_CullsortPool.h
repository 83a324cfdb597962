// XRM_CullsortPool: the render manager's "Cullsort ThreadPool", the engine's fork-join pool with
// one change of hand-out: a worker holds one layer task at a time, however many the pool would
// hand it in a turn at the queue. A frame has only a few layer tasks, often fewer than a turn
// takes, and a whole turn's worth would go to the worker that wakes first while the others find
// the queue empty; one at a time spreads them over the workers. Owned by the render manager;
// its tasks are XRM_CullsortTask, which tell the pool when they have run.
#pragma once

#include "XT/XTThreadPoolLocal.h"

class XRM_CullsortPool final : public XTThreadPoolLocal
{
public:
    const char* GetName() const override { return "XRM_CullsortPool"; }
    // Under the queue lock, as the pool asks: a layer task for a thread that holds none; none
    // (answering that the batch may hold more) for a thread whose layer task has not run yet.
    bool PopTask(XTTask** outTask) override;
    // A layer task has run on this thread: the thread may take the next.
    static void TaskRan();
};
