#include "Skurls/Gui/UISettings.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_UISettings = {0xA1F257E2, 0x2D68, 0x4204, {0xBC, 0xFE, 0x27, 0x51, 0x89, 0x51, 0xC6, 0x08}};

HUX_GAME_CLASS_RECORD(UISettings, XEntityClass, BaseManager)

IXUnknown* UISettings::Create()
{
    return static_cast<IXSerializable*>(new UISettings);
}

UISettings::UISettings(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}
