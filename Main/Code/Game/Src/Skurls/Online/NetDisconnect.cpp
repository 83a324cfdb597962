/*
 * Defines the service's class id, class record and constructor; it adds no behaviour to its base
 * here.
 */
#include "Skurls/Online/NetDisconnect.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetDisconnect = {
    0xEE0E11E4, 0x705C, 0x46EB, {0x83, 0x82, 0x4F, 0x37, 0x65, 0xF0, 0x71, 0x0C}};

HUX_GAME_CLASS_RECORD(NetDisconnect, XServiceClass, Service)

NetDisconnect::NetDisconnect() : PublishedService(GetStaticClass()) {}
