// Counting semaphores with the phone's dispatch calls, for the engine's thread layer on hosts
// that have no dispatch library. Each semaphore is created by its owner and released by it.
// Times are nanoseconds on the monotonic clock; kDispatchTimeForever waits without limit.
#pragma once

#include <cstdint>

namespace host
{
struct DispatchSemaphore;
typedef DispatchSemaphore* dispatch_semaphore_t;
typedef uint64_t dispatch_time_t;

constexpr dispatch_time_t kDispatchTimeNow = 0;
constexpr dispatch_time_t kDispatchTimeForever = ~static_cast<dispatch_time_t>(0);

// A semaphore holding value; null when value is negative.
dispatch_semaphore_t dispatch_semaphore_create(intptr_t value);
// Takes one unit, waiting until timeout for it: 0 when taken, nonzero when the time ran out.
intptr_t dispatch_semaphore_wait(dispatch_semaphore_t semaphore, dispatch_time_t timeout);
// Gives one unit: nonzero when a thread was waiting for it.
intptr_t dispatch_semaphore_signal(dispatch_semaphore_t semaphore);
// Frees a semaphore that nobody waits on any more; null is ignored.
void dispatch_release(dispatch_semaphore_t semaphore);
// The time deltaNs nanoseconds after when (kDispatchTimeNow: the present); forever stays forever.
dispatch_time_t dispatch_time(dispatch_time_t when, int64_t deltaNs);
} // namespace host
