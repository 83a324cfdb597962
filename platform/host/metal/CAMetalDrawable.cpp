/*
 * Hands out texture slots and counts the presents between commit and finish, with one mutex and
 * one condition variable serving both. A drawable goes through NotePresentCommitted, present and
 * NotePresentFinished, where atomic flags let each take effect once, and gives its slot back when
 * destroyed. A finish without a commit is ignored, because m_presentsInFlight is unsigned and
 * would wrap below zero.
 */
#include "metal/CAMetalDrawable.h"

#include <chrono>

#include "metal/HostScreen.h"

namespace host
{
namespace
{
constexpr int kPresentWaitSeconds = 20;
} // namespace

bool MetalDrawableLayer::AcquireTexture(uint32_t slot)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Testing the slot and marking it happen under the same lock, so two callers cannot both take
    // it.
    if (!m_changed.wait_for(lock, std::chrono::seconds(1), [&] { return !m_inUse[slot]; }))
        return false;
    m_inUse[slot] = true;
    return true;
}

void MetalDrawableLayer::ReleaseTexture(uint32_t slot)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inUse[slot] = false;
    }
    // Slot waiters and present waiters share m_changed, so waking just one thread could pick one
    // whose condition is still false.
    m_changed.notify_all();
}

void MetalDrawableLayer::PresentCommitted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_presentsInFlight;
}

void MetalDrawableLayer::PresentFinished()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_presentsInFlight;
    }
    m_changed.notify_all();
}

bool MetalDrawableLayer::WaitForPresents()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(kPresentWaitSeconds), [&] { return m_presentsInFlight == 0; });
}

CAMetalDrawable::CAMetalDrawable(std::shared_ptr<MTLTexture> texture, uint64_t drawableID,
                                 std::shared_ptr<MetalDrawableLayer> layer, uint32_t slot)
    : m_texture(std::move(texture)), m_id(drawableID), m_layer(std::move(layer)), m_slot(slot)
{
}

CAMetalDrawable::~CAMetalDrawable()
{
    if (m_layer)
        m_layer->ReleaseTexture(m_slot);
}

void CAMetalDrawable::present()
{
    if (m_presented.exchange(true, std::memory_order_acq_rel))
        return;
    if (m_texture)
    {
        // A present made straight away (not through a command buffer) is this moment's frame.
        HostScreen& screen = HostScreen::Main();
        const uint64_t requests =
            IsPresentCommitted() ? m_requestsAtCommit.load(std::memory_order_acquire) : screen.GetCaptureRequests();
        screen.Present(*m_texture, requests);
    }
    if (m_layer)
        m_layer->CountPresented();
}

void CAMetalDrawable::NotePresentCommitted()
{
    if (m_committed.load(std::memory_order_acquire))
        return;
    // Stored before the flag is raised, so a thread that sees m_committed set also sees this
    // count.
    m_requestsAtCommit.store(HostScreen::Main().GetCaptureRequests(), std::memory_order_release);
    if (m_committed.exchange(true, std::memory_order_acq_rel))
        return;
    if (m_layer)
        m_layer->PresentCommitted();
}

void CAMetalDrawable::NotePresentFinished()
{
    if (!IsPresentCommitted() || m_finished.exchange(true, std::memory_order_acq_rel))
        return;
    if (m_layer)
        m_layer->PresentFinished();
}
} // namespace host
