#include "Skurls/Camera/SkurlHUDCurrentArrow.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDCurrentArrow = {0x24F63E42, 0x89CC, 0x539B, {0xA3, 0xD5, 0xC7, 0xEA, 0xD6, 0x70, 0x33, 0x19}};

HUX_GAME_CLASS_RECORD(SkurlHUDCurrentArrow, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDCurrentArrow::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDCurrentArrow);
}

SkurlHUDCurrentArrow::SkurlHUDCurrentArrow(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
