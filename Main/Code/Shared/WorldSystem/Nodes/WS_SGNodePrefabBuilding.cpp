/*
 * Ties a building's priority and building areas to the prefab content they belong to. Reading the
 * node fixes the priority, and setting the render priority hands that stored value to the local
 * nodes again as sub-Z. The areas are borrowed pointers into the local graph, gathered on the
 * first overlap test and dropped when the content is replaced or the node is reset.
 */
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"

#include <json/value.h>

#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Utility/WS_Utility.h"

WS_SGNodePrefabBuilding::WS_SGNodePrefabBuilding()
{
    m_BuildingAreas.reserve(kAreaCapacity);
    Reset();
}

WS_SGNodePrefabBuilding* WS_SGNodePrefabBuilding::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodePrefabBuilding::CopyFrom(const WS_SGNodePrefabBuilding& source)
{
    if (&source == this)
        return;
    WS_SGNodePrefab::CopyFrom(source);
    // The collected areas are not taken over, since they point into the source's own graph.
    m_BuildingPriority = source.m_BuildingPriority;
}

bool WS_SGNodePrefabBuilding::SerialiseIn(const rapidjson::Value& object)
{
    if (!WS_SGNodePrefab::SerialiseIn(object))
        return false;
    m_BuildingPriority = static_cast<int32_t>(GetRenderPriority());
    // The prefab's read passed the priority on before the building knew it: its content takes
    // the building priority as sub-Z now.
    const float subZ = static_cast<float>(m_BuildingPriority);
    // On a new node read with render priority 25, the override below may already have given the
    // local nodes the default 10; this pass replaces it with 25.
    SetSubZ(subZ);
    ForEachLocalNode([subZ](WS_SGNodeBase* node) { node->SetSubZ(subZ); });
    return true;
}

bool WS_SGNodePrefabBuilding::SerialiseOut(Json::Value& object) const
{
    if (!WritePrefabPart(object))
        return false;
    object["WS_SGNodePrefabBuilding"]["nothing_here_yet"] = Json::Value(0);
    return true;
}

void WS_SGNodePrefabBuilding::Reset()
{
    WS_SGNodePrefab::Reset();
    m_BuildingIndex = 0;
    ForgetLocalContent();
    m_OwnerAlliance = -1;
}

void WS_SGNodePrefabBuilding::ForgetLocalContent()
{
    // The capacity stays for the next collection.
    m_BuildingAreas.clear();
    m_bBuildingAreasCollected = false;
}

void WS_SGNodePrefabBuilding::SetRenderPriority(uint32_t priority, bool force)
{
    WS_SGNodePrefab::SetRenderPriority(priority, force);
    // The stored building priority is used, not the argument, so a later change of render priority
    // leaves the sub-Z as read.
    const float subZ = static_cast<float>(m_BuildingPriority);
    ForEachLocalNode([subZ](WS_SGNodeBase* node) { node->SetSubZ(subZ); });
}

const std::vector<WS_SGNodeBuildingArea*>& WS_SGNodePrefabBuilding::GetBuildingAreas()
{
    // The flag, not an empty list, marks the work as done, so a building without areas is walked
    // only once. Areas activated later are not seen until ForgetLocalContent clears the flag.
    if (!m_bBuildingAreasCollected)
    {
        m_BuildingAreas.clear();
        WS_Utility::CollectNodesTypeIfActive(this, m_BuildingAreas);
        m_bBuildingAreasCollected = true;
    }
    return m_BuildingAreas;
}

bool WS_SGNodePrefabBuilding::IsOverlappingBuilding(WS_SGNodePrefabBuilding* other)
{
    if (other == nullptr)
        return false;
    const std::vector<WS_SGNodeBuildingArea*>& mine = GetBuildingAreas();
    const std::vector<WS_SGNodeBuildingArea*>& theirs = other->GetBuildingAreas();
    for (const WS_SGNodeBuildingArea* a : mine)
        for (const WS_SGNodeBuildingArea* b : theirs)
            if (a->Overlaps(*b))
                return true;
    return false;
}
