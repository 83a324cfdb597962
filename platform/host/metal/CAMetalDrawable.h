// A drawable of the host's Metal layer: the colour texture a frame renders into and its
// presentation. The Metal view hands out one per frame; presenting marks it shown and counts it
// on its view's layer, so tests can see which frames reached the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "metal/MTLTexture.h"

namespace host
{
class CAMetalDrawable
{
public:
    CAMetalDrawable(std::shared_ptr<MTLTexture> texture, uint64_t drawableID, uint64_t* presentedCounter);

    const std::shared_ptr<MTLTexture>& texture() const { return m_texture; }
    uint64_t drawableID() const { return m_id; }
    // Shown once; later calls do nothing.
    void present();
    bool IsPresented() const { return m_presented; }

private:
    std::shared_ptr<MTLTexture> m_texture;
    uint64_t m_id;
    // The view's count of presented drawables; the view outlives its drawables' frames.
    uint64_t* m_pPresentedCounter;
    bool m_presented = false;
};
} // namespace host
