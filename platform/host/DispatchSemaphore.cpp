#include "host/DispatchSemaphore.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <new>
#include <semaphore.h>
#include <time.h>

namespace host
{
// A POSIX semaphore does the counting and the blocking (a futex wait with no waiter is a
// plain atomic); the waiter count only serves the answer of dispatch_semaphore_signal.
struct DispatchSemaphore
{
    sem_t sem;
    std::atomic<int32_t> waiters{0};
};

namespace
{
uint64_t MonotonicNowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

timespec ToTimespec(dispatch_time_t ns)
{
    timespec ts{};
    const uint64_t seconds = ns / 1000000000ull;
    ts.tv_sec = seconds > static_cast<uint64_t>(LONG_MAX) ? LONG_MAX : static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>(ns % 1000000000ull);
    return ts;
}
} // namespace

dispatch_semaphore_t dispatch_semaphore_create(intptr_t value)
{
    if (value < 0 || value > static_cast<intptr_t>(SEM_VALUE_MAX))
        return nullptr;
    DispatchSemaphore* semaphore = new (std::nothrow) DispatchSemaphore;
    if (semaphore == nullptr)
        return nullptr;
    if (sem_init(&semaphore->sem, 0, static_cast<unsigned>(value)) != 0)
    {
        delete semaphore;
        return nullptr;
    }
    return semaphore;
}

intptr_t dispatch_semaphore_wait(dispatch_semaphore_t semaphore, dispatch_time_t timeout)
{
    if (timeout == kDispatchTimeNow)
        return sem_trywait(&semaphore->sem) == 0 ? 0 : 1;

    semaphore->waiters.fetch_add(1, std::memory_order_relaxed);
    int rc = 0;
    if (timeout == kDispatchTimeForever)
    {
        // A signal handler interrupting the wait is no reason to give up a wait without limit.
        while ((rc = sem_wait(&semaphore->sem)) != 0 && errno == EINTR)
        {
        }
    }
    else
    {
        const timespec deadline = ToTimespec(timeout);
        while ((rc = sem_clockwait(&semaphore->sem, CLOCK_MONOTONIC, &deadline)) != 0 && errno == EINTR)
        {
        }
    }
    semaphore->waiters.fetch_sub(1, std::memory_order_relaxed);
    return rc == 0 ? 0 : 1;
}

intptr_t dispatch_semaphore_signal(dispatch_semaphore_t semaphore)
{
    const bool waiting = semaphore->waiters.load(std::memory_order_relaxed) > 0;
    sem_post(&semaphore->sem);
    return waiting ? 1 : 0;
}

void dispatch_release(dispatch_semaphore_t semaphore)
{
    if (semaphore == nullptr)
        return;
    sem_destroy(&semaphore->sem);
    delete semaphore;
}

dispatch_time_t dispatch_time(dispatch_time_t when, int64_t deltaNs)
{
    if (when == kDispatchTimeForever)
        return kDispatchTimeForever;
    const uint64_t base = when == kDispatchTimeNow ? MonotonicNowNs() : when;
    if (deltaNs >= 0)
    {
        const uint64_t delta = static_cast<uint64_t>(deltaNs);
        // Saturate: a deadline past the clock's range is no deadline at all.
        return delta >= kDispatchTimeForever - base ? kDispatchTimeForever : base + delta;
    }
    const uint64_t back = static_cast<uint64_t>(-(deltaNs + 1)) + 1;
    // A deadline in the past only tries; keep it off the value that means "now".
    return back >= base ? 1 : base - back;
}
} // namespace host
