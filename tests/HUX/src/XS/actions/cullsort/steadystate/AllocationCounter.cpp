/*
 * Keeps one process-wide atomic tally that Count raises only while the counting flag is set.
 * Address-sanitizer builds feed it from malloc hooks, other builds from a replaced operator new
 * that takes its memory from malloc. The code to be measured runs between Start and Stop.
 */
#include "HUX/src/XS/actions/cullsort/steadystate/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};

// Runs in the middle of an allocation, so it must not allocate anything itself.
void Count()
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace
{
void OnMalloc(const volatile void*, size_t)
{
    Count();
}
void OnFree(const volatile void*) {}

// Installed before main, while the process has one thread.
const int s_hooks = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
} // namespace
#else
void* operator new(std::size_t size)
{
    Count();
    // malloc(0) may return null, which would end in bad_alloc here, so a zero size asks for one
    // byte.
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    // Counted once, by the call it forwards to.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    Count();
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
#endif

namespace AllocationCounter
{
void Start()
{
    // Zeroed before the flag is raised, so no counted allocation is wiped.
    g_allocations.store(0);
    g_counting.store(true);
}

uint64_t Stop()
{
    g_counting.store(false);
    return g_allocations.load();
}
} // namespace AllocationCounter
