// The movement search allocates nothing once warmed: slices of a running search on the fixture
// floor inside the simulation scope, as the think runs them, counted by the sanitizer's
// allocation hook (every allocation of the process, malloc and operator new alike) less the
// match harness's own call log.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <execinfo.h>

#include "../Match/Harness/FakeLog.h"
#include "AIMoveSearchKit.h"

#if defined(__SANITIZE_ADDRESS__)
#define SEARCH_COUNTS_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SEARCH_COUNTS_ALLOCATIONS 1
#endif
#endif

namespace
{
#if defined(SEARCH_COUNTS_ALLOCATIONS)
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};
std::atomic<uint64_t> g_largest{0};

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

thread_local bool t_inHook = false;

// The match harness's fakes keep a log of their calls, one string each: theirs, not the search's.
bool FromHarnessLog()
{
    void* frames[40];
    const int count = backtrace(frames, 40);
    const uintptr_t record = reinterpret_cast<uintptr_t>(&MatchHarness::Record);
    for (int i = 0; i < count; ++i)
    {
        const uintptr_t pc = reinterpret_cast<uintptr_t>(frames[i]);
        if (pc >= record && pc < record + 1024)
            return true;
    }
    return false;
}

void OnMalloc(const volatile void*, size_t size)
{
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    if (t_inHook)
        return;
    t_inHook = true;
    const bool harness = FromHarnessLog();
    t_inHook = false;
    if (harness)
        return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size > g_largest.load(std::memory_order_relaxed))
        g_largest.store(size, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

// Installed before main, while the process has one thread.
const int s_hooks = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
#endif

TEST(AIMoveSearchAllocation, AWarmedSearchsSlicesAllocateNothing)
{
#if !defined(SEARCH_COUNTS_ALLOCATIONS)
    GTEST_SKIP() << "counted through the address sanitizer's hook";
#else
    ASSERT_NE(s_hooks, 0);
    AIMoveSearchKit::Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    AIMoveSearch& search = *rig.search;
    const XVector2f at = rig.real->GetWorldPosition();
    ASSERT_FALSE(search.Start(-1, -1, at.x, at.y, 0.0f, -1.0f));
    // The first slices grow what the worlds keep for good.
    bool done = false;
    for (int i = 0; i < 20 && !done; ++i)
        done = search.Update();
    ASSERT_FALSE(done) << "still searching";
    const uint32_t before = search.GetNodeCount();
    // The think holds the simulation scope over its slices, its worlds begun for it.
    rig.manager->BeginWorld(-1);
    void* warm[4];
    backtrace(warm, 4);
    g_allocations.store(0);
    g_largest.store(0);
    g_counting.store(true);
    int slices = 0;
    for (; slices < 200 && !done; ++slices)
        done = search.Update();
    g_counting.store(false);
    rig.manager->EndWorld(-1);
    EXPECT_GT(search.GetNodeCount(), before) << "the counted slices found places";
    EXPECT_EQ(g_allocations.load(), 0u) << "over " << slices << " slices; the largest " << g_largest.load()
                                        << " bytes";
#endif
}
} // namespace
