// XRM_CullsortTask: the render manager's task for one (pass, layer) pair of the scene script.
// On a worker of the cull-sort pool, Run culls the layer's graph with the task's own threaded
// cull-sort action straight into the two bins of the task's own threaded draw action, under the
// camera the frame chose; the render thread then draws those bins inside the pass. The render
// manager makes the tasks at its first frame with a scene script and owns them.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XRender/draw/threaded/IXMetalDrawAction_Threaded.h"
#include "XS/actions/IXCullSortAction.h"
#include "XT/XTTask.h"

class HMetalRenderEncoder;
class IXCamera;
class IXMetalRenderContext;
class SceneLayer;
class ScenePass;

class XRM_CullsortTask final : public XTTask
{
public:
    XRM_CullsortTask() = default;
    ~XRM_CullsortTask() override;

    // Makes the task's actions (by class id) for the layer drawn in the pass and ties the
    // cull-sort's submissions to the draw action's bins, sorted by the layer's orders.
    HRESULT Set(IXMetalRenderContext* context, SceneLayer* layer, ScenePass* pass);
    // Culls the layer into the bins; answers 1.
    int Run() override;

    // The frame's part before Run: the camera the layer is culled with, and the time.
    void PrepareCull(IXCamera* camera, float time, uint32_t stamp);
    // Empties the cull-sort's bins and forgets last frame's output.
    void Reset();

    SceneLayer* GetLayer() const { return m_pLayer; }
    ScenePass* GetPass() const { return m_pPass; }
    bool HasOutput() const { return m_hasOutput != 0; }
    IXMetalDrawAction_Threaded* GetDrawAction() const { return m_pDrawAction.Get(); }
    IXCullSortAction* GetCullSortAction() const { return m_pCullSort.Get(); }
    HMetalRenderEncoder* GetRenderEncoder() const { return m_pEncoder; }
    void SetRenderEncoder(HMetalRenderEncoder* encoder) { m_pEncoder = encoder; }

private:
    SceneLayer* m_pLayer = nullptr;
    ScenePass* m_pPass = nullptr;
    HuxPtr<IXCullSortAction> m_pCullSort;
    uint8_t m_hasOutput = 0;
    HuxPtr<IXMetalDrawAction_Threaded> m_pDrawAction;
    HMetalRenderEncoder* m_pEncoder = nullptr;
    uint32_t m_sortOrders[2] = {0, 1};
    // The culling camera's matrices, copied into the bins after their reset.
    XMatrix4f m_view = kXSIdentityMatrix4f;
    XMatrix4f m_projection = kXSIdentityMatrix4f;
};
