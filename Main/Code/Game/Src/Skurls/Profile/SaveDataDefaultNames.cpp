// The names the defaults and the creature name generator give: the team screens keep them as
// the restricted-text form of a team, and make a fresh one for any name a player typed.
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

namespace
{
using HuxScript::Datum;

bool HasText(const Datum* datum, const char* key, const char* name)
{
    XString text;
    return SUCCEEDED(HuxScript::ToString(datum, key, &text)) && std::strcmp(text, name) == 0;
}

// A "Name" of one of the team's "SkurlList" entries.
bool HasSkurlName(const Datum* team, const char* name)
{
    const Datum* skurls = team->Find("SkurlList");
    int32_t at = -1;
    while (const Datum* skurl = skurls != nullptr ? skurls->FindNext("Skurl", &at) : nullptr)
        if (HasText(skurl, "Name", name))
            return true;
    return false;
}

// Each entry of the defaults' "UserTeamList", whatever its name, until the visit answers true.
template <class Visit> bool AnyDefaultTeam(Visit&& visit)
{
    Datum* teams = SaveDataChild(SaveData::GetDefaultMainData(), "UserTeamList");
    if (teams == nullptr)
        return false;
    for (uint32_t i = 0; i < teams->GetChildCount(); ++i)
        if (visit(teams->GetChild(i)))
            return true;
    return false;
}
} // namespace

bool SaveData::IsDefaultTeamName(const char* name)
{
    if (name == nullptr)
        return false;
    return SkurlNameGenerator::IsRandomName(name) ||
           AnyDefaultTeam([&](const Datum* team) { return HasText(team, "TeamName", name); });
}

bool SaveData::IsDefaultSkurlName(const char* name)
{
    if (name == nullptr)
        return false;
    return SkurlNameGenerator::IsRandomName(name) ||
           AnyDefaultTeam([&](const Datum* team) { return HasSkurlName(team, name); });
}
