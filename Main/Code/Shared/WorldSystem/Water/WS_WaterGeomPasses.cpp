// The water manager's passes, cameras and layers: what it finds in the render scene and what
// it asks the resource manager to build.
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Water/WS_WaterGeomManager.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/scenescript/SceneSurface.h"
#include "XRender/world/XWorldResources.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
SceneScript* CurrentScript()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}

// Null when the creation fails, so callers must cope with having no camera. The returned pointer
// takes its own reference before the interface pointer lets go of the new object.
HuxPtr<XCamera> MakeCamera()
{
    HuxPtr<IXCamera> made;
    HuxPtr<XCamera> camera;
    // The class id names the class, so the object is an XCamera.
    if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) && made)
        camera = static_cast<XCamera*>(made.Get());
    return camera;
}

// The pixel size of the surface a pass draws into; 0 x 0 when it has none.
void TargetSize(const SceneScript* script, const ScenePass* pass, float& w, float& h)
{
    // Zeroed first so that the early return below leaves a defined size.
    w = h = 0.0f;
    const SceneSurface* surface = pass != nullptr ? script->GetSurfaceAt(pass->GetCanvasIndex()) : nullptr;
    if (surface == nullptr)
        return;
    w = surface->Width > 0 ? surface->Width : 0.0f;
    h = surface->Height > 0 ? surface->Height : 0.0f;
}

// Orthographic over the target's pixels, centred on the origin, looking along +z.
void FitCamera(XCamera* camera, float w, float h)
{
    // An 800 by 600 target spans -400 to 400 and -300 to 300, so one unit is one pixel. CopyInto
    // relies on this when it sizes its quads in pixels around the origin.
    const XCameraProjection projection = {-w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, -1.0f, 1.0f, 1, 0};
    camera->SetProjection(projection);
    camera->SetPosition({0.0f, 0.0f, 0.0f});
    camera->SetTarget({0.0f, 0.0f, 1.0f});
}

void SetLayerCamera(const SceneScript* script, const char* name, XCamera* camera)
{
    if (SceneLayer* layer = script->FindLayer(name))
        layer->SetCamera(camera);
}
} // namespace

ScenePass* WS_WaterGeomManager::FindPass(const char* name)
{
    SceneScript* script = CurrentScript();
    return script != nullptr ? script->FindPass(name) : nullptr;
}

SceneLayer* WS_WaterGeomManager::FindLayer(const char* name)
{
    SceneScript* script = CurrentScript();
    return script != nullptr ? script->FindLayer(name) : nullptr;
}

void WS_WaterGeomManager::FollowScript()
{
    // Without its camera (none could be made) the set-up cannot tell its script; it keeps
    // nothing of it either.
    if (!m_initialised || !m_reflectionCamera)
        return;
    // Only this manager gives its camera to the pass, so no other script's pass can hold it.
    const ScenePass* reflection = FindPass(kPassReflectionBack);
    // A missing pass counts as another script too, so the set-up is also undone when the
    // reflection pass has gone.
    if (reflection != nullptr && reflection->GetCamera() == m_reflectionCamera.Get())
        return;
    // Both steps are needed: the cleared flag lets Initialise run again, and the emptied pointers
    // make SetUpPasses create and fit new cameras, which it skips for those it still holds.
    m_initialised = false;
    ReleaseCameras();
    // The high-quality sets still sample the old script's reflection surface.
    m_reflectionRebind = true;
}

bool WS_WaterGeomManager::SetUpPasses()
{
    SceneScript* script = CurrentScript();
    if (script == nullptr)
        return false;
    // The manager does not make this camera but shares the one on the back water layer. Without
    // that layer the pointer keeps its earlier value, which is null after ReleaseCameras.
    if (SceneLayer* layer = script->FindLayer("WaterPassBack:DRL_WaterLayer"))
        m_waterCamera = layer->GetCamera();
    // The tank layers look through the water's own camera, so tank and water line up on screen.
    SetLayerCamera(script, "FishTankPass:FishTank", m_waterCamera.Get());
    SetLayerCamera(script, "WaterPassFront:DRL_FishTank", m_waterCamera.Get());

    if (!m_reflectionCamera)
    {
        const ScenePass* reflection = script->FindPass(kPassReflectionBack);
        // Fails until the pass has a target, because the camera is fitted to that target's size.
        // Update calls Initialise again on the next frame, and the rebind flag makes
        // BindReflection run once the set-up succeeds.
        if (reflection == nullptr || reflection->GetRenderTarget() == nullptr)
        {
            m_reflectionRebind = true;
            return false;
        }
        m_reflectionCamera = MakeCamera();
        // Beyond fitting the camera, this gives it to the back reflection pass, which is the mark
        // FollowScript looks for.
        FitReflectionCamera();
    }
    if (!m_fishTankCopyCamera)
    {
        m_fishTankCopyCamera = MakeCamera();
        FitFishTankCamera();
    }
    return true;
}

// One camera serves both reflection passes and is sized from the back one alone, so the two
// targets are expected to have the same size. Also called from BindReflection, since the target
// may have another size by then.
void WS_WaterGeomManager::FitReflectionCamera()
{
    SceneScript* script = CurrentScript();
    if (script == nullptr || !m_reflectionCamera)
        return;
    float w, h;
    TargetSize(script, script->FindPass(kPassReflectionBack), w, h);
    FitCamera(m_reflectionCamera.Get(), w, h);
    for (const char* name : {kPassReflectionBack, kPassReflectionFront})
        if (ScenePass* pass = script->FindPass(name))
            pass->SetCamera(m_reflectionCamera.Get());
    for (const char* name : {kReflectionLayerBack, kReflectionLayerFront})
        SetLayerCamera(script, name, m_reflectionCamera.Get());
}

void WS_WaterGeomManager::FitFishTankCamera()
{
    SceneScript* script = CurrentScript();
    if (script == nullptr || !m_fishTankCopyCamera)
        return;
    float w, h;
    const ScenePass* back = script->FindPass(kPassBack);
    // A pass without a render target is treated as no pass and gives a size of 0 by 0;
    // BindReflection fits the camera again later.
    TargetSize(script, back != nullptr && back->GetRenderTarget() != nullptr ? back : nullptr, w, h);
    FitCamera(m_fishTankCopyCamera.Get(), w, h);
    SetLayerCamera(script, "FishTankPass:BG_Copy_Layer", m_fishTankCopyCamera.Get());
}

bool WS_WaterGeomManager::Initialise()
{
    // Makes the call cheap for Update, which runs it every frame; FollowScript and Reset are what
    // clear the flag.
    if (m_initialised)
        return true;
    if (!SetUpPasses())
    {
        WSRM_PrintError("WS_WaterGeomManager::Initialise --> Problem setting up the camera");
        return false;
    }
    m_initialised = true;
    if (WS_System::GetInstance()->isEditorMode())
        return true;
    // The flag and the passes are switched together. Update then returns early until
    // SetPassesEnabled(true) is called, and this holds again after each new set-up on another
    // script.
    m_passesEnabled = false;
    SwitchWaterPasses(false);
    return true;
}

// Touches the scene passes only and leaves m_passesEnabled to the callers.
void WS_WaterGeomManager::SwitchWaterPasses(bool on)
{
    SceneScript* script = CurrentScript();
    if (script == nullptr)
        return;
    for (const char* name : {kPassBack, kPassFront, kPassReflectionBack, kPassReflectionFront})
        if (ScenePass* pass = script->FindPass(name))
            pass->SetEnabled(on ? 1 : 0);
}

void WS_WaterGeomManager::SetPassesEnabled(bool on)
{
    // Switching on also enables the reflection passes at low quality; the next Update puts that
    // right through ApplyQuality.
    m_passesEnabled = on;
    SwitchWaterPasses(on);
}

// Update calls this only after its m_passesEnabled test; run earlier, it would switch the
// reflection passes on while the water is meant to be off.
void WS_WaterGeomManager::ApplyQuality()
{
    for (const char* name : {kPassReflectionBack, kPassReflectionFront})
        if (ScenePass* pass = FindPass(name))
            pass->SetEnabled(m_highQuality ? 1 : 0);
    for (uint32_t i = 0; i < kRecordCount; ++i)
    {
        const bool high = i == kBackHigh || i == kFrontHigh;
        // Shows the two layers whose quality matches the setting and hides the other two: at low
        // quality false == false shows kBackLow and kFrontLow.
        if (m_records[i].layer)
            m_records[i].layer->SetVisibility(high == m_highQuality);
    }
}

void WS_WaterGeomManager::BindReflection()
{
    SceneScript* script = CurrentScript();
    bool passes = script != nullptr;
    for (const char* name : {kPassBack, kPassFront, kPassBackground, kPassReflectionBack, kPassReflectionFront})
        passes = passes && script->FindPass(name) != nullptr;
    // All five passes and the surface must exist before anything is bound. Otherwise the flag is
    // set again and the next Update that gets this far retries.
    if (!passes || script->FindSurface("WaterReflection") == nullptr)
    {
        m_reflectionRebind = true;
        return;
    }
    // The surface is made again with the display: both high-quality waters sample the new one.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    void* surface = renderer != nullptr ? XWorldFindRenderTexture(renderer->GetRenderContext(), "WaterReflection")
                                        : nullptr;
    for (Record high : {kBackHigh, kFrontHigh})
    {
        m_records[high].shape.BindReflection();
        if (m_records[high].set)
            m_records[high].set->m_reflectionTexture = surface;
    }
    // Both cameras are fitted again because their targets may have changed size along with the
    // surface.
    FitReflectionCamera();
    FitFishTankCamera();
}

void WS_WaterGeomManager::RequestWaterLayers()
{
    SceneScript* script = CurrentScript();
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    if (script == nullptr || resources == nullptr || script->FindSurface("WaterReflection") == nullptr)
        return;
    // The rows follow the Record order, since the index picks the record that stores the layer.
    // High and low quality share the same names, so the order of the queries decides which is
    // which: the first one for a side gets the high-quality water.
    static constexpr const char* kQueries[kRecordCount][2] = {{"WSWaterBack", "WaterPassBack:DRL_WaterLayer"},
                                                              {"WSWaterFront", "WaterPassFront:DRL_WaterLayer"},
                                                              {"WSWaterBack", "WaterPassBack:DRL_WaterLayer"},
                                                              {"WSWaterFront", "WaterPassFront:DRL_WaterLayer"}};
    for (uint32_t i = 0; i < kRecordCount; ++i)
    {
        HuxPtr<IXResourceInstance> made;
        // A failed query leaves the record's earlier layer in place.
        if (SUCCEEDED(resources->QueryResource(kQueries[i][0], made.Receive(), kQueries[i][1], 0)) && made)
            m_records[i].layer = made;
    }
}

void WS_WaterGeomManager::OnDisplayChanged()
{
    SceneScript* script = CurrentScript();
    if (script != nullptr)
    {
        const char* const kPasses[4] = {kPassBack, kPassFront, kPassReflectionBack, kPassReflectionFront};
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        for (uint32_t i = 0; i < 4; ++i)
        {
            ScenePass* pass = script->FindPass(kPasses[i]);
            if (pass == nullptr)
                continue;
            // Indices 2 and 3 are the reflection passes, so the order of kPasses matters here.
            if (i >= 2)
                pass->SetUserFlag(1);
            // A pass that lost its surfaces with the display gets them again.
            if (pass->GetRenderTarget() == nullptr && pass->GetCanvasIndex() >= 0 && renderer != nullptr)
                renderer->CreatePassCanvas(pass);
        }
    }
    // The binding itself is left to the next Update. Before the first set-up nothing needs
    // requesting, as there is no camera to fit yet.
    if (m_initialised)
        m_reflectionRebind = true;
}
