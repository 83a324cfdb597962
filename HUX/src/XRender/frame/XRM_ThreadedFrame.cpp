// The threaded frame: every (pass, layer) task culls its layer on the cull-sort pool, then, on
// the calling thread, the passes with work are begun, each task's bins are drawn in its pass
// followed by the effects and the layer's primitives and host functions, and the passes are
// ended, each exactly once.
#include <cstring>
#include <thread>

#include "XRender/XMetalRenderManager.h"
#include "XRender/frame/XFrameSubmissions.h"
#include "XRender/effects/TransPfxBatch.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSIdentityMatrix.h"

namespace
{
// A pass drawn every frame when it clears, whether or not its layers hold anything.
bool IsSpecialPass(const ScenePass* pass)
{
    if (pass->GetClearColourFlag() == 0)
        return false;
    const XString& name = pass->GetName();
    return name == "BakePass" || name == "DRP_TransBG";
}

IXCamera* CullCamera(const ScenePass* pass, const SceneLayer* layer)
{
    XCamera* camera = pass->GetCamera() != nullptr ? pass->GetCamera() : layer->GetCamera();
    return camera;
}
} // namespace

void XMetalRenderManager::MakeTasks()
{
    if (!m_pool.IsStarted())
    {
        const unsigned threads = std::thread::hardware_concurrency();
        m_pool.SetName(kPoolName);
        m_pool.Start(threads != 0 ? threads : 1, kPoolAffinity, kPoolPriority);
    }
    DropTasks();
    m_tasksMade = true;
    for (uint32_t p = 0; p < m_pSceneScript->GetPassCount(); ++p)
    {
        ScenePass* pass = m_pSceneScript->GetPass(p);
        if (pass->GetRenderTarget() == nullptr && pass->GetCanvasIndex() >= 0)
            CreatePassCanvas(pass);
        for (uint32_t k = 0; k < pass->GetLayerCount(); ++k)
        {
            auto task = std::make_unique<XRM_CullsortTask>();
            task->Set(m_pContext.Get(), m_pSceneScript->GetPassLayer(p, k), pass);
            m_tasks.push_back(std::move(task));
            m_taskPass.push_back(static_cast<int32_t>(p));
        }
    }
    m_sweep.open.assign(m_pSceneScript->GetPassCount(), 0);
}

void XMetalRenderManager::DropTasks()
{
    m_tasks.clear();
    m_taskPass.clear();
    m_sweep.open.clear();
    m_sweep.drawn.clear();
    m_sweep.overlayPass = -1;
    m_tasksMade = false;
}

void XMetalRenderManager::CullTasks(const FrameDisplay& display)
{
    bool queued = false;
    for (const std::unique_ptr<XRM_CullsortTask>& task : m_tasks)
    {
        task->Reset();
        SceneLayer* layer = task->GetLayer();
        ScenePass* pass = task->GetPass();
        if (layer == nullptr || !layer->IsEnabled() || !pass->IsEnabled() || !ShowsOn(pass, display) ||
            task->GetCullSortAction() == nullptr)
            continue;
        IXCamera* camera = CullCamera(pass, layer);
        if (camera == nullptr)
            continue;
        task->PrepareCull(camera, m_renderTime, m_frameCounter);
        queued = SUCCEEDED(m_pool.AddTask(task.get())) || queued;
    }
    if (!queued)
        return;
    m_pool.Kick();
    m_pool.Wait();
}

void XMetalRenderManager::BeginPasses(const FrameDisplay& display)
{
    // First which passes are begun, then (in script order, so the GPU runs them in that order)
    // the begin itself.
    const uint32_t passCount = m_pSceneScript->GetPassCount();
    m_sweep.open.assign(passCount, 0);
    m_sweep.work.assign(passCount, 0);
    m_sweep.overlayPass = -1;
    // The overlay has work of its own: its pass is begun for it.
    const int32_t overlay = display.physical && HasOverlay() ? FindOverlayPass(display) : -1;
    uint32_t first = 0;
    for (uint32_t p = 0; p < passCount; ++p)
    {
        ScenePass* pass = m_pSceneScript->GetPass(p);
        const uint32_t count = pass->GetLayerCount();
        const uint32_t h = first;
        first += count;
        if (!ShowsOn(pass, display) || !pass->IsEnabled())
            continue;
        if (pass->GetRenderTarget() == nullptr && pass->GetCanvasIndex() >= 0)
            CreatePassCanvas(pass);
        bool work = false;
        for (uint32_t k = h; k < h + count && k < m_tasks.size() && !work; ++k)
            work = m_tasks[k]->HasOutput() || HasPendingPrimitives(m_tasks[k]->GetLayer());
        m_sweep.work[p] = work ? 1 : 0;
        if (work || IsSpecialPass(pass) || static_cast<int32_t>(p) == overlay)
            m_sweep.open[p] = 1;
    }
    ClearTargetsFirst(display);
    for (uint32_t p = 0; p < passCount; ++p)
    {
        ScenePass* pass = m_pSceneScript->GetPass(p);
        if (m_sweep.open[p] != 0 && (FAILED(BindPassTarget(pass)) || FAILED(BeginPass(1, pass))))
            m_sweep.open[p] = 0;
    }
    NoteTargetsDrawn();
    if (overlay >= 0 && m_sweep.open[overlay] != 0)
        m_sweep.overlayPass = overlay;
}

int32_t XMetalRenderManager::TargetSlot(const ScenePass* pass) const
{
    const int32_t canvas = pass->GetCanvasIndex();
    if (canvas < 0)
        return 0;
    return canvas < static_cast<int32_t>(m_pSceneScript->GetCanvasCount()) ? canvas + 1 : -1;
}

void XMetalRenderManager::ClearTargetsFirst(const FrameDisplay& display)
{
    // A target shows what it held before unless its first pass of the frame clears it: the
    // drawable is new every frame (on a phone it holds anything), a canvas keeps what earlier
    // frames drew into it. A clearing pass skipped for want of work is begun all the same when
    // a later pass loads the target, when nothing draws on the display, and when nothing draws
    // into a canvas that frames since its last clear drew into (it is then clean, and costs no
    // pass in the frames after).
    const uint32_t slots = m_pSceneScript->GetCanvasCount() + 1;
    if (m_sweep.drawn.size() != slots)
        m_sweep.drawn.assign(slots, 1);
    m_sweep.clearing.assign(slots, -1);
    m_sweep.decided.assign(slots, 0);
    for (uint32_t p = 0; p < m_pSceneScript->GetPassCount(); ++p)
    {
        const ScenePass* pass = m_pSceneScript->GetPass(p);
        const int32_t slot = TargetSlot(pass);
        if (slot < 0 || (slot == 0 && !display.physical) || m_sweep.decided[slot] != 0 ||
            !ShowsOn(pass, display) || !pass->IsEnabled())
            continue;
        if (m_sweep.open[p] != 0)
        {
            m_sweep.decided[slot] = 1;
            if (pass->GetClearColourFlag() == 0 && m_sweep.clearing[slot] >= 0)
                m_sweep.open[m_sweep.clearing[slot]] = 1;
            continue;
        }
        if (m_sweep.clearing[slot] < 0 && pass->GetClearColourFlag() != 0)
            m_sweep.clearing[slot] = static_cast<int32_t>(p);
    }
    for (uint32_t slot = 0; slot < slots; ++slot)
    {
        const bool stale = slot == 0 || m_sweep.drawn[slot] != 0;
        if (m_sweep.decided[slot] == 0 && m_sweep.clearing[slot] >= 0 && stale)
            m_sweep.open[m_sweep.clearing[slot]] = 1;
    }
}

void XMetalRenderManager::NoteTargetsDrawn()
{
    // A canvas all of whose begun passes only cleared it is clean; one a pass drew into is not.
    m_sweep.decided.assign(m_sweep.drawn.size(), 0);
    for (uint32_t p = 0; p < m_pSceneScript->GetPassCount(); ++p)
    {
        const int32_t slot = TargetSlot(m_pSceneScript->GetPass(p));
        if (slot <= 0 || static_cast<size_t>(slot) >= m_sweep.drawn.size() || m_sweep.open[p] == 0)
            continue;
        if (m_sweep.decided[slot] == 0)
            m_sweep.drawn[slot] = 0;
        m_sweep.decided[slot] = 1;
        if (m_sweep.work[p] != 0)
            m_sweep.drawn[slot] = 1;
    }
}

void XMetalRenderManager::DrawTasks(const FrameDisplay& display)
{
    int32_t current = -1;
    bool shadowOn = false;
    // Once a layer's functions ran, what a later layer's job collected ahead may be out of date.
    bool functionsRan = false;
    for (size_t t = 0; t < m_tasks.size(); ++t)
    {
        XRM_CullsortTask* task = m_tasks[t].get();
        SceneLayer* layer = task->GetLayer();
        ScenePass* pass = task->GetPass();
        const int32_t passIndex = m_taskPass[t];
        if (layer == nullptr || !layer->IsEnabled() || pass == nullptr || task->GetDrawAction() == nullptr ||
            !ShowsOn(pass, display) || !(pass->IsEnabled() || passIndex == current))
            continue;
        if (passIndex != current)
        {
            // A pass step 10 did not begin is neither drawn into nor ended.
            if (m_sweep.open[passIndex] == 0)
                continue;
            if (!task->HasOutput() && !HasPendingPrimitives(layer) && !IsSpecialPass(pass))
                continue;
            EndOpenPass(current);
            current = -1;
            m_pCurrentPass = pass;
            if (m_pDrawAction)
            {
                m_pDrawAction->SetPassIndex(pass->GetCode());
                if (ScenePass* shadow = pass->GetShadowPass();
                    shadow != nullptr && shadow->GetCamera() != nullptr)
                {
                    m_pDrawAction->SetShadowProjection(*shadow->GetCamera()->GetViewMatrix(),
                                                       *shadow->GetCamera()->GetProjectionMatrix(), 1);
                    shadowOn = true;
                }
                else if (shadowOn)
                {
                    m_pDrawAction->SetShadowProjection(kXSIdentityMatrix4f, kXSIdentityMatrix4f, 0);
                    shadowOn = false;
                }
                m_pDrawAction->SetAuxValue(pass->IsShadowSource() ? 1 : 0);
            }
            if (FAILED(BindPassTarget(pass)))
                continue;
            current = passIndex;
        }
        if (functionsRan)
            XDrawDiscardAhead(task->GetDrawAction()->GetBins());
        PrepareTaskDraw(task);
        DrawTask(task);
        if (HasPendingPrimitives(layer))
            DrawTaskPrimitives(task);
        CallLayerFunctions(layer);
        functionsRan = functionsRan || layer->GetFunctionCallCount() != 0;
    }
    EndOpenPass(current);
    // A pass begun with no task drawn into it (a special pass without layers) ends here too.
    for (size_t p = 0; p < m_sweep.open.size(); ++p)
        EndOpenPass(static_cast<int32_t>(p));
}

HRESULT XMetalRenderManager::RenderFrame(int32_t, int32_t, float step)
{
    m_frameLock.Lock();
    ++m_frameCounter;
    const FrameDisplay display = TakeFrameDisplay();
    WaitForEarlierFrames();
    // A display's update takes in what its passes drew last frame (the game's display reads its
    // collision target back into the land's map). A paused frame draws nothing, so it updates no
    // display either, as the single-threaded frame: an update would read a target no pass drew.
    const bool drawing = m_paused == 0;
    if (display.physical)
    {
        if (display.display != nullptr && drawing)
            display.display->Update();
        m_primitives.BeginFrame(m_frameCounter, step);
        XFrameSubmissions::Main().BeginFrame();
    }
    else if (drawing)
    {
        display.display->Update();
    }
    if (m_pCullSort)
        m_pCullSort->ResetBins();
    if (m_pDrawAction)
        m_pDrawAction->SetLightRecords(nullptr);
    m_inFrame = true;
    if (drawing && m_pSceneScript && m_initialised)
    {
        // Every shape's own record may be placed again; the producers run after this.
        XDrawBeginPlacementFrame();
        if (!m_pool.IsStarted() || !m_tasksMade)
            MakeTasks();
        m_renderTime += step;
        if (m_pCullSort)
            m_pCullSort->SetTime(m_renderTime);
        if (m_pDrawAction)
        {
            m_pDrawAction->SetTime(m_renderTime);
            m_pDrawAction->SetShadowProjection(kXSIdentityMatrix4f, kXSIdentityMatrix4f, 0);
        }
        CullTasks(display);
        BeginPasses(display);
        DrawTasks(display);
        if (display.physical)
            FinishPhysicalFrame();
        m_pCurrentPass = nullptr;
        TransPfxBatch::GetInstance()->Reset();
    }
    EndFrame();
    m_frameLock.Unlock();
    return S_OK;
}

void XMetalRenderManager::EndFrame()
{
    m_inFrame = false;
    for (const std::unique_ptr<XRM_CullsortTask>& task : m_tasks)
        if (task->GetDrawAction() != nullptr)
            XDrawGrowPlacements(task->GetDrawAction()->GetBins());
    if (m_pDrawAction)
        XDrawGrowPlacements(m_pDrawAction->GetBins());
    if (m_scriptPending)
    {
        m_scriptPending = false;
        const HuxPtr<SceneScript> script = m_pPendingScript;
        m_pPendingScript.Reset();
        TakeSceneScript(script.Get());
    }
}

HRESULT XMetalRenderManager::RenderFrameFromJob(int32_t firstLayer, int32_t lastLayer, float step)
{
    return RenderLayers(firstLayer, lastLayer, step);
}

HRESULT XMetalRenderManager::PrepareTaskDraw(XRM_CullsortTask* task)
{
    task->SetRenderEncoder(task->GetPass()->GetRenderEncoder());
    task->GetDrawAction()->SetRenderEncoder(task->GetRenderEncoder());
    task->GetDrawAction()->SetPassIndex(task->GetPass()->GetCode());
    return S_OK;
}

HRESULT XMetalRenderManager::DrawTask(XRM_CullsortTask* task)
{
    task->GetDrawAction()->DrawBins();
    // The encoder is the pass's and goes with it at the next frame.
    task->GetDrawAction()->SetRenderEncoder(nullptr);
    DrawTransparentEffects(task->GetRenderEncoder());
    return S_OK;
}

HRESULT XMetalRenderManager::DrawTaskPrimitives(XRM_CullsortTask* task)
{
    FlushLayerPrimitives(task->GetPass(), task->GetLayer(), task->GetRenderEncoder());
    return S_OK;
}
