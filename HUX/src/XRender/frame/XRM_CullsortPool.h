// XRM_CullsortPool: the render manager's "Cullsort ThreadPool", the engine's fork-join pool with
// one change of hand-out: a worker's turn at the queue takes one layer task, not up to five.
// A frame has only a few layer tasks, often fewer than five, and five to a turn would hand them
// all to the worker that wakes first while the others find the queue empty; one to a turn
// spreads them over the workers. Owned by the render manager; its tasks are XRM_CullsortTask.
#pragma once

#include <cstdint>

#include "XT/XTThreadPoolLocal.h"

class XRM_CullsortPool final : public XTThreadPoolLocal
{
public:
    const char* GetName() const override { return "XRM_CullsortPool"; }
    // Under the queue lock, as the pool asks: the first call of each turn hands out a task as the
    // pool does; the turn's other calls hand out none and answer as the first did.
    bool PopTask(XTTask** outTask) override;

private:
    uint32_t m_callInTurn = 0;
    bool m_firstAnswer = false;
};
