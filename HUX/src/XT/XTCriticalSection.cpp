/*
 * Builds the lock on an atomic pointer to a mutex that is created on demand. Entering goes through
 * Mutex, which creates it if needed, while Leave and IsInitialised only look at the pointer.
 */
#include "XT/XTCriticalSection.h"

#include "XT/XTMutex.h"

XTCriticalSection::~XTCriticalSection()
{
    Uninitialise();
}

XTMutex* XTCriticalSection::Mutex()
{
    XTMutex* mutex = m_pMutex.load(std::memory_order_acquire);
    if (mutex != nullptr)
        return mutex;
    // Two first users at once each make one; the first published wins, the other is dropped.
    XTMutex* made = new XTMutex;
    // On failure the exchange loads the winner's pointer into mutex, which is what the last line
    // returns.
    if (m_pMutex.compare_exchange_strong(mutex, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    delete made;
    return mutex;
}

void XTCriticalSection::Initialise()
{
    Mutex();
}

bool XTCriticalSection::IsInitialised() const
{
    return m_pMutex.load(std::memory_order_acquire) != nullptr;
}

bool XTCriticalSection::TryEnter()
{
    return Mutex()->TryLock();
}

void XTCriticalSection::Enter()
{
    Mutex()->Lock();
}

void XTCriticalSection::Leave()
{
    if (XTMutex* mutex = m_pMutex.load(std::memory_order_acquire))
        mutex->Unlock();
}

void XTCriticalSection::Uninitialise()
{
    // The pointer is swapped out before the delete, so a repeated call, or the destructor after an
    // explicit one, deletes null and does nothing.
    delete m_pMutex.exchange(nullptr, std::memory_order_acq_rel);
}
