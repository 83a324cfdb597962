// A semaphore for the job pools: the system semaphore that pool threads block on (Wait,
// Signal) and a separate count that TryWait and Post keep without touching it.
// Owned by value by its pool; created at zero. A system semaphore that cannot be made is
// answered as a status, never thrown: the next Wait or Signal tries to make it again.
#pragma once

#include <atomic>
#include <cstdint>

#include "XBase/HuxTypes.h"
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

    // Blocks until the system semaphore is signalled. E_OUTOFMEMORY, at once, when there is
    // no system semaphore to block on.
    HRESULT Wait();
    // Gives the system semaphore one unit; E_OUTOFMEMORY when there is none.
    HRESULT Signal();
    // S_OK when the system semaphore exists (made now if it could not be before).
    HRESULT GetStatus();

private:
    // The system semaphore, made on first need when the constructor could not; null when it
    // still cannot be made.
    host::dispatch_semaphore_t System();

    std::atomic<host::dispatch_semaphore_t> m_semaphore{nullptr};
    std::atomic<int32_t> m_count{0};
};
