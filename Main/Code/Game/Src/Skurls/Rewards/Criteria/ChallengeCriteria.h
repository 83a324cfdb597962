// The challenge criteria: kills with chosen weapons or kinds of weapon, vehicles controlled,
// crafting, poison, health, sudden death, forbidden weapons, time and turn limits, a creature
// kept alive, vehicles left undamaged and buildings taken. The criterion factory makes them by
// type number; the match-scoped state they keep lives only in memory.
#pragma once

#include "Skurls/Rewards/Criteria/CatalogueCriterion.h"
#include "Skurls/Rewards/Criteria/CriterionRules.h"
#include "XBase/XString.h"

// The count lives for one match, or across matches when m_persistent is set, which also turns on
// the save key and judging in mid-match.
class GetKillsWithWeaponCriterion : public CatalogueType<12, 7, CountingCriterion>
{
public:
    GetKillsWithWeaponCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    // How many entries of m_weapons were read; the weapon test is given both.
    uint32_t m_weaponCount = 0;
    XString m_weapons[10];
    bool m_persistent = false;
};

// Chooses by kind of weapon where the class above goes by name. Its count is not saved and lasts
// for one match.
class GetKillsWithWeaponTypeCriterion : public CatalogueType<13, 7, CountingCriterion>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // Position in kWeaponClasses, 0 to 4.
    uint32_t m_weaponClass = 0;
};

// The target comes from the match, not the definition; until event 2 it stays at the base's
// 4294967295.
class ControlAllVehiclesOnceCriterion : public CatalogueType<14, 7, CountingCriterion>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // One mark per vehicle index, set to 1 on the first entry by a human team, which keeps a
    // second entry from counting.
    uint8_t m_entered[CriterionRules::kVehicleSlots] = {};
};

// Follows either crafting or dismantling, never both, and only by the gamer's own team.
class CraftWeaponsCriterion : public CatalogueType<15, 7, CountingCriterion>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    // Departs from the kSave_CompletedFirst order that the catalogue base gives.
    SaveOrder GetSaveOrder() const override { return kSave_CompletedLast; }
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    // Filters by mode and team; IsTheWeapon is asked afterwards, only for events that pass.
    bool Accepts(uint32_t mode, const CriteriaArgList& arguments) const;
    bool IsTheWeapon(const CriteriaArgList& arguments) const;

    uint32_t m_mode = 0;
    // Found at event 2; -1 before that, which Accepts refuses.
    int32_t m_ownTeam = -1;
    // Left empty, it lets any weapon count.
    XString m_weaponName;
    // Keeps the count when a match ends and puts it in the save.
    bool m_anyLevel = false;
    // Judges on the crafting event that finds the target reached, instead of at event 5.
    bool m_fireOnGettingTarget = false;
};

// Shares the mode words of CraftWeaponsCriterion but listens to events 30 and 31, which carry two
// teams to compare.
class CraftOnEnemyTurnCriterion : public CatalogueType<16, 7, CountingCriterion>
{
public:
    CraftOnEnemyTurnCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_mode = 0;
};

// Takes no parameters, so the base's empty ReadDefinition serves.
class WinByCraftedWeaponsOnlyCriterion : public CatalogueType<17>
{
public:
    WinByCraftedWeaponsOnlyCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                     int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    // Starts false: a reset event has to arm it before a win can pass.
    bool m_armed = false;
};

// The constructor has to call Forget, since m_poisoned has no initial values of its own and a 0
// there would mean creature 0.
class PoisonEnemiesCriterion : public CatalogueType<18>
{
public:
    PoisonEnemiesCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    void Forget();

    // Creature indices without repeats, packed from the front, with -1 in the free slots.
    int32_t m_poisoned[CriterionRules::kSkurlSlots];
    // At most the 16 entries the record list holds.
    uint32_t m_target = CriterionRules::kSkurlSlots;
    // True when the definition gives no positive count, so that event 2 recounts the target for
    // each match.
    bool m_targetFromMatch = true;
};

// Holds two arrays with the same creature index: the snapshot stays as it was while the other
// follows hits and heals.
class EndMissionWithMoreHealthCriterion : public CatalogueType<19>
{
public:
    EndMissionWithMoreHealthCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID,
                                      int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    void Forget();

    uint32_t m_startHealth[CriterionRules::kSkurlSlots];
    uint32_t m_health[CriterionRules::kSkurlSlots];
    // Passed by address to the IsTeam filter, so it must be up to date before the health is filled
    // in.
    int32_t m_ownTeam = -1;
};

class SuddenDeathAtWinCriterion : public CatalogueType<20>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // The answer the definition asks for; by default, a win without sudden death.
    bool m_wanted = false;
    bool m_happened = false;
};

// No listed weapon used by a human team in the won match.
class DontUseWeaponCriterion : public CatalogueType<21, 7, WeaponUseCriterion>
{
public:
    using CatalogueType::CatalogueType;

protected:
    // The base compares its flag with this answer, so false passes a win in which no listed weapon
    // was fired.
    bool WantsUse() const override { return false; }
};

// Any loss above zero fails the match, and healing does not make up for it.
class DontLoseHealthCriterion : public CatalogueType<22>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    uint32_t m_loss = 0;
};

class NeverLeaveVehicleCriterion : public CatalogueType<23>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    // Totals over all human teams, not kept per vehicle or per team.
    uint32_t m_entries = 0;
    uint32_t m_exits = 0;
};

class CompleteLevelWithTimeLeftCriterion : public CatalogueType<24>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // The largest finite float, so no ordinary time reaches it unless the definition gives a lower
    // one.
    float m_seconds = 3.4028235e38f;
};

// The count goes by event 18, and turns of other than human teams are left out unless
// m_countAITurns is set.
class CompleteMissionInTurnLimitCriterion : public CatalogueType<25>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_maxTurns = 99;
    uint32_t m_turns = 0;
    bool m_countAITurns = false;
};

class KeepSkurlAliveCriterion : public CatalogueType<26>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    // Compared with argument 0 of event 7; kNone until the definition names a creature.
    uint32_t m_skurlID = CriterionRules::kNone;
    // Set by event 2, so a win without a match start before it does not pass.
    bool m_alive = false;
};

// Only damage by human teams to driveable vehicle types is summed; other vehicles may be hit
// freely.
class DontDamageVehicleCriterion : public CatalogueType<27>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    uint32_t m_damage = 0;
};

class ControllAllBuildingsOnceCriterion : public CatalogueType<28>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    // Building numbers taken so far, 0 for a free entry.
    int32_t m_buildings[7] = {};
    // Replaced by the count that each event 15 names, and put back to 8 by event 2.
    uint32_t m_target = 8;
};
