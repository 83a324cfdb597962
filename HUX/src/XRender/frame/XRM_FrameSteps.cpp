// The steps both frames of the render manager share: the wait for the GPU work of the frames
// before, the display a frame is for, the passes that show on it, binding a pass's target, a
// layer's pending primitives and host functions, the pass sweep's bookkeeping (each pass begun
// is ended once) and the end of a frame on the physical display (the debug text in the last
// display pass, then the present).
#include <thread>

#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/effects/TransPfxBatch.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/passes/XMetalRenderPasses.h"
#include "XRender/passes/XPassRenderTarget.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSIdentityMatrix.h"

XMetalRenderManager::FrameDisplay XMetalRenderManager::TakeFrameDisplay() const
{
    FrameDisplay frame;
    frame.display = XDisplayManager::GetInstance()->GetCurrent();
    // Without a current display the frame is the window's, which it presents to: passes tied
    // to the window's display (id 1) are drawn.
    if (frame.display != nullptr)
        frame.id = static_cast<int32_t>(frame.display->GetId());
    else if (m_pWindow)
        frame.id = static_cast<int32_t>(m_pWindow->GetDisplayId());
    frame.physical = frame.display == nullptr || !frame.display->IsLogical();
    return frame;
}

void XMetalRenderManager::WaitForEarlierFrames()
{
    // Shapes' uniform buffers, the shared uniform ranges and the primitives' buffers are
    // rewritten in place each frame, while the commands of the frames before (for any display:
    // a logical display's passes are not tracked and present nothing) may still read them.
    // Bounded: a GPU that never answers costs one time-out, then the frame goes on.
    HMetalDevice::GetInstance()->WaitUntilQueueIdle();
}

bool XMetalRenderManager::ShowsOn(const ScenePass* pass, const FrameDisplay& display)
{
    const int32_t id = pass->GetDisplayId();
    return id == ScenePass::kAnyDisplay || id == ScenePass::kNoDisplay || id == display.id;
}

bool XMetalRenderManager::HasPendingPrimitives(const SceneLayer* layer)
{
    if (m_pPrimitiveSystem == nullptr || layer == nullptr)
        return false;
    const XPrimitiveLayer* primitives = m_pPrimitiveSystem->GetLayer(layer->GetIndex());
    return primitives != nullptr && primitives->count != 0;
}

HRESULT XMetalRenderManager::BindPassTarget(ScenePass* pass)
{
    if (!m_pContext)
        return E_FAIL;
    return m_pContext->SetRenderTarget(pass, XPassRenderTarget::CanvasOf(pass->GetRenderTarget()));
}

void XMetalRenderManager::FlushLayerPrimitives(const ScenePass* pass, const SceneLayer* layer,
                                               HMetalRenderEncoder* encoder)
{
    if (m_pPrimitiveSystem == nullptr)
        return;
    // Primitives prefer the layer's own camera; culling prefers the pass's.
    XCamera* camera = layer->GetCamera() != nullptr ? layer->GetCamera() : pass->GetCamera();
    XMatrix4f matrix = kXSIdentityMatrix4f;
    if (camera != nullptr)
        XMatrix4::Multiply(matrix, *camera->GetViewMatrix(), *camera->GetProjectionMatrix());
    m_pPrimitiveSystem->FlushLayer(layer->GetIndex(), matrix, encoder);
}

void XMetalRenderManager::CallLayerFunctions(SceneLayer* layer)
{
    const uint32_t clears = m_depthClears;
    for (uint32_t i = 0; i < layer->GetFunctionCallCount(); ++i)
    {
        SceneFunctionBinding* binding = layer->GetFunctionCallBinding(i);
        if (binding->Active == 0 || binding->Function == nullptr)
            continue;
        // The call holds its own reference to the text while the function runs.
        const XString argument = layer->GetFunctionCallArgument(i);
        uint32_t state = 0;
        binding->Function(binding, argument, &state);
    }
    // A depth clear asked for by the functions: the layers after them in the pass draw over a
    // fresh depth, whatever the layers before left nearer.
    if (m_depthClears != clears && m_pCurrentPass != nullptr)
        XClearMetalPassDepth(m_pCurrentPass);
}

void XMetalRenderManager::EndOpenPass(int32_t passIndex, bool forOverlay)
{
    if (passIndex < 0 || static_cast<size_t>(passIndex) >= m_sweep.open.size() ||
        m_sweep.open[passIndex] == 0)
        return;
    if (passIndex == m_sweep.overlayPass && !forOverlay)
        return;
    m_sweep.open[passIndex] = 0;
    EndPass(m_pSceneScript->GetPass(static_cast<uint32_t>(passIndex)));
}

bool XMetalRenderManager::HasOverlay() const
{
    return m_pDebugText && m_pDebugText->GetShape() != nullptr;
}

int32_t XMetalRenderManager::FindOverlayPass(const FrameDisplay& display) const
{
    int32_t found = -1;
    for (uint32_t p = 0; p < m_pSceneScript->GetPassCount(); ++p)
    {
        const ScenePass* pass = m_pSceneScript->GetPass(p);
        if (ShowsOn(pass, display) && pass->IsEnabled() && pass->GetCanvasIndex() < 0)
            found = static_cast<int32_t>(p);
    }
    return found;
}

void XMetalRenderManager::DrawOverlay(HMetalRenderEncoder* encoder)
{
    if (m_pDebugText && m_pPrimitiveSystem != nullptr && encoder != nullptr)
        m_pDebugText->Draw(m_pPrimitiveSystem, encoder);
}

void XMetalRenderManager::FinishPhysicalFrame()
{
    m_pCurrentPass = nullptr;
    const int32_t overlay = m_sweep.overlayPass;
    if (overlay >= 0 && static_cast<size_t>(overlay) < m_sweep.open.size() && m_sweep.open[overlay] != 0)
        DrawOverlay(m_pSceneScript->GetPass(static_cast<uint32_t>(overlay))->GetRenderEncoder());
    EndOpenPass(overlay, true);
    Present();
}

HRESULT XMetalRenderManager::DrawTransparentEffects(HMetalRenderEncoder* encoder)
{
    return TransPfxBatch::GetInstance()->DrawTransparentEffects(encoder);
}
