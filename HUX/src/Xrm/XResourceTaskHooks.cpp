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

void XResourceTaskHooks::UpdateGraphical(float value)
{
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->Update(value);
}

void XResourceTaskHooks::ReleasePendingGraphical()
{
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->ReleasePending();
}
