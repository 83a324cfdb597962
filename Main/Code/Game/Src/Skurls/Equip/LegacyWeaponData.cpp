#include "Skurls/Equip/LegacyWeaponData.h"

#include <cstring>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LegacyWeaponData = {
    0xFCC00D9F, 0x902E, 0x4A7A, {0x8E, 0xE4, 0xD0, 0xB7, 0x53, 0xD5, 0x3A, 0x53}};

HUX_GAME_CLASS_RECORD(LegacyWeaponData, XEntityClass, BaseEntity)

IXUnknown* LegacyWeaponData::Create()
{
    return static_cast<IXSerializable*>(new LegacyWeaponData);
}

LegacyWeaponData::LegacyWeaponData(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(m_entries, 0, sizeof(m_entries));
}

void LegacyWeaponData::Initialise()
{
    std::memset(m_entries, 0, sizeof(m_entries));
    BaseEntity::Initialise();
}

const LegacyWeaponEntry* LegacyWeaponData::GetEntry(int32_t number) const
{
    return number >= 0 && number < kEntryCount ? &m_entries[number] : nullptr;
}
