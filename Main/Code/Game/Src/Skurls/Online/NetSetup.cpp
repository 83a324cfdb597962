#include "Skurls/Online/NetSetup.h"

#include "Skurls/Match/MatchSpec.h"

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

NetSetup::NetSetup()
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
