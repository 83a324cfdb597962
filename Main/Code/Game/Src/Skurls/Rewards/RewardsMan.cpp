#include "Skurls/Rewards/RewardsMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RewardsMan = {0x5AE13030, 0x5376, 0x4D8F, {0xA1, 0xBD, 0x65, 0xFA, 0x15, 0xB5, 0xB3, 0x40}};

HUX_GAME_CLASS_RECORD(RewardsMan, XServiceClass, Service)

RewardsMan::RewardsMan() : PublishedService(GetStaticClass()) {}
