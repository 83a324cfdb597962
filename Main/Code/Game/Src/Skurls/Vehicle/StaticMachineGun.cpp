/*
 * Registers the machine gun as a StaticGun class and hands out new instances through
 * IXSerializable.
 */
#include "Skurls/Vehicle/StaticMachineGun.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(StaticMachineGun, XEntityClass, StaticGun)

IXUnknown* StaticMachineGun::Create()
{
    return static_cast<IXSerializable*>(new StaticMachineGun);
}
