#include "XT/XTSemaphore.h"

#include <new>

XTSemaphore::XTSemaphore() : m_semaphore(host::dispatch_semaphore_create(0))
{
    // A semaphore at zero fails only when memory is gone; nothing can run on without it.
    if (m_semaphore == nullptr)
        throw std::bad_alloc();
}

XTSemaphore::~XTSemaphore()
{
    host::dispatch_release(m_semaphore);
}

int32_t XTSemaphore::TryWait(int32_t flag)
{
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
    return m_count.fetch_add(1, std::memory_order_release) + 1;
}
