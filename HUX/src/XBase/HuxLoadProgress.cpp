/*
 * Keeps the callback in one atomic pointer, so threads may install and report concurrently.
 */
#include "XBase/HuxLoadProgress.h"

#include <atomic>

namespace
{
constinit std::atomic<HuxLoadProgressFunc> g_loadProgress{nullptr};
} // namespace

HuxLoadProgressFunc HuxSetLoadProgressCallback(HuxLoadProgressFunc callback)
{
    return g_loadProgress.exchange(callback, std::memory_order_acq_rel);
}

HuxLoadProgressFunc HuxGetLoadProgressCallback()
{
    return g_loadProgress.load(std::memory_order_acquire);
}

void HuxReportLoadProgress(uint32_t done, uint32_t total)
{
    // Loaded once for test and call, so a concurrent removal cannot make it null between them.
    if (HuxLoadProgressFunc callback = HuxGetLoadProgressCallback())
        callback(done, total);
}
