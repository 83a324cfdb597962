#include "Skurls/Vehicle/VehicleMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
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
