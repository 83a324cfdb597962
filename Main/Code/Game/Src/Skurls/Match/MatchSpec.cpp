#include "Skurls/Match/MatchSpec.h"

namespace
{
bool s_networkGame = false;
}

bool MatchSpec::IsNetworkGame()
{
    return s_networkGame;
}

void MatchSpec::SetNetworkGame(bool on)
{
    s_networkGame = on;
}

bool MatchSpec::IsAvailable()
{
    return false;
}

uint32_t MatchSpec::GetMatchType()
{
    return 0;
}

uint32_t MatchSpec::GetNumTeams()
{
    return 0;
}

bool MatchSpec::IsTeamComputer(uint32_t)
{
    return false;
}

XString MatchSpec::SaveToText()
{
    return XString();
}

HRESULT MatchSpec::LoadFromDatum(const HuxScript::Datum* datum)
{
    return datum != nullptr ? S_OK : E_POINTER;
}
