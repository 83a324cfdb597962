/*
 * Holds two independent counts. Wait and Signal use a system dispatch semaphore and can block;
 * TryWait and Post use only the atomic m_count and never do. A Post is therefore seen by TryWait
 * but does not wake a thread in Wait.
 */
#include "XT/XTSemaphore.h"

XTSemaphore::XTSemaphore()
{
    // Starts at zero, so a Wait blocks until a Signal has come. If creation fails the pointer is
    // null and System tries again on the next use.
    m_semaphore.store(host::dispatch_semaphore_create(0), std::memory_order_release);
}

XTSemaphore::~XTSemaphore()
{
    host::dispatch_release(m_semaphore.load(std::memory_order_acquire));
}

host::dispatch_semaphore_t XTSemaphore::System()
{
    host::dispatch_semaphore_t semaphore = m_semaphore.load(std::memory_order_acquire);
    if (semaphore != nullptr)
        return semaphore;
    host::dispatch_semaphore_t made = host::dispatch_semaphore_create(0);
    if (made == nullptr)
        return nullptr;
    // A waiter and a signaller making it at once must meet on the same one.
    if (m_semaphore.compare_exchange_strong(semaphore, made, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
        return made;
    host::dispatch_release(made);
    // The failed exchange has loaded the pointer that won.
    return semaphore;
}

HRESULT XTSemaphore::Wait()
{
    host::dispatch_semaphore_t semaphore = System();
    if (semaphore == nullptr)
        return E_OUTOFMEMORY;
    host::dispatch_semaphore_wait(semaphore, host::kDispatchTimeForever);
    return S_OK;
}

HRESULT XTSemaphore::Signal()
{
    host::dispatch_semaphore_t semaphore = System();
    if (semaphore == nullptr)
        return E_OUTOFMEMORY;
    host::dispatch_semaphore_signal(semaphore);
    return S_OK;
}

HRESULT XTSemaphore::GetStatus()
{
    return System() != nullptr ? S_OK : E_OUTOFMEMORY;
}

int32_t XTSemaphore::TryWait(int32_t flag)
{
    // With a count of 1 and two callers, one swaps 1 for 0 and returns 1; the other's exchange
    // fails, reloads 0 and leaves the loop.
    int32_t count = m_count.load(std::memory_order_relaxed);
    while (count > 0)
    {
        if (m_count.compare_exchange_weak(count, count - 1, std::memory_order_acquire))
            return 1;
    }
    return flag == 0 ? 2 : 0;
}

int32_t XTSemaphore::Post()
{
    // fetch_add returns the old count, so the sum is the count just after this post: 0 gives 1.
    // Its release order pairs with the acquire in TryWait.
    return m_count.fetch_add(1, std::memory_order_release) + 1;
}
