// A command queue of the host's Metal layer: hands out command buffers and counts those that
// completed. Made by a device; the renderer keeps one for the run.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace host
{
class MTLCommandBuffer;
class MTLDevice;

class MTLCommandQueue
{
public:
    explicit MTLCommandQueue(MTLDevice* device) : m_pDevice(device) {}

    std::shared_ptr<MTLCommandBuffer> commandBuffer();
    MTLDevice* device() const { return m_pDevice; }

    uint64_t GetCompletedCount() const { return m_completed.load(std::memory_order_relaxed); }
    void NoteCompleted() { m_completed.fetch_add(1, std::memory_order_relaxed); }

private:
    MTLDevice* m_pDevice;
    std::atomic<uint64_t> m_completed{0};
};
} // namespace host
