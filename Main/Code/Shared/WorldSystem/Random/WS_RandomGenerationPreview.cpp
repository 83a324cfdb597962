/*
 * Draws a picture of the world's textures through a scene script pass that stays on for one frame.
 * A request sets up camera, pass and layers if needed and raises the dirty flag; the next render
 * turns the pass on, lends the preview's layers to the world, walks the scene graph and puts the
 * world's layers back. The pass is looked up by name on each use, while the camera is kept and
 * marks the script the set-up was made on.
 */
#include "WorldSystem/Random/WS_RandomGenerationPreview.h"

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/scenescript/SceneSurface.h"
#include "XS/actions/camera/XCamera.h"

WS_RandomGenerationPreview::WS_RandomGenerationPreview() = default;

WS_RandomGenerationPreview::~WS_RandomGenerationPreview() = default;

void WS_RandomGenerationPreview::Reset()
{
    // Camera, size, layer indices and output name stay; the next set-up reuses the camera.
    m_bInitialised = false;
    m_bDirty = false;
}

ScenePass* WS_RandomGenerationPreview::Pass()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    return script != nullptr ? script->FindPass(kPassName) : nullptr;
}

void WS_RandomGenerationPreview::FollowScript()
{
    if (!m_bInitialised)
        return;
    // A set-up without a camera or a script without the pass has nothing to tell apart.
    const ScenePass* pass = Pass();
    if (m_pCamera && pass != nullptr && pass->GetCamera() != m_pCamera.Get())
        Reset();
}

void WS_RandomGenerationPreview::Request(const char* outputName)
{
    m_OutputName = outputName != nullptr ? outputName : "";
    // Must come before both flags are used: the test below has to see a reset, and a reset after
    // the dirty flag was raised would drop this request.
    FollowScript();
    if (!m_bInitialised)
    {
        Initialise();
        m_bInitialised = true;
    }
    m_bDirty = true;
}

void WS_RandomGenerationPreview::Initialise()
{
    if (!m_pCamera)
    {
        HuxPtr<IXCamera> made;
        // The class id names the class, so the object is an XCamera.
        if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) &&
            made)
            m_pCamera = static_cast<XCamera*>(made.Get());
    }
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    if (script == nullptr)
        return;
    if (const SceneSurface* surface = script->FindSurface(kPassName))
    {
        // A negative size would turn into a huge unsigned number, so it becomes 0.
        m_Width = surface->Width > 0 ? static_cast<uint32_t>(surface->Width) : 0;
        m_Height = surface->Height > 0 ? static_cast<uint32_t>(surface->Height) : 0;
    }
    if (m_pCamera)
    {
        // 8192 by 4096 units on a 512 by 256 surface make 16 units a pixel both ways, so the
        // picture is not stretched.
        const XCameraProjection projection = {kProjection[0], kProjection[1], kProjection[2], kProjection[3],
                                              kProjection[4], kProjection[5], 0, 1};
        m_pCamera->SetProjection(projection);
    }
    if (ScenePass* pass = script->FindPass(kPassName))
        pass->SetCamera(m_pCamera.Get());
    for (uint32_t i = 0; i < 3; ++i)
    {
        // A layer the script lacks gets index 0 and no camera; its entry (14 to 16) is still
        // written.
        const int32_t index = script->GetLayerIndex(kLayerNames[i]);
        m_Layers[i] = index >= 0 ? static_cast<uint32_t>(index) : 0;
        if (SceneLayer* layer = index >= 0 ? script->GetLayer(static_cast<uint32_t>(index)) : nullptr)
            layer->SetCamera(m_pCamera.Get());
        WS_System::GetInstance()->SetRenderLayer(kFirstLayerEntry + i, m_Layers[i]);
    }
}

bool WS_RandomGenerationPreview::IsPassEnabled() const
{
    const ScenePass* pass = Pass();
    return pass != nullptr && pass->IsEnabled();
}

void WS_RandomGenerationPreview::Render()
{
    // A drawing asked for under another script went with that script's game.
    FollowScript();
    ScenePass* pass = Pass();
    // Ends the frame of the previous drawing; a pending request turns the pass on again below.
    if (pass != nullptr && pass->IsEnabled())
        pass->SetEnabled(0);
    if (!m_bDirty)
        return;
    if (pass != nullptr)
        pass->SetEnabled(1);

    // The world's tiers draw into the preview's layers while it walks: tier 1 the first, tier 3
    // the third, every other tier (0 included) the second.
    WS_System* world = WS_System::GetInstance();
    uint32_t kept[3];
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Entries 0 to 2 are borrowed for the walk, so their values are saved here and restored
        // after it.
        kept[i] = world->GetRenderLayer(i);
        world->SetRenderLayer(i, m_Layers[i]);
    }
    world->SetOtherTierLayer(m_Layers[1]);
    WS_Utility::ForEachRoot(&world->GetWorldSceneGraph(), [this](WS_SGNodeBase* root) { Walk(root); });
    world->SetOtherTierLayer(WS_System::kOtherTierLayer);
    for (uint32_t i = 0; i < 3; ++i)
        world->SetRenderLayer(i, kept[i]);
    m_bDirty = false;
}

void WS_RandomGenerationPreview::Walk(WS_SGNodeBase* node)
{
    // Tested first, since a prefab is neither drawn itself nor followed through its child list;
    // its content is the local graph. There a hidden root cuts off its whole subtree, while
    // further down a hidden node is skipped but its active children are still visited.
    if (auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node))
    {
        WS_Utility::ForEachRoot(prefab->GetLocalSceneGraph(), [this](WS_SGNodeBase* root) {
            if (root->isActive() && !root->IsInvisible())
                Walk(root);
        });
        return;
    }
    if (node->isActive() && !node->IsInvisible() && node->GetXIDType() == g_XIDTypeNumbers.WS_TYPE_NODE_TEXTURE)
        node->Render();
    for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
        if (child->isActive())
            Walk(child);
}
