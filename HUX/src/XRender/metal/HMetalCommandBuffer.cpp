/*
 * Commits a command buffer so that its completion can be seen from other threads, through a flag
 * the Metal handler sets.
 */
#include "XRender/metal/HMetalCommandBuffer.h"

#include "metal/MTLCommandBuffer.h"

void HMetalCommandBuffer::InstallCompletionHandler()
{
    HMetalCommandBufferImpl* impl = GetImpl();
    if (impl->handlerInstalled || !impl->commandBuffer)
        return;
    // The handler holds the flag, not the wrapper: the wrapper may be released first.
    std::shared_ptr<std::atomic<bool>> completed = impl->completed;
    impl->commandBuffer->addCompletedHandler([completed](host::MTLCommandBuffer*)
                                             { completed->store(true, std::memory_order_release); });
    impl->handlerInstalled = true;
}

void HMetalCommandBuffer::Commit()
{
    HMetalCommandBufferImpl* impl = GetImpl();
    if (!impl->commandBuffer)
        return;
    // Metal takes completion handlers only before the commit.
    InstallCompletionHandler();
    // Raised before the commit, so a queue wait cannot miss a buffer already running.
    impl->awaited.store(true, std::memory_order_release);
    impl->commandBuffer->commit();
}
