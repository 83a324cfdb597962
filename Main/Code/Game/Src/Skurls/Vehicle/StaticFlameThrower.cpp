/*
 * Registers the class record under StaticGun and creates instances; the gun's own behaviour is in
 * the header.
 */
#include "Skurls/Vehicle/StaticFlameThrower.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(StaticFlameThrower, XEntityClass, StaticGun)

IXUnknown* StaticFlameThrower::Create()
{
    return static_cast<IXSerializable*>(new StaticFlameThrower);
}
