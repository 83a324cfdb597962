// The scene graph's passes over its nodes: the editor and run-time updates, drawing list by
// list, measuring the content, the building registration, and the transformed-rectangle test.
#include <algorithm>

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// Top-level nodes that take part in the updates: the active ones, and inactive ones that asked
// for one more update.
bool TakesUpdate(const WS_SGNodeBase* node)
{
    return node != nullptr && node->GetParent() == nullptr &&
           (node->isActive() || (node->GetFlags() & kWSDirty_UpdateOnce) != 0);
}

// Hidden from the render pass: inactive, invisible, or not baked while the editor shows only
// what bakes.
bool IsHidden(const WS_SGNodeBase* node, bool bakeableOnly)
{
    return !node->isActive() || node->IsInvisible() || (bakeableOnly && !node->IsBakeable());
}

// The building registry takes an accepted building: a new record with the building's alliance
// and the vehicle-spawn setting of its content's first top-level node (none: no spawns).
bool AddToBuildingRegistry(WS_BuildingManager& registry, WS_SGNodePrefabBuilding* building, uint8_t* index)
{
    const uint32_t id = registry.Add(0);
    WS_Building* record = registry.GetBuilding(id);
    if (record == nullptr)
        return false;
    const WS_SGNodeBase* first = building->GetLocalSceneGraph()->GetRootNode();
    WS_BuildingManager::SetVehicleSpawns(record, first != nullptr && first->GetAllowVehicleSpawns() ? 1 : 0);
    record->m_OwnerAlliance = building->GetOwnerAlliance();
    *index = static_cast<uint8_t>(id);
    return true;
}
} // namespace

template <class Update> void WS_SceneGraph::ForEachUpdated(Update&& update)
{
    const uint32_t bound = m_uid.GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound && i <= kMaxNodes; ++i)
        if (TakesUpdate(m_nodes[i]))
            update(m_nodes[i]);
}

// The flag is the caller's, not the nodes': a top-level node has no parent to be inactive, so
// each takes an active one (passed on, false would hide and freeze the whole graph).
bool WS_SceneGraph::UpdateEditor(int* context, bool /*flag*/, const XMatrix4f& transform, float time)
{
    const uint32_t parentFlags = context != nullptr ? static_cast<uint32_t>(*context) : 0;
    ForEachUpdated([&](WS_SGNodeBase* node) {
        // Each node gets its own copy of the transform.
        const XMatrix4f copy = transform;
        node->__ED_Update(parentFlags, true, copy, time);
        if (m_boundsChanged)
            KeepInWorld(node);
    });
    m_boundsChanged = false;
    return m_changed;
}

bool WS_SceneGraph::UpdateRuntime(int* context, bool /*flag*/, const XMatrix4f& transform, float time)
{
    const uint32_t parentFlags = context != nullptr ? static_cast<uint32_t>(*context) : 0;
    ForEachUpdated([&](WS_SGNodeBase* node) {
        const XMatrix4f copy = transform;
        node->__RT_Update(parentFlags, true, copy, time);
    });
    return m_changed;
}

void WS_SceneGraph::KeepInWorld(WS_SGNodeBase* node)
{
    const XRect_T<float>& world = WS_System::GetInstance()->GetWorldInfo().GetWorldRect();
    const XRect_T<float> rect = node->GetWorldBounds();
    float dx = 0.0f;
    if (rect.right < world.left)
        dx = world.left - rect.right;
    else if (rect.left > world.right)
        dx = world.right - rect.left;
    float dy = 0.0f;
    if (rect.top < world.bottom)
        dy = world.bottom - rect.top;
    else if (rect.bottom > world.top)
        dy = world.top - rect.bottom;
    if (dx == 0.0f && dy == 0.0f)
        return;
    const XVector2f position = node->GetTranslation2D();
    node->SetTranslation(position.x + dx, position.y + dy);
}

bool WS_SceneGraph::Render()
{
    const bool bakeableOnly = WS_System::GetInstance()->GetShowBakeableOnly();
    for (int pass = 0; pass < 2; ++pass)
        for (WS_SGNodeBase* head : m_buckets)
        {
            // The next link is taken first: a node's drawing may move it to another list.
            for (WS_SGNodeBase* node = head; node != nullptr;)
            {
                WS_SGNodeBase* next = node->m_pRenderNext;
                if (IsHidden(node, bakeableOnly))
                    node->m_Flags &= ~kWSDirty_Draw;
                else if (pass == 0)
                    node->Render();
                else if (node->IsSelected())
                    node->RenderSelection();
                node = next;
            }
        }
    m_changed = false;
    return true;
}

void WS_SceneGraph::FitBounds()
{
    m_contentRect = {0.0f, 0.0f, 1.0f, 1.0f};
    bool first = true;
    const uint32_t bound = m_uid.GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound && i <= kMaxNodes; ++i)
    {
        const WS_SGNodeBase* node = m_nodes[i];
        if (node == nullptr || !node->isActive())
            continue;
        // {x, y, width, height} with y up: the node spans x to x + width and y down to y - height.
        const XRect_T<float> b = node->GetBoundsRect();
        const float left = b.left;
        const float top = b.top;
        const float right = b.left + b.right;
        const float bottom = b.top - b.bottom;
        if (first)
        {
            m_contentRect = {left, top, right, bottom};
            first = false;
            continue;
        }
        m_contentRect.left = std::min(m_contentRect.left, left);
        m_contentRect.top = std::max(m_contentRect.top, top);
        m_contentRect.right = std::max(m_contentRect.right, right);
        m_contentRect.bottom = std::min(m_contentRect.bottom, bottom);
    }
}

uint32_t WS_SceneGraph::CollectBuildings(std::vector<WS_SGNodePrefabBuilding*>* list)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_listEnd; ++i)
        if (WS_SGNodeBase* node = m_nodes[i])
            count += node->CollectIfActiveBuilding(list) ? 1 : 0;
    return count;
}

void WS_SceneGraph::DisableBuildings()
{
    for (uint32_t i = 0; i < m_listEnd; ++i)
        if (WS_SGNodeBase* node = m_nodes[i])
            node->HideIfActiveBuilding();
}

void WS_SceneGraph::ReleaseResources()
{
    for (uint32_t i = 0; i < m_listEnd; ++i)
        if (WS_SGNodeBase* node = m_nodes[i])
            node->ReleaseResources();
}

void WS_SceneGraph::RegisterBuildings(std::vector<uint8_t>* indices)
{
    std::vector<WS_SGNodePrefabBuilding*> accepted;
    std::vector<WS_SGNodePrefabBuilding*> found;
    for (WS_SGNodeBase* node : m_nodes)
    {
        if (node == nullptr)
            continue;
        found.clear();
        if (!node->CollectIfActiveBuilding(&found) || found.empty())
            continue;
        if (m_randomLand)
        {
            const bool overlaps = std::any_of(found.begin(), found.end(), [&](WS_SGNodePrefabBuilding* building) {
                return std::any_of(accepted.begin(), accepted.end(), [&](WS_SGNodePrefabBuilding* taken) {
                    return building->IsOverlappingBuilding(taken);
                });
            });
            if (overlaps)
            {
                node->HideIfActiveBuilding();
                continue;
            }
        }
        // The land-info map has room for the indices of seven buildings.
        if (accepted.size() + found.size() > kMaxBuildings)
        {
            node->HideIfActiveBuilding();
            continue;
        }
        accepted.insert(accepted.end(), found.begin(), found.end());
    }

    // Ascending building priority; equal priorities keep the order they were accepted in.
    std::stable_sort(accepted.begin(), accepted.end(), [](const auto* a, const auto* b) {
        return a->GetBuildingPriority() < b->GetBuildingPriority();
    });
    WS_BuildingManager& registry = WS_System::GetInstance()->GetBuildingManager();
    if (!registry.IsInitialised())
        registry.Initialise(WS_BuildingManager::kDefaultCapacity);
    registry.Clear();
    for (WS_SGNodePrefabBuilding* building : accepted)
    {
        uint8_t index = 0;
        if (!AddToBuildingRegistry(registry, building, &index))
            continue;
        if (indices != nullptr)
            indices->push_back(index);
        building->SetBuildingIndex(index);
    }
}

bool WS_SceneGraph::IsPointInTransformedRect(const float* rect, const XMatrix4f& m, const float* point)
{
    // The corners (0, 0), (width, 0) and (width, -height) carried by m, then moved by (x, y).
    auto corner = [&](float u, float v, float& x, float& y) {
        x = u * m.m[0][0] + v * m.m[1][0] + m.m[3][0] + rect[0];
        y = u * m.m[0][1] + v * m.m[1][1] + m.m[3][1] + rect[1];
    };
    float ax, ay, bx, by, dx, dy;
    corner(0.0f, 0.0f, ax, ay);
    corner(rect[2], 0.0f, bx, by);
    corner(rect[2], -rect[3], dx, dy);
    const float abx = bx - ax;
    const float aby = by - ay;
    const float bdx = dx - bx;
    const float bdy = dy - by;
    const float along = (point[0] - ax) * abx + (point[1] - ay) * aby;
    const float across = (point[0] - bx) * bdx + (point[1] - by) * bdy;
    return along >= 0.0f && along <= abx * abx + aby * aby && across >= 0.0f && across <= bdx * bdx + bdy * bdy;
}
