// A semaphore for the job pools: the system semaphore that pool threads block on (Wait,
// Signal) and a separate count that TryWait and Post keep without touching it.
// Owned by value by its pool; created at zero.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/DispatchSemaphore.h"

class XTSemaphore
{
public:
    XTSemaphore();
    virtual ~XTSemaphore();
    XTSemaphore(const XTSemaphore&) = delete;
    XTSemaphore& operator=(const XTSemaphore&) = delete;

    // Takes one unit of the count: 1 when taken; otherwise 2 when flag is 0, else 0.
    virtual int32_t TryWait(int32_t flag);
    // Adds one unit to the count and answers the new count.
    virtual int32_t Post();

    // Blocks until the system semaphore is signalled.
    void Wait() { host::dispatch_semaphore_wait(m_semaphore, host::kDispatchTimeForever); }
    void Signal() { host::dispatch_semaphore_signal(m_semaphore); }

private:
    host::dispatch_semaphore_t m_semaphore;
    std::atomic<int32_t> m_count{0};
};
