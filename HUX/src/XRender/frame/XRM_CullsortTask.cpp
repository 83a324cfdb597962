#include "XRender/frame/XRM_CullsortTask.h"

#include "XRender/XRenderMake.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/frame/XRM_CullsortPool.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/nodes/XInteriorNode.h"

XRM_CullsortTask::~XRM_CullsortTask() = default;

HRESULT XRM_CullsortTask::Set(IXMetalRenderContext* context, SceneLayer* layer, ScenePass* pass)
{
    m_pDrawAction = XRenderMakeByClassId<IXMetalDrawAction_Threaded>(
        XMetalDrawAction_Threaded::GetStaticClass(), &IID_IXMetalDrawAction_Threaded);
    m_pCullSort = XRenderMakeByClassId<IXCullSortAction>(XThreadedCullSortAction::GetStaticClass(),
                                                         &IID_IXCullSortAction);
    m_pLayer = layer;
    m_pPass = pass;
    if (!m_pDrawAction || !m_pCullSort || layer == nullptr)
        return E_FAIL;
    m_pDrawAction->SetRenderContext(context);
    m_pDrawAction->SetLightRecords(nullptr);
    m_pDrawAction->BindDispatchTable();

    const uint8_t cullDegenerate = 1;
    m_pCullSort->SetCullDegenerate(&cullDegenerate, 512);
    layer->GetSortOrders(&m_sortOrders[0], &m_sortOrders[1]);
    m_pCullSort->SetBinSortMode(0, m_sortOrders[0]);
    m_pCullSort->SetBinSortMode(1, m_sortOrders[1]);
    m_pCullSort->SetName(layer->GetName());

    XDrawBinSet* bins = m_pDrawAction->GetBins();
    static_cast<XThreadedCullSortAction*>(m_pCullSort.Get())->SetSubmission(&XDrawBinSetAdd, bins);
    XDrawSetSortModes(bins, m_sortOrders[0], m_sortOrders[1]);
    bins->layer = layer;
    return S_OK;
}

void XRM_CullsortTask::Reset()
{
    if (m_pCullSort)
        m_pCullSort->ResetBins();
    // Records of a frame whose pass was not drawn are not drawn by a later one.
    if (m_pDrawAction)
        m_pDrawAction->ResetBins();
    m_hasOutput = 0;
}

void XRM_CullsortTask::PrepareCull(IXCamera* camera, float time, uint32_t stamp)
{
    m_view = *camera->GetViewMatrix();
    m_projection = *camera->GetProjectionMatrix();
    m_pCullSort->SetBinPairCamera(0, 1, camera);
    m_pCullSort->SetTime(time);
    m_pCullSort->SetUpdateStamp(stamp);
}

int XRM_CullsortTask::Run()
{
    // The worker may take its next layer task once this one has run.
    struct RanOnExit
    {
        ~RanOnExit() { XRM_CullsortPool::TaskRan(); }
    } ran;
    m_hasOutput = 0;
    if (m_pLayer == nullptr || !m_pLayer->IsEnabled() || m_pLayer->GetRoot() == nullptr || !m_pDrawAction)
        return 1;
    m_pDrawAction->SetTime(m_pCullSort->GetTime());
    m_pDrawAction->SetShadowProjection(kXSIdentityMatrix4f, kXSIdentityMatrix4f, 0);
    m_pDrawAction->ResetBins();
    // The reset takes the bins back to the identity camera; the view-dependent uniforms need
    // the camera the layer is culled with.
    m_pDrawAction->SetBinCamera(m_view, m_projection);
    m_pCullSort->Apply(m_pLayer->GetRoot());
    m_hasOutput = static_cast<XThreadedCullSortAction*>(m_pCullSort.Get())->HasSubmitted() ? 1 : 0;
    // Here the records are still in this worker's cache; the render thread would fetch each
    // from it one by one.
    XThreadedCollectAhead(m_pDrawAction->GetBins());
    return 1;
}
