/*
 * Wraps a canvas as a render target and gets it back, using a private interface id as the type
 * test that makes the downcast valid.
 */
#include "XRender/passes/XPassRenderTarget.h"

const IID IID_XPassRenderTarget = {
    0x6B1E90C4, 0x52A7, 0x4D3F, {0x8E, 0x21, 0x7C, 0x04, 0xB9, 0x3A, 0x5D, 0x62}};

HuxPtr<XPassRenderTarget> XPassRenderTarget::Make(XRenderCanvas* canvas)
{
    return HuxPtr<XPassRenderTarget>(new XPassRenderTarget(canvas));
}

XRenderCanvas* XPassRenderTarget::CanvasOf(IXRenderTarget* target)
{
    if (target == nullptr)
        return nullptr;
    IXRenderTarget* own = nullptr;
    if (FAILED(target->QueryInterface(&IID_XPassRenderTarget, reinterpret_cast<void**>(&own))) ||
        own == nullptr)
        return nullptr;
    XRenderCanvas* canvas = static_cast<XPassRenderTarget*>(own)->GetCanvas();
    // Balances QueryInterface; the canvas is returned without a reference for the caller.
    own->Release();
    return canvas;
}
