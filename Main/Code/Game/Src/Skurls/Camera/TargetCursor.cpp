#include "Skurls/Camera/TargetCursor.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TargetCursor = {0x353F9B01, 0xF1C3, 0x5949, {0x83, 0x6A, 0xB1, 0x7F, 0xEB, 0x98, 0x44, 0xC7}};

HUX_GAME_CLASS_RECORD(TargetCursor, XEntityClass, BaseEntity)

IXUnknown* TargetCursor::Create()
{
    return static_cast<IXSerializable*>(new TargetCursor);
}

TargetCursor::TargetCursor(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}
