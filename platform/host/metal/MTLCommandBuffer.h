// A command buffer of the host's Metal layer. The host has no GPU: a committed buffer is
// scheduled and completed at once, on the committing thread, running its scheduled handlers,
// presenting its drawables and then running its completed handlers, in the order added. The
// renderer's frame throttling (a semaphore signalled from the completed handler) works
// unchanged. Made by a command queue; one use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host
{
class CAMetalDrawable;
class MTLCommandQueue;

enum MTLCommandBufferStatus
{
    MTLCommandBufferStatusNotEnqueued = 0,
    MTLCommandBufferStatusEnqueued = 1,
    MTLCommandBufferStatusCommitted = 2,
    MTLCommandBufferStatusScheduled = 3,
    MTLCommandBufferStatusCompleted = 4,
    MTLCommandBufferStatusError = 5,
};

class MTLCommandBuffer
{
public:
    typedef std::function<void(MTLCommandBuffer*)> Handler;

    explicit MTLCommandBuffer(MTLCommandQueue* queue);

    void addScheduledHandler(Handler handler);
    void addCompletedHandler(Handler handler);
    // Presents the drawable once the buffer has been scheduled.
    void presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable);
    void enqueue();
    // The first commit runs the buffer; later ones are errors and change nothing.
    void commit();
    // Return at once after commit: the host completes while committing.
    void waitUntilScheduled() const {}
    void waitUntilCompleted() const {}

    MTLCommandBufferStatus status() const { return m_status; }
    const std::string& label() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }
    MTLCommandQueue* commandQueue() const { return m_pQueue; }

private:
    MTLCommandQueue* m_pQueue;
    MTLCommandBufferStatus m_status = MTLCommandBufferStatusNotEnqueued;
    std::vector<Handler> m_scheduled;
    std::vector<Handler> m_completed;
    std::vector<std::shared_ptr<CAMetalDrawable>> m_drawables;
    std::string m_label;
};
} // namespace host
