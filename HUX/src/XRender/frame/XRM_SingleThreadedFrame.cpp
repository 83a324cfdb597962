// The single-threaded frame: the main cull-sort action culls a range of layers into bins 2L
// and 2L + 1, then each pass that shows is begun, its layers' bins are drawn through display
// lists by the render manager's own draw action on the pass's encoder, in the lists' order,
// each list followed by the particle effects it added, and the pass is ended.
#include <algorithm>

#include "XRender/XMetalRenderManager.h"
#include "XRender/frame/XFrameSubmissions.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XRender/effects/TransPfxBatch.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/selectors/XDisplayList.h"

namespace
{
constexpr uint32_t kNoLowest = 1000000;
constexpr uint32_t kSortNone = 3;
} // namespace

HRESULT XMetalRenderManager::RenderLayers(int32_t firstLayer, int32_t lastLayer, float step)
{
    m_frameLock.Lock();
    ++m_frameCounter;
    m_inFrame = true;
    const FrameDisplay display = TakeFrameDisplay();
    WaitForEarlierFrames();
    if (display.physical)
    {
        m_primitives.BeginFrame(m_frameCounter, step);
        XFrameSubmissions::Main().BeginFrame();
    }
    if (m_pCullSort)
        m_pCullSort->ResetBins();
    if (m_pDrawAction)
        m_pDrawAction->SetLightRecords(nullptr);
    if (m_paused != 0 || !m_pSceneScript || !m_initialised || !m_pCullSort || !m_pDrawAction)
    {
        EndFrame();
        m_frameLock.Unlock();
        return S_OK;
    }
    XDrawBeginPlacementFrame();
    m_renderTime += step;
    m_pCullSort->SetTime(m_renderTime);
    m_pDrawAction->SetTime(m_renderTime);
    m_pDrawAction->SetShadowProjection(kXSIdentityMatrix4f, kXSIdentityMatrix4f, 0);
    m_pCullSort->SetUpdateStamp(m_frameCounter);

    // Cull.
    const uint32_t layerCount = m_pSceneScript->GetLayerCount();
    const uint32_t first = firstLayer < 0 ? 0u : static_cast<uint32_t>(firstLayer);
    const uint32_t last = lastLayer < 0 ? layerCount - 1 : static_cast<uint32_t>(lastLayer);
    uint32_t lowest = kNoLowest;
    uint32_t highest = 0;
    for (uint32_t i = first; i <= last && i < layerCount; ++i)
    {
        SceneLayer* layer = m_pSceneScript->GetLayer(i);
        const ScenePass* pass = layer->GetPass();
        if (pass != nullptr && !ShowsOn(pass, display))
            continue;
        const uint32_t a = 2 * layer->GetIndex();
        const uint32_t b = a + 1;
        uint32_t order0 = 0;
        uint32_t order1 = 1;
        layer->GetSortOrders(&order0, &order1);
        m_pCullSort->SetBinSortMode(a, order0);
        m_pCullSort->SetBinSortMode(b, order1);
        lowest = std::min(lowest, layer->GetIndex());
        highest = std::max(highest, layer->GetIndex());
        if (layer->GetRoot() == nullptr)
            continue;
        m_pCullSort->SetRenderBinTarget(0, a);
        m_pCullSort->SetRenderBinTarget(1, order0 == kSortNone && order1 == kSortNone ? a : b);
        // Culled with the camera it is drawn with, as the threaded frame does.
        XCamera* camera =
            pass != nullptr && pass->GetCamera() != nullptr ? pass->GetCamera() : layer->GetCamera();
        if (camera != nullptr)
            m_pCullSort->SetBinPairCamera(a, b, camera);
        m_pCullSort->SetName(layer->GetName());
        m_pCullSort->Apply(layer->GetRoot());
    }
    m_pDrawAction->SetLightRecords(m_pCullSort->GetLights());

    // The last pass that draws to the display draws the debug text too.
    m_sweep.open.assign(m_pSceneScript->GetPassCount(), 0);
    m_sweep.overlayPass = display.physical && HasOverlay() ? FindOverlayPass(display) : -1;
    // Passes.
    for (uint32_t p = 0; p < m_pSceneScript->GetPassCount(); ++p)
    {
        ScenePass* pass = m_pSceneScript->GetPass(p);
        if (!ShowsOn(pass, display) || !pass->IsEnabled())
            continue;
        m_pCurrentPass = pass;
        if (pass->GetRenderTarget() == nullptr && pass->GetCanvasIndex() >= 0)
            CreatePassCanvas(pass);
        if (ScenePass* shadow = pass->GetShadowPass(); shadow != nullptr && shadow->GetCamera() != nullptr)
            m_pDrawAction->SetShadowProjection(*shadow->GetCamera()->GetViewMatrix(),
                                               *shadow->GetCamera()->GetProjectionMatrix(), 1);
        else
            m_pDrawAction->SetShadowProjection(kXSIdentityMatrix4f, kXSIdentityMatrix4f, 0);
        m_pCullSort->DisableAllBins();
        if (FAILED(BindPassTarget(pass)) || FAILED(BeginPass(1, pass)))
            continue;
        m_sweep.open[p] = 1;
        m_pDrawAction->SetRenderEncoder(pass->GetRenderEncoder());
        m_pDrawAction->SetPassIndex(pass->GetCode());
        m_pDrawAction->SetAuxValue(pass->IsShadowSource() ? 1 : 0);
        DrawLayersSingle(pass, lowest, highest);
        FlushMainBins();
        m_pDrawAction->SetRenderEncoder(nullptr);
        EndOpenPass(static_cast<int32_t>(p));
    }

    if (display.physical)
    {
        FinishPhysicalFrame();
        if (display.display != nullptr)
            display.display->Update();
    }
    else
    {
        display.display->Update();
    }
    m_pCurrentPass = nullptr;
    // Entries left would be drawn again by a later frame.
    TransPfxBatch::GetInstance()->Reset();
    EndFrame();
    m_frameLock.Unlock();
    return S_OK;
}

void XMetalRenderManager::DrawLayersSingle(ScenePass* pass, uint32_t lowest, uint32_t highest)
{
    int32_t marker = 0;
    XCamera* passCamera = pass->GetCamera();
    for (uint32_t k = 0; k < pass->GetLayerCount(); ++k)
    {
        SceneLayer* layer = m_pSceneScript->GetLayer(pass->GetLayerIndex(k));
        if (layer->GetIndex() < lowest || layer->GetIndex() > highest)
            continue;
        if (layer->IsEnabled())
        {
            const uint32_t a = 2 * layer->GetIndex();
            const uint32_t b = a + 1;
            bool changed = false;
            if (layer->GetDRMarker() != marker)
            {
                FlushMainBins();
                marker = layer->GetDRMarker();
                m_pCullSort->DisableAllBins();
                m_pDrawAction->SetUserIndex(static_cast<uint32_t>(marker));
                m_pDrawAction->SetPassIndex(layer->GetCode());
                changed = true;
            }
            if (*layer->GetCode() != 0 && *layer->GetCode() != *pass->GetCode())
            {
                FlushMainBins();
                m_pCullSort->DisableAllBins();
                m_pDrawAction->SetPassIndex(layer->GetCode());
                changed = true;
            }
            if (HasPendingPrimitives(layer))
            {
                FlushMainBins();
                DrawLayerPrimitives(pass, layer);
                m_pCullSort->DisableAllBins();
                m_pDrawAction->SetPassIndex(layer->GetCode());
                changed = true;
            }
            // The draw action's bins hold kMaxRecords: what is enabled already is drawn before a
            // layer that would overfill them, or its shapes would be dropped.
            const uint32_t adding = MainBinShapes(a) + MainBinShapes(b);
            if (m_pendingShapes != 0 && m_pendingShapes + adding > XDrawBinSet::kMaxRecords)
            {
                FlushMainBins();
                m_pCullSort->DisableAllBins();
            }
            m_pendingShapes += adding;
            m_pCullSort->SetBinPairCamera(a, b, passCamera != nullptr ? passCamera : layer->GetCamera());
            switch (pass->GetTransparencyMode())
            {
            case ScenePass::kTransparencyTransparent:
                m_pCullSort->EnableBin(a, 0);
                m_pCullSort->EnableBin(b, 1);
                break;
            case ScenePass::kTransparencyOpaque:
                m_pCullSort->EnableBin(a, 1);
                m_pCullSort->EnableBin(b, 0);
                break;
            default:
                m_pCullSort->EnableBinPair(a, b, 1);
                break;
            }
            if (changed)
            {
                FlushMainBins();
                m_pCullSort->DisableAllBins();
                m_pDrawAction->SetPassIndex(pass->GetCode());
            }
        }
        if (layer->GetFunctionCallCount() != 0)
        {
            FlushMainBins();
            m_pCullSort->DisableAllBins();
            CallLayerFunctions(layer);
        }
    }
}

HRESULT XMetalRenderManager::FlushMainBins()
{
    if (!m_pCullSort || !m_pDrawAction)
        return S_OK;
    m_pendingShapes = 0;
    HuxPtr<XDisplayList> list(m_pCullSort->SortAndBuildDisplayList());
    HRESULT hr = S_OK;
    // The list comes in drawing order (each layer's bins after the layer before, sorted by the
    // layer's own orders): the draw action keeps it, in one bin and unsorted.
    XDrawBinSet* bins = m_pDrawAction->GetBins();
    const XDrawRecordCompare kept[XDrawBinSet::kBins] = {bins->compare[0], bins->compare[1]};
    HMetalRenderEncoder* encoder = m_pDrawAction->GetRenderEncoder();
    if (list && list->m_children.GetCount() != 0)
    {
        m_pDrawAction->ResetBins();
        m_pDrawAction->SetRenderEncoder(encoder);
        XDrawSetSortModes(bins, kSortNone, kSortNone);
        bins->keepOrder = 1;
        hr = m_pDrawAction->Apply(list.Get());
        bins->keepOrder = 0;
    }
    m_pDrawAction->DrawBins();
    bins->compare[0] = kept[0];
    bins->compare[1] = kept[1];
    // The particle sets of the list went into the effects batch, drawn after the list as the
    // threaded frame draws them after each task.
    DrawTransparentEffects(encoder);
    NotifyLayerDrawn();
    return hr;
}

uint32_t XMetalRenderManager::MainBinShapes(uint32_t bin)
{
    IXCullSortAction* action = m_pCullSort.Get();
    if (action == nullptr || action->GetClass() != XCullSortAction::GetStaticClass())
        return 0;
    return static_cast<XCullSortAction*>(action)->GetBinShapeCount(bin);
}

HRESULT XMetalRenderManager::DrawLayerBins(SceneLayer* layer)
{
    if (layer != nullptr && layer->GetIndex() < m_tasks.size())
        m_tasks[layer->GetIndex()]->GetDrawAction()->DrawBins();
    return NotifyLayerDrawn();
}

HRESULT XMetalRenderManager::DrawLayerPrimitives(ScenePass* pass, SceneLayer* layer)
{
    if (m_pCurrentPass != nullptr)
        FlushLayerPrimitives(pass, layer, m_pCurrentPass->GetRenderEncoder());
    return S_OK;
}

HRESULT XMetalRenderManager::UpdateAndRenderLayer(int32_t layer, float step)
{
    m_updateLock.Lock();
    // The resources' update runs under the resource lock: taken here while the main thread has
    // let go of it (released); while the lock is held, the update runs as it is.
    IXResourceManager* images = m_pImageResources;
    const bool lock = images != nullptr && images->IsReleased();
    if (lock)
        images->Lock();
    if (m_pGraphicalResources)
        m_pGraphicalResources->Update(step);
    if (lock)
        images->Unlock();
    const HRESULT hr = RenderLayers(layer, layer, step);
    m_updateLock.Unlock();
    return hr;
}
