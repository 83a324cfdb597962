#include "Skurls/Vehicle/VehicleMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_VehicleMan = {0x32CE33BE, 0x87B3, 0x44CA, {0xA9, 0x9D, 0xB9, 0x78, 0x15, 0x28, 0xB0, 0xF6}};

HUX_GAME_CLASS_RECORD(VehicleMan, XEntityClass, BaseManager)

IXUnknown* VehicleMan::Create()
{
    return static_cast<IXSerializable*>(new VehicleMan);
}

VehicleMan::VehicleMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

BaseVehicle* VehicleMan::GetVehicle(uint32_t index, int32_t) const
{
    return index < kPooledVehicles ? m_vehicles[index] : nullptr;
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
        if (BaseVehicle* vehicle = GetVehicle(i); vehicle != nullptr && vehicle->IsAlive())
            vehicle->SetDancing(on);
}

int32_t VehicleMan::IndexOf(const BaseVehicle* vehicle) const
{
    for (uint32_t i = 0; vehicle != nullptr && i < kPooledVehicles; ++i)
        if (m_vehicles[i] == vehicle)
            return int32_t(i);
    return -1;
}
