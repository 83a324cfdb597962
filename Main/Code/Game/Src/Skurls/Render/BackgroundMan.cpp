#include "Skurls/Render/BackgroundMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BackgroundMan = {
    0x33F7AB3A, 0x1306, 0x4DFF, {0x98, 0x43, 0xDC, 0x6F, 0x4D, 0x76, 0x7D, 0x29}};

HUX_GAME_CLASS_RECORD(BackgroundMan, XEntityClass, BaseManager)

IXUnknown* BackgroundMan::Create()
{
    return static_cast<IXSerializable*>(new BackgroundMan);
}

BackgroundMan::BackgroundMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

TaskObject* BackgroundMan::GetTask()
{
    return GetInstance();
}
