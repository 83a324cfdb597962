#include "Skurls/Equip/LegacyWeaponData.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LegacyWeaponData = {
    0xFCC00D9F, 0x902E, 0x4A7A, {0x8E, 0xE4, 0xD0, 0xB7, 0x53, 0xD5, 0x3A, 0x53}};

HUX_GAME_CLASS_RECORD(LegacyWeaponData, XEntityClass, BaseManager)

IXUnknown* LegacyWeaponData::Create()
{
    return static_cast<IXSerializable*>(new LegacyWeaponData);
}

LegacyWeaponData::LegacyWeaponData(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass())
{
}
