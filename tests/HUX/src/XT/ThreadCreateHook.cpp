/*
 * Stands in for pthread_create through the linker's --wrap option, numbering the calls and failing
 * those whose bit is set.
 */
#include "ThreadCreateHook.h"

#include <atomic>
#include <cerrno>
#include <pthread.h>

extern "C" int __real_pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

namespace
{
std::atomic<uint64_t> g_failMask{0};
std::atomic<uint32_t> g_creations{0};
} // namespace

void ArmThreadCreateFailures(uint64_t failMask)
{
    g_creations.store(0);
    g_failMask.store(failMask);
}

void DisarmThreadCreateFailures()
{
    g_failMask.store(0);
}

extern "C" int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                     void* (*entry)(void*), void* argument)
{
    const uint32_t index = g_creations.fetch_add(1);
    // Shifting a 64-bit value by 64 or more is undefined, so later creations pass. A mask of 5
    // fails creations 0 and 2.
    if (index < 64 && (g_failMask.load() >> index & 1u) != 0)
        return EAGAIN;
    return __real_pthread_create(thread, attributes, entry, argument);
}
