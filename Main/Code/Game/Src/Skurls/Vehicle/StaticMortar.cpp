/*
 * Registers the mortar as a StaticGun class and creates its instances as IXSerializable pointers.
 */
#include "Skurls/Vehicle/StaticMortar.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(StaticMortar, XEntityClass, StaticGun)

IXUnknown* StaticMortar::Create()
{
    return static_cast<IXSerializable*>(new StaticMortar);
}
