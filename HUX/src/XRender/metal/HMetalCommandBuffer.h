// HMetalCommandBuffer: the wrapper of one Metal command buffer of the device's queue, listed in
// the device's command-buffer list. A tracked buffer is one HMetalDevice::IsGpuIdle waits for; a
// buffer committed through Commit is one HMetalDevice::IsQueueIdle waits for too, tracked or
// not. Its completion handler sets a completed flag that the wrapper shares with the handler, so
// a handler that runs after the wrapper has gone writes into nothing freed.
// Made each frame by the display's present and by every scene pass; freed by ReleaseTexture.
#pragma once

#include <atomic>
#include <memory>

#include "XRender/metal/HMetalRes.h"

namespace host
{
class MTKView;
class MTLCommandBuffer;
} // namespace host

class HMetalCommandBufferImpl : public HMetalResImpl
{
public:
    // Not the wrapper's to keep alive beyond the handler: the queue holds it while it runs.
    std::shared_ptr<host::MTLCommandBuffer> commandBuffer;
    host::MTKView* view = nullptr;
    bool handlerInstalled = false;
    // Written from the Metal queue's thread.
    std::shared_ptr<std::atomic<bool>> completed = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> tracked{false};
    // Committed through Commit and not given up on by a wait that timed out.
    std::atomic<bool> awaited{false};
};

class HMetalCommandBuffer final : public HMetalResOf<HMetalCommandBufferImpl, kHMetalRes_CommandBuffer>
{
public:
    const std::shared_ptr<host::MTLCommandBuffer>& GetMTLCommandBuffer() const
    {
        return GetImpl()->commandBuffer;
    }
    host::MTKView* GetView() const { return GetImpl()->view; }
    void SetView(host::MTKView* view) { GetImpl()->view = view; }

    bool IsTracked() const { return GetImpl()->tracked.load(std::memory_order_acquire); }
    void SetTracked(bool tracked) { GetImpl()->tracked.store(tracked, std::memory_order_release); }
    bool IsCompleted() const { return GetImpl()->completed->load(std::memory_order_acquire); }
    bool IsHandlerInstalled() const { return GetImpl()->handlerInstalled; }
    // Once per buffer, before commit: a completion handler that sets the completed flag.
    void InstallCompletionHandler();
    // The completion handler, then the Metal commit; the device's queue wait counts the buffer
    // from here until it completes.
    void Commit();
    bool IsAwaited() const { return GetImpl()->awaited.load(std::memory_order_acquire); }
    // A wait that timed out stops waiting for the buffer, tracked or committed.
    void GiveUp()
    {
        SetTracked(false);
        GetImpl()->awaited.store(false, std::memory_order_release);
    }
};
