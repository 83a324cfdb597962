#include "Skurls/Online/RankInfoMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RankInfoMan = {
    0x6526DFFA, 0x8A5F, 0x467D, {0x81, 0x87, 0x8C, 0x0D, 0x1D, 0xF8, 0xD9, 0xE7}};

HUX_GAME_CLASS_RECORD(RankInfoMan, XServiceClass, Service)

RankInfoMan::RankInfoMan() : PublishedService(GetStaticClass()) {}
