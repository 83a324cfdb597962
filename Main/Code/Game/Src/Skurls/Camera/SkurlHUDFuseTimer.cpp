#include "Skurls/Camera/SkurlHUDFuseTimer.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDFuseTimer = {0x0BCD9624, 0x3520, 0x510F, {0x84, 0x1F, 0x9E, 0x36, 0xF0, 0x76, 0x15, 0x40}};

HUX_GAME_CLASS_RECORD(SkurlHUDFuseTimer, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDFuseTimer::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDFuseTimer);
}

SkurlHUDFuseTimer::SkurlHUDFuseTimer(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
