#include "Skurls/Landscape/LandscapeObjectMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LandscapeObjectMan = {
    0x20F5DD43, 0xF799, 0x42F1, {0x86, 0x01, 0x22, 0x9E, 0x65, 0xBF, 0xBA, 0x98}};

HUX_GAME_CLASS_RECORD(LandscapeObjectMan, XEntityClass, BaseManager)

IXUnknown* LandscapeObjectMan::Create()
{
    return static_cast<IXSerializable*>(new LandscapeObjectMan);
}

LandscapeObjectMan::LandscapeObjectMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass())
{
}
