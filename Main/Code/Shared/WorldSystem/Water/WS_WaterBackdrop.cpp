// The scenery around the water: the fish tank seen through the front water, the sky box, the
// background silhouettes (placed with the water, fogged as the water is) and the copies of the
// background into the fish tank and the reflections.
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Water/WS_WaterGeomManager.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/passes/XPassRenderTarget.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/scenescript/SceneSurface.h"
#include "XRender/world/XWorldResources.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XRenderCanvas.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XGraphBasedInstance.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// Null without a renderer, so callers test the result before using it.
SceneScript* CurrentScript()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}

// Asks the resource manager for a named instance on a layer. A null or empty name, no resource
// manager or a failed query all end in null, so an environment that names no mesh simply gets
// none.
HuxPtr<IXResourceInstance> Query(const char* name, const char* layer)
{
    HuxPtr<IXResourceInstance> made;
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    if (resources != nullptr && name != nullptr && *name != '\0' &&
        FAILED(resources->QueryResource(name, made.Receive(), layer, 0)))
        made = nullptr;
    return made;
}

// The backdrop meshes play their "Go" clip for as long as they are shown.
void StartGo(IXResourceInstance* instance)
{
    // The type test guards the static_cast below: only an instance that reports itself as a mesh
    // is treated as an XMeshInstance.
    if (instance == nullptr || instance->GetResourceType() != kResourceType_Mesh)
        return;
    int32_t id = -1;
    static_cast<XMeshInstance*>(instance)->PlayAnimByName("Go", &id, 1, 0, 1.0f, 0.0f, 0.0f);
}

// The vector uniform of that name in the silhouette material of the instance, or null.
XUniformVector4f* FogUniform(IXResourceInstance* instance, const char* name)
{
    // Each link of this chain may fail and then yields null: no instance, an instance that is not
    // graph based, no such node, a node of another class, or a uniform of another type.
    auto* graph = dynamic_cast<XGraphBasedInstance*>(instance);
    XContainer* node = graph != nullptr ? graph->FindNode("UI_Trans_Emis_Qyv") : nullptr;
    auto* material = node != nullptr ? XSCast<XPsShaderInstance>(static_cast<IXSerializable*>(node)) : nullptr;
    return material != nullptr ? XSCast<XUniformVector4f>(static_cast<IXSerializable*>(material->FindUniform(name)))
                               : nullptr;
}

// The texture a pass draws into, or null.
HMetalTexture* TargetTexture(const ScenePass* pass)
{
    XRenderCanvas* canvas = pass != nullptr ? XPassRenderTarget::CanvasOf(pass->GetRenderTarget()) : nullptr;
    XTextureMap* map = canvas != nullptr ? XSCast<XTextureMap>(canvas->m_colorBuffer.Get()) : nullptr;
    return map != nullptr ? XWorldTextureOfMap(map) : nullptr;
}

// One white quad of the pass's target, centred on the origin, into the layer.
void CopyInto(const SceneScript* script, ScenePass* from, const ScenePass* sizedBy, const char* layerName)
{
    // The picture comes from one pass and the quad's size from the surface of another, so the
    // source is stretched over the destination whatever its own size. The script must not be null;
    // a missing pass, layer, surface or texture just means that nothing is drawn.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
    const SceneLayer* layer = script->FindLayer(layerName);
    const SceneSurface* surface = sizedBy != nullptr ? script->GetSurfaceAt(sizedBy->GetCanvasIndex()) : nullptr;
    HMetalTexture* texture = TargetTexture(from);
    if (primitives == nullptr || layer == nullptr || surface == nullptr || texture == nullptr)
        return;
    const float w = surface->Width, h = surface->Height;
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // An 800 by 600 surface gives a quad starting at (-400, 300), which exactly covers the view of
    // a camera set by FitCamera for the same surface.
    primitives->AddTexturedQuad(layer->GetIndex(), texture, kWhite, 0, -w / 2.0f, h / 2.0f, 0.0f, w, h, 0.0f);
}
} // namespace

// A query runs only for an empty pointer, so calling this again keeps what is already loaded and
// retries what failed before. A changed sky box or mesh name therefore takes effect only once the
// old instance has been let go.
void WS_WaterGeomManager::LoadBackdrop()
{
    if (!m_fishTankBack)
    {
        m_fishTankBack = Query("FishTankBack", "FishTankPass:FishTank");
        StartGo(m_fishTankBack.Get());
    }
    if (!m_fishTank)
    {
        m_fishTank = Query("FishTank", "WaterPassFront:DRL_FishTank");
        StartGo(m_fishTank.Get());
    }
    SceneScript* script = CurrentScript();
    if (script != nullptr)
        if (ScenePass* pass = script->FindPass("DRP_TransBG"))
            pass->SetEnabled(1);
    if (!m_skybox)
    {
        m_skybox = Query(m_environment.m_SkyboxName, "DRL_RenderGeometry_GameBG");
        // The query gives null when the environment names no sky box, hence the test before the
        // instance is used.
        if (m_skybox)
        {
            StartGo(m_skybox.Get());
            m_skybox->SetScale({1.0f, 1.0f, 1.0f}, 0);
            m_skybox->SetVisibility(m_skyboxShown);
        }
    }
    for (uint32_t i = 0; i < WS_Environment::kBackgroundObjectCount; ++i)
    {
        BackgroundObject& object = m_environment.GetBackgroundObject(i);
        // Detach keeps the temporary HuxPtr from releasing the instance at the end of the
        // statement; its reference passes to the background object.
        if (object.GetInstance() == nullptr)
            object.SetInstance(Query(object.m_MeshName, "BackgroundPass:WS_Background").Detach());
    }
}

void WS_WaterGeomManager::CopyBackgrounds()
{
    SceneScript* script = CurrentScript();
    if (script == nullptr)
        return;
    // Sized by the back water pass because FitFishTankCamera fits the copy layer's camera to that
    // same surface; another size would leave a border or crop the picture.
    CopyInto(script, script->FindPass("DRP_TransBG"), script->FindPass(kPassBack), "FishTankPass:BG_Copy_Layer");
    const struct
    {
        const char* pass;
        const char* layer;
    } reflections[2] = {{kPassReflectionBack, kReflectionLayerBack}, {kPassReflectionFront, kReflectionLayerFront}};
    for (const auto& r : reflections)
    {
        const ScenePass* pass = script->FindPass(r.pass);
        const SceneLayer* layer = script->FindLayer(r.layer);
        // ApplyQuality runs earlier in the same Update and switches the reflection passes off at
        // low quality, so these copies are then skipped.
        if (pass != nullptr && pass->IsEnabled() && layer != nullptr && layer->IsEnabled())
            CopyInto(script, script->FindPass(kPassBackground), pass, r.layer);
    }
}

// Runs before FillWaterSet within Update. The tanks take the current water level directly, while
// the silhouettes use the model matrix and fog left by the previous fill.
void WS_WaterGeomManager::PlaceBackdrop()
{
    const float level = GetWaterLevel();
    for (IXResourceInstance* tank : {m_fishTankBack.Get(), m_fishTank.Get()})
        if (tank != nullptr)
            tank->SetPosition({0.0f, level, 0.0f}, 0);
    if (m_skybox)
    {
        m_skybox->SetPosition({0.0f, 0.0f, 0.0f}, 0);
        // Applied on every call, which is why SetSkyboxShown only has to store the flag.
        m_skybox->SetVisibility(m_skyboxShown);
    }

    // The fog of the back water as it was last filled.
    const XWaterGeomSet* back = m_records[m_highQuality ? kBackHigh : kBackLow].set.Get();
    for (uint32_t i = 0; i < WS_Environment::kBackgroundObjectCount; ++i)
    {
        BackgroundObject& object = m_environment.GetBackgroundObject(i);
        IXResourceInstance* instance = object.GetInstance();
        if (instance == nullptr)
            continue;
        // The flag is set before the lookup, so a material without these uniforms is reported once
        // and not every frame. ReleaseBackdrop clears it, so that the next instance gets its own
        // lookup.
        if (!object.m_bUniformsResolved)
        {
            object.m_bUniformsResolved = true;
            XUniformVector4f* colour = FogUniform(instance, "FogcolorColor");
            XUniformVector4f* params = FogUniform(instance, "FogparamsColor");
            if (colour == nullptr || params == nullptr)
                WSRM_Printf("WaterGeomManager UNIFORM MISSING!");
            // The background object keeps these pointers between frames, so a reference is taken
            // on each uniform found before it is handed over.
            if (colour != nullptr)
                colour->AddRef();
            if (params != nullptr)
                params->AddRef();
            object.SetFogUniforms(colour, params);
        }
        // Row vector times matrix, with the translation in row 3 scaled by p.w. With the other
        // rows at identity and the water at -1920, (100, 50, 300, 1) lands at (100, -1870, 300). A
        // w of 0 would cut the silhouette loose from the water level.
        const XVector4f& p = object.m_Position;
        const XMatrix4f& m = m_waterModel;
        instance->SetPosition({p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0],
                               p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1],
                               p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2]},
                              0);
        instance->SetScale(object.m_DefaultScale, 0);
        instance->SetVisibility(object.m_bVisible);
        // Without a back water set there is no fog to copy, but the silhouette has already been
        // placed, scaled and shown or hidden by now.
        if (back == nullptr)
            continue;
        if (auto* colour = static_cast<XUniformVector4f*>(object.GetFogColourUniform()))
            colour->SetValue({back->m_fogColor.x, back->m_fogColor.y, back->m_fogColor.z, 1.0f});
        // The end distance goes in x and the start in y; swapping them would change what the
        // material reads.
        if (auto* params = static_cast<XUniformVector4f*>(object.GetFogParamsUniform()))
            params->SetValue({back->m_fogEnd, back->m_fogStart, 1.0f, 1.0f});
    }
}

void WS_WaterGeomManager::ReleaseBackdrop()
{
    m_fishTankBack = nullptr;
    m_fishTank = nullptr;
    m_skybox = nullptr;
    if (SceneScript* script = CurrentScript())
        if (ScenePass* pass = script->FindPass("DRP_TransBG"))
            pass->SetEnabled(0);
    for (uint32_t i = 0; i < WS_Environment::kBackgroundObjectCount; ++i)
    {
        BackgroundObject& object = m_environment.GetBackgroundObject(i);
        // Uniforms, instance and flag are cleared together: a flag left set would stop
        // PlaceBackdrop from looking up the uniforms of the next instance, which would then get no
        // fog.
        object.SetFogUniforms(nullptr, nullptr);
        object.SetInstance(nullptr);
        object.m_bUniformsResolved = false;
    }
    // Comes last, when the references above have been dropped.
    if (WS_System::GetInstance()->isEditorMode())
        if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
            resources->ShutdownQueuedInstances();
}
