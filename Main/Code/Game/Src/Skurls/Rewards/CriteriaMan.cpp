#include "Skurls/Rewards/CriteriaMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_CriteriaMan = {
    0x6487FD40, 0x82EC, 0x43F3, {0xA7, 0x0C, 0xAC, 0xD8, 0x72, 0xD2, 0x8E, 0xF5}};

HUX_GAME_CLASS_RECORD(CriteriaMan, XServiceClass, Service)

CriteriaMan::CriteriaMan() : PublishedService(GetStaticClass()) {}
