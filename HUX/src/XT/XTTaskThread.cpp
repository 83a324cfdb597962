#include "XT/XTTaskThread.h"

#include <sched.h>

#include "XT/XTThreadPoolLocal.h"

int XTTaskThread::Run(void* userData)
{
    m_pPool = static_cast<XTThreadPoolLocal*>(userData);
    XTThreadPoolLocal* pool = m_pPool;
    if (pool->IsStopping())
        return 0;
    // A worker whose answer woke the owner may share its processor with the owner: it looks
    // for the next kick once and sleeps, rather than watch beside the owner it just woke.
    bool brief = false;
    for (;;)
    {
        pool->WaitForKick(brief);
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
        brief = pool->AnswerKick();
        if (pool->IsStopping())
            return 0;
    }
}

void XTTaskThread::OnExit(int)
{
    m_pPool->m_exitSemaphore.Signal();
}
