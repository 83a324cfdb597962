#include "WorldSystem/Ids/XID_TypeIDSystem.h"

XID_TypeIDSystem* XID_TypeIDSystem::GetInstance()
{
    // Never destroyed: identified objects may be read until the process ends.
    static XID_TypeIDSystem* registry = new XID_TypeIDSystem;
    return registry;
}
