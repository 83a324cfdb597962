#include "Xrm/XResourceTaskHooks.h"

#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/images/XResourceManager.h"

// The managers are looked up, not made: a frame before the application made them skips them.
void XResourceTaskHooks::Lock()
{
    m_pLocked = XResourceManager::PeekInstance();
    if (m_pLocked != nullptr)
        m_pLocked->Lock();
}

void XResourceTaskHooks::Unlock()
{
    if (m_pLocked != nullptr)
        m_pLocked->Unlock();
    m_pLocked = nullptr;
}

// The task manager's frame runs the instance updates on the manager's own pool, each on the
// wall clock's step; the frame's value is not theirs.
void XResourceTaskHooks::UpdateGraphical(float)
{
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->UpdateThreaded();
}

void XResourceTaskHooks::ReleasePendingGraphical()
{
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->ShutdownQueuedInstances();
}
