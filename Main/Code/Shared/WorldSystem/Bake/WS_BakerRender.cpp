// The bake's drawing: the world scene graph into the bake pass's layer, as tiles (each node in
// its own colour) or as land info (red indestructible, green solid, alpha the building index).
#include <algorithm>
#include <vector>

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Utility/WS_Utility.h"

namespace
{
constexpr uint32_t kModeTilesFirst = 0x80;
constexpr uint32_t kModeTilesSecond = 0x100;
constexpr uint32_t kModeColour = 0x400;
constexpr uint32_t kModeBuildingBackground = 0x8000;
constexpr uint32_t kBuildingBackgroundPriority = 19;
constexpr uint32_t kBuildingMiddlePriority = 20;

// Every node of the graph in render-priority order (equal priorities in table order), as the
// graph's own drawing takes them: a texture under a layer or under a prefab's root node is in its
// priority list too, and is drawn from there.
std::vector<WS_SGNodeBase*> NodesByPriority(WS_SceneGraph* graph)
{
    std::vector<WS_SGNodeBase*> roots;
    const uint32_t bound = graph->GetUID().GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound; ++i)
        if (WS_SGNodeBase* node = graph->GetNode(i))
            roots.push_back(node);
    std::stable_sort(roots.begin(), roots.end(), [](const WS_SGNodeBase* a, const WS_SGNodeBase* b) {
        return a->GetRenderPriority() < b->GetRenderPriority();
    });
    return roots;
}
} // namespace

void WS_Baker::RenderWorldForBake(const BakeJob& job)
{
    WS_System& world = World();
    const uint32_t layer = uint32_t(m_pass->GetLayer());
    uint32_t kept[3];
    for (uint32_t i = 0; i < 3; ++i)
    {
        kept[i] = world.GetRenderLayer(i);
        world.SetRenderLayer(i, layer);
    }
    world.SetOtherTierLayer(layer);
    m_bakeDraws = 0;
    const std::vector<WS_SGNodeBase*> roots = NodesByPriority(&world.GetWorldSceneGraph());
    for (int pass = 0; pass < 3; ++pass)
    {
        m_buildingBackgroundMode = pass == 1;
        m_buildingMiddleMode = pass == 2;
        for (WS_SGNodeBase* root : roots)
            RenderNodeForBake(root, job, nullptr, 0.0f);
    }
    m_buildingBackgroundMode = m_buildingMiddleMode = false;
    world.SetOtherTierLayer(WS_System::kOtherTierLayer);
    for (uint32_t i = 0; i < 3; ++i)
        world.SetRenderLayer(i, kept[i]);
}

void WS_Baker::RenderNodeForBake(WS_SGNodeBase* node, const BakeJob& job, WS_SGNodePrefabBuilding* building,
                                 float depth)
{
    if (node == nullptr || !node->isActive() || node->IsInvisible())
        return;
    if (auto* texture = dynamic_cast<WS_SGNodeTexture*>(node); texture != nullptr && texture->IsBakeable())
        DrawTextureForBake(texture, job, building, depth);

    auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node);
    if (prefab == nullptr)
    {
        if (building != nullptr)
            for (WS_SGNodeBase* child = node->GetChildList(); child != nullptr; child = child->GetNext())
                RenderNodeForBake(child, job, building, 0.0f);
        return;
    }
    // A building's parts draw as the building's; a plain prefab's children as no building's.
    auto* asBuilding = dynamic_cast<WS_SGNodePrefabBuilding*>(node);
    WS_SGNodePrefabBuilding* owner = asBuilding != nullptr ? asBuilding : building;
    // A plain prefab's textures sort at the prefab's depth; one of depth 0 inside another keeps
    // the depth of the prefab around it.
    const float own = prefab->GetSubZ();
    const float childDepth = owner != nullptr ? 0.0f : (own == 0.0f && depth != 0.0f ? depth : own);
    for (WS_SGNodeBase* root : NodesByPriority(prefab->GetLocalSceneGraph()))
        RenderNodeForBake(root, job, owner, childDepth);
}

void WS_Baker::DrawTextureForBake(WS_SGNodeTexture* node, const BakeJob& job, WS_SGNodePrefabBuilding* building,
                                  float depth)
{
    const uint32_t tier = node->GetTier();
    if (tier < 1 || tier > 3)
        m_success = 0;
    const uint32_t layerKey = job.layerKey;
    const bool background = building != nullptr && tier == 1 && m_buildingBackgroundMode;
    const bool middle = building != nullptr && tier == 2 && m_buildingMiddleMode;
    const bool plain = !m_buildingBackgroundMode && !m_buildingMiddleMode;

    // A building part drawn for the building's pass: its priority and depth raised, then restored.
    auto drawRaised = [&](uint32_t priority, bool raiseDepth, auto&& draw) {
        const uint32_t priorityKept = node->GetRenderPriority();
        const float subZKept = node->GetSubZ();
        node->SetRenderPriority(priority, true);
        if (raiseDepth)
            node->SetSubZ(7.0f * subZKept + 1000.0f + float(m_bakeDraws++));
        draw();
        node->SetRenderPriority(priorityKept, true);
        node->SetSubZ(subZKept);
    };

    if (job.type == BakeJob::kTiles)
    {
        node->SetRenderMode(m_frameWait == 0 ? kModeTilesFirst : kModeTilesSecond);
        if (background && layerKey == 2)
            drawRaised(kBuildingBackgroundPriority, true, [&] { node->Render(); });
        else if (middle && layerKey == 2)
            drawRaised(kBuildingMiddlePriority, false, [&] { node->Render(); });
        else if (plain && tier == layerKey && !(layerKey == 2 && building != nullptr))
        {
            if (building == nullptr)
                node->SetSubZ(depth);
            node->Render();
        }
        return;
    }
    if (job.type != BakeJob::kLandInfo)
        return;
    auto colourDraw = [&](uint32_t mode, const float* colour) {
        node->SetRenderMode(mode);
        node->RenderWithColour(colour, false, false);
        node->SetRenderMode(0);
    };
    static constexpr float kSolid[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    if (background)
        drawRaised(kBuildingBackgroundPriority, true, [&] { colourDraw(kModeBuildingBackground, kSolid); });
    else if (middle)
        drawRaised(kBuildingMiddlePriority, false, [&] { colourDraw(kModeColour, kSolid); });
    else if (plain)
    {
        const float a = building != nullptr ? float(building->GetBuildingIndex()) / 255.0f : 0.0f;
        if (tier == 2)
        {
            const float colour[4] = {node->IsIndestructible() ? 1.0f : 0.0f, 1.0f, 0.0f, a};
            colourDraw(kModeColour, colour);
        }
        else if (a != 0.0f)
        {
            const float colour[4] = {0.0f, 0.0f, 0.0f, a};
            colourDraw(kModeColour, colour);
        }
    }
}
