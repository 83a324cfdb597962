/*
 * Turns raw event cells, match description entries and definition keys into checked values for the
 * criteria. Event reads go through Cell, which checks the position, and then through the cell's
 * type test, so a missing or mistyped argument comes back as null, false or 0. Team reads go
 * through IsMatchTeam before a signed index is used to address the match description. The
 * functions keep no state of their own; the match helpers read MatchSpec afresh on each call, so
 * their answers hold only for the match it describes at that moment.
 */
#include "Skurls/Rewards/Criteria/CriterionRules.h"

#include <cctype>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"

namespace CriterionRules
{
namespace
{
const CriteriaArg* Cell(const CriteriaArgList& arguments, uint32_t index)
{
    return index < arguments.size() ? &arguments[index] : nullptr;
}

bool SameTextIgnoringCase(const char* a, const char* b)
{
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop stops at the end of the shorter text, so this is true only when both ended
    // together: "Weapon" against "weapons" stops at the 's' and is false.
    return *a == *b;
}
} // namespace

const int32_t* IntArg(const CriteriaArgList& arguments, uint32_t index)
{
    const CriteriaArg* cell = Cell(arguments, index);
    return cell != nullptr ? cell->AsInt() : nullptr;
}

const bool* BoolArg(const CriteriaArgList& arguments, uint32_t index)
{
    const CriteriaArg* cell = Cell(arguments, index);
    return cell != nullptr ? cell->AsBool() : nullptr;
}

const float* FloatArg(const CriteriaArgList& arguments, uint32_t index)
{
    const CriteriaArg* cell = Cell(arguments, index);
    return cell != nullptr ? cell->AsFloat() : nullptr;
}

bool IndexArg(const CriteriaArgList& arguments, uint32_t index, uint32_t limit, uint32_t* out)
{
    const int32_t* value = IntArg(arguments, index);
    // The sign is tested before the cast, since -1 would become a huge unsigned number. With limit
    // 78, 77 is accepted while 78 and -1 are refused, and out is left untouched on refusal.
    if (value == nullptr || *value < 0 || uint32_t(*value) >= limit)
        return false;
    *out = uint32_t(*value);
    return true;
}

bool IsResetEvent(int32_t eventType)
{
    // A won match, event 5, is not a reset: criteria judge their counters on it, and the next
    // start clears them.
    return eventType == 2 || IsEndEvent(eventType);
}

bool IsEndEvent(int32_t eventType)
{
    return eventType == 3 || eventType == 4 || eventType == 6;
}

bool IsMatchTeam(int32_t team)
{
    // Two bounds are needed: the fixed capacity protects tables sized by it, and the team count
    // rejects slots this match does not use.
    return team >= 0 && uint32_t(team) < kMatchTeamCapacity && uint32_t(team) < MatchSpec::GetNumTeams();
}

bool IsHumanTeam(int32_t team)
{
    return IsMatchTeam(team) && !MatchSpec::IsTeamComputer(uint32_t(team));
}

bool IsHumanTeamArg(const CriteriaArgList& arguments, uint32_t index)
{
    const int32_t* team = IntArg(arguments, index);
    return team != nullptr && IsHumanTeam(*team);
}

bool IsComputerTeamArg(const CriteriaArgList& arguments, uint32_t index)
{
    const int32_t* team = IntArg(arguments, index);
    // Not the plain opposite of IsHumanTeamArg: both are false when the cell is absent or the team
    // is not in the match.
    return team != nullptr && IsMatchTeam(*team) && MatchSpec::IsTeamComputer(uint32_t(*team));
}

bool AreEnemies(int32_t a, int32_t b)
{
    return IsMatchTeam(a) && IsMatchTeam(b) &&
           MatchSpec::GetTeamAlliance(uint32_t(a)) != MatchSpec::GetTeamAlliance(uint32_t(b));
}

bool IsGamersTeam(int32_t team, const HuxPlatform::Gamer& gamer)
{
    if (!IsMatchTeam(team))
        return false;
    // The team index is also used as the player index here, so the two numberings must agree.
    return UserMan::GetPlayerGamerSibling(uint32_t(team)) == UserMan::FindGamerSibling(gamer.GetGamerCode());
}

int32_t FindGamerTeam(const HuxPlatform::Gamer& gamer, int32_t previous)
{
    const uint32_t teams = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; t < teams && t < kMatchTeamCapacity; ++t)
        if (IsGamersTeam(int32_t(t), gamer))
            return int32_t(t);
    // Keeps the caller's earlier answer when no team belongs to the gamer at the moment.
    return previous;
}

int32_t FindFirstHumanTeam()
{
    const uint32_t alliances = MatchSpec::GetNumAlliances();
    for (uint32_t a = 0; a < alliances && a < kMatchAllianceCapacity; ++a)
    {
        if (!MatchSpec::IsAllianceAllHuman(a))
            continue;
        const uint32_t teams = MatchSpec::GetNumTeams();
        for (uint32_t t = 0; t < teams && t < kMatchTeamCapacity; ++t)
            if (MatchSpec::GetTeamAlliance(t) == int32_t(a) && !MatchSpec::IsTeamComputer(t))
                return int32_t(t);
        // The search ends with the first all-human alliance, even when it yields no team; later
        // alliances are not tried.
        return -1;
    }
    return -1;
}

uint32_t CountComputerSkurls()
{
    uint32_t count = 0;
    const uint32_t alliances = MatchSpec::GetNumAlliances();
    for (uint32_t a = 0; a < alliances && a < kMatchAllianceCapacity; ++a)
    {
        const uint32_t members = MatchSpec::GetAllianceTeamCount(a);
        for (uint32_t k = 0; k < members && k < kMatchTeamCapacity; ++k)
        {
            const uint32_t team = MatchSpec::GetAllianceTeam(a, k);
            // The team number comes out of the alliance table, so it is checked before it is used
            // as an index.
            if (team < kMatchTeamCapacity && MatchSpec::IsTeamComputer(team))
                count += MatchSpec::GetTeamSkurlCount(team);
        }
    }
    return count;
}

// The health array must hold kSkurlSlots entries. Slots of refused teams are not written, so the
// caller sets their starting values.
void FillSkurlHealth(uint32_t* health, bool (*acceptTeam)(uint32_t team, const void* context),
                     const void* context)
{
    uint32_t running = 0;
    const uint32_t teams = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; t < teams && t < kMatchTeamCapacity; ++t)
    {
        const uint32_t skurls = MatchSpec::GetTeamSkurlCount(t);
        if (acceptTeam(t, context))
            for (uint32_t k = 0; k < skurls && running + k < kSkurlSlots; ++k)
                health[running + k] = MatchSpec::GetSkurlHealth(t, k);
        // Advances for refused teams too, which keeps each slot equal to the match-wide creature
        // index. With two teams of 4 and team 0 refused, team 1 still fills slots 4 to 7.
        running += skurls;
    }
}

uint32_t ReadNamedTexts(const HuxScript::Datum* definition, const char* name, bool ignoreCase, XString* out,
                        uint32_t capacity)
{
    uint32_t count = 0;
    if (definition == nullptr)
        return 0;
    // Stops at capacity, so further children of that name are dropped; entries of out past the
    // returned count are not touched.
    for (uint32_t i = 0; i < definition->GetChildCount() && count < capacity; ++i)
    {
        const HuxScript::Datum* child = definition->GetChild(i);
        const char* childName = child->GetNameText();
        const bool named =
            ignoreCase ? SameTextIgnoringCase(childName, name) : std::strcmp(childName, name) == 0;
        if (named)
            out[count++] = XString(child->GetValueText());
    }
    return count;
}

bool ReadFlag(const HuxScript::Datum* definition, const char* key, bool fallback)
{
    // The fallback is loaded first and the reader's result is not checked, so it stands whenever
    // the reader leaves the value alone.
    uint32_t value = fallback ? 1u : 0u;
    HuxScript::ToNumber(definition, key, &value);
    return value != 0;
}

bool ReadSavedCount(const HuxScript::Datum* saved, const char* key, uint32_t target, uint32_t* count)
{
    uint32_t value = 0;
    // Reading into a local keeps a failed read away from the caller's count. With target 5, a
    // saved 9 gives 5 and a saved 3 gives 3.
    if (saved == nullptr || FAILED(HuxScript::ToNumber(saved, key, &value)))
        return false;
    *count = value < target ? value : target;
    return true;
}
} // namespace CriterionRules

namespace CriterionRules
{
// The result is first plus the position, so first 1 with the third name equal gives 3. Choose
// missing outside the range first to first + count - 1, or a miss looks like a match.
uint32_t FindText(const char* text, const char* const* names, uint32_t count, uint32_t first,
                  uint32_t missing, bool lowerCase)
{
    if (text == nullptr)
        return missing;
    XString key(text);
    if (lowerCase)
        key.MakeLower();
    for (uint32_t i = 0; i < count; ++i)
        if (std::strcmp(static_cast<const char*>(key), names[i]) == 0)
            return first + i;
    return missing;
}

bool ListsEquipName(const CriteriaArgList& arguments, uint32_t index, const XString* names, uint32_t count)
{
    uint32_t equip = 0;
    if (!IndexArg(arguments, index, kEquipSlots, &equip))
        return false;
    const char* name = GetEquipName(equip);
    for (uint32_t i = 0; i < count; ++i)
        if (!names[i].IsEmpty() && std::strcmp(names[i], name) == 0)
            return true;
    return false;
}

uint32_t AmountArg(const CriteriaArgList& arguments, uint32_t index)
{
    const int32_t* amount = IntArg(arguments, index);
    return amount != nullptr && *amount > 0 ? uint32_t(*amount) : 0;
}

uint32_t AddAmountArg(uint32_t total, const CriteriaArgList& arguments, uint32_t index)
{
    const uint32_t amount = AmountArg(arguments, index);
    // Compares against the room left instead of adding first, because the sum could wrap. With
    // total 4294967290 the room is 5, so an amount of 10 gives kNone.
    return amount > kNone - total ? kNone : total + amount;
}

bool IsSkurlArg(const CriteriaArgList& arguments, uint32_t index, uint32_t skurlID)
{
    const int32_t* id = IntArg(arguments, index);
    // The sign test matters for an id of kNone: a cell of -1 cast to unsigned would equal it.
    return id != nullptr && *id >= 0 && uint32_t(*id) == skurlID;
}
} // namespace CriterionRules
