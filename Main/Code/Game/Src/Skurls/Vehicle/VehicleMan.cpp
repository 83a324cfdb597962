#include "Skurls/Vehicle/VehicleMan.h"

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_VehicleMan = {0x32CE33BE, 0x87B3, 0x44CA, {0xA9, 0x9D, 0xB9, 0x78, 0x15, 0x28, 0xB0, 0xF6}};

HUX_GAME_CLASS_RECORD(VehicleMan, XEntityClass, BaseManager)

IXUnknown* VehicleMan::Create()
{
    return static_cast<IXSerializable*>(new VehicleMan);
}

VehicleMan::VehicleMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void VehicleMan::Initialise()
{
    BaseManager::Initialise();
    LoadVehicleDefinitions();
}

BaseVehicle* VehicleMan::GetVehicle(uint32_t index, int32_t simulationIndex) const
{
    if (index >= kPooledVehicles)
        return nullptr;
    return simulationIndex != -1 ? AISimulationManager::FindVehicle(simulationIndex, index) : m_vehicles[index];
}

void VehicleMan::SetVehicle(uint32_t index, BaseVehicle* vehicle)
{
    if (index < kPooledVehicles)
        m_vehicles[index] = vehicle;
}

BaseVehicle* VehicleMan::GetFreeVehicle(uint32_t type, int32_t simulationIndex) const
{
    if (type == 0 || type > kPooledVehicles / kPerType)
        return nullptr;
    for (uint32_t slot = kPerType * type - kPerType; slot < kPerType * type; ++slot)
    {
        BaseVehicle* vehicle = GetVehicle(slot, simulationIndex);
        if (vehicle != nullptr && !vehicle->IsAlive())
            return vehicle;
    }
    return nullptr;
}

BaseVehicle* VehicleMan::FindEnterableVehicle(const XVector2f& worldPosition, bool facingRight)
{
    (void)worldPosition, (void)facingRight;
    return nullptr;
}

void VehicleMan::SetDancing(bool on)
{
    for (uint32_t i = 0; i < kPooledVehicles; ++i)
        if (BaseVehicle* vehicle = GetVehicle(i); vehicle != nullptr && vehicle->IsAlive() && !vehicle->IsDead())
            vehicle->SetDubstep(on);
}

void VehicleMan::ResetAllMeshDepths()
{
    for (BaseVehicle* vehicle : m_vehicles)
        if (vehicle != nullptr)
            vehicle->ResetMeshDepth();
}

int32_t VehicleMan::IndexOf(const BaseVehicle* vehicle) const
{
    for (uint32_t i = 0; vehicle != nullptr && i < kPooledVehicles; ++i)
        if (m_vehicles[i] == vehicle)
            return int32_t(i);
    return -1;
}
