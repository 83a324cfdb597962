#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"

WS_SGNodePrefabBuilding::WS_SGNodePrefabBuilding()
{
    Reset();
}

WS_SGNodePrefabBuilding* WS_SGNodePrefabBuilding::Clone() const
{
    return MakeCopy(*this);
}
