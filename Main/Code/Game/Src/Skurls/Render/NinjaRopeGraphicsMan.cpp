#include "Skurls/Render/NinjaRopeGraphicsMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_NinjaRopeGraphicsMan = {
    0x771BBA0E, 0xFD16, 0x4F9D, {0x99, 0x6A, 0xAA, 0x0F, 0xDD, 0xBD, 0x93, 0x99}};

HUX_GAME_CLASS_RECORD(NinjaRopeGraphicsMan, XEntityClass, BaseManager)

IXUnknown* NinjaRopeGraphicsMan::Create()
{
    return static_cast<IXSerializable*>(new NinjaRopeGraphicsMan);
}

NinjaRopeGraphicsMan::NinjaRopeGraphicsMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass())
{
}
