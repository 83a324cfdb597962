// A command buffer of the host's Metal layer: render passes recorded by its encoders, the
// drawables to present and the handlers to call. Commit hands it to its queue, which runs the
// committed buffers in enqueue order: scheduled handlers, the back end's execution (buffer
// contents are read then, as on a GPU), presentation, completed handlers. Status can be read
// from any thread. Made by a command queue; one use. Objects its passes use stay alive until it
// has completed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "metal/MTLRenderPassDescriptor.h"
#include "metal/MetalCommands.h"
#include "metal/MetalObject.h"

namespace host
{
class CAMetalDrawable;
class MTLCommandQueue;
class MTLRenderCommandEncoder;
class MetalQueueCore;

// What a buffer's waiters wait on, shared with the thread that runs the buffer. That thread
// tells them the buffer finished only after it has let go of the buffer, so a waiter that then
// drops the buffer and its queue drops the last references itself: the queue never goes on
// its own thread, which could not be joined and would outlive the program.
struct MetalBufferWait
{
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;

    void Finish();
};

enum MTLCommandBufferStatus
{
    MTLCommandBufferStatusNotEnqueued = 0,
    MTLCommandBufferStatusEnqueued = 1,
    MTLCommandBufferStatusCommitted = 2,
    MTLCommandBufferStatusScheduled = 3,
    MTLCommandBufferStatusCompleted = 4,
    MTLCommandBufferStatusError = 5,
};

class MTLCommandBuffer : public MetalObject, public std::enable_shared_from_this<MTLCommandBuffer>
{
public:
    typedef std::function<void(MTLCommandBuffer*)> Handler;

    MTLCommandBuffer(std::shared_ptr<MetalObjectCounts> counts, std::shared_ptr<MTLCommandQueue> queue);
    ~MTLCommandBuffer();

    // Handlers added after commit are ignored.
    void addScheduledHandler(Handler handler);
    void addCompletedHandler(Handler handler);
    // Presents the drawable once the buffer's work is done; the view hands out a new drawable
    // from the commit on.
    void presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable);
    // Null, with an error logged, when another encoder of this buffer is still open, after
    // commit, or when the descriptor's attachments cannot be drawn into together or one of them
    // was made by another device.
    std::shared_ptr<MTLRenderCommandEncoder> renderCommandEncoderWithDescriptor(
        const MTLRenderPassDescriptor& descriptor);
    // Takes the buffer's place in its queue's order.
    void enqueue();
    // The first commit hands the buffer to its queue; a later one is an error and changes
    // nothing but a completed buffer's status, which becomes Error.
    void commit();
    void waitUntilScheduled();
    // Returns once the buffer has completed and its completed handlers have run.
    void waitUntilCompleted();

    MTLCommandBufferStatus status() const { return m_status.load(std::memory_order_acquire); }
    MTLCommandQueue* commandQueue() const { return m_queue.get(); }

    // Host only: the recorded passes and drawables, read by the back end while executing.
    const std::vector<MetalRenderPass>& GetPasses() const { return m_passes; }
    const std::vector<std::shared_ptr<CAMetalDrawable>>& GetDrawables() const { return m_drawables; }
    // The encoder's side: its pass, and the objects the pass uses.
    MetalRenderPass& GetPass(size_t index) { return m_passes[index]; }
    void Retain(std::shared_ptr<const MetalObject> object);
    void EncoderEnded(const MTLRenderCommandEncoder* encoder);
    // The queue's side, in order; then, once the runner has let go of the buffer, Finish on
    // what the waiters wait on.
    void RunScheduled();
    void RunCompleted(bool succeeded);
    const std::shared_ptr<MetalBufferWait>& GetWait() const { return m_wait; }

private:
    bool IsCommitted() const { return status() >= MTLCommandBufferStatusCommitted; }
    void SetStatus(MTLCommandBufferStatus status);

    std::shared_ptr<MTLCommandQueue> m_queue;
    std::shared_ptr<MetalQueueCore> m_core;
    std::atomic<MTLCommandBufferStatus> m_status{MTLCommandBufferStatusNotEnqueued};
    int64_t m_ticket = -1;
    std::vector<Handler> m_scheduled;
    std::vector<Handler> m_completed;
    std::vector<std::shared_ptr<CAMetalDrawable>> m_drawables;
    std::vector<MetalRenderPass> m_passes;
    std::vector<std::shared_ptr<const MetalObject>> m_retained;
    const MTLRenderCommandEncoder* m_pOpenEncoder = nullptr;
    std::weak_ptr<MTLRenderCommandEncoder> m_openEncoder;
    std::shared_ptr<MetalBufferWait> m_wait = std::make_shared<MetalBufferWait>();
};
} // namespace host
