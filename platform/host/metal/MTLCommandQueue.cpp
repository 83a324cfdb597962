#include "metal/MTLCommandQueue.h"

#include "metal/MTLCommandBuffer.h"
#include "metal/MetalBackend.h"

namespace host
{
MetalQueueCore::MetalQueueCore(std::shared_ptr<MetalBackend> backend) : m_backend(std::move(backend)) {}

uint64_t MetalQueueCore::TakeTicket()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nextTicket++;
}

void MetalQueueCore::Commit(uint64_t ticket, std::shared_ptr<MTLCommandBuffer> buffer)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready[ticket] = std::move(buffer);
    if (m_backend->RunsOnOwnThread())
        m_wake.notify_all();
    else
        DrainLocked(lock);
}

void MetalQueueCore::Abandon(uint64_t ticket)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready[ticket] = nullptr;
    if (m_backend->RunsOnOwnThread())
        m_wake.notify_all();
    else
        DrainLocked(lock);
}

void MetalQueueCore::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_wake.notify_all();
}

void MetalQueueCore::DrainLocked(std::unique_lock<std::mutex>& lock)
{
    // A handler that commits on this thread finds the drain running and leaves its buffer to it.
    if (m_draining)
        return;
    m_draining = true;
    for (auto next = m_ready.find(m_nextToRun); next != m_ready.end(); next = m_ready.find(m_nextToRun))
    {
        std::shared_ptr<MTLCommandBuffer> buffer = std::move(next->second);
        m_ready.erase(next);
        ++m_nextToRun;
        if (!buffer)
            continue;
        lock.unlock();
        Run(std::move(buffer));
        lock.lock();
    }
    m_draining = false;
}

void MetalQueueCore::RunThread()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        DrainLocked(lock);
        // Work still waiting for its turn is left when the queue stops: nothing can commit it.
        if (m_stop)
            return;
        m_wake.wait(lock, [this] { return m_stop || m_ready.count(m_nextToRun) != 0; });
    }
}

void MetalQueueCore::Run(std::shared_ptr<MTLCommandBuffer> buffer)
{
    buffer->RunScheduled();
    const bool ok = m_backend->Execute(*buffer);
    m_completed.fetch_add(1, std::memory_order_relaxed);
    buffer->RunCompleted(ok);
    // Let go first, then release the waiters: the last references are theirs to drop.
    const std::shared_ptr<MetalBufferWait> wait = buffer->GetWait();
    buffer.reset();
    wait->Finish();
}

MTLCommandQueue::MTLCommandQueue(std::shared_ptr<MetalObjectCounts> counts, MTLDevice* device,
                                 std::shared_ptr<MetalBackend> backend)
    : MetalObject(std::move(counts), MTLObjectKind::CommandQueue), m_pDevice(device),
      m_core(std::make_shared<MetalQueueCore>(std::move(backend)))
{
    if (m_core->GetBackend().RunsOnOwnThread())
    {
        std::shared_ptr<MetalQueueCore> core = m_core;
        m_thread = std::thread([core] { core->RunThread(); });
    }
}

MTLCommandQueue::~MTLCommandQueue()
{
    m_core->Stop();
    if (!m_thread.joinable())
        return;
    // The last reference may still go on the queue's own thread (a completion handler that
    // drops it, or a buffer nobody waited for); that thread then ends by itself once it returns.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::commandBuffer()
{
    return std::make_shared<MTLCommandBuffer>(GetCounts(), shared_from_this());
}
} // namespace host
