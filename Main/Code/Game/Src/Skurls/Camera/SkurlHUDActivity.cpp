#include "Skurls/Camera/SkurlHUDActivity.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDActivity = {0x92703116, 0x7AF6, 0x518B, {0xBC, 0x76, 0x94, 0x6B, 0x82, 0x30, 0x6C, 0xAB}};

HUX_GAME_CLASS_RECORD(SkurlHUDActivity, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDActivity::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDActivity);
}

SkurlHUDActivity::SkurlHUDActivity(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
