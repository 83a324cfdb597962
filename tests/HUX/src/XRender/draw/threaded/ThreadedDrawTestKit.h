// Test helpers for the threaded draw action: the action made by class id as the render
// manager's tasks make it, and one layer culled by the threaded cull-sort action into its bins
// under a screen camera (identity view, depth = z in [0, 1]) and drawn on a pass's encoder.
#pragma once

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/draw/threaded/IXMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/actions/camera/IXCamera.h"

namespace DrawTest
{
HuxPtr<IXMetalDrawAction_Threaded> NewThreadedDrawAction();
// A threaded cull-sort action by class id, handing its shapes to the set's add operation.
HuxPtr<IXCullSortAction> NewThreadedCullSort(XDrawBinSet* bins);
// A camera by class id with an identity view and a projection that keeps depth = z in [0, 1].
HuxPtr<IXCamera> NewScreenCamera();

class ThreadedLayer
{
public:
    // A draw action with the context, a threaded cull-sort feeding its bins, both bins sorted
    // by the modes.
    ThreadedLayer(IXMetalRenderContext* context, uint32_t mode0 = 0, uint32_t mode1 = 1);
    // Begins a frame of placements, resets the bins, takes the camera's matrices into them and
    // culls the root.
    void Cull(XContainer* root);
    // DrawBins on the encoder (null: prepares only).
    HRESULT Draw(HMetalRenderEncoder* encoder);
    // Both.
    HRESULT CullAndDraw(XContainer* root, HMetalRenderEncoder* encoder);

    IXMetalDrawAction_Threaded* Action() const { return m_draw.Get(); }
    XDrawBinSet* Bins() const { return m_draw->GetBins(); }
    IXCamera* Camera() const { return m_camera.Get(); }

private:
    HuxPtr<IXMetalDrawAction_Threaded> m_draw;
    HuxPtr<IXCullSortAction> m_cull;
    HuxPtr<IXCamera> m_camera;
};
} // namespace DrawTest
