#include "Skurls/Rewards/TallyMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TallyMan = {0x63A0E724, 0x4157, 0x4FA1, {0x96, 0x8E, 0xFE, 0x42, 0x46, 0xB1, 0x69, 0xF2}};

HUX_GAME_CLASS_RECORD(TallyMan, XEntityClass, BaseManager)

IXUnknown* TallyMan::Create()
{
    return static_cast<IXSerializable*>(new TallyMan);
}

TallyMan::TallyMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

void TallyMan::OnMissionResult(const TallyMissionResult& record)
{
    m_lastMission = record;
    m_hasMission = true;
}
