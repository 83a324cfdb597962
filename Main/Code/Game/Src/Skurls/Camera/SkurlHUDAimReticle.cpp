#include "Skurls/Camera/SkurlHUDAimReticle.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDAimReticle = {0xAF42D7D3, 0x5AEC, 0x5D2E, {0xA4, 0x87, 0x7E, 0x0C, 0x63, 0xB1, 0x44, 0x44}};

HUX_GAME_CLASS_RECORD(SkurlHUDAimReticle, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDAimReticle::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDAimReticle);
}

SkurlHUDAimReticle::SkurlHUDAimReticle(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
