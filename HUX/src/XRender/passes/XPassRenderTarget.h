// XPassRenderTarget: what a scene pass holds as its render target: the render context's canvas
// of the pass's canvas name (its colour, depth and deferred textures), referenced. Made by the
// render manager when it creates a pass's canvas; the frame hands the canvas back to the
// context each time the pass is bound.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XRender/scenescript/IXRenderTarget.h"
#include "XS/nodes/XRenderCanvas.h"

extern const IID IID_XPassRenderTarget;

class XPassRenderTarget final : public HuxObject<IXRenderTarget, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XPassRenderTarget)
    HUX_INTERFACE_ENTRY(IXRenderTarget)
    HUX_INTERFACE_ENTRY_AS(IID_XPassRenderTarget, IXRenderTarget)
    HUX_END_INTERFACE_TABLE()

    // One reference for the caller.
    static HuxPtr<XPassRenderTarget> Make(XRenderCanvas* canvas);
    // The canvas of a target made here; null for null or any other kind of target.
    static XRenderCanvas* CanvasOf(IXRenderTarget* target);

    const char* GetName() override { return m_pCanvas ? static_cast<const char*>(m_pCanvas->m_name) : ""; }
    XRenderCanvas* GetCanvas() const { return m_pCanvas.Get(); }

private:
    explicit XPassRenderTarget(XRenderCanvas* canvas) : m_pCanvas(canvas) {}
    ~XPassRenderTarget() override = default;

    HuxPtr<XRenderCanvas> m_pCanvas;
};
