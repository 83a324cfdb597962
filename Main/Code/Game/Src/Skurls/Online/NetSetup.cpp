#include "Skurls/Online/NetSetup.h"

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_NetSetup = {0xF8389F04, 0x9469, 0x4396, {0xB0, 0x30, 0xB2, 0x06, 0x68, 0xAD, 0x75, 0xA2}};

HUX_GAME_CLASS_RECORD(NetSetup, XServiceClass, Service)

namespace
{
uint32_t s_matchKind = 0;
NetSetup* s_pInstance = nullptr;
} // namespace

void NetSetup::SetMatchKind(uint32_t kind)
{
    s_matchKind = kind;
}

uint32_t NetSetup::GetMatchKind()
{
    return s_matchKind;
}

NetSetup* NetSetup::GetInstance()
{
    return s_pInstance;
}

IXUnknown* NetSetup::Create()
{
    NetSetup* service = new NetSetup;
    return service != nullptr ? static_cast<IXSerializable*>(service) : nullptr;
}

NetSetup::NetSetup() : Service(GetStaticClass())
{
    s_pInstance = this;
}

NetSetup::~NetSetup()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

int32_t NetSetup::FindPlayerByCode(uint64_t) const
{
    return -1;
}

bool NetSetup::IsPlayerLocal(int32_t) const
{
    return false;
}

void NetSetup::SetNetworkOverride(bool on)
{
    m_networkOverride = on;
    MatchSpec::SetNetworkGameOverride(on);
}
