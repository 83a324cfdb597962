// WS_SGNodePrefabBuilding (type 2010): a prefab that is a destructible building; the world's
// building registry takes the active, visible ones. Its building index, priority and owner come
// with the prefab nodes' own work; this is the class the building queries test for.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

class WS_SGNodePrefabBuilding : public WS_SGNodePrefab
{
public:
    WS_SGNodePrefabBuilding();
    ~WS_SGNodePrefabBuilding() override = default;

    WS_SGNodePrefabBuilding* Clone() const override;
};
