/*
 * Turns a vehicle type number into its name, its translated label or its class id, turns a name
 * back into the number, and sorts the types into movement groups. The lookups share one constant
 * table indexed by the type number, while the group tests compare against the enumeration's values
 * and do not read the table. A new type therefore needs its row in the right place and a decision
 * in each group.
 */
#include "Skurls/Vehicle/VehicleTypes.h"

#include <cstdio>
#include <initializer_list>
#include <strings.h>

#include "Skurls/Gui/Gui.h"

const CLSID CLSID_TankVehicle = {0x048CA9D9, 0xBBE2, 0x4882, {0xB5, 0xED, 0x44, 0x7F, 0xAF, 0xE0, 0x5E, 0x91}};
const CLSID CLSID_HelicopterVehicle = {0xE0053D0A, 0x554F, 0x4B10, {0x99, 0x2A, 0x78, 0x9C, 0x58, 0x75, 0x4C, 0xFD}};
const CLSID CLSID_MechVehicle = {0x36DC06DE, 0x262C, 0x431A, {0x94, 0xA0, 0xA6, 0x25, 0xC5, 0xAC, 0x09, 0xB2}};
const CLSID CLSID_StaticMachineGun = {0x65BF6B66, 0x532A, 0x4478, {0xB1, 0x21, 0x87, 0x3E, 0xEA, 0xDC, 0xF3, 0xD0}};
const CLSID CLSID_StaticMortar = {0xEC13785A, 0x3037, 0x43BA, {0xA9, 0x75, 0x2A, 0x67, 0xD2, 0xC1, 0xC0, 0x99}};
const CLSID CLSID_StaticFlameThrower = {0x8F1DB7B5, 0x1276, 0x4BFC, {0xA3, 0x06, 0xE3, 0x21, 0x5F, 0xDB, 0x9A, 0x2B}};
const CLSID CLSID_StaticSniper = {0x133935B4, 0xF32F, 0x4ECE, {0xB7, 0x3B, 0x60, 0xEB, 0xA8, 0xA5, 0x53, 0xE4}};
const CLSID CLSID_DrillBoatVehicle = {0x76E806BD, 0xDCA0, 0x4DBF, {0x93, 0xCD, 0x13, 0xC9, 0x03, 0x67, 0x9E, 0x63}};

namespace
{
constexpr const char* kUnknown = "[unknown vehicle]";

// Name and class of each type; the count's row names the table's end and makes nothing.
struct TypeRow
{
    const char* name;
    const CLSID* classId;
};
// The row's position is the type: row 3 is "Mech" because kVehicle_Mech is 3. Moving a row without
// the enumeration would give types each other's names and classes.
constexpr TypeRow kTypes[kVehicleTypeCount + 1] = {
    {"None", nullptr},
    {"Tank", &CLSID_TankVehicle},
    {"Helicopter", &CLSID_HelicopterVehicle},
    {"Mech", &CLSID_MechVehicle},
    {"StaticMachineGun", &CLSID_StaticMachineGun},
    {"StaticMortar", &CLSID_StaticMortar},
    {"StaticFlameThrower", &CLSID_StaticFlameThrower},
    {"StaticSniper", &CLSID_StaticSniper},
    {"DrillBoat", &CLSID_DrillBoatVehicle},
    {"kVehicleTypeCount", nullptr},
};

bool IsOneOf(uint32_t type, std::initializer_list<uint32_t> types)
{
    for (const uint32_t t : types)
        if (type == t)
            return true;
    return false;
}
} // namespace

const char* GetVehicleTypeName(uint32_t type)
{
    // The bound is <= because the table has one row more than there are types: 9 still reads a
    // row, 10 would not.
    return type <= kVehicleTypeCount ? kTypes[type].name : kUnknown;
}

bool IsValidVehicleType(uint32_t type)
{
    return type >= kVehicle_Tank && type <= kVehicle_DrillBoat;
}

uint32_t GetVehicleTypeFromName(const char* name)
{
    // A null name runs no pass and ends as not found. "None" is found and gives 0, so a caller
    // that wants a real vehicle must also ask IsValidVehicleType.
    for (uint32_t type = 0; name != nullptr && type < kVehicleTypeCount; ++type)
        if (strcasecmp(name, kTypes[type].name) == 0)
            return type;
    return kVehicleTypeCount;
}

XString GetVehicleTypeDisplayName(uint32_t type)
{
    // Stricter than GetVehicleTypeName: row 9 has a name, but not one to show to a player.
    if (type >= kVehicleTypeCount)
        return XString(kUnknown);
    char id[64];
    // The longest id, with "StaticFlameThrower", takes 31 bytes including its end, well within the
    // buffer.
    std::snprintf(id, sizeof id, "Gui.Vehicle.%s", kTypes[type].name);
    return Gui::Translate(id);
}

bool GetVehicleClassId(uint32_t type, CLSID* classId)
{
    // The range is tested before the copy because rows 0 and 9 hold a null class pointer.
    if (!IsValidVehicleType(type) || classId == nullptr)
        return false;
    *classId = *kTypes[type].classId;
    return true;
}

bool IsDriveableVehicleType(uint32_t type)
{
    return IsOneOf(type, {kVehicle_Tank, kVehicle_Helicopter, kVehicle_Mech, kVehicle_DrillBoat});
}

bool IsGroundVehicleType(uint32_t type)
{
    return IsOneOf(type, {kVehicle_Tank, kVehicle_Mech, kVehicle_DrillBoat});
}

bool IsTankMechOrDrillBoatType(uint32_t type)
{
    return IsGroundVehicleType(type);
}

bool IsTankOrDrillBoatType(uint32_t type)
{
    return IsOneOf(type, {kVehicle_Tank, kVehicle_DrillBoat});
}

bool IsMechVehicleType(uint32_t type)
{
    return type == kVehicle_Mech;
}

bool IsHelicopterVehicleType(uint32_t type)
{
    return type == kVehicle_Helicopter;
}

bool IsHelicopterOrMechType(uint32_t type)
{
    return IsOneOf(type, {kVehicle_Helicopter, kVehicle_Mech});
}
