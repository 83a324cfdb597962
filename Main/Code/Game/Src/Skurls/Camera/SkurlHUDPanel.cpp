#include "Skurls/Camera/SkurlHUDPanel.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDPanel = {0x257A9B0C, 0xF773, 0x5513, {0x90, 0xD9, 0xE5, 0xA9, 0xD8, 0x8A, 0xDE, 0x39}};

HUX_GAME_CLASS_RECORD(SkurlHUDPanel, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDPanel::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDPanel);
}

SkurlHUDPanel::SkurlHUDPanel(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
