// The host's Metal view: a view with a device, colour and depth formats, a drawable size and a
// frame rate, driven by the main display link. Each display frame it is due it calls its
// delegate's draw. The frame's drawable (one of three colour textures of the drawable size,
// reused in turn once the screen has let them go) is the same on every request until a command
// buffer that presents it is committed; with a depth format (Depth32Float, or
// Depth32Float_Stencil8 for depth with stencil) the view keeps a depth texture of the same size.
// A view that goes waits for the frames it handed out to reach the screen. Made by the interface
// loader as the root view of the first view controller.
#pragma once

#include <cstdint>
#include <memory>

#include "host/DisplayLink.h"
#include "host/UIView.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTLDevice.h"
#include "metal/MTLPixelFormat.h"
#include "metal/MTLTexture.h"

namespace host
{
class MTKView;

class MTKViewDelegate
{
public:
    virtual ~MTKViewDelegate() = default;
    // The drawable size is about to change to size.
    virtual void mtkViewDrawableSizeWillChange(MTKView* view, CGSize size) = 0;
    // One frame: render into the view's current drawable.
    virtual void drawInMTKView(MTKView* view) = 0;
};

class MTKView : public UIView, public FrameSource
{
public:
    // Joins the main display link.
    MTKView();
    explicit MTKView(const CGRect& frame);
    ~MTKView() override;

    const std::shared_ptr<MTLDevice>& device() const { return m_device; }
    void setDevice(const std::shared_ptr<MTLDevice>& device);
    MTLPixelFormat colorPixelFormat() const { return m_colorFormat; }
    // The next drawable is of the new format.
    void setColorPixelFormat(MTLPixelFormat format);
    MTLPixelFormat depthStencilPixelFormat() const { return m_depthFormat; }
    void setDepthStencilPixelFormat(MTLPixelFormat format);
    uint32_t preferredFramesPerSecond() const { return m_preferredFps; }
    void setPreferredFramesPerSecond(uint32_t fps) { m_preferredFps = fps; }
    // Unowned, as the phone's weak delegate.
    MTKViewDelegate* delegate() const { return m_pDelegate; }
    void setDelegate(MTKViewDelegate* delegate) { m_pDelegate = delegate; }
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    // Pixels; the view's size times the screen scale until set. The delegate hears of a change.
    CGSize drawableSize() const;
    void setDrawableSize(CGSize size);

    // The frame's drawable; null without a device, a colour format or a drawable size, or when
    // no texture came free within a second.
    std::shared_ptr<CAMetalDrawable> currentDrawable();
    // The depth texture of the drawable size; null without a depth format, a device or a size.
    std::shared_ptr<MTLTexture> depthStencilTexture();

    // One frame: the delegate's draw (when there is one and the view is not paused).
    void draw();

    uint64_t GetDrawCount() const { return m_drawCount; }
    uint64_t GetPresentedCount() const { return m_layer->GetPresentedCount(); }

    // The display link's side.
    uint32_t GetPreferredFramesPerSecond() const override { return m_preferredFps; }
    void OnDisplayFrame() override;

private:
    bool SizesMatch(const MTLTexture* texture) const;

    std::shared_ptr<MTLDevice> m_device;
    MTLPixelFormat m_colorFormat = MTLPixelFormatBGRA8Unorm;
    MTLPixelFormat m_depthFormat = MTLPixelFormatInvalid;
    uint32_t m_preferredFps = 60;
    MTKViewDelegate* m_pDelegate = nullptr;
    bool m_paused = false;
    bool m_sizeSet = false;
    CGSize m_drawableSize;
    std::shared_ptr<CAMetalDrawable> m_currentDrawable;
    // The layer's drawables cycle through a few textures, as the phone's layer keeps three.
    static constexpr uint32_t kDrawableCount = MetalDrawableLayer::kTextureCount;
    std::shared_ptr<MetalDrawableLayer> m_layer = std::make_shared<MetalDrawableLayer>();
    std::shared_ptr<MTLTexture> m_drawableTextures[kDrawableCount];
    uint32_t m_nextTexture = 0;
    std::shared_ptr<MTLTexture> m_depthTexture;
    uint64_t m_nextDrawableId = 1;
    uint64_t m_drawCount = 0;
};
} // namespace host
