#include "Skurls/Online/NetChat.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetChat = {0xD6136803, 0xDE44, 0x4253, {0xA3, 0x23, 0x50, 0x84, 0x48, 0xA5, 0xD8, 0x97}};

HUX_GAME_CLASS_RECORD(NetChat, XServiceClass, Service)

NetChat::NetChat() : PublishedService(GetStaticClass()) {}
