#include "Skurls/Vehicle/BaseVehicle.h"

#include "Skurls/Physics/PhysicsEntity.h"

uint32_t BaseVehicle::GetCollideWithGroups()
{
    uint32_t groups = 0;
    for (uint32_t i = 0; i < GetPartCount(); ++i)
        if (PhysicsEntity* part = GetPart(i))
            groups |= part->GetCollideWithGroups();
    return groups;
}
