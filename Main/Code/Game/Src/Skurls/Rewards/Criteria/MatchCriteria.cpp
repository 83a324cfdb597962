/*
 * Judges criteria whose answer depends on how a match goes. ReadDefinition takes a criterion's
 * parameters, and OnEvent then gathers counts or marks from the events of play. A win (event 5) is
 * where the match criteria test what they gathered and call Judge, while a start or another ending
 * clears it, so nothing carries over from one match to the next. Targets that depend on the match
 * are taken from MatchSpec at the start event. MissionCompleteCriterion differs: its count lasts
 * across matches, is saved, and can be filled from the gamer's stored mission record.
 */
#include "Skurls/Rewards/Criteria/MatchCriteria.h"

#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchRecord.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/Criteria/CriterionRules.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using namespace CriterionRules;
using HuxScript::Datum;

namespace
{
constexpr const char* kCrateTypes[] = {"weapon", "utility", "health", "cog", "vehicle"};
constexpr const char* kVehicleWords[] = {"tank",   "helicopter",   "mech",   "machine gun",
                                         "mortar", "flamethrower", "sniper", "drill boat"};

// Held at the table capacity so that loops over MatchSpec's vehicle entries stay inside it.
uint32_t MatchVehicleCount()
{
    const uint32_t count = MatchSpec::GetNumVehicles();
    return count < kMatchVehicleCapacity ? count : kMatchVehicleCapacity;
}
} // namespace

// ---- crates ----

void CrateCollectedCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Time", &m_time);
    HuxScript::ToNumber(definition, "Count", &m_target);
    XString type;
    HuxScript::ToString(definition, "?Type", &type);
    // Words map to 1 to 5 in list order, so "cog" gives 4. Type 6 means any crate, and an unlisted
    // word also ends up there.
    m_crateType = type.IsEmpty() ? 6 : FindText(type, kCrateTypes, 5, 1, 6, true);
    m_collectWithGadget = false;
    HuxScript::ToBool(definition, "?CollectWithGadget", &m_collectWithGadget);
    XString gadget;
    HuxScript::ToString(definition, "?RequiredGadget", &gadget);
    // Needs the flag read just above; the name is looked up only when the flag asks for a gadget.
    if (m_collectWithGadget && !gadget.IsEmpty())
        m_requiredEquip = GetEquipIndex(gadget);
}

void CrateCollectedCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 0)
    {
        const int32_t* team = IntArg(arguments, 1);
        // Crates collected by other teams, including other human players, do not count.
        if (team == nullptr || !IsGamersTeam(*team, m_Gamer))
            return;
        const int32_t* equip = IntArg(arguments, 2);
        // A missing equipment cell is treated as nothing in use.
        const uint32_t inUse = equip != nullptr ? uint32_t(*equip) : kEquipNothing;
        if (m_crateType == 6)
        {
            if (!m_collectWithGadget || inUse == m_requiredEquip)
                ++m_count;
            return;
        }
        const int32_t* crate = IntArg(arguments, 0);
        if (crate != nullptr && *crate >= 0 && uint32_t(*crate) == m_crateType)
            ++m_count;
    }
    else if (eventType == 5)
    {
        // Tested only on a win, so reaching the target in mid-match is not enough. With target 5
        // and 7 collected, the count is held at 5 and the criterion is judged.
        if (m_count >= m_target)
        {
            m_count = m_target;
            Judge();
        }
    }
    else if (IsResetEvent(eventType))
        m_count = 0;
}

// ---- missions ----

MissionCompleteCriterion::MissionCompleteCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                                   int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    // One completion is the target unless the definition's "?Count" replaces it.
    m_target = 1;
}

// Asks the gamer's save data how often the mission was completed. Ids there are one lower than in
// the definition, so id 0 is refused before the subtraction could wrap, and kNone means no mission
// was set. A result of 0 from the save data is taken as success.
bool MissionCompleteCriterion::StoredCount(uint32_t* count) const
{
    if (m_missionIDToMatch == 0 || m_missionIDToMatch == kNone)
        return false;
    return SaveData::GetMissionCompleted(m_Gamer.GetGamerCode(), m_missionIDToMatch - 1, count) == 0;
}

void MissionCompleteCriterion::ReadDefinition(const Datum* definition, const Datum* saved)
{
    HuxScript::ToNumber(definition, "?MissionID", &m_missionIDToMatch);
    HuxScript::ToNumber(definition, "?Count", &m_target);
    m_needSuccess = ReadFlag(definition, "?NeedSuccess", true);
    m_needRestart = ReadFlag(definition, "?NeedRestart", false);
    m_needCompletion = ReadFlag(definition, "?NeedCompletion", false);
    if (saved != nullptr)
        ReadSavedCount(saved, "+Count", m_target, &m_count);
    // The criterion's own saved count comes first; the gamer's mission record is used only when
    // that gave nothing.
    if (m_count == 0)
    {
        uint32_t stored = 0;
        m_count = StoredCount(&stored) ? stored : 0;
    }
    // With target 3 and 5 stored completions, the count becomes 3 and the criterion is complete
    // but not confirmed, since play did not do it now.
    if (m_count >= m_target)
    {
        SetComplete(true);
        m_count = m_target;
    }
    SetProgress(m_count, m_target);
}

void MissionCompleteCriterion::AddSaveKeys(Datum* saved) const
{
    HuxScript::AddNumber(saved, "Count", m_count);
}

void MissionCompleteCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    // Stops counting once the target is met, so later matches neither change the count nor confirm
    // a completion that was loaded.
    if (IsComplete(false))
        return;
    // Each flag admits one kind of ending, and they combine: with success and completion both set,
    // a win and a loss each count.
    const bool counts = (eventType == 5 && m_needSuccess) || (eventType == 6 && m_needRestart) ||
                        (eventType == 4 && m_needCompletion);
    const int32_t* mission = IntArg(arguments, 0);
    if (!counts || m_missionIDToMatch == kNone || mission == nullptr || *mission < 0 ||
        uint32_t(*mission) != m_missionIDToMatch)
        return;
    // Every counted match confirms and marks dirty, not just the last one, so partial progress
    // such as 2 of 3 is saved too.
    ++m_count;
    m_bConfirmed = true;
    m_bDirty = true;
    if (m_count >= m_target)
    {
        m_count = m_target;
        SetComplete(true);
    }
    SetProgress(m_count, m_target);
}

// Goes by the count, not the base class's flag, so code that completes the criterion must also
// raise the count.
bool MissionCompleteCriterion::IsComplete(bool requireConfirmed) const
{
    return m_count >= m_target && (!requireConfirmed || m_bConfirmed);
}

void MissionCompleteCriterion::ForceComplete()
{
    Criterion::ForceComplete();
    // The base call sets only the flag; without this IsComplete would still answer false.
    if (m_count < m_target)
    {
        m_count = m_target;
        m_bDirty = true;
    }
}

void MissionCompleteCriterion::RefreshProgress()
{
    uint32_t stored = 0;
    // Only an empty count is filled from the record, so progress already gathered here is never
    // overwritten.
    if (m_count == 0 && StoredCount(&stored))
    {
        m_count = stored;
        m_bDirty = true;
    }
}

// ---- named creatures ----

void KillSkurlLastCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?SkurlToKillID", &m_skurlID);
}

void KillSkurlLastCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 7)
    {
        if (!IsSkurlArg(arguments, 0, m_skurlID))
            return;
        m_killed = true;
        // The turn is kept with the kill because the win must come on the same turn: a kill on
        // turn 6 and a win reported on turn 7 do not qualify.
        if (const int32_t* turn = IntArg(arguments, 4))
            m_killTurn = *turn;
    }
    else if (eventType == 5)
    {
        const int32_t* turn = IntArg(arguments, 2);
        // A result without a turn cell is read as turn 0.
        if (m_killed && (turn != nullptr ? *turn : 0) == m_killTurn)
            Judge();
    }
    else if (IsResetEvent(eventType))
    {
        m_killed = false;
        m_killTurn = -1;
    }
}

void KillSkurlFirstCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?SkurlToKillID", &m_skurlID);
}

void KillSkurlFirstCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 7)
    {
        // Only computer creatures killed by a human team enter the order of kills, so other deaths
        // before them do not spoil the first place.
        if (!IsHumanTeamArg(arguments, 2) || !IsComputerTeamArg(arguments, 1))
            return;
        const int32_t* victim = IntArg(arguments, 0);
        // The counter, not the victim id, marks the first kill: if that kill has no readable
        // victim, the place is still used up and stays -1.
        if (m_killsCounted == 0)
            m_firstVictim = victim != nullptr ? *victim : -1;
        ++m_killsCounted;
    }
    else if (eventType == 5)
    {
        // The sign test keeps "no victim", -1, from matching an id of kNone after the cast.
        if (m_firstVictim >= 0 && uint32_t(m_firstVictim) == m_skurlID)
            Judge();
    }
    else if (IsResetEvent(eventType))
    {
        m_firstVictim = -1;
        m_killsCounted = 0;
    }
}

// ---- kills by vehicle and by weapon ----

void KillSkurlWithVehicleCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "?Count", &m_target);
    // A count of 0 in the definition asks for every computer creature. This is remembered
    // separately because m_target itself is overwritten at each match start.
    m_targetFromMatch = m_target == 0;
}

void KillSkurlWithVehicleCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    // Stands before the reset test because event 2 is also a reset event and would be taken by
    // that branch.
    if (eventType == 2 && m_targetFromMatch)
        m_target = CountComputerSkurls();
    if (IsResetEvent(eventType))
        m_count = 0;
    else if (eventType == 7)
    {
        const int32_t* killer = IntArg(arguments, 2);
        const int32_t* victim = IntArg(arguments, 1);
        uint32_t equip = 0;
        // The order matters: IsHumanTeamArg proves the killer cell is present before it is
        // dereferenced, and IndexArg fills equip before it is classified.
        if (IsHumanTeamArg(arguments, 2) && victim != nullptr && AreEnemies(*killer, *victim) &&
            IndexArg(arguments, 5, kEquipSlots, &equip) && IsVehicleWeaponEquip(equip))
            ++m_count;
    }
    else if (eventType == 5 && m_target != 0 && m_count >= m_target)
        Judge();
}

void KillLastSkurlWithWeapon::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToString(definition, "?Weapon", &m_weaponName);
}

void KillLastSkurlWithWeapon::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    uint32_t equip = 0;
    if (eventType == 7)
    {
        if (IsHumanTeamArg(arguments, 2) && IsComputerTeamArg(arguments, 1) &&
            IndexArg(arguments, 5, kEquipSlots, &equip))
            m_lastWeapon = equip;
    }
    else if (eventType == 5)
    {
        if (GetEquipIndex(m_weaponName) == m_lastWeapon)
            Judge();
    }
    else if (IsResetEvent(eventType))
        m_lastWeapon = kEquipNothing;
}

// ---- the won match ----

void FinishLevelWithAllBuildingsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const bool* held = BoolArg(arguments, 4);
    if (eventType == 5 && held != nullptr && *held)
        Judge();
}

NoFriendlySkurlsDieCriterion::NoFriendlySkurlsDieCriterion(const HuxPlatform::Gamer& gamer,
                                                           uint32_t criterionID, int32_t missionID)
    : CatalogueType(gamer, criterionID, missionID)
{
    m_bTarget = false;
}

void NoFriendlySkurlsDieCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_ownTeam = FindFirstHumanTeam();
    if (IsResetEvent(eventType))
        m_friendlyDied = false;
    else if (eventType == 7)
    {
        const int32_t* team = IntArg(arguments, 1);
        if (!IsComplete(false) && team != nullptr && m_ownTeam >= 0 && *team == m_ownTeam)
            m_friendlyDied = true;
    }
    else if (eventType == 5 && !IsComplete(false) && !m_friendlyDied)
        Judge();
}

void KillAllEnemySkurlsCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    const int32_t* alive = IntArg(arguments, 3);
    if (eventType == 5 && !IsComplete(false) && alive != nullptr && *alive == 0)
        Judge();
}

void DestroyAllVehiclesCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    XString vehicle;
    HuxScript::ToString(definition, "?Vehicle", &vehicle);
    m_vehicleType = FindText(vehicle, kVehicleWords, 8, 1, 9, true);
}

void DestroyAllVehiclesCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_target = MatchSpec::GetNumVehicles();
    if (IsResetEvent(eventType))
        m_count = 0;
    else if (eventType == 23)
    {
        const int32_t* type = IntArg(arguments, 0);
        if (IsHumanTeamArg(arguments, 3) &&
            (m_vehicleType == 9 || (type != nullptr && *type >= 0 && uint32_t(*type) == m_vehicleType)))
            ++m_count;
    }
    else if (eventType == 5 && m_count >= m_target)
        Judge();
}

void KillVitalSkurlLastCriterion::ReadDefinition(const Datum* definition, const Datum*)
{
    HuxScript::ToNumber(definition, "SkurlID", &m_vitalSkurlID);
}

void KillVitalSkurlLastCriterion::OnEvent(int32_t eventType, const CriteriaArgList& arguments)
{
    if (eventType == 2)
        m_target = CountComputerSkurls();
    if (IsResetEvent(eventType))
    {
        m_vitalKilled = false;
        m_kills = 0;
    }
    else if (eventType == 7)
    {
        const int32_t* killer = IntArg(arguments, 2);
        const int32_t* victim = IntArg(arguments, 1);
        if (!IsHumanTeamArg(arguments, 2) || victim == nullptr || !AreEnemies(*killer, *victim))
            return;
        ++m_kills;
        if (IsSkurlArg(arguments, 0, m_vitalSkurlID))
            m_vitalKilled = true;
    }
    else if (eventType == 5 && m_vitalKilled && m_target != 0 && m_kills >= m_target)
        Judge();
}

void FinishLevelWithAllVehiclesCriterion::OnEvent(int32_t eventType, const CriteriaArgList&)
{
    if (eventType != 5)
        return;
    uint32_t wanted = 0;
    const uint32_t vehicles = MatchVehicleCount();
    for (uint32_t v = 0; v < vehicles; ++v)
        if (IsDriveableVehicleType(MatchSpec::GetVehicleType(v)))
            ++wanted;
    uint32_t manned = 0;
    if (const VehicleMan* pool = VehicleMan::Get())
    {
        for (uint32_t id = 0; id < kVehicleSlots; ++id)
        {
            BaseVehicle* vehicle = pool->GetVehicle(id);
            if (vehicle != nullptr && vehicle->IsAlive() &&
                IsDriveableVehicleType(vehicle->GetVehicleType()) && IsHumanTeam(vehicle->GetOccupantTeam()))
                ++manned;
        }
    }
    if (wanted == manned)
        Judge();
}
