// Scoped holds of the engine's two lock kinds, as the resource managers take them: a critical
// section (the instance queue, the update lists) and the manager's recursive mutex.
#pragma once

#include "XT/XTCriticalSection.h"
#include "XT/XTMutex.h"

using XrmSectionLock = XTCriticalSectionHold;

class XrmMutexLock
{
public:
    explicit XrmMutexLock(XTMutexBase& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~XrmMutexLock() { m_mutex.Unlock(); }
    XrmMutexLock(const XrmMutexLock&) = delete;
    XrmMutexLock& operator=(const XrmMutexLock&) = delete;

private:
    XTMutexBase& m_mutex;
};
