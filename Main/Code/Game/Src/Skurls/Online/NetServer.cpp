#include "Skurls/Online/NetServer.h"

#include <atomic>

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetServer = {0x38CAFF9A, 0x13AA, 0x4AF1, {0xBE, 0x6C, 0xB4, 0xBF, 0x35, 0x1A, 0xF2, 0x91}};

HUX_GAME_CLASS_RECORD(NetServer, XServiceClass, Service)

namespace
{
// Set by a switch before the service exists.
constinit std::atomic<bool> s_developmentServer{false};
} // namespace

NetServer::NetServer() : PublishedService(GetStaticClass()) {}

void NetServer::UseDevelopmentServer()
{
    s_developmentServer.store(true, std::memory_order_relaxed);
}

bool NetServer::IsDevelopmentServer()
{
    return s_developmentServer.load(std::memory_order_relaxed);
}
