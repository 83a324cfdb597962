// Brings every worker of a started pool to the point where it has run a job. A pool's Start
// returns while its threads may still be starting, and a starting thread allocates (the
// sanitizer's own thread set-up, the thread's first keys): a test that counts the allocations of
// the whole process warms the workers first, so that what it counts is its own work's.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace PoolWarmUp
{
// A short job that notes the thread it ran on.
class NoteThreadTask final : public XTTask
{
public:
    NoteThreadTask(std::mutex* lock, std::set<std::thread::id>* seen) : m_lock(lock), m_seen(seen) {}
    int Run() override
    {
        // Long enough that the caller cannot take every job of the batch itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::lock_guard<std::mutex> hold(*m_lock);
        m_seen->insert(std::this_thread::get_id());
        return 0;
    }

private:
    std::mutex* m_lock;
    std::set<std::thread::id>* m_seen;
};

// Batches of short jobs until each of the pool's workers has run one (the caller's thread does
// not count). False when some worker ran none in all the tries.
inline bool EveryWorker(XTThreadPoolLocal& pool)
{
    const uint32_t workers = pool.GetThreadCount();
    std::mutex lock;
    std::set<std::thread::id> seen;
    std::vector<std::unique_ptr<NoteThreadTask>> jobs;
    for (uint32_t i = 0; i < 5 * workers; ++i)
        jobs.push_back(std::make_unique<NoteThreadTask>(&lock, &seen));
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        for (const auto& job : jobs)
            pool.AddTask(job.get());
        pool.Kick();
        pool.Wait();
        const std::lock_guard<std::mutex> hold(lock);
        seen.erase(std::this_thread::get_id());
        if (seen.size() >= workers)
            return true;
    }
    return false;
}
} // namespace PoolWarmUp
