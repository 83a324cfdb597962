#include "Skurls/AI/AIInfluenceMap.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_AIInfluenceMap = {
    0x51202BF7, 0x439B, 0x4DFF, {0x9B, 0xF3, 0x94, 0xA2, 0xD7, 0x2A, 0x21, 0xF8}};

HUX_GAME_CLASS_RECORD(AIInfluenceMap, XEntityClass, BaseManager)

IXUnknown* AIInfluenceMap::Create()
{
    return static_cast<IXSerializable*>(new AIInfluenceMap);
}

AIInfluenceMap::AIInfluenceMap(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
}

void AIInfluenceMap::OnLandChanged(const XVector2f&) {}
