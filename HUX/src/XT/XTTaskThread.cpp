#include "XT/XTTaskThread.h"

#include <sched.h>

#include "XT/XTThreadPoolLocal.h"

int XTTaskThread::Run(void* userData)
{
    m_pPool = static_cast<XTThreadPoolLocal*>(userData);
    XTThreadPoolLocal* pool = m_pPool;
    if (pool->IsStopping())
        return 0;
    // A worker that was woken, or whose answer woke the owner, may share its processor with
    // the owner: it yields while it watches for the next kick.
    bool yielding = false;
    for (;;)
    {
        yielding = pool->WaitForKick(yielding);
        if (pool->IsStopping())
            return 0;

        // Every release a worker takes is answered exactly once, whichever worker it was.
        bool more = true;
        while (more)
        {
            bool blocked = false;
            more = pool->RunSomeTasks(&blocked);
            // Only tasks waiting for others remain; let the workers running those get on.
            if (more && blocked)
                sched_yield();
        }
        yielding = pool->AnswerKick() || yielding;
        if (pool->IsStopping())
            return 0;
    }
}

void XTTaskThread::OnExit(int)
{
    m_pPool->m_exitSemaphore.Signal();
}
