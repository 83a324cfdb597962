// A command queue of the host's Metal layer: hands out command buffers and runs the committed
// ones in the order they were enqueued (commit enqueues a buffer that was not). With the Vulkan
// back end a thread of the queue runs them and calls their handlers; with the recording back end
// the committing thread does. Made by a device; the renderer keeps one for the run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "metal/MetalObject.h"

namespace host
{
class MTLCommandBuffer;
class MTLDevice;
class MetalBackend;

// The running part of a queue, shared with its thread so that it outlives a queue released by
// a completion handler on that very thread.
class MetalQueueCore
{
public:
    explicit MetalQueueCore(std::shared_ptr<MetalBackend> backend);

    // The next place in the queue's order.
    uint64_t TakeTicket();
    // The buffer holding ticket is ready to run.
    void Commit(uint64_t ticket, std::shared_ptr<MTLCommandBuffer> buffer);
    // The buffer holding ticket went without being committed: the order passes over it.
    void Abandon(uint64_t ticket);
    void Stop();
    void RunThread();
    uint64_t GetCompletedCount() const { return m_completed.load(std::memory_order_relaxed); }
    MetalBackend& GetBackend() const { return *m_backend; }

private:
    // Runs every buffer whose turn has come; the lock is held on entry and on return.
    void DrainLocked(std::unique_lock<std::mutex>& lock);
    // Runs the buffer and lets go of it before its waiters are released.
    void Run(std::shared_ptr<MTLCommandBuffer> buffer);

    std::shared_ptr<MetalBackend> m_backend;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    uint64_t m_nextTicket = 0;
    uint64_t m_nextToRun = 0;
    // Committed buffers waiting for their turn, and tickets given up, by ticket.
    std::map<uint64_t, std::shared_ptr<MTLCommandBuffer>> m_ready;
    bool m_draining = false;
    bool m_stop = false;
    std::atomic<uint64_t> m_completed{0};
};

class MTLCommandQueue : public MetalObject, public std::enable_shared_from_this<MTLCommandQueue>
{
public:
    MTLCommandQueue(std::shared_ptr<MetalObjectCounts> counts, MTLDevice* device, std::shared_ptr<MetalBackend> backend);
    ~MTLCommandQueue();

    std::shared_ptr<MTLCommandBuffer> commandBuffer();
    MTLDevice* device() const { return m_pDevice; }

    // Host only: buffers that have completed since the queue was made.
    uint64_t GetCompletedCount() const { return m_core->GetCompletedCount(); }
    const std::shared_ptr<MetalQueueCore>& GetCore() const { return m_core; }

private:
    MTLDevice* m_pDevice;
    std::shared_ptr<MetalQueueCore> m_core;
    std::thread m_thread;
};
} // namespace host
