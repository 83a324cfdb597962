// The render manager's pass operations: a pass's canvas made on demand, its Metal render pass
// begun and ended around the frame's drawing, and let go of when the pass's script goes.
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/passes/XMetalRenderPasses.h"
#include "XRender/passes/XPassCanvas.h"

HRESULT XMetalRenderManager::CreatePassCanvas(ScenePass* pass)
{
    if (!m_pSceneScript || !m_pContext)
        return E_FAIL;
    XRenderCanvas* made = nullptr;
    const HRESULT hr = XCreatePassCanvas(m_pContext.Get(), *m_pSceneScript, pass, &made);
    if (SUCCEEDED(hr))
        OnCanvasCreated(made);
    return hr;
}

HRESULT XMetalRenderManager::BeginPass(uint8_t enqueue, ScenePass* pass)
{
    return XBeginMetalPass(enqueue != 0, pass);
}

HRESULT XMetalRenderManager::EndPass(ScenePass* pass)
{
    return XEndMetalPass(pass);
}

void XMetalRenderManager::ReleasePassObjects(SceneScript* script)
{
    if (script == nullptr || script->GetPassCount() == 0)
        return;
    // The GPU may still run the passes' last command buffers (tracked or not).
    HMetalDevice::GetInstance()->WaitUntilQueueIdle();
    for (uint32_t p = 0; p < script->GetPassCount(); ++p)
        XReleaseMetalPass(script->GetPass(p));
}
