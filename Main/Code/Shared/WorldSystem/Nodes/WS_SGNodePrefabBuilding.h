// WS_SGNodePrefabBuilding (type 2010): a prefab that is a destructible building; the world's
// building registry takes the active, visible ones, in ascending building priority, and each
// keeps the index the registry gave it and the alliance that owns it in fort matches. Reading
// the prefab and the copy of its priority come with the prefab nodes' own work; this is the
// class the building queries test for.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

class WS_SGNodePrefabBuilding : public WS_SGNodePrefab
{
public:
    WS_SGNodePrefabBuilding();
    ~WS_SGNodePrefabBuilding() override = default;

    WS_SGNodePrefabBuilding* Clone() const override;

    int32_t GetBuildingPriority() const { return m_BuildingPriority; }
    uint8_t GetBuildingIndex() const { return m_BuildingIndex; }
    void SetBuildingIndex(uint8_t index) { m_BuildingIndex = index; }
    // -1: no alliance owns it.
    int32_t GetOwnerAlliance() const { return m_OwnerAlliance; }
    void SetOwnerAlliance(int32_t alliance) { m_OwnerAlliance = alliance; }
    // Whether an active building area of this building overlaps one of other's (false for
    // null, or when either has none).
    bool IsOverlappingBuilding(WS_SGNodePrefabBuilding* other);

protected:
    uint8_t m_BuildingIndex = 0;
    int32_t m_BuildingPriority = 10;
    int32_t m_OwnerAlliance = -1;
};
