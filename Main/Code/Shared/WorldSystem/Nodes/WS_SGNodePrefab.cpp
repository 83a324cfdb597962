#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

WS_SGNodePrefab::WS_SGNodePrefab()
{
    Reset();
}

WS_SGNodePrefab* WS_SGNodePrefab::Clone() const
{
    return MakeCopy(*this);
}
