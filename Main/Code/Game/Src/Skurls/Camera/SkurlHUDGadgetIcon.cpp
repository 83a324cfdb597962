/*
 * Registers the gadget icon's class and creates its instances; the class only stores what its
 * setters are given and leaves all other behaviour to BaseEntity.
 */
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlHUDGadgetIcon = {0x534C854A, 0x64F7, 0x58BA, {0xBB, 0x21, 0x5F, 0xA3, 0x62, 0xA5, 0x00, 0xF4}};

HUX_GAME_CLASS_RECORD(SkurlHUDGadgetIcon, XEntityClass, BaseEntity)

IXUnknown* SkurlHUDGadgetIcon::Create()
{
    return static_cast<IXSerializable*>(new SkurlHUDGadgetIcon);
}

SkurlHUDGadgetIcon::SkurlHUDGadgetIcon(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
