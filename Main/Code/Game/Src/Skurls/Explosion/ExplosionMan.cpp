#include "Skurls/Explosion/ExplosionMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ExplosionMan = {0x6B1F3E27, 0x94C2, 0x4D8A, {0xA1, 0x5E, 0x3C, 0x07, 0xD9, 0x62, 0xB4, 0x18}};

HUX_GAME_CLASS_RECORD(ExplosionMan, XEntityClass, BaseManager)

IXUnknown* ExplosionMan::Create()
{
    return static_cast<IXSerializable*>(new ExplosionMan);
}

ExplosionMan::ExplosionMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void ExplosionMan::TriggerExplosion(const ExplosionDesc&) {}

void ExplosionMan::CutLandscape(const ExplosionDesc&, bool) {}

void ExplosionMan::PlayRumble(const ExplosionDesc&) {}
