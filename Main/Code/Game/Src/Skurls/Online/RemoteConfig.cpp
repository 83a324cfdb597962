/*
 * Gives the remote settings service its class id and class record, which its constructor passes to
 * the PublishedService base.
 */
#include "Skurls/Online/RemoteConfig.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_RemoteConfig = {
    0x1C33093E, 0x076A, 0x48D6, {0xA0, 0xF3, 0xC7, 0xE6, 0xC0, 0x5B, 0x48, 0xE6}};

HUX_GAME_CLASS_RECORD(RemoteConfig, XServiceClass, Service)

RemoteConfig::RemoteConfig() : PublishedService(GetStaticClass()) {}
