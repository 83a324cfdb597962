#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"

WS_RSGNodeEntity* WS_RSGNodeEntity::Clone() const
{
    return MakeCopy(*this);
}
