// WS_SGNodePrefabBuilding (type 2010): a prefab that is a destructible building. The world's
// building registry takes the active, visible ones in ascending building priority (the node's
// render priority as read, which also becomes the sub-Z of its local nodes); each keeps the
// index the registry gave it and the alliance that owns it in fort matches. On random land
// two buildings whose building areas overlap are not both kept.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

class WS_SGNodeBuildingArea;

class WS_SGNodePrefabBuilding : public WS_SGNodePrefab
{
public:
    static constexpr size_t kAreaCapacity = 10;

    WS_SGNodePrefabBuilding();
    ~WS_SGNodePrefabBuilding() override = default;

    WS_SGNodePrefabBuilding* Clone() const override;
    using WS_SGNodePrefab::CopyFrom;
    // The prefab part and the building priority; index, areas and alliance stay.
    virtual void CopyFrom(const WS_SGNodePrefabBuilding& source);
    // The prefab's read, then the building priority := the render priority, also as sub-Z.
    bool SerialiseIn(const rapidjson::Value& object) override;
    // The prefab part and "WS_SGNodePrefabBuilding": {"nothing_here_yet": 0}.
    bool SerialiseOut(Json::Value& object) const override;
    // The prefab's reset; index 0, no areas collected, no alliance.
    void Reset() override;
    // The prefab's, then the building priority as every local node's sub-Z.
    void SetRenderPriority(uint32_t priority, bool force) override;

    int32_t GetBuildingPriority() const { return m_BuildingPriority; }
    uint8_t GetBuildingIndex() const { return m_BuildingIndex; }
    void SetBuildingIndex(uint8_t index) { m_BuildingIndex = index; }
    // -1: no alliance owns it.
    int32_t GetOwnerAlliance() const { return m_OwnerAlliance; }
    void SetOwnerAlliance(int32_t alliance) { m_OwnerAlliance = alliance; }
    // Whether an active building area of this building overlaps one of other's (false for
    // null, or when either has none). Each building collects its areas once.
    bool IsOverlappingBuilding(WS_SGNodePrefabBuilding* other);

protected:
    // The areas gathered point into the content being replaced.
    void ForgetLocalContent() override;
    // The active building areas inside the prefab, gathered on first use.
    const std::vector<WS_SGNodeBuildingArea*>& GetBuildingAreas();

    uint8_t m_BuildingIndex = 0;
    int32_t m_BuildingPriority = 10;
    std::vector<WS_SGNodeBuildingArea*> m_BuildingAreas;
    bool m_bBuildingAreasCollected = false;
    int32_t m_OwnerAlliance = -1;
};
