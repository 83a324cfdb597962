/*
 * Builds a view's drawables and depth texture on demand and drops them when a setting they depend
 * on changes. draw calls the delegate, which can ask for currentDrawable and depthStencilTexture;
 * both refresh m_drawableSize first and reuse a texture that still fits. The view and its
 * drawables share m_layer, which tells when a texture slot is free again and lets the destructor
 * wait for committed presents.
 */
#include "metal/MTKView.h"

#include <cmath>

#include "host/HostClassRegistry.h"
#include "host/NSLog.h"
#include "host/UIScreen.h"

namespace host
{
namespace
{
// Cuts off the fraction, so 1170.9 gives 1170. Negative values and NaN fail the comparison and
// give 0, which callers treat as having no size.
uint32_t ToPixels(double value)
{
    return value > 0.0 ? static_cast<uint32_t>(value) : 0u;
}
} // namespace

HOST_REGISTER_CLASS(MTKView);

MTKView::MTKView()
{
    DisplayLink::Main().Add(this);
}

MTKView::MTKView(const CGRect& frame) : UIView(frame)
{
    DisplayLink::Main().Add(this);
}

MTKView::~MTKView()
{
    DisplayLink::Main().Remove(this);
    m_currentDrawable.reset();
    if (!m_layer->WaitForPresents())
        NSLog("MTKView: frames handed to the GPU had not reached the screen after 20 s");
}

void MTKView::setDevice(const std::shared_ptr<MTLDevice>& device)
{
    m_device = device;
    m_currentDrawable.reset();
    m_depthTexture.reset();
    // currentDrawable compares a texture's size and format but not its device, so the old device's
    // textures must go here. A drawable still in flight holds its own reference to its texture.
    for (std::shared_ptr<MTLTexture>& texture : m_drawableTextures)
        texture.reset();
}

void MTKView::setColorPixelFormat(MTLPixelFormat format)
{
    m_colorFormat = format;
    // The slot textures stay; currentDrawable replaces each one when it finds the format differs.
    m_currentDrawable.reset();
}

void MTKView::setDepthStencilPixelFormat(MTLPixelFormat format)
{
    m_depthFormat = format;
    m_depthTexture.reset();
}

void MTKView::setDrawableSize(CGSize size)
{
    // The delegate is called before the size is stored, so drawableSize() still returns the old
    // value inside the callback.
    if (m_pDelegate != nullptr)
        m_pDelegate->mtkViewDrawableSizeWillChange(this, size);
    m_drawableSize = size;
    m_sizeSet = true;
    m_currentDrawable.reset();
    m_depthTexture.reset();
}

CGSize MTKView::drawableSize() const
{
    if (m_sizeSet)
        return m_drawableSize;
    // Until the program sets one, the drawable follows the view in native pixels.
    const double scale = UIScreen::mainScreen().nativeScale();
    return CGSize{std::floor(frame().size.width * scale), std::floor(frame().size.height * scale)};
}

// Compares against the stored m_drawableSize, so the caller has to refresh it first, as
// depthStencilTexture does.
bool MTKView::SizesMatch(const MTLTexture* texture) const
{
    return texture != nullptr && texture->width() == ToPixels(m_drawableSize.width) &&
           texture->height() == ToPixels(m_drawableSize.height);
}

std::shared_ptr<CAMetalDrawable> MTKView::currentDrawable()
{
    // Every pass of a frame binds the drawable again: it stays until its present is committed.
    if (m_currentDrawable && !m_currentDrawable->IsPresentCommitted())
        return m_currentDrawable;
    // If this is the last reference, the drawable's destructor frees its slot, which has to happen
    // before AcquireTexture may wait for that slot.
    m_currentDrawable.reset();
    m_drawableSize = drawableSize();
    const uint32_t width = ToPixels(m_drawableSize.width);
    const uint32_t height = ToPixels(m_drawableSize.height);
    if (!m_device || m_colorFormat == MTLPixelFormatInvalid || width == 0 || height == 0)
        return nullptr;
    const uint32_t slot = m_nextTexture;
    if (!m_layer->AcquireTexture(slot))
    {
        NSLog("MTKView: no drawable came free within a second");
        return nullptr;
    }
    std::shared_ptr<MTLTexture>& texture = m_drawableTextures[slot];
    if (!texture || texture->width() != width || texture->height() != height ||
        texture->pixelFormat() != m_colorFormat)
    {
        MTLTextureDescriptor descriptor =
            MTLTextureDescriptor::texture2DDescriptor(m_colorFormat, width, height, false);
        descriptor.usage = MTLTextureUsageRenderTarget | MTLTextureUsageShaderRead;
        descriptor.storageMode = MTLStorageModePrivate;
        texture = m_device->newTextureWithDescriptor(descriptor);
        if (!texture)
        {
            // No drawable exists yet to give the slot back in its destructor, so without this it
            // would stay in use.
            m_layer->ReleaseTexture(slot);
            return nullptr;
        }
    }
    // Slots are used in the order 0, 1, 2, 0. The index moves only on success, so after a failure
    // the next call tries the same slot.
    m_nextTexture = (m_nextTexture + 1) % kDrawableCount;
    m_currentDrawable = std::make_shared<CAMetalDrawable>(texture, m_nextDrawableId++, m_layer, slot);
    return m_currentDrawable;
}

std::shared_ptr<MTLTexture> MTKView::depthStencilTexture()
{
    if (m_depthFormat == MTLPixelFormatInvalid || !m_device)
        return nullptr;
    m_drawableSize = drawableSize();
    if (ToPixels(m_drawableSize.width) == 0 || ToPixels(m_drawableSize.height) == 0)
        return nullptr;
    if (!SizesMatch(m_depthTexture.get()))
    {
        MTLTextureDescriptor descriptor = MTLTextureDescriptor::texture2DDescriptor(
            m_depthFormat, ToPixels(m_drawableSize.width), ToPixels(m_drawableSize.height), false);
        descriptor.usage = MTLTextureUsageRenderTarget;
        descriptor.storageMode = MTLStorageModePrivate;
        m_depthTexture = m_device->newTextureWithDescriptor(descriptor);
    }
    return m_depthTexture;
}

void MTKView::draw()
{
    if (m_paused || m_pDelegate == nullptr)
        return;
    ++m_drawCount;
    m_pDelegate->drawInMTKView(this);
    // Each frame gets a drawable of its own.
    m_currentDrawable.reset();
}

void MTKView::OnDisplayFrame()
{
    draw();
}
} // namespace host
