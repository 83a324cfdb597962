#include "Skurls/Camera/SkurlHUDSelect.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDSelect = {0x897648AF, 0xC454, 0x5078, {0xBC, 0x79, 0x8C, 0x6A, 0x1B, 0xD4, 0x85, 0xA6}};

HUX_GAME_CLASS_RECORD(SkurlHUDSelect, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDSelect::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDSelect);
}

SkurlHUDSelect::SkurlHUDSelect(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
