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

constexpr const char* kSwitchedPasses[4] = {"WaterPassBack", "WaterPassFront", "WaterReflectionPassBack",
                                            "WaterReflectionPassFront"};
} // namespace

bool WS_WaterGeomManager::SetUpPasses()
{
    if (m_passBack != nullptr && m_passFront != nullptr && m_passBackground != nullptr &&
        m_passReflectionBack != nullptr && m_passReflectionFront != nullptr)
        return true;
    SceneScript* script = CurrentScript();
    if (script == nullptr)
        return false;
    m_passBack = script->FindPass("WaterPassBack");
    if (SceneLayer* layer = script->FindLayer("WaterPassBack:DRL_WaterLayer"))
        m_waterCamera = layer->GetCamera();
    SetLayerCamera(script, "FishTankPass:FishTank", m_waterCamera.Get());
    SetLayerCamera(script, "WaterPassFront:DRL_FishTank", m_waterCamera.Get());
    m_passFront = script->FindPass("WaterPassFront");
    m_passReflectionBack = script->FindPass("WaterReflectionPassBack");
    m_reflectionLayerBack = script->FindLayer("WaterReflectionPassBack:WaterReflectionLayer");
    m_passBackground = script->FindPass("BackgroundPass");
    m_passReflectionFront = script->FindPass("WaterReflectionPassFront");
    m_reflectionLayerFront = script->FindLayer("WaterReflectionPassFront:WaterReflectionLayer");

    if (!m_reflectionCamera)
    {
        m_reflectionCamera = MakeCamera();
        if (m_passReflectionBack == nullptr || m_passReflectionBack->GetRenderTarget() == nullptr)
        {
            m_reflectionCamera = nullptr;
            m_reflectionRebind = true;
            return false;
        }
        FitReflectionCamera();
    }
    if (!m_fishTankCopyCamera)
    {
        m_fishTankCopyCamera = MakeCamera();
        FitFishTankCamera();
    }
    return true;
}

void WS_WaterGeomManager::FitReflectionCamera()
{
    SceneScript* script = CurrentScript();
    if (script == nullptr || !m_reflectionCamera)
        return;
    float w, h;
    TargetSize(script, m_passReflectionBack, w, h);
    FitCamera(m_reflectionCamera.Get(), w, h);
    for (ScenePass* pass : {m_passReflectionBack, m_passReflectionFront})
        if (pass != nullptr)
            pass->SetCamera(m_reflectionCamera.Get());
    for (SceneLayer* layer : {m_reflectionLayerBack, m_reflectionLayerFront})
        if (layer != nullptr)
            layer->SetCamera(m_reflectionCamera.Get());
}

void WS_WaterGeomManager::FitFishTankCamera()
{
    SceneScript* script = CurrentScript();
    if (script == nullptr || !m_fishTankCopyCamera)
        return;
    float w, h;
    TargetSize(script, m_passBack != nullptr && m_passBack->GetRenderTarget() != nullptr ? m_passBack : nullptr, w, h);
    FitCamera(m_fishTankCopyCamera.Get(), w, h);
    SetLayerCamera(script, "FishTankPass:BG_Copy_Layer", m_fishTankCopyCamera.Get());
}

bool WS_WaterGeomManager::Initialise()
{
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
    m_passesEnabled = false;
    SwitchWaterPasses(false);
    return true;
}

void WS_WaterGeomManager::SwitchWaterPasses(bool on)
{
    SceneScript* script = CurrentScript();
    if (script == nullptr)
        return;
    for (const char* name : kSwitchedPasses)
        if (ScenePass* pass = script->FindPass(name))
            pass->SetEnabled(on ? 1 : 0);
}

void WS_WaterGeomManager::SetPassesEnabled(bool on)
{
    m_passesEnabled = on;
    SwitchWaterPasses(on);
}

void WS_WaterGeomManager::ApplyQuality()
{
    for (ScenePass* pass : {m_passReflectionBack, m_passReflectionFront})
        if (pass != nullptr)
            pass->SetEnabled(m_highQuality ? 1 : 0);
    for (uint32_t i = 0; i < kRecordCount; ++i)
    {
        const bool high = i == kBackHigh || i == kFrontHigh;
        if (m_records[i].layer)
            m_records[i].layer->SetVisibility(high == m_highQuality);
    }
}

void WS_WaterGeomManager::BindReflection()
{
    SceneScript* script = CurrentScript();
    const bool passes = m_passBack != nullptr && m_passFront != nullptr && m_passBackground != nullptr &&
                        m_passReflectionBack != nullptr && m_passReflectionFront != nullptr;
    if (script == nullptr || !passes || script->FindSurface("WaterReflection") == nullptr)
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
    FitReflectionCamera();
    FitFishTankCamera();
}

void WS_WaterGeomManager::RequestWaterLayers()
{
    SceneScript* script = CurrentScript();
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    if (script == nullptr || resources == nullptr || script->FindSurface("WaterReflection") == nullptr)
        return;
    static constexpr const char* kQueries[kRecordCount][2] = {{"WSWaterBack", "WaterPassBack:DRL_WaterLayer"},
                                                              {"WSWaterFront", "WaterPassFront:DRL_WaterLayer"},
                                                              {"WSWaterBack", "WaterPassBack:DRL_WaterLayer"},
                                                              {"WSWaterFront", "WaterPassFront:DRL_WaterLayer"}};
    for (uint32_t i = 0; i < kRecordCount; ++i)
    {
        HuxPtr<IXResourceInstance> made;
        if (SUCCEEDED(resources->QueryResource(kQueries[i][0], made.Receive(), kQueries[i][1], 0)) && made)
            m_records[i].layer = made;
    }
}

void WS_WaterGeomManager::OnDisplayChanged()
{
    SceneScript* script = CurrentScript();
    if (script != nullptr)
    {
        static constexpr const char* kPasses[4] = {"WaterPassBack", "WaterPassFront", "WaterReflectionPassBack",
                                                   "WaterReflectionPassFront"};
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        for (uint32_t i = 0; i < 4; ++i)
        {
            ScenePass* pass = script->FindPass(kPasses[i]);
            if (pass == nullptr)
                continue;
            if (i >= 2)
                pass->SetUserFlag(1);
            // A pass that lost its surfaces with the display gets them again.
            if (pass->GetRenderTarget() == nullptr && pass->GetCanvasIndex() >= 0 && renderer != nullptr)
                renderer->CreatePassCanvas(pass);
        }
    }
    if (m_initialised)
        m_reflectionRebind = true;
}
