/*
 * Asks the crate manager for a vehicle crate and registers the resulting vehicle under the
 * spawned-entity id. The returned pointer is null when no vehicle came.
 */
#include "Skurls/EventSystem/ES_VehicleSpawnerFunction.h"

#include "Skurls/Equip/CrateMan.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "WorldSystem/ES_EntityManager.h"

ES_VehicleSpawnerFunction::ES_VehicleSpawnerFunction() : ES_SpawnerFunction(ScriptObjectTypes::kVehicle)
{
    SetFunctionName("Spawn Vehicle");
    AddArgument("VehicleType", "VehicleEnum", &m_vehicleType, 4, true);
    AddArgument("Position", "XVector2f", &m_position, 8);
    AddArgument("Parachute", "bool", &m_parachute, 1);
    AddArgument("FacingDirection", "eFacing", &m_facing, 4, true);
}

void* ES_VehicleSpawnerFunction::Spawn()
{
    // Leaves before the registration below, so an earlier entry under the id is not touched.
    if (m_vehicleType == 0)
        return nullptr;
    BaseVehicle* vehicle = nullptr;
    if (CrateMan* crates = CrateMan::Get())
        vehicle = crates->SpawnVehicleCrate(uint32_t(m_vehicleType), m_position, m_parachute, m_facing);
    // Registered as a BaseVehicle pointer, the class ScriptEntities::FindEntity casts a vehicle
    // id's entry back to.
    ES_EntityManager::Register(m_SpawnedEntityXID, vehicle);
    return vehicle;
}
