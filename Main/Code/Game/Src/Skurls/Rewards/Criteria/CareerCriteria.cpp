/*
 * Turns numbered match and career events into decisions about reward criteria. ReadDefinition
 * loads a criterion's targets and lists, plus saved progress where a class keeps some, so it must
 * run before the events it is meant to judge. OnEvent then takes over: match-bound classes clear
 * their state on a reset event, gather facts from events such as 7 or 9, and decide at event 5.
 * Career classes either carry a count that AddSaveKeys writes out, or recount from save data and
 * the managers when their event comes. Event arguments are looked up by position, and an absent or
 * out-of-range one usually makes the event pass unused.
 */
#include "Skurls/Rewards/Criteria/CareerCriteria.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchRecord.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

using namespace CriterionRules;
using HuxScript::Datum;
using Mission = CampaignStruct;

namespace
{
// Mission number n is the n-th definition of the campaign group, from 1; null for 0, for
// numbers past the last and without the group.
const Mission* FindMission(int64_t number)
{
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    // The test for numbers below 1 comes before the unsigned cast, since a negative number cast to
    // uint64_t would turn huge. With 25 records, number 25 gives record 24 and number 26 gives
    // null.
    if (missions == nullptr || number < 1 || uint64_t(number) > missions->GetCount())
        return nullptr;
    return &missions->GetRecord(uint32_t(number - 1));
}

// Joins the two lookups so that a missing argument and a number without a mission both come back
// as null, and callers need one test.
const Mission* MissionArg(const CriteriaArgList& arguments, uint32_t index)
{
    const int32_t* number = IntArg(arguments, index);
    return number != nullptr ? FindMission(*number) : nullptr;
}

// Has the shape of the team filter FillSkurlHealth takes; the second parameter is that function's
// context pointer and is not needed here.
bool IsHumanTeamIndex(uint32_t team, const void*)
{
    return !MatchSpec::IsTeamComputer(team);
}

// An online game type: ranked two- or four-player, unranked, matchmaking.
bool IsOnlineGameType()
{
    // Without a lobby the type falls to 0, which lies outside 1 to 4, so the answer is false.
    const NetSetup* lobby = NetSetup::GetInstance();
    const uint32_t type = lobby != nullptr ? lobby->GetGameType() : 0;
    return type >= 1 && type <= 4;
}
} // namespace

// ---- crafted weapons and oil barrels ----

void KillSkurlsWithCraftedWeaponCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "Count", &m_target);
}

// A kill counts only if a human team crafted the same equip index earlier since the last reset.
// The flag belongs to the weapon, not to the crafting team, so one human team's craft also covers
// another human team's kill.
void KillSkurlsWithCraftedWeaponCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t equip = 0;
    // Crafted flags and the kill count are cleared together, because a flag left over would let a
    // later kill count without a new craft.
    if (IsResetEvent(eventType))
    {
        m_count = 0;
        std::memset(m_crafted, 0, sizeof(m_crafted));
    }
    else if (eventType == 20 && IndexArg(arguments, 0, kEquipSlots, &equip) && IsHumanTeamArg(arguments, 1))
        m_crafted[equip] = 1;
    else if (eventType == 7 && IndexArg(arguments, 5, kEquipSlots, &equip) &&
             IsComputerTeamArg(arguments, 1) && IsHumanTeamArg(arguments, 2) && m_crafted[equip] != 0)
        ++m_count;
    else if (eventType == 5 && m_target != 0 && m_count >= m_target)
        Judge();
}

// Remembers for each victim the last hit source reported by damage (event 9) or death (event 7),
// and judges the death by it. Damage from source 21 followed by a death event without argument 6
// still succeeds, because the remembered 21 is used.
void KillSkurlWithOilBarrelCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t victim = 0;
    // This stands apart from the reset chain below so that an event 2 or 17 which is also a reset
    // event clears both the sources and the success flag. Event 17 on its own drops the sources
    // but keeps a success already earned.
    if (eventType == 2 || eventType == 17)
        std::memset(m_hitSources, 0, sizeof(m_hitSources));
    if (IsResetEvent(eventType))
        m_success = false;
    else if ((eventType == 7 || eventType == 9) && IsHumanTeamArg(arguments, 2) &&
             IsComputerTeamArg(arguments, 1) && IndexArg(arguments, 0, kSkurlSlots, &victim))
    {
        // An event without a source leaves the earlier one in place, and the test below relies on
        // that.
        if (const int32_t* source = IntArg(arguments, 6))
            m_hitSources[victim] = *source;
        // Oil-barrel explosions record these two hit sources on what they hurt.
        if (eventType == 7 && (m_hitSources[victim] == 21 || m_hitSources[victim] == 22))
            m_success = true;
    }
    else if (eventType == 5 && m_success)
        Judge();
}

// ---- health, turns and drownings ----

void FinishWithSkurlHealthCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?RequiredHealth", &m_requiredHealth);
    HuxScript::ToNumber(definition, "?SkurlID", &m_skurlID);
    // Folds every negative ID into -1, the single value OnEvent compares with to mean that no
    // particular skurl is named.
    if (m_skurlID < 0)
        m_skurlID = -1;
    HuxScript::ToNumber(definition, "?RequiredSkurlCount", &m_requiredSkurlCount);
    m_useRequiredSkurlCount = false;
    HuxScript::ToBool(definition, "?UseRequiredSkurlCount", &m_useRequiredSkurlCount);
}

// The zero test keeps a dead skurl from qualifying even when the required health is 0.
bool FinishWithSkurlHealthCriterion::Qualifies(uint32_t entry) const
{
    return m_health[entry] != 0 && m_health[entry] >= m_requiredHealth;
}

// Keeps its own health table through the match rather than asking for health at the end: filled at
// reset, lowered by event 9, raised by event 10, zeroed by event 7 and read at event 5.
void FinishWithSkurlHealthCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t entry = 0;
    if (IsResetEvent(eventType))
    {
        // The table is cleared first so that slots the fill does not write, such as those of teams
        // the filter turns down, stay at 0 and can't qualify.
        std::memset(m_health, 0, sizeof(m_health));
        FillSkurlHealth(m_health, IsHumanTeamIndex, nullptr);
    }
    else if (eventType == 7 && IndexArg(arguments, 0, kSkurlSlots, &entry))
        m_health[entry] = 0;
    else if (eventType == 9 && IndexArg(arguments, 0, kSkurlSlots, &entry))
    {
        const uint32_t damage = AmountArg(arguments, 3);
        // The health is unsigned, so damage is compared before it is subtracted. Damage of 30 on a
        // health of 20 gives 0 instead of wrapping to a huge value that would qualify.
        m_health[entry] = damage < m_health[entry] ? m_health[entry] - damage : 0;
    }
    else if (eventType == 10 && IndexArg(arguments, 0, kSkurlSlots, &entry) && m_health[entry] != 0)
        m_health[entry] = AddAmountArg(m_health[entry], arguments, 1);
    else if (eventType == 5)
    {
        if (m_skurlID == -1)
        {
            // With no skurl named, the whole table is counted. Healths of 40, 25 and 0 against a
            // required 30 give one qualifying entry: enough when no count is used, too few when
            // the count asked for is 2.
            uint32_t qualifying = 0;
            for (uint32_t i = 0; i < kSkurlSlots; ++i)
                if (Qualifies(i))
                    ++qualifying;
            if (m_useRequiredSkurlCount ? qualifying >= m_requiredSkurlCount : qualifying != 0)
                Judge();
        }
        else if (m_useRequiredSkurlCount
                     ? m_requiredSkurlCount == 0
                     : uint32_t(m_skurlID) < kSkurlSlots && Qualifies(uint32_t(m_skurlID)))
            Judge();
    }
}

void KillSkurlsInATurnCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    m_instant = ReadFlag(definition, "?Instant", false);
}

// Can run several times in one match, since an instant criterion calls it at each later death once
// the target is met. Completion is therefore set only if it is not yet set, while confirming again
// changes nothing.
void KillSkurlsInATurnCriterion::JudgeOnce()
{
    if (!IsComplete(false))
        SetComplete(true);
    m_bConfirmed = true;
}

// Counts kills within one turn, but remembers a reached target in m_reached past the end of that
// turn. With a target of 3, three kills in one turn followed by event 17 still succeed at event 5;
// two kills in each of two turns do not.
void KillSkurlsInATurnCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 7)
    {
        const int32_t* victim = IntArg(arguments, 1);
        const int32_t* killer = IntArg(arguments, 2);
        // The order of these tests matters: killer is dereferenced only after the human-team test
        // has accepted argument 2, and victim only after its null test. The last test limits the
        // count to kills by this gamer's team.
        if (IsHumanTeamArg(arguments, 2) && victim != nullptr && AreEnemies(*killer, *victim) &&
            IsGamersTeam(*killer, m_Gamer))
            ++m_killsThisTurn;
        if (m_killsThisTurn >= m_target)
        {
            m_reached = true;
            // The instant form judges during the match; otherwise the decision waits for event 5.
            if (m_instant)
                JudgeOnce();
        }
    }
    else if (eventType == 5 && m_reached)
        JudgeOnce();
    else if (eventType == 17)
        m_killsThisTurn = 0;
    else if (IsResetEvent(eventType))
    {
        m_killsThisTurn = 0;
        m_reached = false;
    }
}

void DrownSkurlsCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
}

// Drownings come as event 8, separate from the deaths of event 7, and count when a computer team
// loses the skurl and a human team is named in argument 2.
void DrownSkurlsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (IsResetEvent(eventType))
        m_count = 0;
    else if (eventType == 8 && IsComputerTeamArg(arguments, 1) && IsHumanTeamArg(arguments, 2))
        ++m_count;
    else if (eventType == 5 && m_count >= m_target)
        Judge();
}

// ---- the career ----

void GetGoldOnAllTrainingLevelsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType != 5)
        return;
    // Held in a HuxPtr because the entries found below are raw pointers into this datum and are
    // used while it is in scope.
    HuxPtr<Datum> training = SaveData::FindMainDataEntry(m_Gamer.GetGamerCode(), "TrainingInfo");
    if (!training)
        return;
    uint32_t gold = 0;
    const uint32_t entries = training->GetChildCount();
    // Entry names count from 1 and the same number picks the mission, so "Training3" is measured
    // against the third mission of the campaign group. The training missions must therefore come
    // first in that group and in the same order.
    for (uint32_t i = 1; i <= entries; ++i)
    {
        // "Training" and at most ten digits fit the short buffer.
        char name[32];
        FormatBuffer32(name, "Training%u", i);
        const Datum* entry = training->Find(name);
        uint32_t completed = 0;
        float medalTime = 0.0f;
        const Mission* mission = FindMission(i);
        if (entry == nullptr || mission == nullptr)
            continue;
        // Only an entry that states 0 is skipped; one without a readable "Completed" value goes on
        // to the time test.
        if (SUCCEEDED(HuxScript::ToNumber(entry, "Completed", &completed)) && completed == 0)
            continue;
        if (FAILED(HuxScript::ToNumber(entry, "MedalTime", &medalTime)))
            continue;
        // A medal time is better when lower: with a gold limit of 60, a time of 60 counts and 60.5
        // does not.
        if (medalTime <= float(mission->Gold))
            ++gold;
    }
    const Mission* current = MissionArg(arguments, 0);
    // Ten golds are needed, and the mission just finished must be a training one, so winning any
    // other match never triggers the award.
    if (gold < 10 || current == nullptr || current->MissionType != CampaignMission_Training)
        return;
    // Completion follows from the saved medals alone, while confirmation also needs the round just
    // played to be within the gold time.
    SetComplete(true);
    const float* roundTime = FloatArg(arguments, 5);
    if (roundTime != nullptr && *roundTime <= float(current->Gold))
        m_bConfirmed = true;
}

KillNumSkurlsCriterion::KillNumSkurlsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                               int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    // The target is a member of the base class, so it can't be set in the initializer list and is
    // assigned in the body.
    m_target = 0;
}

// The target must be read before the saved count, because ReadSavedCount takes it as an argument,
// and progress is shown last, once both are known.
void KillNumSkurlsCriterion::ReadDefinition(const Datum* definition, const Datum* saved)
{
    HuxScript::ToNumber(definition, "?NumKills", &m_target);
    if (saved != nullptr)
        ReadSavedCount(saved, "+NumKills", m_target, &m_count);
    SetProgress(m_count, m_target);
}

void KillNumSkurlsCriterion::AddSaveKeys(Datum* saved) const
{
    HuxScript::AddNumber(saved, "NumKills", m_count);
}

// Has no reset branch: the total carries on from match to match and through the save data.
void KillNumSkurlsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType != 7)
        return;
    const int32_t* victim = IntArg(arguments, 1);
    const int32_t* killer = IntArg(arguments, 2);
    if (victim == nullptr || killer == nullptr || !AreEnemies(*victim, *killer))
        return;
    // Any local share of the same gamer counts.
    const GamerSibling sibling = UserMan::GetPlayerGamerSibling(uint32_t(*killer));
    // The killer's team is traced back to a gamer and compared by gamer code, so a kill by another
    // player on the same machine is not credited here.
    const HuxPlatform::Gamer& credited = sibling.GetGamerHandle();
    if (!credited.IsValid() || credited.GetGamerCode() != m_Gamer.GetGamerCode())
        return;
    ++m_count;
    // The changed count is marked dirty before the target test, so a kill short of the target is
    // marked as well.
    m_bDirty = true;
    SetProgress(m_count, m_target);
    if (m_count >= m_target)
        Judge();
}

// Builds two lists that run in parallel: the equip index wanted and whether it has been crafted.
// Unknown weapon names take no position, so with three "Wep" children of which the second is
// unknown, the third is position 1.
void CraftSelectedWeapons::ReadDefinition(const Datum* definition, const Datum* saved)
{
    for (uint32_t i = 0; definition != nullptr && i < definition->GetChildCount(); ++i)
    {
        const Datum* child = definition->GetChild(i);
        if (std::strcmp(child->GetNameText(), "Wep") != 0)
            continue;
        const uint32_t equip = GetEquipIndex(child->GetValueText());
        if (equip >= kEquipSlots)
            continue;
        m_equips.push_back(equip);
        m_crafted.push_back(false);
    }
    // Saved flags are matched by position and not by weapon, so reordering or inserting "Wep"
    // entries in a definition gives old flags to other weapons.
    for (uint32_t i = 0; saved != nullptr && i < m_crafted.size(); ++i)
    {
        char key[32];
        FormatBuffer32(key, "?b%u", i);
        // A plain bool is needed because the elements of a vector<bool> are packed bits and have
        // no address to pass.
        bool crafted = false;
        HuxScript::ToBool(saved, key, &crafted);
        m_crafted[i] = crafted;
    }
}

// The keys "b0", "b1" and so on must keep the numbering that ReadDefinition looks up.
void CraftSelectedWeapons::AddSaveKeys(Datum* saved) const
{
    for (uint32_t i = 0; i < m_crafted.size(); ++i)
    {
        char key[32];
        FormatBuffer32(key, "b%u", i);
        HuxScript::AddBool(saved, key, m_crafted[i]);
    }
}

// The gamer's team is looked up at event 2 and kept; until then it is -1 and crafts are ignored.
// Only crafts by that very team count, unlike the crafted-weapon kills, which accept any human
// team.
void CraftSelectedWeapons::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_ownTeam = FindGamerTeam(m_Gamer, -1);
    if (eventType != 20)
        return;
    const int32_t* team = IntArg(arguments, 1);
    const int32_t* equip = IntArg(arguments, 0);
    if (team == nullptr || m_ownTeam < 0 || *team != m_ownTeam)
        return;
    // A weapon listed twice takes two crafts: the first of its positions not yet crafted.
    for (size_t i = 0; equip != nullptr && i < m_equips.size(); ++i)
        if (*equip >= 0 && m_equips[i] == uint32_t(*equip) && !m_crafted[i])
        {
            m_crafted[i] = true;
            m_bDirty = true;
            // Leaving the loop here makes one craft fill one position. With a weapon listed at
            // positions 0 and 2, the first craft marks 0 and the second marks 2.
            break;
        }
    for (bool crafted : m_crafted)
        if (!crafted)
            return;
    Judge();
}

void GetRankCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToString(definition, "+TierName", &m_tierName);
}

// Succeeds when the tier reached at event 24 compares equal to or above the named one, so skipping
// past the named tier also counts.
void GetRankCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    const int32_t* tier = IntArg(arguments, 0);
    // The upper limit protects the cast to uint16_t below: 65537 would otherwise be cut to tier 1.
    // Zero is refused here for the reached tier and below for the named one.
    if (eventType != 24 || ranks == nullptr || tier == nullptr || *tier <= 0 || *tier > 0xFFFF)
        return;
    const XID named = ranks->GetTierIdByName(m_tierName);
    if (named.GetType() != g_XIDTypeNumbers.GAME_RANKING || named.GetIndex() == 0)
        return;
    const XID reached(g_XIDTypeNumbers.GAME_RANKING, uint16_t(*tier));
    if (ranks->CompareTiers(reached, named) >= 0)
        Judge();
}

void CompleteNumMissionsCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    struct Kind
    {
        const char* type;
        const char* prefix;
        const char* suffix;
        uint32_t matchKind;
    };
    // Each row ties a mission type to the way its progress locks are spelled and to the match type
    // in which it is judged. A "Challenge" mission with index 3 gives "Challenge03Completed", a
    // "Bonus" one gives "Bonus03".
    static constexpr Kind kKinds[] = {{"Training", "TrainingMission", "", 1},
                                      {"Challenge", "Challenge", "Completed", 2},
                                      {"Campaign", "Campaign", "", 3},
                                      {"Bonus", "Bonus", "", 4}};
    HuxScript::ToString(definition, "+Type", &m_typeText);
    HuxScript::ToNumber(definition, "+Count", &m_target);
    for (const Kind& kind : kKinds)
        if (std::strcmp(m_typeText, kind.type) == 0)
        {
            m_prefix = kind.prefix;
            m_suffix = kind.suffix;
            m_matchKind = kind.matchKind;
        }
}

// Counts afresh over all missions of the type at each event 5, so replaying a mission can't count
// twice. A match of another type is ignored.
void CompleteNumMissionsCriterion::OnEvent(int32_t eventType, const CriteriaArgList&)
{
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    if (eventType != 5 || missions == nullptr || MatchSpec::GetMatchType() != m_matchKind)
        return;
    uint32_t counted = 0;
    for (uint32_t i = 0; i < missions->GetCount(); ++i)
    {
        const Mission& mission = missions->GetRecord(i);
        if (mission.Type == nullptr || std::strcmp(mission.Type, m_typeText) != 0)
            continue;
        // Prefix, two digits and suffix: at most 23 characters.
        char lock[32];
        FormatBuffer32(lock, "%s%02u%s", static_cast<const char*>(m_prefix), mission.Index,
                       static_cast<const char*>(m_suffix));
        if (ProgressTracking::IsUnlocked(m_Gamer, ProgressLockIdFromText(lock)))
        {
            ++counted;
            m_bDirty = true;
        }
    }
    if (counted >= m_target)
        Judge();
    SetProgress(counted, m_target);
}

PlayGameTypeCriterion::PlayGameTypeCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                             int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    m_target = 0;
}

void PlayGameTypeCriterion::ReadDefinition(const Datum* definition, const Datum* saved)
{
    struct Kind
    {
        const char* type;
        bool online;
        uint32_t gameTypes[4];
    };
    // The value 6 fills unused places and is skipped by CountMatch. Apart from it no row repeats a
    // game type, so one match adds at most 1 to the count.
    static constexpr Kind kKinds[] = {{"Ranked", true, {1, 2, 6, 6}},
                                      {"Unranked", true, {3, 4, 6, 6}},
                                      {"Online", true, {3, 1, 2, 4}},
                                      {"Local", false, {5, 6, 6, 6}}};
    HuxScript::ToNumber(definition, "+Count", &m_target);
    XString type;
    HuxScript::ToString(definition, "+Type", &type);
    m_needsWin = ReadFlag(definition, "?NeedsWin", false);
    m_lossResetsCount = ReadFlag(definition, "?LossResetsCount", false);
    m_needsSuddenDeath = ReadFlag(definition, "?SuddenDeath", false);
    for (const Kind& kind : kKinds)
        if (std::strcmp(type, kind.type) == 0)
        {
            m_online = kind.online;
            // Replaces the starting value of 5, so a definition with an unknown type keeps a game
            // type list of fillers and never counts a match.
            m_matchType = 0;
            std::memcpy(m_gameTypes, kind.gameTypes, sizeof(m_gameTypes));
        }
    if (saved != nullptr)
        ReadSavedCount(saved, "?Count", m_target, &m_count);
    SetProgress(m_count, m_target);
}

void PlayGameTypeCriterion::AddSaveKeys(Datum* saved) const
{
    HuxScript::AddNumber(saved, "Count", m_count);
}

// Filters by match type, connection and game type before touching the count, so a match of the
// wrong kind can neither add to a streak nor break it.
void PlayGameTypeCriterion::CountMatch(const CriteriaArgList& arguments)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr || MatchSpec::GetMatchType() != m_matchType ||
        lobby->IsConfabConnected() != m_online)
        return;
    const int32_t* winner = IntArg(arguments, 1);
    // The winner is compared as an alliance, not as a team, so an ally's victory is a win for this
    // gamer too. The team is checked first because it is -1 when none was found.
    const bool won = winner != nullptr && IsMatchTeam(m_ownTeam) &&
                     *winner == MatchSpec::GetTeamAlliance(uint32_t(m_ownTeam));
    bool counted = false;
    bool resetByLoss = false;
    for (uint32_t gameType : m_gameTypes)
    {
        if (gameType == 6 || gameType != lobby->GetGameType())
            continue;
        counted = true;
        // A match that had to be won but was not never adds to the count; it clears the count only
        // when losses are set to do so. With a count of 4, such a loss stores 0 while the progress
        // shown stays at 4.
        if (m_needsWin && !won)
        {
            if (m_lossResetsCount)
            {
                m_count = 0;
                m_bDirty = true;
                resetByLoss = true;
            }
            continue;
        }
        m_bDirty = true;
        // Without the sudden death it requires, the match leaves the count alone but does not
        // reset it.
        if (!m_needsSuddenDeath || m_suddenDeath)
            ++m_count;
    }
    if (!counted)
        return;
    // A reset by a loss leaves the shown progress as it was.
    if (!resetByLoss)
        SetProgress(m_count, m_target);
    if (m_count >= m_target)
        Judge();
}

// The sudden-death flag is set by event 19 and must last until event 4 or 5 calls CountMatch, so
// it is cleared at events 2, 3 and 6 and not at the count itself.
void PlayGameTypeCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_ownTeam = FindGamerTeam(m_Gamer, -1);
    if (eventType == 2 || eventType == 3 || eventType == 6)
        m_suddenDeath = false;
    else if (eventType == 19)
        m_suddenDeath = true;
    else if (eventType == 4 || eventType == 5)
        CountMatch(arguments);
}

void WinAllSkurlsInBuildingCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    m_onlineOnly = ReadFlag(definition, "?OnlineOnly", false);
}

// The whole condition arrives ready-made as the bool in argument 6; an absent argument counts as
// false.
void WinAllSkurlsInBuildingCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const bool* allIn = BoolArg(arguments, 6);
    if (eventType == 5 && allIn != nullptr && *allIn && (!m_onlineOnly || IsOnlineGameType()))
        Judge();
}

CompleteObjectiveCriteron::CompleteObjectiveCriteron(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                                     int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    m_target = 0;
}

void CompleteObjectiveCriteron::ReadDefinition(const Datum* definition, const Datum* saved)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    // The list is emptied first so that reading a definition again does not append the same
    // objectives a second time.
    m_objectives.clear();
    const Datum* objectives = definition != nullptr ? definition->Find("Objectives") : nullptr;
    for (uint32_t i = 0; objectives != nullptr && i < objectives->GetChildCount(); ++i)
    {
        const char* value = objectives->GetChild(i)->GetValueText();
        if (value != nullptr && value[0] != '\0')
            m_objectives.push_back(ProgressLockIdFromText(value));
    }
    if (saved != nullptr)
        ReadSavedCount(saved, "+Count", m_target, &m_count);
}

void CompleteObjectiveCriteron::AddSaveKeys(Datum* saved) const
{
    HuxScript::AddNumber(saved, "Count", m_count);
}

void CompleteObjectiveCriteron::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const int32_t* lock = IntArg(arguments, 0);
    if (eventType != 25 || lock == nullptr)
        return;
    bool listed = false;
    // A negative lock is refused before the cast, which would turn it into a large ID. The result
    // is one flag, so an objective listed twice still adds 1.
    for (uint32_t id : m_objectives)
        listed = listed || (*lock >= 0 && id == uint32_t(*lock));
    if (listed)
    {
        ++m_count;
        m_bDirty = true;
    }
    // A count loaded from the save may already meet the target. An unlisted lock then sets
    // completion, but only a listed one also confirms it.
    if (m_count >= m_target)
    {
        SetComplete(true);
        if (listed)
            m_bConfirmed = true;
    }
}

void CompleteNumSubgoalsCriteron::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
}

// Runs at event 3 of a campaign mission, yet counts the subgoals of every campaign mission, not
// only the current one. Two missions with 3 and 1 completed subgoals give 4.
void CompleteNumSubgoalsCriteron::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const Mission* current = MissionArg(arguments, 0);
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    if (eventType != 3 || current == nullptr || current->MissionType != CampaignMission_Campaign ||
        milestones == nullptr || missions == nullptr)
        return;
    uint32_t done = 0;
    for (uint32_t m = 0; m < missions->GetCount(); ++m)
    {
        const Mission& mission = missions->GetRecord(m);
        const char* const subGoals[] = {mission.SubGoal1, mission.SubGoal2, mission.SubGoal3};
        // The mission type is part of the loop condition, so missions of other types contribute
        // nothing; a mission with fewer than three subgoals has null entries, which are skipped.
        for (uint32_t i = 0; mission.MissionType == CampaignMission_Campaign && i < 3; ++i)
            if (subGoals[i] != nullptr &&
                milestones->IsMilestoneComplete(uint32_t(milestones->FindMilestone(subGoals[i]))))
                ++done;
    }
    SetProgress(done, m_target);
    if (done >= m_target)
        Judge();
}

// The target comes from the rewards manager and not from the definition, so it follows the number
// of customisations that exist when this runs.
void UnlockAllCustomisationsCriterion::ReadDefinition(const Datum*, const Datum*)
{
    if (const RewardsMan* rewards = RewardsMan::GetInstance())
        m_target = rewards->CountCustomisations();
}

void UnlockAllCustomisationsCriterion::OnEvent(int32_t eventType, const CriteriaArgList&)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (eventType == 26 && rewards != nullptr && rewards->CountUnlockedCustomisations() >= m_target)
        Judge();
}

// Argument 0 of event 27 is the position of the edited team in the gamer's saved teams. The teams
// are read from the save data, so the choices must already be stored there when the event arrives.
void FullyCustomiseSkurlsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    // The reward types the assets must come from: 3 gravestones, 4 victory dances, 5 fanfares,
    // 6 speech banks, 11 forts (whose assets also serve as head attachments and gravestones).
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const int32_t* index = IntArg(arguments, 0);
    if (eventType != 27 || rewards == nullptr || index == nullptr || *index < 0)
        return;
    uint32_t count = 0;
    std::unique_ptr<UserTeam[]> teams = SaveData::ReadUserTeams(m_Gamer.GetGamerCode(), &count);
    if (!teams || uint32_t(*index) >= count)
        return;
    const UserTeam& team = teams[uint32_t(*index)];
    const auto has = [&](uint32_t type, UserTeam::CosmeticKey choice)
    { return rewards->HasAssetOfType(type, team.GetCosmeticKey(choice)); };
    // All five choices must be reward assets. Only the gravestone has two accepted sources, type 3
    // or type 11.
    if (has(11, UserTeam::kHeadAttachment) && has(6, UserTeam::kSpeechBank) &&
        has(4, UserTeam::kVictoryDance) &&
        (has(3, UserTeam::kGravestones) || has(11, UserTeam::kGravestones)) &&
        has(5, UserTeam::kFanFare))
        Judge();
}

// ---- vehicles to enter or leave alone, weapons to use ----

void DontEnterVehicleCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    m_vehicleCount = ReadNamedTexts(definition, "Vehicle", false, m_vehicles, 9);
}

// One entry by any human team into a listed vehicle spoils the match, and leaving the vehicle
// again does not undo it; only a reset event does.
void DontEnterVehicleCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const int32_t* type = IntArg(arguments, 3);
    if (IsResetEvent(eventType))
        m_entered = false;
    else if (eventType == 12 && IsHumanTeamArg(arguments, 2) && type != nullptr && *type >= 0)
    {
        const char* name = GetVehicleTypeName(uint32_t(*type));
        for (uint32_t i = 0; i < m_vehicleCount; ++i)
            if (std::strcmp(m_vehicles[i], name) == 0)
                m_entered = true;
    }
    else if (eventType == 5 && !m_entered)
        Judge();
}

void EnterAllVehiclesOfTypeCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    std::memset(m_selected, 0, sizeof(m_selected));
    std::memset(m_entered, 0, sizeof(m_entered));
    for (uint32_t i = 0; definition != nullptr && i < definition->GetChildCount(); ++i)
    {
        const Datum* child = definition->GetChild(i);
        // Children with another name are given kVehicleTypeCount, one past the last type, so the
        // range test below drops them together with any type outside the range.
        const uint32_t type = std::strcmp(child->GetNameText(), "Vehicle") == 0
                                  ? GetVehicleTypeFromName(child->GetValueText())
                                  : kVehicleTypeCount;
        if (type < kVehicleTypeCount)
            m_selected[type] = 1;
    }
}

void EnterAllVehiclesOfTypeCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t vehicle = 0, type = 0;
    // The target is the number of vehicles of the chosen types in this match, worked out at event
    // 2. With two chosen types and three such vehicles placed, it is 3, so each vehicle has to be
    // entered and not just one of each type.
    if (eventType == 2)
    {
        m_target = 0;
        const uint32_t vehicles = MatchSpec::GetNumVehicles();
        for (uint32_t v = 0; v < vehicles && v < kMatchVehicleCapacity; ++v)
        {
            const uint32_t matchType = MatchSpec::GetVehicleType(v);
            if (matchType < kVehicleTypeCount && m_selected[matchType] != 0)
                ++m_target;
        }
    }
    // Not joined to the block above by an else, so an event 2 that is also a reset event sets the
    // target and clears the entries in one pass.
    if (IsResetEvent(eventType))
    {
        m_count = 0;
        std::memset(m_entered, 0, sizeof(m_entered));
    }
    else if (eventType == 12 && IsHumanTeamArg(arguments, 2) &&
             IndexArg(arguments, 1, kVehicleSlots, &vehicle) && m_entered[vehicle] == 0)
    {
        // Marked by vehicle before its type is looked at, so entering the same vehicle again never
        // adds a second time.
        m_entered[vehicle] = 1;
        if (IndexArg(arguments, 3, kVehicleTypeCount, &type) && m_selected[type] != 0)
            ++m_count;
    }
    else if (eventType == 5 && m_target != 0 && m_count >= m_target)
        Judge();
}
