/*
 * Supplies the class id, class record and constructor of the fort service, which starts with no
 * forts.
 */
#include "Skurls/Profile/FortsMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_FortsMan = {0xF447AEA5, 0x0C3F, 0x42F9, {0x9B, 0x8B, 0x96, 0x39, 0x6B, 0xB3, 0x5B, 0xC3}};

HUX_GAME_CLASS_RECORD(FortsMan, XServiceClass, Service)

FortsMan::FortsMan() : PublishedService(GetStaticClass()) {}
