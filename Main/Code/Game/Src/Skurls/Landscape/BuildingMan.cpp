#include "Skurls/Landscape/BuildingMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BuildingMan = {
    0x45620BE6, 0xD31F, 0x4ABC, {0x8C, 0xD7, 0x87, 0x60, 0x87, 0x61, 0x83, 0xB3}};

HUX_GAME_CLASS_RECORD(BuildingMan, XEntityClass, BaseManager)

IXUnknown* BuildingMan::Create()
{
    return static_cast<IXSerializable*>(new BuildingMan);
}

BuildingMan::BuildingMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}
