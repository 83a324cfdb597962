#include "Skurls/Vehicle/VehicleTypes.h"

#include <strings.h>

namespace
{
constexpr const char* kNames[kVehicleTypeCount] = {
    "None",
    "Tank",
    "Helicopter",
    "Mech",
    "StaticMachineGun",
    "StaticMortar",
    "StaticFlameThrower",
    "StaticSniper",
    "DrillBoat",
};
} // namespace

const char* GetVehicleTypeName(uint32_t type)
{
    return type < kVehicleTypeCount ? kNames[type] : "[unknown vehicle]";
}

uint32_t GetVehicleTypeFromName(const char* name)
{
    for (uint32_t type = 0; name != nullptr && type < kVehicleTypeCount; ++type)
        if (strcasecmp(name, kNames[type]) == 0)
            return type;
    return kVehicleTypeCount;
}

bool IsDriveableVehicleType(uint32_t type)
{
    return type == 1 || type == 2 || type == 3 || type == 8;
}

bool IsCentredVehicleType(uint32_t type)
{
    return type == 2 || type == 3;
}
