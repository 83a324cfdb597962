// IXMetalDrawAction_Threaded: the draw action of one scene layer as the render manager drives it.
// A producer queues shapes into its bins (GetBins, XDrawBinSetAdd) while the layer is culled;
// on the render thread, with the pass open, the manager hands it the pass's encoder and DrawBins
// prepares, sorts and draws what was queued. Implemented by XMetalDrawAction_Threaded.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XRender/draw/IXDrawAction.h"

extern const IID IID_IXMetalDrawAction_Threaded;

class HMetalRenderEncoder;

class IXMetalDrawAction_Threaded : public IXDrawAction
{
public:
    // The encoder DrawBins draws on; not referenced. Null between passes.
    virtual HRESULT SetRenderEncoder(HMetalRenderEncoder* encoder) = 0;
    virtual HMetalRenderEncoder* GetRenderEncoder() = 0;
    // The camera the bins' records were culled with: the view (and its inverse) and projection
    // the view-dependent uniforms read. ResetBins sets them back to the identity.
    virtual HRESULT SetBinCamera(const XMatrix4f& view, const XMatrix4f& projection) = 0;
};
