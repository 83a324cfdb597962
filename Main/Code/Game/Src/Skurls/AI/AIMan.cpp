#include "Skurls/AI/AIMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_AIMan = {0x974F8221, 0x12FA, 0x4ACA, {0x81, 0x3C, 0x05, 0x64, 0xC7, 0xC1, 0xCB, 0xD2}};

HUX_GAME_CLASS_RECORD(AIMan, XServiceClass, Service)

AIMan::AIMan() : PublishedService(GetStaticClass()) {}

AIMan::AIMan(HuxClass* record) : PublishedService(record != nullptr ? record : GetStaticClass()) {}

void AIMan::UpdateTurn() {}
