/*
 * Stands in for sem_init through the linker's --wrap option: while the flag is set each call fails
 * with ENOMEM, otherwise it reaches the real function.
 */
#include "SemaphoreCreateHook.h"

#include <atomic>
#include <cerrno>
#include <semaphore.h>

extern "C" int __real_sem_init(sem_t*, int, unsigned);

namespace
{
std::atomic<bool> g_failing{false};
} // namespace

void ArmSemaphoreCreateFailures()
{
    g_failing.store(true);
}

void DisarmSemaphoreCreateFailures()
{
    g_failing.store(false);
}

extern "C" int __wrap_sem_init(sem_t* semaphore, int shared, unsigned value)
{
    if (g_failing.load())
    {
        errno = ENOMEM;
        return -1;
    }
    return __real_sem_init(semaphore, shared, value);
}
