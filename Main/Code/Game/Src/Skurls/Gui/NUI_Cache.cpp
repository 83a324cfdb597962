/*
 * Gives the cache service its class id and its class record, which the constructor hands to its
 * base.
 */
#include "Skurls/Gui/NUI_Cache.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NUI_Cache = {0xF7C81A13, 0xCEBB, 0x4F73, {0x92, 0xCD, 0x68, 0x72, 0xB6, 0xB0, 0xEE, 0xFA}};

HUX_GAME_CLASS_RECORD(NUI_Cache, XServiceClass, Service)

NUI_Cache::NUI_Cache() : PublishedService(GetStaticClass()) {}
