// The team logic's queries on creatures, teams and alliances, and its surrender.
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"

namespace
{
// The one test of who may play, shared by CanSelectSkurl, GetNextSelectableSkurl and
// GetNumPlayableSkurls so that they agree. It indexes unchecked: the caller bounds the slot first.
bool MayPlay(const TeamLogic::TeamRecord& team, uint32_t slot)
{
    return team.alive[slot] != 0 && team.hasTurn[slot] != 0;
}
} // namespace

int32_t TeamLogic::GetSkurlId(int32_t team, int32_t slot) const
{
    // Only -1 stands for "none" here; other values index the arrays directly and must be in range.
    if (team == -1 || slot == -1)
        return -1;
    return m_block.teams[team].ids[slot];
}

int32_t TeamLogic::FindTeamOfSkurl(uint32_t creature)
{
    // The stored count is capped by kMaxSkurls, so an oversized count cannot lead the walk past
    // the ids. The first match wins.
    for (uint32_t t = 0; t < NumTeams(); ++t)
        for (uint32_t s = 0; s < m_block.teams[t].count && s < kMaxSkurls; ++s)
            if (m_block.teams[t].ids[s] == int32_t(creature))
                return int32_t(t);
    return -1;
}

int32_t TeamLogic::GetSkurlSlot(uint32_t creature) const
{
    // Same walk order as FindTeamOfSkurl, so the two answers for one creature belong to the same
    // record.
    for (uint32_t t = 0; t < NumTeams(); ++t)
        for (uint32_t s = 0; s < m_block.teams[t].count && s < kMaxSkurls; ++s)
            if (m_block.teams[t].ids[s] == int32_t(creature))
                return int32_t(s);
    return -1;
}

void TeamLogic::SetSkurlAlive(uint32_t team, uint32_t slot, bool alive)
{
    m_block.teams[team].alive[slot] = alive ? 1 : 0;
}

void TeamLogic::SetMemberAlive(uint32_t team, uint32_t member, bool alive)
{
    // The range-checked way into SetSkurlAlive; an index out of range is ignored.
    if (team < kMaxTeams && member < kMaxSkurls)
        SetSkurlAlive(team, member, alive);
}

int32_t TeamLogic::NextLivingMember(uint32_t team, uint32_t j)
{
    if (team >= kMaxTeams)
        return -1;
    const TeamRecord& record = m_block.teams[team];
    uint32_t seen = 0;
    // j counts living members only, because seen advances only after the alive test passes. With
    // alive flags 1, 0, 1 and j = 1, slot 0 moves seen to 1, slot 1 is skipped and slot 2 is the
    // answer.
    for (uint32_t s = 0; s < record.count && s < kMaxSkurls; ++s)
        if (IsSkurlAlive(team, s) && seen++ == j)
            return record.ids[s];
    return -1;
}

bool TeamLogic::IsSkurlAlive(uint32_t team, uint32_t slot)
{
    return m_block.teams[team].alive[slot] != 0;
}

void TeamLogic::SetSkurlHasTurn(uint32_t team, uint32_t slot, bool on)
{
    m_block.teams[team].hasTurn[slot] = on ? 1 : 0;
}

bool TeamLogic::CanSelectSkurl(uint32_t team, uint32_t slot) const
{
    // Tested before MayPlay reads the arrays.
    if (team > 3 || slot > 15)
        return false;
    return BaseTurnStats::GetCurrentTeam() == int32_t(team) && MayPlay(m_block.teams[team], slot);
}

bool TeamLogic::IsSkurlSelectBlocked(uint32_t team, uint32_t slot) const
{
    // An index out of range counts as blocked, and the order of the tests keeps it away from the
    // array.
    return team > 3 || slot > 15 || m_block.teams[team].reservedFlags[slot] != 0;
}

// A team without a creature that may play answers -1 rather than search for ever.
int32_t TeamLogic::GetNextSelectableSkurl(uint32_t team, uint32_t slot) const
{
    const TeamRecord& record = m_block.teams[team];
    const uint32_t count = record.count < kMaxSkurls ? record.count : kMaxSkurls;
    uint32_t s = slot;
    for (uint32_t visit = 0; visit < count; ++visit)
    {
        // The search starts after the given slot, wraps to 0 and reaches the given slot last, so a
        // lone playable creature is answered again. With count 4 and slot 2 it visits 3, 0, 1, 2;
        // a slot past the count starts at 0.
        s = s + 1 < count ? s + 1 : 0;
        if (MayPlay(record, s))
            return record.ids[s];
    }
    return -1;
}

int32_t TeamLogic::GetNextTurnSkurl(uint32_t team) const
{
    return GetNextSelectableSkurl(team, m_block.currentSlots[team]);
}

bool TeamLogic::IsTeamOut(uint32_t team)
{
    return m_block.teams[team].out != 0;
}

// A team already out is not surrendered again: the round ender asks each frame for stranded
// and timed-out teams, and a repeat would restart the clock and overwrite the turn ender's
// result every frame.
void TeamLogic::SurrenderTeam(uint32_t team, const char*)
{
    if (m_block.teams[team].out != 0)
        return;
    // The alive flags stay as they are: IsTeamAlive and CanTeamPlay turn false, while
    // GetNumSkurlsAlive still counts the creatures.
    m_block.teams[team].out = 1;
    // The turn stats, turn ender and speech are each optional; the team is out even when none of
    // them exists.
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        turn->SetTurnClockRunning(true);
        turn->SetUsedWeapon(false);
    }
    if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
        ender->SetResult(kFlowResult_Over);
    if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
        speech->SayTeamSkurlDeath(team);
}

bool TeamLogic::IsTeamAlive(uint32_t team)
{
    return !IsTeamOut(team) && GetNumSkurlsAlive(team) != 0;
}

uint32_t TeamLogic::GetNumSkurlsAlive(uint32_t team)
{
    const TeamRecord& record = m_block.teams[team];
    uint32_t n = 0;
    for (uint32_t s = 0; s < record.count && s < kMaxSkurls; ++s)
        n += record.alive[s] != 0 ? 1u : 0u;
    return n;
}

uint32_t TeamLogic::GetNumPlayableSkurls(uint32_t team)
{
    const TeamRecord& record = m_block.teams[team];
    uint32_t n = 0;
    for (uint32_t s = 0; s < record.count && s < kMaxSkurls; ++s)
        n += MayPlay(record, s) ? 1u : 0u;
    return n;
}

bool TeamLogic::CanTeamPlay(uint32_t team)
{
    // Stricter than IsTeamAlive: a team whose living creatures all have hasTurn off is alive but
    // cannot play.
    return !IsTeamOut(team) && GetNumPlayableSkurls(team) != 0;
}

uint32_t TeamLogic::GetNumTeamsAlive()
{
    uint32_t n = 0;
    for (uint32_t t = 0; t < NumTeams(); ++t)
        n += GetNumSkurlsAlive(t) != 0 ? 1u : 0u;
    return n;
}

bool TeamLogic::IsAllianceAlive(uint32_t alliance)
{
    for (uint32_t k = 0; k < MatchSpec::GetAllianceTeamCount(alliance); ++k)
    {
        const uint32_t t = MatchSpec::GetAllianceTeam(alliance, k);
        // The team number comes from the match spec, so it is checked against NumTeams before it
        // indexes a record. One living team keeps the alliance alive.
        if (t < NumTeams() && IsTeamAlive(t))
            return true;
    }
    return false;
}

uint32_t TeamLogic::GetNumAlliancesAlive()
{
    uint32_t n = 0;
    for (uint32_t a = 0; a < NumAlliances(); ++a)
        n += IsAllianceAlive(a) ? 1u : 0u;
    return n;
}

bool TeamLogic::CanAlliancePlay(uint32_t alliance)
{
    for (uint32_t k = 0; k < MatchSpec::GetAllianceTeamCount(alliance); ++k)
    {
        const uint32_t t = MatchSpec::GetAllianceTeam(alliance, k);
        // Same walk as IsAllianceAlive, with the playable test in place of the living one.
        if (t < NumTeams() && CanTeamPlay(t))
            return true;
    }
    return false;
}
