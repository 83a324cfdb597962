// The match criteria: crates collected, missions completed, kills of named or vital creatures,
// kills with vehicles or a named weapon, and the conditions a won match is judged on
// (buildings, vehicles, friendly losses, enemy survivors). The criterion factory makes them by
// type number; the criteria service loads them, hands them the criteria events and saves them.
#pragma once

#include "Skurls/Rewards/Criteria/CatalogueCriterion.h"
#include "XBase/XString.h"

class CrateCollectedCriterion : public CatalogueType<0, 7, CountingCriterion>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
    // A time limit of 0 or more: the criterion hears events as they are posted.
    bool IsImmediate() const override { return m_time >= 0.0f; }
    void Update(float time) override { (void)time; }

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    float m_time = -1.0f;
    uint32_t m_crateType = 6;
    bool m_collectWithGadget = false;
    // "Nothing" until a gadget is named, so a gadget requirement without a name counts only
    // crates taken with no gadget.
    uint32_t m_requiredEquip = 50;
};

// Types 1 and 2: a count of completions of one mission, kept and saved in place of a flag.
class MissionCompleteCriterion : public CatalogueType<2, 7, CountingCriterion>
{
public:
    MissionCompleteCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
    bool IsComplete(bool requireConfirmed) const override;
    void ForceComplete() override;
    // A count of 0 is taken again from the mission's stored completions.
    void RefreshProgress() override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    SaveOrder GetSaveOrder() const override { return kSave_NoCompleted; }
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    bool StoredCount(uint32_t* count) const;

    uint32_t m_missionIDToMatch = 4294967295u;
    bool m_needSuccess = true;
    bool m_needRestart = false;
    bool m_needCompletion = true;
};

class KillSkurlLastCriterion : public CatalogueType<3, 5>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_skurlID = 4294967295u;
    bool m_killed = false;
    int32_t m_killTurn = -1;
};

class KillSkurlFirstCriterion : public CatalogueType<4, 5>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_skurlID = 4294967295u;
    int32_t m_firstVictim = -1;
    // -1 until a reset event: a criterion made in a running match skips its next kill.
    int32_t m_killsCounted = -1;
};

class KillSkurlWithVehicleCriterion : public CatalogueType<5, 6>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_count = 0;
    uint32_t m_target = 0;
    bool m_targetFromMatch = false;
};

class KillLastSkurlWithWeapon : public CatalogueType<6>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    XString m_weaponName;
    uint32_t m_lastWeapon = 50;
};

class FinishLevelWithAllBuildingsCriterion : public CatalogueType<7>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};

class NoFriendlySkurlsDieCriterion : public CatalogueType<8>
{
public:
    NoFriendlySkurlsDieCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    int32_t m_ownTeam = -1;
    bool m_friendlyDied = false;
};

class KillAllEnemySkurlsCriterion : public CatalogueType<9>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};

class DestroyAllVehiclesCriterion : public CatalogueType<10, 7, CountingCriterion>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_vehicleType = 9;
};

class KillVitalSkurlLastCriterion : public CatalogueType<11>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    bool m_vitalKilled = false;
    uint32_t m_vitalSkurlID = 4294967295u;
    uint32_t m_kills = 0;
    uint32_t m_target = 0;
};

class FinishLevelWithAllVehiclesCriterion : public CatalogueType<34>
{
public:
    using CatalogueType::CatalogueType;
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};
