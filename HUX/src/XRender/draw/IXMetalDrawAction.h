// IXMetalDrawAction: the draw action of the Metal back end as its owners reach it: the render
// encoder of the pass being drawn (which the pass hands over when it opens and takes back when it
// closes), the projection the pass draws with, and two overrides of the shapes' own states
// (wire-frame fill, no culling). Implemented by XMetalDrawAction.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"
#include "XRender/draw/IXDrawAction.h"

extern const IID IID_IXMetalDrawAction;

class HMetalRenderEncoder;

class IXMetalDrawAction : public IXDrawAction
{
public:
    virtual uint8_t GetWireframe() = 0;
    // Every fill mode becomes lines while set; the next fill-mode attribute is sent again.
    virtual HRESULT SetWireframe(uint8_t on) = 0;
    virtual uint8_t GetCullDisabled() = 0;
    // Nothing is culled while set; the next cull attribute is sent again.
    virtual HRESULT SetCullDisabled(uint8_t on) = 0;

    // ---- the draw path ----
    // The encoder the render-state handlers write and shapes draw on; null (between passes)
    // makes the walk prepare its nodes' Metal objects without drawing. Not referenced.
    virtual HRESULT SetRenderEncoder(HMetalRenderEncoder* encoder) = 0;
    virtual HMetalRenderEncoder* GetRenderEncoder() = 0;
    // The projection shapes are drawn with until a projection entry replaces it.
    virtual HRESULT SetProjectionMatrix(const XMatrix4f& matrix) = 0;
    virtual const XMatrix4f* GetProjectionMatrix() = 0;
};
