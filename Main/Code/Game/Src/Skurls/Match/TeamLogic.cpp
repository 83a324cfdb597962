#include "Skurls/Match/TeamLogic.h"

namespace
{
TeamLogic* s_pInstalled = nullptr;
}

TeamLogic* TeamLogic::Get()
{
    return s_pInstalled;
}

void TeamLogic::Install(TeamLogic* logic)
{
    s_pInstalled = logic;
}

int32_t TeamLogic::GetTeamOfSkurl(uint32_t creature)
{
    return s_pInstalled != nullptr ? s_pInstalled->FindTeamOfSkurl(creature) : -1;
}

bool TeamLogic::IsAllianceAlive(uint32_t)
{
    return false;
}

uint32_t TeamLogic::GetNumAlliancesAlive()
{
    return 0;
}

int32_t TeamLogic::FindTeamOfSkurl(uint32_t)
{
    return -1;
}

bool TeamLogic::IsTeamOut(uint32_t)
{
    return false;
}

void TeamLogic::SurrenderTeam(uint32_t, const char*) {}

uint32_t TeamLogic::GetNumSkurlsAlive(uint32_t)
{
    return 0;
}

uint32_t TeamLogic::GetNumPlayableSkurls(uint32_t)
{
    return 0;
}

bool TeamLogic::IsSkurlAlive(uint32_t, uint32_t)
{
    return false;
}
