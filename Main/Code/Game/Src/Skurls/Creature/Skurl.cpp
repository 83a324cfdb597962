#include "Skurls/Creature/Skurl.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_Skurl = {0x47D2A0C9, 0x8E15, 0x4B63, {0xA4, 0x1F, 0x0C, 0x6B, 0xD3, 0x92, 0x5E, 0x78}};

HUX_GAME_CLASS_RECORD(Skurl, XEntityClass, PhysicsEntity)

IXUnknown* Skurl::Create()
{
    return static_cast<IXSerializable*>(new Skurl);
}

Skurl::Skurl(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass()) {}

void Skurl::Initialise()
{
    ResetDamageState();
    PhysicsEntity::Initialise();
}
