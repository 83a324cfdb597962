#include "Skurls/AI/AIPayloadMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AIPayloadMan = {0x2B8F5D17, 0xC4E3, 0x4A90, {0x8E, 0x21, 0x7F, 0x03, 0xB6, 0x5C, 0xD9, 0x44}};

HUX_GAME_CLASS_RECORD(AIPayloadMan, XEntityClass, TaskObject)

IXUnknown* AIPayloadMan::Create()
{
    return static_cast<IXSerializable*>(new AIPayloadMan);
}

AIPayloadMan::AIPayloadMan(HuxClass* record) : TaskObject(record != nullptr ? record : GetStaticClass()) {}
