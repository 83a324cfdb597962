#include "Skurls/AI/AIShotMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AIShotMan = {0x91B4E6D2, 0x3F08, 0x4A5C, {0xBE, 0x17, 0x52, 0xC9, 0x0A, 0x6D, 0xE4, 0x83}};

HUX_GAME_CLASS_RECORD(AIShotMan, XEntityClass, BaseManager)

IXUnknown* AIShotMan::Create()
{
    return static_cast<IXSerializable*>(new AIShotMan);
}

AIShotMan::AIShotMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    AIShotMan::ResetShots();
}

void AIShotMan::OnSimulatedExplosion(const ExplosionDesc&) {}

void AIShotMan::OnSimulatedExplosionHit(const ExplosionDesc&, DestructibleEntity*) {}
