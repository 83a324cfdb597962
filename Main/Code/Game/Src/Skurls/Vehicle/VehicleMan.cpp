#include "Skurls/Vehicle/VehicleMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_VehicleMan = {0x6B1E93D4, 0x2C7A, 0x4F05, {0x9D, 0x48, 0xE3, 0x17, 0xA6, 0x5C, 0x0B, 0x82}};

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
