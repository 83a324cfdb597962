#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"

#include <utility>

#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
SceneScript* Script()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}

// The render-layer table entry a node tier draws through.
uint32_t TierEntry(uint32_t tier)
{
    return tier == 1 ? 0u : tier == 3 ? 2u : 1u;
}
} // namespace

ScenePass* WS_SilhouetteRenderer::Pass()
{
    SceneScript* script = Script();
    return script != nullptr ? script->FindPass(kPassName) : nullptr;
}

void WS_SilhouetteRenderer::StoreSelectionLayer()
{
    // The selection layer: the pass's first, where every silhouette draws.
    const ScenePass* pass = Pass();
    if (pass != nullptr && pass->GetLayerCount() != 0)
        WS_System::GetInstance()->SetRenderLayer(kSelectionLayerEntry, pass->GetLayerIndex(0));
    m_bSetUp = true;
}

void WS_SilhouetteRenderer::FitPass(ScenePass* pass)
{
    SceneScript* script = Script();
    const ScenePass* editor = script != nullptr ? script->FindPass(kEditorPassName) : nullptr;
    if (pass != nullptr && editor != nullptr)
    {
        const SceneViewport viewport = editor->GetViewport();
        pass->SetViewport(viewport);
        m_Width = viewport.width > 0.0f ? static_cast<uint32_t>(viewport.width) : 0u;
        m_Height = viewport.height > 0.0f ? static_cast<uint32_t>(viewport.height) : 0u;
    }
    if (pass != nullptr)
        FitSurfaces(pass);
}

void WS_SilhouetteRenderer::SetUp()
{
    StoreSelectionLayer();
    FitPass(Pass());
    m_Buffer.assign(static_cast<size_t>(m_Width) * m_Height * 4u, 0);
    RenderPassNoQuery();
}

void WS_SilhouetteRenderer::RenderPass(float x, float y, PickCallback callback)
{
    m_PickX = x;
    m_PickY = y;
    m_Callback = std::move(callback);
    if (!m_bSetUp)
        StoreSelectionLayer();
    m_bPickPending = true;
}

void WS_SilhouetteRenderer::RenderPassNoQuery()
{
    RenderPass(0.0f, 0.0f, [](WS_SGNodeBase*) {});
}

bool WS_SilhouetteRenderer::IsPassEnabled() const
{
    const ScenePass* pass = Pass();
    return pass != nullptr && pass->IsEnabled();
}

void WS_SilhouetteRenderer::Render()
{
    if (ScenePass* pass = Pass(); pass != nullptr && pass->IsEnabled())
    {
        // Off before the answer: the callback may reset this renderer or start the next pick.
        pass->SetEnabled(0);
        Resolve();
    }
    if (!m_bPickPending)
        return;
    // The pass of the script in use, which need not be the one the last set-up fitted.
    StoreSelectionLayer();
    if (ScenePass* pass = Pass())
    {
        FitPass(pass);
        pass->SetEnabled(1);
    }
    if (const WS_SceneGraph* graph = WS_System::GetInstance()->GetSceneGraph())
        DrawGraph(*graph, false);
    m_bPickPending = false;
}

void WS_SilhouetteRenderer::DrawGraph(const WS_SceneGraph& graph, bool onlyShown)
{
    for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
    {
        WS_SGNodeBase* node = graph.GetNode(i);
        if (node == nullptr || node->GetParent() != nullptr)
            continue;
        if (!onlyShown || (node->isActive() && !node->IsInvisible()))
            DrawSilhouette(node);
    }
}

void WS_SilhouetteRenderer::DrawSilhouette(WS_SGNodeBase* node)
{
    if (auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node))
    {
        DrawGraph(*prefab->GetLocalSceneGraph(), true);
        return;
    }
    WS_System* world = WS_System::GetInstance();
    const uint32_t entry = TierEntry(node->GetTier());
    const uint32_t kept = world->GetRenderLayer(entry);
    world->SetRenderLayer(entry, world->GetRenderLayer(kSelectionLayerEntry));
    if (node->isActive())
    {
        float colour[4];
        ColourOfID(node->GetRenderID(), colour);
        node->RenderWithColour(colour, false, false);
    }
    world->SetRenderLayer(entry, kept);
    for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
        if (child->isActive())
            DrawSilhouette(child);
}

void WS_SilhouetteRenderer::Resolve()
{
    // Pixel row r covers pick y in [r, r + 1): the buffer's rows run from the bottom as y does.
    if (!(m_PickX >= 0.0f && m_PickY >= 0.0f && m_PickX < static_cast<float>(m_Width) &&
          m_PickY < static_cast<float>(m_Height)))
        return;
    if (!ReadBack())
        return;
    const uint32_t column = static_cast<uint32_t>(m_PickX);
    const uint32_t row = static_cast<uint32_t>(m_PickY);
    const uint32_t id = IDOfPixel(&m_Buffer[(static_cast<size_t>(row) * m_Width + column) * 4u]);
    WS_SGNodeBase* hit = nullptr;
    if (const WS_SceneGraph* graph = WS_System::GetInstance()->GetSceneGraph(); graph != nullptr && id != 0)
        for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes && hit == nullptr; ++i)
            hit = FindNodeByRenderID(graph->GetNode(i), id);
    // Taken out first: a callback that asks for the next pick replaces m_Callback while it runs.
    PickCallback callback = std::move(m_Callback);
    m_Callback = nullptr;
    if (callback)
        callback(hit);
}

WS_SGNodeBase* WS_SilhouetteRenderer::FindNodeByRenderID(WS_SGNodeBase* node, uint32_t id)
{
    if (node == nullptr)
        return nullptr;
    if (auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node); prefab != nullptr && prefab->GetLocalSceneGraph()->IsInitialised())
    {
        const WS_SceneGraph& local = *prefab->GetLocalSceneGraph();
        for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
        {
            WS_SGNodeBase* inner = local.GetNode(i);
            if (inner != nullptr && inner->GetParent() == nullptr && FindNodeByRenderID(inner, id) != nullptr)
                return node;
        }
    }
    if (id != 0 && id == node->GetRenderID())
        return node;
    for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
        if (WS_SGNodeBase* hit = FindNodeByRenderID(child, id))
            return hit;
    return nullptr;
}

void WS_SilhouetteRenderer::ColourOfID(uint32_t id, float rgba[4])
{
    rgba[0] = static_cast<float>(id & 0xFFu) / 255.0f;
    rgba[1] = static_cast<float>((id >> 8) & 0xFFu) / 255.0f;
    // Ids below 65,536 keep blue 1; the third byte counts blue down.
    rgba[2] = 1.0f - static_cast<float>((id >> 16) & 0xFFu) / 255.0f;
    rgba[3] = 1.0f;
}

uint32_t WS_SilhouetteRenderer::IDOfPixel(const uint8_t* pixel)
{
    // Only a silhouette drawn solid is one id: where a soft edge blends over the background or
    // over another silhouette, the bytes mix two colours and can spell a third node's id.
    if (pixel[3] != 0xFF)
        return 0;
    return static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 |
           static_cast<uint32_t>(255u - pixel[2]) << 16;
}
