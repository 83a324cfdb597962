#include "Skurls/Camera/SkurlHUDPowerBar.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDPowerBar = {0x4860B6C6, 0x45E8, 0x531B, {0xA0, 0x41, 0xBC, 0x72, 0xA8, 0x14, 0xC6, 0x74}};

HUX_GAME_CLASS_RECORD(SkurlHUDPowerBar, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDPowerBar::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDPowerBar);
}

SkurlHUDPowerBar::SkurlHUDPowerBar(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
