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

class KillSkurlsWithCraftedWeaponCriterion : public CatalogueCriterion
{
public:
    KillSkurlsWithCraftedWeaponCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint8_t m_crafted[CriterionRules::kEquipSlots] = {};
    uint32_t m_target = 0;
    uint32_t m_count = 0;
};

class KillSkurlWithOilBarrelCriterion : public CatalogueCriterion
{
public:
    KillSkurlWithOilBarrelCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

private:
    int32_t m_hitSources[CriterionRules::kSkurlSlots] = {};
    bool m_success = false;
};

class FinishWithSkurlHealthCriterion : public CatalogueCriterion
{
public:
    FinishWithSkurlHealthCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    bool Qualifies(uint32_t entry) const;

    uint32_t m_requiredHealth = CriterionRules::kNone;
    uint32_t m_health[CriterionRules::kSkurlSlots] = {};
    int32_t m_skurlID = -1;
    // 0 unless its key says otherwise: a count asked for but not given is met by none.
    uint32_t m_requiredSkurlCount = 0;
    bool m_useRequiredSkurlCount = false;
};

class KillSkurlsInATurnCriterion : public CatalogueCriterion
{
public:
    KillSkurlsInATurnCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    void JudgeOnce();

    uint32_t m_target = CriterionRules::kNone;
    uint32_t m_killsThisTurn = 0;
    bool m_reached = false;
    bool m_instant = false;
};

class DrownSkurlsCriterion : public CatalogueCriterion
{
public:
    DrownSkurlsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_count = 0;
    uint32_t m_target = CriterionRules::kNone;
};

class GetGoldOnAllTrainingLevelsCriterion : public CatalogueCriterion
{
public:
    GetGoldOnAllTrainingLevelsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};

class KillNumSkurlsCriterion : public CatalogueCriterion
{
public:
    KillNumSkurlsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
    void ResetProgress() override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    uint32_t m_target = 0;
    uint32_t m_total = 0;
};

class CraftSelectedWeapons : public CatalogueCriterion
{
public:
    CraftSelectedWeapons(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    std::vector<uint32_t> m_equips;
    std::vector<bool> m_crafted;
    int32_t m_ownTeam = -1;
};

class GetRankCriterion : public CatalogueCriterion
{
public:
    GetRankCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    XString m_tierName;
};

class CompleteNumMissionsCriterion : public CatalogueCriterion
{
public:
    CompleteNumMissionsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
    XString m_typeText;
    XString m_prefix;
    XString m_suffix;
    uint32_t m_matchKind = 5;
};

class PlayGameTypeCriterion : public CatalogueCriterion
{
public:
    PlayGameTypeCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
    void ResetProgress() override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    void CountMatch(const CriteriaArgList& arguments);

    bool m_online = false;
    uint32_t m_matchType = 5;
    uint32_t m_gameTypes[4] = {6, 6, 6, 6};
    int32_t m_ownTeam = -1;
    uint32_t m_target = 0;
    uint32_t m_count = 0;
    bool m_needsWin = false;
    bool m_lossResetsCount = false;
    bool m_needsSuddenDeath = false;
    bool m_suddenDeath = false;
};

class WinAllSkurlsInBuildingCriterion : public CatalogueCriterion
{
public:
    WinAllSkurlsInBuildingCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    bool m_onlineOnly = false;
};

class CompleteObjectiveCriteron : public CatalogueCriterion
{
public:
    CompleteObjectiveCriteron(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
    void ResetProgress() override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;
    void AddSaveKeys(HuxScript::Datum* saved) const override;

private:
    std::vector<uint32_t> m_objectives;
    uint32_t m_target = 0;
    uint32_t m_count = 0;
};

class CompleteNumSubgoalsCriteron : public CatalogueCriterion
{
public:
    CompleteNumSubgoalsCriteron(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
};

// Saves under the subgoals' type: it answers type 43.
class UnlockAllCustomisationsCriterion : public CatalogueCriterion
{
public:
    UnlockAllCustomisationsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
};

class FullyCustomiseSkurlsCriterion : public CatalogueCriterion
{
public:
    FullyCustomiseSkurlsCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;
};

class DontEnterVehicleCriterion : public CatalogueCriterion
{
public:
    DontEnterVehicleCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_vehicleCount = 0;
    XString m_vehicles[9];
    bool m_entered = false;
};

class UseWeaponCriterion : public CatalogueCriterion
{
public:
    UseWeaponCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    XString m_weapons[10];
    bool m_used = false;
    uint32_t m_weaponCount = 0;
};

class EnterAllVehiclesOfTypeCriterion : public CatalogueCriterion
{
public:
    EnterAllVehiclesOfTypeCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    void OnEvent(int32_t eventType, const CriteriaArgList& arguments) override;

protected:
    void ReadDefinition(const HuxScript::Datum* definition, const HuxScript::Datum* saved) override;

private:
    uint32_t m_target = 0;
    uint32_t m_count = 0;
    uint8_t m_selected[9] = {};
    uint8_t m_entered[CriterionRules::kVehicleSlots] = {};
};
