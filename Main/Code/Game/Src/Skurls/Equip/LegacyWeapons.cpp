#include "Skurls/Equip/LegacyWeapons.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LegacyWeapons = {
    0x5B0DD70F, 0x6025, 0x41B3, {0xBA, 0x4C, 0xB6, 0x6B, 0x27, 0x4D, 0x22, 0x3E}};

HUX_GAME_CLASS_RECORD(LegacyWeapons, XEntityClass, BaseManager)

IXUnknown* LegacyWeapons::Create()
{
    return static_cast<IXSerializable*>(new LegacyWeapons);
}

LegacyWeapons::LegacyWeapons(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}
