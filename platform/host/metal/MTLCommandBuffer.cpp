/*
 * Gathers render passes, retained objects, handlers and drawables, then commit hands the buffer to
 * the queue's core under a ticket. RunScheduled and RunCompleted take it from there: they advance
 * the status, run the handlers, present the drawables and release what was held. Waiting threads
 * sleep on the shared m_wait record, and waitUntilCompleted returns only once its finished flag is
 * set, not when the status changes.
 */
#include "metal/MTLCommandBuffer.h"

#include <array>

#include "host/NSLog.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MetalPassCheck.h"

namespace host
{
namespace
{
// Lists the colour attachments first, then depth, then stencil, with null for those unused. The
// pointers are borrowed, so the descriptor must outlive the result.
std::array<const MTLTexture*, MTLRenderPassDescriptor::kMaxColorAttachments + 2>
AttachedTextures(const MTLRenderPassDescriptor& descriptor)
{
    std::array<const MTLTexture*, MTLRenderPassDescriptor::kMaxColorAttachments + 2> textures{};
    for (uint32_t i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
        textures[i] = descriptor.colorAttachments[i].texture.get();
    textures[MTLRenderPassDescriptor::kMaxColorAttachments] = descriptor.depthAttachment.texture.get();
    textures[MTLRenderPassDescriptor::kMaxColorAttachments + 1] = descriptor.stencilAttachment.texture.get();
    return textures;
}
} // namespace

void MetalBufferWait::Finish()
{
    {
        // Setting the flag under the mutex keeps it from falling between a waiter's test and its
        // sleep, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    changed.notify_all();
}

MTLCommandBuffer::MTLCommandBuffer(std::shared_ptr<MetalObjectCounts> counts, std::shared_ptr<MTLCommandQueue> queue)
    : MetalObject(std::move(counts), MTLObjectKind::CommandBuffer), m_queue(std::move(queue)),
      m_core(m_queue->GetCore())
{
}

MTLCommandBuffer::~MTLCommandBuffer()
{
    // A buffer that was enqueued but never committed still holds a ticket, so the core is told
    // that no commit will follow. A negative m_ticket means none was taken.
    if (m_ticket >= 0 && !IsCommitted())
        m_core->Abandon(static_cast<uint64_t>(m_ticket));
}

void MTLCommandBuffer::addScheduledHandler(Handler handler)
{
    // Handlers are refused after commit because RunScheduled and RunCompleted take these lists
    // without a lock.
    if (handler && !IsCommitted())
        m_scheduled.push_back(std::move(handler));
}

void MTLCommandBuffer::addCompletedHandler(Handler handler)
{
    if (handler && !IsCommitted())
        m_completed.push_back(std::move(handler));
}

void MTLCommandBuffer::presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable)
{
    if (drawable && !IsCommitted())
        m_drawables.push_back(drawable);
}

std::shared_ptr<MTLRenderCommandEncoder> MTLCommandBuffer::renderCommandEncoderWithDescriptor(
    const MTLRenderPassDescriptor& descriptor)
{
    if (IsCommitted())
    {
        NSLog("renderCommandEncoderWithDescriptor: %s is committed", GetLogName().c_str());
        return nullptr;
    }
    if (m_pOpenEncoder != nullptr)
    {
        NSLog("renderCommandEncoderWithDescriptor: %s still has an open encoder", GetLogName().c_str());
        return nullptr;
    }
    for (const MTLTexture* texture : AttachedTextures(descriptor))
    {
        if (texture != nullptr && !texture->IsOfDeviceOf(*this))
        {
            NSLog("renderCommandEncoderWithDescriptor: attachment %s was made by another device than %s",
                  texture->GetLogName().c_str(), GetLogName().c_str());
            return nullptr;
        }
    }
    MetalRenderPass pass;
    const std::string error = CheckRenderPass(descriptor, &pass.width, &pass.height);
    if (!error.empty())
    {
        NSLog("renderCommandEncoderWithDescriptor: %s", error.c_str());
        return nullptr;
    }
    pass.descriptor = descriptor;
    m_passes.push_back(std::move(pass));
    // The encoder is given the index of its pass, 0 for the first, so the pass has to be appended
    // before this.
    auto encoder = std::make_shared<MTLRenderCommandEncoder>(GetCounts(), shared_from_this(), m_passes.size() - 1);
    m_passes.back().encoderName = encoder->GetLogName();
    m_pOpenEncoder = encoder.get();
    // Held weakly: the encoder receives a shared pointer to this buffer, and a strong one back
    // could keep both alive.
    m_openEncoder = encoder;
    return encoder;
}

void MTLCommandBuffer::Retain(std::shared_ptr<const MetalObject> object)
{
    // Only the last entry is compared, so binding A, A, B, A stores A, B, A. That removes direct
    // repeats cheaply, and a duplicate merely holds an extra reference.
    if (object && (m_retained.empty() || m_retained.back() != object))
        m_retained.push_back(std::move(object));
}

void MTLCommandBuffer::EncoderEnded(const MTLRenderCommandEncoder* encoder)
{
    // A call from any encoder but the open one changes nothing, so a late end cannot close its
    // successor.
    if (m_pOpenEncoder == encoder)
    {
        m_pOpenEncoder = nullptr;
        m_openEncoder.reset();
    }
}

void MTLCommandBuffer::enqueue()
{
    // A ticket taken earlier is kept, so commit can call this without losing the place an explicit
    // enqueue reserved.
    if (m_ticket >= 0)
        return;
    m_ticket = static_cast<int64_t>(m_core->TakeTicket());
    SetStatus(MTLCommandBufferStatusEnqueued);
}

void MTLCommandBuffer::commit()
{
    if (IsCommitted())
    {
        NSLog("commit: %s was committed already", GetLogName().c_str());
        if (status() == MTLCommandBufferStatusCompleted)
            SetStatus(MTLCommandBufferStatusError);
        return;
    }
    if (m_pOpenEncoder != nullptr)
    {
        NSLog("commit: %s has an encoder that was not ended; it is ended now", GetLogName().c_str());
        if (std::shared_ptr<MTLRenderCommandEncoder> open = m_openEncoder.lock())
            open->endEncoding();
        // The encoder may already be gone and the weak pointer expired, so the raw pointer is
        // cleared in either case.
        m_pOpenEncoder = nullptr;
    }
    enqueue();
    SetStatus(MTLCommandBufferStatusCommitted);
    // Must come before the core gets the buffer: RunCompleted may then run on another thread, and
    // NotePresentFinished ignores a drawable that is not marked committed.
    for (const std::shared_ptr<CAMetalDrawable>& drawable : m_drawables)
        drawable->NotePresentCommitted();
    m_core->Commit(static_cast<uint64_t>(m_ticket), shared_from_this());
}

void MTLCommandBuffer::SetStatus(MTLCommandBufferStatus status)
{
    {
        std::lock_guard<std::mutex> lock(m_wait->mutex);
        m_status.store(status, std::memory_order_release);
    }
    m_wait->changed.notify_all();
}

void MTLCommandBuffer::waitUntilScheduled()
{
    std::unique_lock<std::mutex> lock(m_wait->mutex);
    // Relies on the order of the status values, so a buffer already past Scheduled does not wait.
    m_wait->changed.wait(lock, [this] { return m_wait->finished || status() >= MTLCommandBufferStatusScheduled; });
}

void MTLCommandBuffer::waitUntilCompleted()
{
    if (!IsCommitted())
    {
        NSLog("waitUntilCompleted: %s is not committed", GetLogName().c_str());
        return;
    }
    std::unique_lock<std::mutex> lock(m_wait->mutex);
    // RunCompleted sets the final status before it presents drawables and runs handlers, so
    // waiting on the status would return too early.
    m_wait->changed.wait(lock, [this] { return m_wait->finished; });
}

void MTLCommandBuffer::RunScheduled()
{
    SetStatus(MTLCommandBufferStatusScheduled);
    // Moved out first: a handler may drop the last outside reference to the buffer's objects.
    std::vector<Handler> scheduled = std::move(m_scheduled);
    for (Handler& handler : scheduled)
        handler(this);
}

void MTLCommandBuffer::RunCompleted(bool succeeded)
{
    SetStatus(succeeded ? MTLCommandBufferStatusCompleted : MTLCommandBufferStatusError);
    // Drawables are presented before the completed handlers run, and also when the work failed.
    for (const std::shared_ptr<CAMetalDrawable>& drawable : m_drawables)
        drawable->Present();
    std::vector<Handler> completed = std::move(m_completed);
    for (Handler& handler : completed)
        handler(this);
    // The work is done: what it used may go.
    m_passes.clear();
    m_retained.clear();
    // Reporting the presents finished comes last, since it can wake a view's destructor in
    // WaitForPresents; by then the passes and retained objects have been released.
    std::vector<std::shared_ptr<CAMetalDrawable>> drawables = std::move(m_drawables);
    for (const std::shared_ptr<CAMetalDrawable>& drawable : drawables)
        drawable->NotePresentFinished();
    drawables.clear();
}
} // namespace host
