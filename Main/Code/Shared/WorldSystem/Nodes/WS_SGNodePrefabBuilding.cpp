#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"

#include <vector>

#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Utility/WS_Utility.h"

WS_SGNodePrefabBuilding::WS_SGNodePrefabBuilding()
{
    Reset();
}

WS_SGNodePrefabBuilding* WS_SGNodePrefabBuilding::Clone() const
{
    return MakeCopy(*this);
}

bool WS_SGNodePrefabBuilding::IsOverlappingBuilding(WS_SGNodePrefabBuilding* other)
{
    if (other == nullptr)
        return false;
    std::vector<WS_SGNodeBuildingArea*> mine;
    std::vector<WS_SGNodeBuildingArea*> theirs;
    WS_Utility::CollectNodesTypeIfActive(this, mine);
    WS_Utility::CollectNodesTypeIfActive(other, theirs);
    for (const WS_SGNodeBuildingArea* a : mine)
        for (const WS_SGNodeBuildingArea* b : theirs)
            if (a->Overlaps(*b))
                return true;
    return false;
}
