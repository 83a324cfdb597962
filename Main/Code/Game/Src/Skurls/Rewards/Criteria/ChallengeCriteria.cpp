/*
 * Turns the stream of match events into progress for the challenge criteria. ReadDefinition sets
 * targets and options, OnEvent then updates state held in members, and event 5 is where that state
 * is usually tested before Judge. Branch order matters: where event 2 prepares a target, the reset
 * test is a separate if, so one event can do both. Argument positions depend on the event number,
 * so the same index can be a team under one event and an amount under another.
 */
#include "Skurls/Rewards/Criteria/ChallengeCriteria.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchRecord.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace CriterionRules;
using HuxScript::Datum;

namespace
{
// The position in this list is the class number that OnEvent tests, so the order must stay:
// "Utility" is found at 3, which selects IsUtilityEquip.
constexpr const char* kWeaponClasses[] = {"SkurlWeapon", "VehicleWeapon", "StaticGun", "Utility", "Crafted"};
// Position 0 goes with events 20 and 30, position 1 with events 21 and 31.
constexpr const char* kCraftModes[] = {"Craft", "Dismantle"};

// Shared by both crafting criteria, so that a word gives the same number in each: "Dismantle"
// gives 1.
uint32_t ReadMode(const Datum* definition)
{
    XString mode;
    HuxScript::ToString(definition, "?Type", &mode);
    return FindText(mode, kCraftModes, 2, 0, 0, false);
}

// A filter for FillSkurlHealth. The context must point at an int32_t holding the wanted team; the
// cast cannot check that.
bool IsTeam(uint32_t team, const void* context)
{
    return int32_t(team) == *static_cast<const int32_t*>(context);
}
} // namespace

// ---- kills with weapons ----

GetKillsWithWeaponCriterion::GetKillsWithWeaponCriterion(const HuxPlatform::Gamer& gamer,
                                                         uint32_t criterionID, int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    // An inherited member cannot stand in the initializer list, so it is set here. Zero replaces
    // the base's 4294967295: if the target stays 0, a win passes without a kill, as 0 >= 0.
    m_target = 0;
}

// The target is read before the saved count because ReadSavedCount takes it, and SetProgress comes
// last because it needs both numbers.
void GetKillsWithWeaponCriterion::ReadDefinition(const Datum* definition, const Datum* saved)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    m_weaponCount = ReadNamedTexts(definition, "Weapon", false, m_weapons, 10);
    m_persistent = ReadFlag(definition, "?Persist", false);
    if (saved != nullptr && m_persistent)
        ReadSavedCount(saved, "?Count", m_target, &m_count);
    SetProgress(m_count, m_target);
}

void GetKillsWithWeaponCriterion::AddSaveKeys(Datum* saved) const
{
    if (m_persistent)
        HuxScript::AddNumber(saved, "Count", m_count);
}

// Under event 7 argument 1 is the victim's team, 2 the killer's team and 5 the weapon. The killer
// must be on the gamer's own team, so a kill by some other human team adds nothing.
void GetKillsWithWeaponCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 7)
    {
        const int32_t* victim = IntArg(arguments, 1);
        const int32_t* killer = IntArg(arguments, 2);
        // The null tests must come before the pointers are followed further along the same
        // condition.
        if (arguments.size() < 6 || victim == nullptr || killer == nullptr || !AreEnemies(*victim, *killer) ||
            !IsGamersTeam(*killer, m_Gamer) || !ListsEquipName(arguments, 5, m_weapons, m_weaponCount))
            return;
        ++m_count;
        m_bDirty = true;
        SetProgress(m_count, m_target);
        // A persistent count is judged by the very kill that reaches the target. With a target of
        // 3 and a count of 2, the next kill judges at once; without persistence it waits for event
        // 5.
        if (m_persistent && m_count >= m_target)
            Judge();
    }
    else if (eventType == 5)
    {
        // The IsComplete test keeps a criterion that a kill has already completed from being
        // judged again at the win.
        if (!IsComplete(false) && m_count >= m_target)
            Judge();
    }
    else if (IsEndEvent(eventType) && !m_persistent)
        m_count = 0;
}

void GetKillsWithWeaponTypeCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    XString type;
    HuxScript::ToString(definition, "?Type", &type);
    m_weaponClass = FindText(type, kWeaponClasses, 5, 0, 0, false);
}

// Unlike the criterion above, this one takes kills by any human team, but only those where the
// victim belongs to a computer team.
void GetKillsWithWeaponTypeCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t equip = 0;
    if (eventType == 7)
    {
        if (!IsHumanTeamArg(arguments, 2) || !IsComputerTeamArg(arguments, 1) ||
            !IndexArg(arguments, 5, kEquipSlots, &equip))
            return;
        // Classes 0 to 3 test the weapon itself. Whatever remains, class 4 included, ignores the
        // weapon and asks about the match's mode.
        const bool holds = m_weaponClass == 0   ? IsWeaponEquip(equip)
                           : m_weaponClass == 1 ? IsVehicleWeaponEquip(equip)
                           : m_weaponClass == 2 ? IsStaticGunEquip(equip)
                           : m_weaponClass == 3 ? IsUtilityEquip(equip)
                                                : IsCraftedWeaponsMode();
        if (holds)
            ++m_count;
    }
    else if (eventType == 5 && m_count >= m_target)
        Judge();
    else if (IsResetEvent(eventType))
        m_count = 0;
}

// ---- vehicles and crafting ----

void ControlAllVehiclesOnceCriterion::ReadDefinition(const Datum*, const Datum*)
{
    std::memset(m_entered, 0, sizeof(m_entered));
}

// Counts different vehicles, not entries: entering 2, then 5, then 2 again gives 2. Leaving a
// vehicle takes nothing off.
void ControlAllVehiclesOnceCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t vehicle = 0;
    // Kept out of the chain below, so that event 2 can set the target and still reach the reset
    // test.
    if (eventType == 2)
        m_target = MatchSpec::GetNumVehicles();
    if (IsResetEvent(eventType))
    {
        m_count = 0;
        std::memset(m_entered, 0, sizeof(m_entered));
    }
    else if (eventType == 12)
    {
        // IndexArg must succeed before m_entered is read, since it supplies the index and keeps it
        // below kVehicleSlots.
        if (IsHumanTeamArg(arguments, 2) && IndexArg(arguments, 1, kVehicleSlots, &vehicle) &&
            m_entered[vehicle] == 0)
        {
            m_entered[vehicle] = 1;
            ++m_count;
        }
    }
    else if (eventType == 5 && m_count >= m_target)
        Judge();
}

void CraftWeaponsCriterion::ReadDefinition(const Datum* definition, const Datum* saved)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    HuxScript::ToString(definition, "?Weapon", &m_weaponName);
    m_mode = ReadMode(definition);
    // Both switches are numbers in the definition, and only exactly 1 turns one on.
    uint32_t anyLevel = 0, fire = 0;
    HuxScript::ToNumber(definition, "?AnyLevel", &anyLevel);
    HuxScript::ToNumber(definition, "?FireOnGettingTarget", &fire);
    m_anyLevel = anyLevel == 1;
    m_fireOnGettingTarget = fire == 1;
    // With m_anyLevel the count runs on across matches: it is loaded here, written by AddSaveKeys
    // and spared by the end-event reset in OnEvent.
    if (saved != nullptr && m_anyLevel)
        ReadSavedCount(saved, "+Count", m_target, &m_count);
}

void CraftWeaponsCriterion::AddSaveKeys(Datum* saved) const
{
    if (m_anyLevel)
        HuxScript::AddNumber(saved, "Count", m_count);
}

// The m_ownTeam >= 0 test refuses events that arrive before event 2 has found the gamer's team;
// without it a team argument of -1 would match the starting value.
bool CraftWeaponsCriterion::Accepts(uint32_t mode, const CriteriaArgList& arguments) const
{
    const int32_t* team = IntArg(arguments, 1);
    return arguments.size() >= 2 && m_mode == mode && team != nullptr && m_ownTeam >= 0 && *team == m_ownTeam;
}

// With no weapon named, every weapon counts. A name is passed on as a list of one.
bool CraftWeaponsCriterion::IsTheWeapon(const CriteriaArgList& arguments) const
{
    return m_weaponName.IsEmpty() || ListsEquipName(arguments, 0, &m_weaponName, 1);
}

void CraftWeaponsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_ownTeam = FindGamerTeam(m_Gamer, m_ownTeam);
    else if (eventType == 20 && Accepts(0, arguments))
    {
        if (IsTheWeapon(arguments))
        {
            ++m_count;
            m_bDirty = true;
        }
        // With the option set, the count is judged during the match; the event 5 branch leaves
        // such criteria out, so the win does not judge them again.
        if (m_fireOnGettingTarget && m_count >= m_target)
            Judge();
    }
    else if (eventType == 21 && Accepts(1, arguments))
    {
        if (IsTheWeapon(arguments))
            ++m_count;
    }
    else if (eventType == 5 && !m_fireOnGettingTarget && m_count >= m_target)
        Judge();
    // Stands after the chain, not in it, so an event that is both judged and an end event has its
    // count compared before it is cleared.
    if (IsEndEvent(eventType) && !m_anyLevel)
        m_count = 0;
}

CraftOnEnemyTurnCriterion::CraftOnEnemyTurnCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                                     int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    // Zero stands for no target here: the event 5 branch refuses it, where a bare 0 >= 0 would
    // pass every win.
    m_target = 0;
}

void CraftOnEnemyTurnCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    m_mode = ReadMode(definition);
}

// Argument 1 is the crafting team and argument 2 the team it is compared with. Alliances 0 and 1
// count; two teams that are both in alliance 0 do not. The crafter's whole alliance must also be
// human.
void CraftOnEnemyTurnCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if ((eventType == 30 && m_mode == 0) || (eventType == 31 && m_mode == 1))
    {
        const int32_t* crafter = IntArg(arguments, 1);
        const int32_t* current = IntArg(arguments, 2);
        if (crafter == nullptr || current == nullptr || !IsMatchTeam(*crafter) || !IsMatchTeam(*current))
            return;
        const int32_t alliance = MatchSpec::GetTeamAlliance(uint32_t(*crafter));
        // The sign test comes first because the cast would turn -1 into 4294967295.
        if (alliance >= 0 && alliance != MatchSpec::GetTeamAlliance(uint32_t(*current)) &&
            MatchSpec::IsAllianceAllHuman(uint32_t(alliance)))
            ++m_count;
    }
    else if (eventType == 5 && m_target != 0 && m_count >= m_target)
        Judge();
    else if (IsResetEvent(eventType))
        m_count = 0;
}

WinByCraftedWeaponsOnlyCriterion::WinByCraftedWeaponsOnlyCriterion(const HuxPlatform::Gamer& gamer,
                                                                   uint32_t criterionID, int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    m_bTarget = false;
}

// One shot by a human team outside crafted weapons mode disarms the criterion until the next reset
// event.
void WinByCraftedWeaponsOnlyCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (IsResetEvent(eventType))
        m_armed = true;
    else if (eventType == 11 && IsHumanTeamArg(arguments, 2) && !IsCraftedWeaponsMode())
        m_armed = false;
    else if (eventType == 5 && m_armed)
        Judge();
}

// ---- poison and health ----

PoisonEnemiesCriterion::PoisonEnemiesCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                               int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    Forget();
}

// A free slot is -1 because 0 is a valid creature index.
void PoisonEnemiesCriterion::Forget()
{
    for (int32_t& id : m_poisoned)
        id = -1;
}

// A count of 5 gives a fixed target of 5, and 20 is cut to kSkurlSlots. A count of 0 or less gives
// kSkurlSlots until event 2 works out the number from the match. The target thus never exceeds the
// array that the loops in OnEvent walk.
void PoisonEnemiesCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    int32_t count = -1;
    HuxScript::ToNumber(definition, "?Count", &count);
    m_target = count > 0 && uint32_t(count) < kSkurlSlots ? uint32_t(count) : kSkurlSlots;
    m_targetFromMatch = count <= 0;
}

void PoisonEnemiesCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t victim = 0;
    // Adds up the creatures of all computer teams. Three teams of 6 make 18, which is cut to the
    // 16 entries of the list.
    if (eventType == 2 && m_targetFromMatch)
    {
        uint32_t computer = 0;
        const uint32_t teams = MatchSpec::GetNumTeams();
        for (uint32_t t = 0; t < teams && t < kMatchTeamCapacity; ++t)
            if (MatchSpec::IsTeamComputer(t))
                computer += MatchSpec::GetTeamSkurlCount(t);
        m_target = computer < kSkurlSlots ? computer : kSkurlSlots;
    }
    if (IsResetEvent(eventType))
        Forget();
    else if (eventType == 14)
    {
        if (!IsHumanTeamArg(arguments, 2) || !IsComputerTeamArg(arguments, 1) || m_target == 0 ||
            !IndexArg(arguments, 0, kSkurlSlots, &victim))
            return;
        // Slots fill from the front and are emptied only all together, so the first -1 proves that
        // the victim is not listed further on. With target 2 and victims 4, 4, 0, creature 4 takes
        // slot 0, the repeat returns and creature 0 takes slot 1. Once the m_target slots are
        // full, a new victim is dropped.
        for (uint32_t i = 0; i < m_target; ++i)
        {
            if (m_poisoned[i] == int32_t(victim))
                return;
            if (m_poisoned[i] == -1)
            {
                m_poisoned[i] = int32_t(victim);
                return;
            }
        }
    }
    else if (eventType == 5)
    {
        // The loop looks at m_target slots only, so recorded cannot exceed the target and equality
        // is enough.
        uint32_t recorded = 0;
        for (uint32_t i = 0; i < m_target; ++i)
            if (m_poisoned[i] != -1)
                ++recorded;
        if (recorded == m_target)
            Judge();
    }
}

EndMissionWithMoreHealthCriterion::EndMissionWithMoreHealthCriterion(const HuxPlatform::Gamer& gamer,
                                                                     uint32_t criterionID, int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    Forget();
}

// A slot left like this cannot pass the comparison at event 5, since a health of 0 is greater than
// no unsigned number.
void EndMissionWithMoreHealthCriterion::Forget()
{
    for (uint32_t i = 0; i < kSkurlSlots; ++i)
    {
        m_startHealth[i] = kNone;
        m_health[i] = 0;
    }
}

// Follows health through the events after a snapshot at event 2. From a start of 100, a hit of 30
// and a heal of 50 give 120, which passes at event 5.
void EndMissionWithMoreHealthCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t entry = 0;
    if (eventType == 2)
    {
        // The order counts: both fills read m_ownTeam through the pointer, so it must be found
        // first, and a later Forget would wipe what they wrote.
        m_ownTeam = FindGamerTeam(m_Gamer, m_ownTeam);
        Forget();
        FillSkurlHealth(m_startHealth, IsTeam, &m_ownTeam);
        FillSkurlHealth(m_health, IsTeam, &m_ownTeam);
    }
    else if (IsEndEvent(eventType))
        Forget();
    else if ((eventType == 7 || eventType == 9 || eventType == 14) &&
             IndexArg(arguments, 0, kSkurlSlots, &entry))
    {
        const int32_t* amount = IntArg(arguments, 3);
        // Health is unsigned, so taking 40 from 30 would wrap to 4294967286; a larger amount is
        // therefore not taken off.
        if (amount != nullptr && *amount >= 0 && m_health[entry] >= uint32_t(*amount))
            m_health[entry] -= uint32_t(*amount);
    }
    else if (eventType == 10 && IndexArg(arguments, 0, kSkurlSlots, &entry))
        m_health[entry] = AddAmountArg(m_health[entry], arguments, 1);
    else if (eventType == 5)
    {
        // One creature above its starting health is enough, and the return keeps a second one from
        // judging again.
        for (uint32_t i = 0; i < kSkurlSlots; ++i)
            if (m_health[i] > m_startHealth[i])
            {
                Judge();
                return;
            }
    }
}

// ---- the match's conditions ----

void SuddenDeathAtWinCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToBool(definition, "?ShouldBeSuddenDeath", &m_wanted);
}

// The two flags must be equal, so with m_wanted false a win passes only if event 19 did not come.
void SuddenDeathAtWinCriterion::OnEvent(int32_t eventType, const CriteriaArgList&)
{
    if (IsResetEvent(eventType))
        m_happened = false;
    else if (eventType == 19)
        m_happened = true;
    else if (eventType == 5 && m_happened == m_wanted)
        Judge();
}

// In these three events argument 1 is the team of the creature that was hurt and argument 3 the
// amount, summed over all human teams.
void DontLoseHealthCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (IsResetEvent(eventType))
        m_loss = 0;
    else if ((eventType == 7 || eventType == 9 || eventType == 14) && IsHumanTeamArg(arguments, 1))
        m_loss = AddAmountArg(m_loss, arguments, 3);
    else if (eventType == 5 && m_loss == 0)
        Judge();
}

// A win without any vehicle entered does not pass, and a single exit by any human team spoils the
// match.
void NeverLeaveVehicleCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (IsResetEvent(eventType))
        m_entries = m_exits = 0;
    else if (eventType == 12 && IsHumanTeamArg(arguments, 2))
        ++m_entries;
    else if (eventType == 13 && IsHumanTeamArg(arguments, 1))
        ++m_exits;
    else if (eventType == 5 && m_entries != 0 && m_exits == 0)
        Judge();
}

void CompleteLevelWithTimeLeftCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Seconds", &m_seconds);
}

void CompleteLevelWithTimeLeftCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    // Fetched on every event, whatever index 5 holds there, so the value is looked at only after
    // the tests for event 5 and null.
    const float* roundTime = FloatArg(arguments, 5);
    if (eventType == 5 && roundTime != nullptr && *roundTime >= m_seconds)
        Judge();
}

void CompleteMissionInTurnLimitCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?MaxTurns", &m_maxTurns);
    HuxScript::ToBool(definition, "?CountAITurns", &m_countAITurns);
}

// The limit is inclusive: with m_maxTurns at 5, a win after five counted turns passes and one
// after six does not.
void CompleteMissionInTurnLimitCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    // A lost or unfinished match keeps its turns: only a start or a restart counts afresh.
    if (eventType == 2 || eventType == 6)
        m_turns = 0;
    else if (eventType == 18 && (m_countAITurns || IsHumanTeamArg(arguments, 1)))
        ++m_turns;
    else if (eventType == 5 && m_turns <= m_maxTurns)
        Judge();
}

void KeepSkurlAliveCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?SkurlID", &m_skurlID);
}

// Event 7 for this creature fails the match whichever team caused it, as only argument 0 is looked
// at.
void KeepSkurlAliveCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_alive = true;
    else if (eventType == 7 && IsSkurlArg(arguments, 0, m_skurlID))
        m_alive = false;
    else if (eventType == 5 && m_alive)
        Judge();
}

// The order of the tests matters: type holds the event's value only once IndexArg has succeeded,
// and only then may it be asked whether it is driveable.
void DontDamageVehicleCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t type = 0;
    if (IsResetEvent(eventType))
        m_damage = 0;
    else if (eventType == 22 && IsHumanTeamArg(arguments, 3) &&
             IndexArg(arguments, 0, kVehicleTypeCount, &type) && IsDriveableVehicleType(type))
        m_damage = AddAmountArg(m_damage, arguments, 2);
    else if (eventType == 5 && m_damage == 0)
        Judge();
}

// Collects different building numbers. Taking 3, 5 and 3 again leaves {3, 5}, so taken is 2 and
// the criterion is complete only if the last named count was 2. A later taking by a computer team
// removes nothing.
void ControllAllBuildingsOnceCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    // One more than the seven entries of m_buildings, so the comparison at event 5 cannot hold
    // until event 15 has named a count.
    if (eventType == 2)
        m_target = 8;
    if (IsResetEvent(eventType))
        std::memset(m_buildings, 0, sizeof(m_buildings));
    else if (eventType == 15)
    {
        // Every taking names the building count, also one by a computer team.
        if (const int32_t* count = IntArg(arguments, 3))
            m_target = uint32_t(*count);
        const int32_t* building = IntArg(arguments, 2);
        // Building number 0 is refused because 0 marks a free entry.
        if (!IsHumanTeamArg(arguments, 1) || building == nullptr || *building == 0)
            return;
        // Entries fill without gaps, so either the number itself or the first free entry ends the
        // search; an eighth different number finds no place.
        for (int32_t& entry : m_buildings)
            if (entry == 0 || entry == *building)
            {
                entry = *building;
                return;
            }
    }
    else if (eventType == 5)
    {
        // Held as the comparison: a different count clears also an earlier completion.
        uint32_t taken = 0;
        for (int32_t entry : m_buildings)
            if (entry != 0)
                ++taken;
        SetComplete(taken == m_target);
    }
}
