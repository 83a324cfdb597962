/*
 * Owns the single post-processor and runs its frame. Each Update drops outdated passes, rebuilds
 * them, copies the screen, starts queued effects, steps all effects and then sends their
 * intensities to the effect pass. Two flags drive the rebuild: m_layersDirty makes
 * ReleaseResources drop everything, which raises m_activeDirty, which makes Activate build again.
 * Nothing runs until Initialise has been called, and Reset makes that call necessary again.
 */
#include "Skurls/Render/PostProcessor.h"

#include "Skurls/Render/DeferredRenderer.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/world/XWorldResources.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace
{
PostProcessor* s_instance = nullptr;

constexpr const char* kCombineLayerGame = "PostProcessA:CombineLayers";
constexpr const char* kCombineLayerEditor = "WE_PostProcess:CombineLayers";
constexpr const char* kGuiLayer = "PostProcessA:PPL_GUI_NEW";
// The pass that draws a level's backdrop; the world switches it on while one is loaded.
constexpr const char* kBackgroundPass = "DRP_TransBG";
// The layers that see the world through its middle plane's camera.
constexpr const char* kWorldCameraLayers =
    "PostProcessA:CombineLayers,PostProcessA:PPL_Last,PostProcessA:PPL_Debug,DRL_RenderGeometry_GameBG,"
    "EffectsPass:EffectsLayer";

XMetalRenderManager* Renderer()
{
    return XMetalRenderManager::GetInstance();
}

HuxPtr<XCamera> NewCamera()
{
    HuxPtr<XCamera> camera;
    WS_GpuObjects::FitCamera(&camera, SceneViewport{});
    return camera;
}
} // namespace

PostProcessor* PostProcessor::GetInstance()
{
    if (s_instance == nullptr)
        s_instance = new PostProcessor;
    return s_instance;
}

PostProcessor* PostProcessor::PeekInstance()
{
    return s_instance;
}

void PostProcessor::DestroyInstance()
{
    // A later GetInstance makes a fresh post-processor, which needs its own Initialise before
    // Update does anything.
    delete s_instance;
    s_instance = nullptr;
}

PostProcessor::PostProcessor()
{
    Reset();
}

PostProcessor::~PostProcessor()
{
    ReleaseResources(true);
}

void PostProcessor::Reset()
{
    m_bloom.Reset();
    m_vivid.Reset();
    m_sepia.Reset();
    m_invert.Reset();
    m_tint.Reset();
    m_vignette.Reset();
    for (float& mode : m_modes)
        mode = 0.0f;
    for (PostProcessEffectDesc& queued : m_queue)
        queued = PostProcessEffectDesc();
    m_scale = 1.2f;
    // No real display has these values, so the next one reported counts as a change.
    m_width = m_height = m_flag = -1;
    m_initialised = false;
    m_hasTime = false;
    m_time = m_delta = 0.0f;
    // Forced, because the flags may say that nothing is outdated while passes and cameras are
    // still held.
    ReleaseResources(true);
    m_displayChanged = true;
    m_activeDirty = true;
}

void PostProcessor::Initialise()
{
    // Builds nothing itself: the raised flags make the next Update release and activate.
    m_initialised = true;
    m_activeDirty = true;
    m_layersDirty = true;
}

void PostProcessor::OnDisplayChanged(int32_t width, int32_t height, int32_t flag)
{
    // Both the application and Activate report the display, so an unchanged one must not cost a
    // rebuild.
    if (width == m_width && height == m_height && flag == m_flag)
        return;
    m_width = width;
    m_height = height;
    m_flag = flag;
    m_displayChanged = true;
    // The passes and cameras were sized for the old display.
    m_layersDirty = true;
}

void PostProcessor::Update(float time)
{
    if (!m_initialised)
        return;
    // The first frame has no previous one, and a clock set back gives no negative fade.
    m_delta = m_hasTime && time > m_time ? time - m_time : 0.0f;
    // The new time is kept even when the clock went back, so fades resume from there: times 10.0,
    // 4.0, 4.5 give deltas 0 and 0.5 for the last two.
    m_time = time;
    m_hasTime = true;
    ShowBackgroundNodes();
    // Must come before Activate: the release raises m_activeDirty, so the old passes go and the
    // new ones are made in the same frame.
    ReleaseResources(false);
    Activate();
    // The release and the activation can both raise this flag, so it is lowered only after them.
    m_displayChanged = false;
    m_released = false;
    CopyScreen();
    // QueueEffects fills the same slots under this lock. Starting comes before UpdateEffects, so a
    // newly started effect is already stepped in this frame.
    m_lock.Lock();
    StartQueued();
    m_lock.Unlock();
    UpdateEffects();
    WriteEffectMode();
}

void PostProcessor::UpdateEffects()
{
    m_bloom.Update(m_delta);
    m_vivid.Update(m_delta);
    m_sepia.Update(m_delta);
    m_invert.Update(m_delta);
    m_tint.Update(m_delta);
    m_vignette.Update(m_delta);
}

void PostProcessor::WriteEffectMode()
{
    // Grey scale has no entry of its own because it plays through the sepia object. Bloom and
    // vignette are not part of this vector.
    const float modes[4] = {m_sepia.GetIntensity(), m_tint.GetIntensity(), m_invert.GetIntensity(),
                            m_vivid.GetIntensity()};
    bool same = true;
    for (int i = 0; i < 4; ++i)
        same = same && modes[i] == m_modes[i];
    if (same)
        return;
    // The cache is updated even while there is no uniform. CreateEffectsGeometry sets it to -1
    // when it makes one, so the next call writes to the new uniform even if no intensity moved.
    for (int i = 0; i < 4; ++i)
        m_modes[i] = modes[i];
    if (m_pEffectMode)
        m_pEffectMode->SetValue({modes[0], modes[1], modes[2], modes[3]});
}

void PostProcessor::ShowBackgroundNodes()
{
    // The instances placed under the combine resource are its background nodes: they draw only
    // while the background pass runs (a level's backdrop is loaded), so a menu or a level
    // without one shows no stale background through them. A script without the pass has none.
    if (!m_pCombine)
        return;
    XMetalRenderManager* renderer = Renderer();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    const ScenePass* pass = script != nullptr ? script->FindPass(kBackgroundPass) : nullptr;
    const bool shown = pass != nullptr && pass->IsEnabled();
    for (uint32_t i = 0, count = m_pCombine->GetChildCount(); i < count; ++i)
        if (IXResourceInstance* node = m_pCombine->GetChild(i))
            node->SetVisibility(shown);
}

void PostProcessor::ReleaseResources(bool force)
{
    if (!force && !m_layersDirty)
        return;
    m_layersDirty = false;
    // The build callbacks return early for a pass that is already built, so both passes are
    // released before Activate asks for new resources.
    m_combinePass.Release();
    m_effectsPass.Release();
    m_pCombine.Reset();
    m_pEffects.Reset();
    m_pCamera.Reset();
    m_pGuiCamera.Reset();
    m_pCopyCamera.Reset();
    m_pEffectMode.Reset();
    // These uniforms belonged to the effect pass just released; the effects get new ones when
    // CreateEffectsGeometry runs again.
    m_sepia.SetUniform(nullptr);
    m_tint.SetUniform(nullptr);
    m_vignette.SetUniform(nullptr);
    m_released = true;
    m_displayChanged = true;
    m_activeDirty = true;
}

void PostProcessor::Activate()
{
    XMetalRenderManager* renderer = Renderer();
    // Without a renderer m_activeDirty stays up, so the activation is tried again on the next
    // update.
    if (!m_initialised || !m_activeDirty || renderer == nullptr)
        return;
    m_activeDirty = false;
    DisplayModeRecord mode;
    renderer->GetDisplayMode(&mode);
    // Stores the size CopyScreen works with. A changed display raises m_layersDirty here, which
    // would tear down the new passes on the next frame if it were not lowered below.
    OnDisplayChanged(int32_t(mode.Width), int32_t(mode.Height), mode.WindowMode != 0 ? 1 : 0);
    // This activation builds for the display just read.
    m_layersDirty = false;

    const int32_t worldMode = WS_System::GetInstance()->GetRunMode();
    const char* combineLayer = worldMode == 3 || worldMode == 4 ? kCombineLayerGame : kCombineLayerEditor;
    // Each replaces what the last activation made: a new one is built before the old one goes.
    HuxPtr<IXResourceInstance> combine, effects;
    // Instancing these two resources is what leads to CreateCombineGeometry and
    // CreateEffectsGeometry, which fill m_combinePass and m_effectsPass.
    QueryGraphicalResource(kCombineResource, combine.Receive(), combineLayer, 0);
    QueryGraphicalResource(kEffectsResource, effects.Receive(), kEffectsLayer, 0);
    m_pCombine = combine;
    m_pEffects = effects;
    ++m_activations;

    m_pCamera = renderer->GetLayerCamera(DeferredRenderer::kMidLayer);
    if (m_pCamera)
        renderer->SetLayerCamera(kWorldCameraLayers, m_pCamera.Get());
    m_pGuiCamera = NewCamera();
    SceneScript* script = renderer->GetSceneScript();
    ScenePass* display = script != nullptr ? script->FindPass("PostProcessA") : nullptr;
    if (m_pGuiCamera && display != nullptr)
    {
        // The GUI camera takes its size from the viewport of the PostProcessA pass, not from
        // m_width and m_height. Without that pass the camera is kept but bound to no layer.
        const SceneViewport rect = display->GetViewport();
        renderer->SetUpOrthographicCamera(m_pGuiCamera.Get(), rect.width, rect.height);
        renderer->SetLayerCamera(kGuiLayer, m_pGuiCamera.Get());
    }
}

void PostProcessor::CopyScreen()
{
    XMetalRenderManager* renderer = Renderer();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
    const SceneLayer* layer = script != nullptr ? script->FindLayer(kCopyLayer) : nullptr;
    XTextureMap* canvas = WS_GpuObjects::FindSurface(kMainColour);
    HMetalTexture* texture = canvas != nullptr ? XWorldTextureOfMap(canvas) : nullptr;
    // Any missing piece skips the copy for this frame only; everything is looked up afresh on the
    // next one.
    if (primitives == nullptr || layer == nullptr || texture == nullptr || m_width <= 0 || m_height <= 0)
        return;
    const float w = float(m_width), h = float(m_height);
    // Made once and kept until ReleaseResources drops it. A display change causes that release, so
    // the camera fits the current size.
    if (!m_pCopyCamera)
    {
        m_pCopyCamera = NewCamera();
        WS_GpuObjects::FitCamera(&m_pCopyCamera, SceneViewport{0.0f, 0.0f, w, h});
        if (m_pCopyCamera)
            renderer->SetLayerCamera(kCopyLayer, m_pCopyCamera.Get());
    }
    // The effect pass reads the frame from its own surface: a pass never samples its target.
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The quad is centred on the origin: at 1920 by 1080 its corner is at (-960, 540) and it spans
    // the full size.
    primitives->AddTexturedQuad(layer->GetIndex(), texture, kWhite, 0, -w / 2.0f, h / 2.0f, 0.0f, w, h, 0.0f);
}
