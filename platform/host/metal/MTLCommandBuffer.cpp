#include "metal/MTLCommandBuffer.h"

#include "metal/CAMetalDrawable.h"
#include "metal/MTLCommandQueue.h"

namespace host
{
MTLCommandBuffer::MTLCommandBuffer(MTLCommandQueue* queue) : m_pQueue(queue) {}

void MTLCommandBuffer::addScheduledHandler(Handler handler)
{
    if (handler && m_status < MTLCommandBufferStatusCommitted)
        m_scheduled.push_back(std::move(handler));
}

void MTLCommandBuffer::addCompletedHandler(Handler handler)
{
    if (handler && m_status < MTLCommandBufferStatusCommitted)
        m_completed.push_back(std::move(handler));
}

void MTLCommandBuffer::presentDrawable(const std::shared_ptr<CAMetalDrawable>& drawable)
{
    if (drawable && m_status < MTLCommandBufferStatusCommitted)
        m_drawables.push_back(drawable);
}

void MTLCommandBuffer::enqueue()
{
    if (m_status == MTLCommandBufferStatusNotEnqueued)
        m_status = MTLCommandBufferStatusEnqueued;
}

void MTLCommandBuffer::commit()
{
    if (m_status >= MTLCommandBufferStatusCommitted)
    {
        m_status = MTLCommandBufferStatusError;
        return;
    }
    m_status = MTLCommandBufferStatusCommitted;
    m_status = MTLCommandBufferStatusScheduled;
    // Moved out first: a handler may drop the last outside reference to the buffer's objects.
    std::vector<Handler> scheduled = std::move(m_scheduled);
    for (Handler& handler : scheduled)
        handler(this);
    for (const std::shared_ptr<CAMetalDrawable>& drawable : m_drawables)
        drawable->present();
    m_drawables.clear();
    m_status = MTLCommandBufferStatusCompleted;
    if (m_pQueue != nullptr)
        m_pQueue->NoteCompleted();
    std::vector<Handler> completed = std::move(m_completed);
    for (Handler& handler : completed)
        handler(this);
}
} // namespace host
