// A model the primitive system captures into its atlas is drawn, inside the frame, through the
// three-dimensional scratch layer: culled into the render manager's draw action's bins and drawn
// on the encoder of the pass being drawn.
#include "XRender/XMetalRenderManager.h"
#include "XRender/XRenderMake.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"
#include "XS/nodes/XInteriorNode.h"

bool XMetalRenderManager::DrawModelScene(SceneLayer& layer, HMetalRenderEncoder* encoder)
{
    if (!m_pDrawAction || layer.GetRoot() == nullptr || layer.GetCamera() == nullptr)
        return false;
    if (!m_pModelCullSort)
    {
        m_pModelCullSort = XRenderMakeByClassId<IXCullSortAction>(XThreadedCullSortAction::GetStaticClass(),
                                                                  &IID_IXCullSortAction);
        if (!m_pModelCullSort)
            return false;
        static_cast<XThreadedCullSortAction*>(m_pModelCullSort.Get())
            ->SetSubmission(&XDrawBinSetAdd, m_pDrawAction->GetBins());
    }
    IXCullSortAction* cull = m_pModelCullSort.Get();
    uint32_t order0 = 0;
    uint32_t order1 = 1;
    layer.GetSortOrders(&order0, &order1);
    cull->ResetBins();
    cull->SetTime(m_primitives.GetTotalTime());
    cull->SetUpdateStamp(m_primitives.GetFrameValue());
    cull->SetBinSortMode(0, order0);
    cull->SetBinSortMode(1, order1);
    cull->SetName(layer.GetName());

    HMetalRenderEncoder* previous = m_pDrawAction->GetRenderEncoder();
    m_pDrawAction->SetRenderEncoder(encoder);
    m_pDrawAction->ResetBins();
    XDrawBinSet* bins = m_pDrawAction->GetBins();
    bins->layer = &layer;
    // The model's bins are sorted by its layer's orders; the frame's draw keeps its own.
    const XDrawRecordCompare kept[XDrawBinSet::kBins] = {bins->compare[0], bins->compare[1]};
    XDrawSetSortModes(bins, order0, order1);
    // The view-dependent uniforms read the camera the model is culled with.
    IXCamera* camera = layer.GetCamera();
    m_pDrawAction->SetBinCamera(*camera->GetViewMatrix(), *camera->GetProjectionMatrix());
    cull->SetBinPairCamera(0, 1, camera);
    cull->EnableBinPair(0, 1, 1);
    cull->Apply(layer.GetRoot());
    m_pDrawAction->DrawBins();
    bins->compare[0] = kept[0];
    bins->compare[1] = kept[1];
    m_pDrawAction->SetRenderEncoder(previous);
    return true;
}
