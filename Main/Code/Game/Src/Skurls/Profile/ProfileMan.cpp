#include "Skurls/Profile/ProfileMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ProfileMan = {0xB4C8FDAB, 0xDB05, 0x478D, {0x97, 0x18, 0xFC, 0x4A, 0xB4, 0x9F, 0xB6, 0x1E}};

HUX_GAME_CLASS_RECORD(ProfileMan, XServiceClass, Service)

ProfileMan::ProfileMan() : PublishedService(GetStaticClass()) {}
