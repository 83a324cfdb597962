// The vehicle types by number, as the vehicle pool, the match description, the crates and the
// landscape's spawn weightings name them: 0 "None" to 8 "DrillBoat", 9 the count. The type
// decides the class the pool makes, the definition file that tunes it, its name in the
// interface and the movement rules the predicates below answer; each predicate is false
// outside the valid types 1..8.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

constexpr uint32_t kVehicleTypeCount = 9;

enum VehicleType : uint32_t
{
    kVehicle_None = 0,
    kVehicle_Tank = 1,
    kVehicle_Helicopter = 2,
    kVehicle_Mech = 3,
    kVehicle_StaticMachineGun = 4,
    kVehicle_StaticMortar = 5,
    kVehicle_StaticFlameThrower = 6,
    kVehicle_StaticSniper = 7,
    kVehicle_DrillBoat = 8,
};

// The classes the pool makes for types 1..8; they register with their own code.
extern const CLSID CLSID_TankVehicle;
extern const CLSID CLSID_HelicopterVehicle;
extern const CLSID CLSID_MechVehicle;
extern const CLSID CLSID_StaticMachineGun;
extern const CLSID CLSID_StaticMortar;
extern const CLSID CLSID_StaticFlameThrower;
extern const CLSID CLSID_StaticSniper;
extern const CLSID CLSID_DrillBoatVehicle;

// The type's name for 0..9 (9 is "kVehicleTypeCount"); "[unknown vehicle]" past the table.
const char* GetVehicleTypeName(uint32_t type);
// Types 1..8.
bool IsValidVehicleType(uint32_t type);
// The type of a name of 0..8, letter case ignored; kVehicleTypeCount for any other text.
uint32_t GetVehicleTypeFromName(const char* name);
// "Gui.Vehicle.<name>" translated for 0..8; "[unknown vehicle]" from 9 on.
XString GetVehicleTypeDisplayName(uint32_t type);
// The class id of the type's class; false, nothing written, for 0 and past 8.
bool GetVehicleClassId(uint32_t type, CLSID* classId);

// Tank, helicopter, mech and drill boat: a creature climbs in and drives.
bool IsDriveableVehicleType(uint32_t type);
// Tank, mech and drill boat: their meshes turn with an acceleration.
bool IsGroundVehicleType(uint32_t type);
// The same answer as IsGroundVehicleType, kept apart for the computer player's movement options.
bool IsTankMechOrDrillBoatType(uint32_t type);
bool IsTankOrDrillBoatType(uint32_t type);
bool IsMechVehicleType(uint32_t type);
bool IsHelicopterVehicleType(uint32_t type);
// Helicopter and mech, which are placed by their middle.
bool IsHelicopterOrMechType(uint32_t type);
inline bool IsCentredVehicleType(uint32_t type)
{
    return IsHelicopterOrMechType(type);
}
