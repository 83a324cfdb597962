#include "Skurls/Camera/SkurlHUDCrateContents.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDCrateContents = {0xE67E3FAE, 0x294E, 0x53E0, {0x88, 0xBE, 0xB7, 0xC4, 0xCE, 0x1C, 0xEF, 0x59}};

HUX_GAME_CLASS_RECORD(SkurlHUDCrateContents, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDCrateContents::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDCrateContents);
}

SkurlHUDCrateContents::SkurlHUDCrateContents(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
