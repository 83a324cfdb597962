// The vehicle types by number, as the vehicle pool, the match description and the landscape's
// spawn weightings name them: 0 "None" to 8 "DrillBoat". The driveable ones (a creature
// climbs in) are 1, 2, 3 and 8; the rest but 0 are static guns.
#pragma once

#include <cstdint>

constexpr uint32_t kVehicleTypeCount = 9;

// The type's name; "[unknown vehicle]" past the table.
const char* GetVehicleTypeName(uint32_t type);
// The type of a name above, letter case ignored; kVehicleTypeCount for any other text.
uint32_t GetVehicleTypeFromName(const char* name);
// Types 1, 2, 3 and 8.
bool IsDriveableVehicleType(uint32_t type);
// Types 2 and 3 (helicopter, mech), which are placed by their middle.
bool IsCentredVehicleType(uint32_t type);
