// The career criteria: kills with crafted weapons and oil barrels, health at the end, kills in
// one turn, drownings, a running kill total, crafted sets, and what the player's career holds
// (training medals, rank, missions, game types played, objectives, subgoals, customisation)
// with the vehicles a match asks to enter or to leave alone. The career classes recompute
// their condition from the save data and the services at each judging event.
#pragma once

#include <vector>

#include "Skurls/Rewards/Criteria/CatalogueCriterion.h"
#include "Skurls/Rewards/Criteria/CriterionRules.h"
#include "XBase/XString.h"

// Match-bound: a kill counts only after its weapon has been crafted, so the flags and the count
// belong together and are cleared together.
class KillSkurlsWithCraftedWeaponCriterion : public CatalogueType<29>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // One flag for each equip index, set by a human team's craft and tested when a kill names that
    // index.
    uint8_t m_crafted[CriterionRules::kEquipSlots] = {};
    // Zero means that no target is set, and OnEvent then never judges.
    uint32_t m_target = 0;
    uint32_t m_count = 0;
};

class KillSkurlWithOilBarrelCriterion : public CatalogueType<30>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    // Indexed by the victim's skurl slot; holds the last source that hurt it, so that a death can
    // be traced to damage reported earlier.
    int32_t m_hitSources[CriterionRules::kSkurlSlots] = {};
    bool m_success = false;
};

// Follows the human teams' health through the events and looks at it once, at the end of the
// match.
class FinishWithSkurlHealthCriterion : public CatalogueType<31>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    bool Qualifies(uint32_t entry) const;

    // A required health of 0 would let any living skurl qualify, so the field starts at kNone
    // instead.
    uint32_t m_requiredHealth = CriterionRules::kNone;
    // Zero stands for dead as well as for slots not filled at reset; neither qualifies, and
    // healing does not raise them.
    uint32_t m_health[CriterionRules::kSkurlSlots] = {};
    int32_t m_skurlID = -1;
    // 0 unless its key says otherwise: a count asked for but not given is met by none.
    uint32_t m_requiredSkurlCount = 0;
    bool m_useRequiredSkurlCount = false;
};

// Has two time spans: the kill count lasts one turn, the reached flag the whole match.
class KillSkurlsInATurnCriterion : public CatalogueType<32>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // Sets completion once and confirms each time, whether called during the match or at its end.
    void JudgeOnce();

    // A target of 0 would be reached at the first death event, even one that does not count as a
    // kill.
    uint32_t m_target = CriterionRules::kNone;
    uint32_t m_killsThisTurn = 0;
    bool m_reached = false;
    bool m_instant = false;
};

// A plain counter: cleared at reset, raised by drownings, compared at event 5.
class DrownSkurlsCriterion : public CatalogueType<33>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_count = 0;
    // With 0 here the first event 5 would pass without a single drowning.
    uint32_t m_target = CriterionRules::kNone;
};

// Keeps no state of its own; each judgement comes from the saved training entries and the round
// just finished.
class GetGoldOnAllTrainingLevelsCriterion : public CatalogueType<35>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};

// The kill total is the count; it outlives every match.
class KillNumSkurlsCriterion : public CatalogueType<36, 7, CountedCriterion>
{
public:
    // Declared instead of inherited because the count and target live in CountedCriterion and the
    // target has to start at 0.
    KillNumSkurlsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;
};

// Progress survives between matches as one saved flag for each listed weapon, and the definition's
// order decides which flag belongs to which weapon.
class CraftSelectedWeapons : public CatalogueType<37>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    // Same length and order as m_crafted: entry i of one describes entry i of the other, so both
    // must grow together.
    std::vector<uint32_t> m_equips;
    std::vector<bool> m_crafted;
    // Filled at event 2; while it is negative no craft is counted.
    int32_t m_ownTeam = -1;
};

class GetRankCriterion : public CatalogueType<38, 1>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    XString m_tierName;
};

// Stores no count: the number of missions done is found again from the unlocked progress locks
// each time.
class CompleteNumMissionsCriterion : public CatalogueType<39, 1>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
    XString m_typeText;
    XString m_prefix;
    XString m_suffix;
    // The value 5 belongs to no known mission type; ReadDefinition replaces it with 1 to 4 when
    // the type text is recognised.
    uint32_t m_matchKind = 5;
};

// Counts matches across sessions, with optional demands for a win, for sudden death, or for an
// unbroken run of wins.
class PlayGameTypeCriterion : public CatalogueType<40, 6, CountedCriterion>
{
public:
    PlayGameTypeCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    void CountMatch(const CriteriaArgList& arguments);

    bool m_online = false;
    uint32_t m_matchType = 5;
    // Game types that count, with 6 as an empty place; all four start empty, so nothing matches
    // until a type is read.
    uint32_t m_gameTypes[4] = {6, 6, 6, 6};
    int32_t m_ownTeam = -1;
    bool m_needsWin = false;
    bool m_lossResetsCount = false;
    bool m_needsSuddenDeath = false;
    // State of the current match, unlike m_needsSuddenDeath, which comes from the definition.
    bool m_suddenDeath = false;
};

class WinAllSkurlsInBuildingCriterion : public CatalogueType<41>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    bool m_onlineOnly = false;
};

// Counts events and not distinct objectives: the same listed objective reported twice adds 2.
class CompleteObjectiveCriteron : public CatalogueType<42, 1, CountedCriterion>
{
public:
    CompleteObjectiveCriteron(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    // Lock IDs converted once from the definition's texts, so events are matched by number and not
    // by string.
    std::vector<uint32_t> m_objectives;
};

class CompleteNumSubgoalsCriteron : public CatalogueType<43, 1>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
};

// Saves under the subgoals' type: it answers type 43.
class UnlockAllCustomisationsCriterion : public CatalogueType<43, 1>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
};

// Needs no definition, since the required reward types are fixed in OnEvent.
class FullyCustomiseSkurlsCriterion : public CatalogueType<45, 1>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};

// Success is the default: the flag starts false and only a listed vehicle entered by a human team
// changes it.
class DontEnterVehicleCriterion : public CatalogueType<46>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_vehicleCount = 0;
    XString m_vehicles[9];
    bool m_entered = false;
};

// A listed weapon used by a human team in the won match.
class UseWeaponCriterion : public CatalogueType<47, 7, WeaponUseCriterion>
{
public:
    using CatalogueType::CatalogueType;

protected:
    bool WantsUse() const override { return true; }
};

// The chosen types last as long as the definition, while the target and the entries belong to one
// match.
class EnterAllVehiclesOfTypeCriterion : public CatalogueType<48>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
    uint32_t m_count = 0;
    // Indexed by vehicle type, while m_entered below is indexed by the individual vehicle; the two
    // indexes must not be mixed.
    uint8_t m_selected[9] = {};
    uint8_t m_entered[CriterionRules::kVehicleSlots] = {};
};
