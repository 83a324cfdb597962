// A drawable of the host's Metal layer: the colour texture a frame renders into and its
// presentation. The Metal view hands out one per frame from a few textures it reuses; a command
// buffer that presents it hands it to the host screen once its work is done. Shares a small
// record with its view, so either may go first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "metal/MTLTexture.h"

namespace host
{
// The view's side of its drawables: presented frames, presents under way, textures in use.
class MetalDrawableLayer
{
public:
    static constexpr uint32_t kTextureCount = 3;

    // Waits up to a second, as the phone's layer does, for the texture to be let go; false then.
    bool AcquireTexture(uint32_t slot);
    void ReleaseTexture(uint32_t slot);
    void PresentCommitted();
    void PresentFinished();
    void CountPresented() { m_presented.fetch_add(1, std::memory_order_relaxed); }
    uint64_t GetPresentedCount() const { return m_presented.load(std::memory_order_relaxed); }
    // Waits for every committed present to finish, false when some did not within the bound. The
    // bound is only a guard against a device that hangs: a present that is merely slow (the CPU
    // driver on a loaded machine, a frame written out as a PNG) still reaches the screen.
    bool WaitForPresents();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_inUse[kTextureCount] = {};
    uint32_t m_presentsInFlight = 0;
    std::atomic<uint64_t> m_presented{0};
};

class CAMetalDrawable
{
public:
    // layer may be null (a drawable made by a test); slot is the layer's texture it holds.
    CAMetalDrawable(std::shared_ptr<MTLTexture> texture, uint64_t drawableID,
                    std::shared_ptr<MetalDrawableLayer> layer = nullptr, uint32_t slot = 0);
    ~CAMetalDrawable();

    const std::shared_ptr<MTLTexture>& texture() const { return m_texture; }
    uint64_t drawableID() const { return m_id; }
    // Shown once; later calls do nothing.
    void present();
    bool IsPresented() const { return m_presented.load(std::memory_order_acquire); }
    // A command buffer that presents it was committed.
    bool IsPresentCommitted() const { return m_committed.load(std::memory_order_acquire); }

    // The presenting command buffer's side.
    void NotePresentCommitted();
    void Present() { present(); }
    void NotePresentFinished();

private:
    std::shared_ptr<MTLTexture> m_texture;
    uint64_t m_id;
    std::shared_ptr<MetalDrawableLayer> m_layer;
    uint32_t m_slot;
    std::atomic<bool> m_committed{false};
    // The host screen's capture requests when the present was committed.
    std::atomic<uint64_t> m_requestsAtCommit{0};
    std::atomic<bool> m_presented{false};
    std::atomic<bool> m_finished{false};
};
} // namespace host
