/*
 * Keeps the numbers of the round being played and turns them into a ranking. Reporting a team's
 * health does more than store it: the first 0 stamps the team, and its alliance if that is out
 * too, with the current turn count. The placing step later ranks teams by those stamps alone and
 * announces the ones that carry the current turn. So the turn count must not move between a turn's
 * last health report and its placings, or the teams just lost go unannounced.
 */
#include "Skurls/Match/Stats/BaseRoundStats.h"

#include <cstring>

#include "Skurls/Gui/GuiText.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseRoundStats = {
    0x578B4596, 0xC26E, 0x4D7E, {0x97, 0x56, 0x85, 0x33, 0x70, 0xB3, 0x48, 0x69}};

HUX_GAME_CLASS_RECORD(BaseRoundStats, XEntityClass, BaseEntity)

namespace
{
void FillInts(int32_t* values, uint32_t count, int32_t value)
{
    for (uint32_t i = 0; i < count; ++i)
        values[i] = value;
}

// value + n wrapping at the ends of the type, the same on every machine: a counter may arrive at
// the top of its type in a peer's snapshot.
void AddWrapping(int32_t& value, int32_t n)
{
    // Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 plus 1 becomes
    // -2147483648. A negative n subtracts correctly by the same route.
    value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(n));
}

// One team in the placings' sort.
struct PlacingEntry
{
    uint32_t team;
    int32_t alliance;
    int32_t teamTurn;
    int32_t allianceTurn;
};

// Later alliance elimination first, then later team elimination; as unsigned numbers, so a
// side never eliminated (-1) comes before every eliminated one.
bool GoesBefore(const PlacingEntry& a, const PlacingEntry& b)
{
    // As unsigned, -1 is 4294967295, so stamps of 3, -1 and 7 sort as -1, 7, 3. Equal entries must
    // give false both ways; otherwise the sort would swap them forever.
    const uint32_t aAlliance = static_cast<uint32_t>(a.allianceTurn);
    const uint32_t bAlliance = static_cast<uint32_t>(b.allianceTurn);
    if (aAlliance != bAlliance)
        return aAlliance > bAlliance;
    return static_cast<uint32_t>(a.teamTurn) > static_cast<uint32_t>(b.teamTurn);
}

// Repeated adjacent swaps until a pass swaps nothing: equal entries keep their order.
void SortPlacings(PlacingEntry* entries, uint32_t count)
{
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        // Starting at 1 compares each entry with the one before it, so a count of 0 or 1 ends
        // after one pass without reading an entry.
        for (uint32_t i = 1; i < count; ++i)
        {
            if (GoesBefore(entries[i], entries[i - 1]))
            {
                const PlacingEntry moved = entries[i];
                entries[i] = entries[i - 1];
                entries[i - 1] = moved;
                swapped = true;
            }
        }
    }
}

void AnnounceTeamOut(uint32_t team)
{
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    // Without a commentary manager only the message is lost; the placings do not depend on it.
    if (commentary == nullptr)
        return;
    Gui::Text line(commentary->GetRandomText(kCommentary_TeamOut));
    line.ReplaceToken("TeamName", CommentaryTeamName(team));
    commentary->AddMessage(line.CStr(), false);
}
} // namespace

XString CommentaryTeamName(uint32_t team)
{
    if (!MatchSpec::IsNetworkGame())
        return MatchSpec::GetTeamName(team);
    // The team's index also serves as the player's index here.
    const GamerSibling sibling = UserMan::GetPlayerGamerSibling(team);
    if (sibling.GetGamerHandle().IsValid())
        return sibling.GetGamerHandle().GetName(false);
    return UserMan::GetPlayerRival(team).GetName(false);
}

IXUnknown* BaseRoundStats::Create()
{
    return static_cast<IXSerializable*>(new BaseRoundStats);
}

BaseRoundStats::BaseRoundStats(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // Field by field: the reserved bytes at 8 and 474 keep the allocator's fill.
    Block& b = m_block;
    b.placementSeed = 0;
    b.roundTime = kInitialRoundTime;
    b.elapsedTime = 0.0f;
    b.clockCountsUp = 0;
    std::memset(b.reserved17, 0, sizeof(b.reserved17));
    b.roundValues[0] = 0.0f;
    b.roundValues[1] = 0.0f;
    b.turnCount = 0;
    FillInts(b.teamTurns, kTeams, 0);
    FillInts(b.teamPlacing, kTeams, -1);
    b.roundWinner = -1;
    FillInts(b.alliancePlacing, kAlliances, -1);
    FillInts(b.teamHealth, kTeams, 0);
    FillInts(b.teamMaxHealth, kTeams, 0);
    // The two-dimensional table is filled as one run of 4 * 16 = 64 integers.
    FillInts(&b.skurlHealth[0][0], kTeams * kSlots, 0);
    std::memset(b.skurlFlag, 0, sizeof(b.skurlFlag));
    FillInts(b.teamEliminated, kTeams, -1);
    FillInts(b.allianceEliminated, kAlliances, -1);
    b.marker = 0xFFFF;
    b.reserved470 = 0;
    b.roundFlags[0] = 0;
    b.roundFlags[1] = 0;
    b.noSurvivors = 0;
    FillInts(b.kills, kTeams, 0);
    FillInts(b.losses, kTeams, 0);
    FillInts(b.damageDealt, kTeams, 0);
    // Read once, so the match description must already hold the round's wind when this object is
    // made.
    b.windPower = static_cast<int32_t>(MatchSpec::GetWindPower());
    b.windDirection = static_cast<int32_t>(MatchSpec::GetWindDirection());
}

HUX_SNAPSHOT_BLOCK_DEFINE(BaseRoundStats, BaseEntity, &m_block)

void BaseRoundStats::SetRoundValue(uint32_t i, float value)
{
    if (i < 2)
        m_block.roundValues[i] = value;
}

void BaseRoundStats::IncrementTurnCount()
{
    AddWrapping(m_block.turnCount, 1);
}

void BaseRoundStats::IncrementTeamTurnCount(uint32_t team)
{
    if (team < kTeams)
        AddWrapping(m_block.teamTurns[team], 1);
}

void BaseRoundStats::SetTeamHealth(uint32_t team, int32_t health)
{
    if (team >= kTeams)
        return;
    // Stored even for a team already out: one brought back above 0 shows its new health but keeps
    // its first elimination turn. Only exactly 0 stamps; a negative health does not.
    m_block.teamHealth[team] = health;
    if (health != 0 || m_block.teamEliminated[team] != -1)
        return;
    m_block.teamEliminated[team] = m_block.turnCount;
    // The alliance is out with its last team.
    TeamLogic* teams = TeamLogic::Get();
    // The team logic must already count this team as lost. Later calls for the same team return
    // above, so they cannot stamp the alliance. The range checks come before the alliance is used
    // as an index.
    const int32_t alliance = MatchSpec::GetTeamAlliance(team);
    if (teams != nullptr && alliance >= 0 && static_cast<uint32_t>(alliance) < kAlliances &&
        !teams->IsAllianceAlive(static_cast<uint32_t>(alliance)) && m_block.allianceEliminated[alliance] == -1)
        m_block.allianceEliminated[alliance] = m_block.turnCount;
}

void BaseRoundStats::SetTeamMaxHealth(uint32_t team, int32_t health)
{
    if (team < kTeams)
        m_block.teamMaxHealth[team] = health;
}

void BaseRoundStats::SetSkurlHealth(uint32_t team, uint32_t slot, int32_t health)
{
    // Nothing here adds creatures up into the team's health; the caller reports both.
    if (team < kTeams && slot < kSlots)
        m_block.skurlHealth[team][slot] = health;
}

int32_t BaseRoundStats::GetSkurlHealth(uint32_t team, uint32_t slot) const
{
    return team < kTeams && slot < kSlots ? m_block.skurlHealth[team][slot] : 0;
}

void BaseRoundStats::SetSkurlFlag(uint32_t team, uint32_t slot, bool flag)
{
    if (team < kTeams && slot < kSlots)
        m_block.skurlFlag[team][slot] = flag ? 1 : 0;
}

bool BaseRoundStats::GetSkurlFlag(uint32_t team, uint32_t slot) const
{
    return team < kTeams && slot < kSlots && m_block.skurlFlag[team][slot] != 0;
}

int32_t BaseRoundStats::GetAllianceEliminationTurn(uint32_t a) const
{
    return a < kAlliances ? m_block.allianceEliminated[a] : -1;
}

void BaseRoundStats::AddKills(uint32_t team, int32_t n)
{
    if (team < kTeams)
        AddWrapping(m_block.kills[team], n);
}

void BaseRoundStats::AddLosses(uint32_t team, int32_t n)
{
    if (team < kTeams)
        AddWrapping(m_block.losses[team], n);
}

void BaseRoundStats::AddDamageDealt(uint32_t team, int32_t n)
{
    if (team < kTeams)
        AddWrapping(m_block.damageDealt[team], n);
}

void BaseRoundStats::ComputePlacings()
{
    // Without a team logic nothing changes: placings, top team and the no-survivors mark keep
    // their earlier values.
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr)
        return;
    // 1. One entry per team of the description.
    PlacingEntry entries[kTeams];
    const uint32_t described = MatchSpec::GetNumTeams();
    // Held to the size of the entries array. Teams beyond the count keep the placing they had, -1
    // in a new block.
    const uint32_t count = described < kTeams ? described : kTeams;
    for (uint32_t t = 0; t < count; ++t)
    {
        const int32_t alliance = MatchSpec::GetTeamAlliance(t);
        // A team with a negative alliance gets -1 as its alliance turn and so sorts beside those
        // whose alliance still lives.
        entries[t] = {t, alliance, m_block.teamEliminated[t],
                      alliance >= 0 ? GetAllianceEliminationTurn(static_cast<uint32_t>(alliance)) : -1};
    }
    // 2. and 3.
    SortPlacings(entries, count);
    // Set even when nobody survives. In a full tie the stable sort leaves the lowest team index
    // first.
    if (count > 0)
        m_topTeam = static_cast<int32_t>(entries[0].team);
    // 4. and 5. Dense places: ties share one, the next is one below.
    int32_t teamPlace = 0;
    int32_t alliancePlace = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const PlacingEntry& entry = entries[i];
        if (i > 0)
        {
            const PlacingEntry& previous = entries[i - 1];
            if (entry.teamTurn != previous.teamTurn)
                ++teamPlace;
            // Both must differ: teams of one alliance share its place, and so do two alliances
            // lost in the same turn.
            if (entry.alliance != previous.alliance && entry.allianceTurn != previous.allianceTurn)
                ++alliancePlace;
        }
        m_block.teamPlacing[entry.team] = teamPlace;
        if (entry.alliance >= 0 && static_cast<uint32_t>(entry.alliance) < kAlliances)
            m_block.alliancePlacing[entry.alliance] = alliancePlace;
        // Matches only teams stamped in the current turn, so a second call before the count moves
        // announces them again.
        if (entry.teamTurn == m_block.turnCount)
            AnnounceTeamOut(entry.team);
    }
    // 6.
    if (teams->GetNumAlliancesAlive() == 0)
        m_block.noSurvivors = 1;
}
