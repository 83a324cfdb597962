/*
 * Registers the server time service under its class id; its one query is answered in the header.
 */
#include "Skurls/Online/NetServerTime.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetServerTime = {
    0xBB4B4536, 0x3EB9, 0x46D1, {0x9D, 0x63, 0x3A, 0xBF, 0x68, 0xC0, 0x09, 0xFA}};

HUX_GAME_CLASS_RECORD(NetServerTime, XServiceClass, Service)

NetServerTime::NetServerTime() : PublishedService(GetStaticClass()) {}
