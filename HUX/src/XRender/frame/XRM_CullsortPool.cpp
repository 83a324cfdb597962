#include "XRender/frame/XRM_CullsortPool.h"

bool XRM_CullsortPool::PopTask(XTTask** outTask)
{
    // A turn is kPopsPerLock calls in a row under the lock.
    const uint32_t call = m_callInTurn;
    m_callInTurn = (m_callInTurn + 1) % kPopsPerLock;
    if (call == 0)
    {
        m_firstAnswer = XTThreadPoolLocal::PopTask(outTask);
        return m_firstAnswer;
    }
    *outTask = nullptr;
    return m_firstAnswer;
}
