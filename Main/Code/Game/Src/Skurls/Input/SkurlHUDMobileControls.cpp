#include "Skurls/Input/SkurlHUDMobileControls.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDMobileControls = {0x8EAF4351, 0x7DC4, 0x56E6, {0xB9, 0x38, 0xFA, 0x7B, 0x01, 0xDA, 0x3D, 0x8A}};

HUX_GAME_CLASS_RECORD(SkurlHUDMobileControls, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDMobileControls::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDMobileControls);
}

SkurlHUDMobileControls::SkurlHUDMobileControls(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
