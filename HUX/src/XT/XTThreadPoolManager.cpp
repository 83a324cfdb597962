/*
 * Makes the manager on first request, and each pool the first time it is asked for. Two locks
 * share the work: the instance lock covers the global pointer, m_lock the three pool pointers.
 */
#include "XT/XTThreadPoolManager.h"

#include "XT/XTThreadPoolLocal.h"

namespace
{
XTMutex& InstanceLock()
{
    // Never deleted, so the lock still works for static destructors that run as the process exits.
    static XTMutex* lock = new XTMutex;
    return *lock;
}

XTThreadPoolManager* g_pThreadPoolManager = nullptr;
} // namespace

XTThreadPoolManager::~XTThreadPoolManager()
{
    delete m_pLogical;
    delete m_pGraphical;
    delete m_pRender;
}

XTThreadPoolManager* XTThreadPoolManager::GetInstance()
{
    InstanceLock().Lock();
    if (g_pThreadPoolManager == nullptr)
        g_pThreadPoolManager = new XTThreadPoolManager;
    XTThreadPoolManager* manager = g_pThreadPoolManager;
    InstanceLock().Unlock();
    return manager;
}

void XTThreadPoolManager::DestroyInstance()
{
    InstanceLock().Lock();
    XTThreadPoolManager* manager = g_pThreadPoolManager;
    // Cleared under the lock but deleted after it, so joining workers does not hold up
    // GetInstance. Pointers obtained earlier must not be used from here on.
    g_pThreadPoolManager = nullptr;
    InstanceLock().Unlock();
    delete manager;
}

XTThreadPoolLocal* XTThreadPoolManager::GetLogicalPool()
{
    return GetPool(m_pLogical, "XT-Logical");
}

XTThreadPoolLocal* XTThreadPoolManager::GetGraphicalPool()
{
    return GetPool(m_pGraphical, "XT-Graphical");
}

XTThreadPoolLocal* XTThreadPoolManager::GetRenderPool()
{
    return GetPool(m_pRender, "XT-Render");
}

XTThreadPoolLocal* XTThreadPoolManager::GetPool(XTThreadPoolLocal*& pool, const char* name)
{
    m_lock.Lock();
    if (pool == nullptr)
    {
        pool = new XTThreadPoolLocal;
        pool->SetName(name);
    }
    XTThreadPoolLocal* result = pool;
    m_lock.Unlock();
    return result;
}
