// The criterion factory: the class of each type number, in the order of the type table.
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/Criteria/ChallengeCriteria.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"
#include "Skurls/Rewards/Criteria/MatchCriteria.h"
#include "Skurls/Rewards/Criteria/PendingCriterion.h"

namespace
{
using Maker = Criterion* (*)(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);

template <class T> Criterion* Make(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID)
{
    return new T(gamer, criterionID, missionID);
}

constexpr Maker kMakers[kCriterionTypeCount] = {
    Make<CrateCollectedCriterion>,
    Make<MissionCompleteCriterion>,
    Make<MissionCompleteCriterion>,
    Make<KillSkurlLastCriterion>,
    Make<KillSkurlFirstCriterion>,
    Make<KillSkurlWithVehicleCriterion>,
    Make<KillLastSkurlWithWeapon>,
    Make<FinishLevelWithAllBuildingsCriterion>,
    Make<NoFriendlySkurlsDieCriterion>,
    Make<KillAllEnemySkurlsCriterion>,
    Make<DestroyAllVehiclesCriterion>,
    Make<KillVitalSkurlLastCriterion>,
    Make<GetKillsWithWeaponCriterion>,
    Make<GetKillsWithWeaponTypeCriterion>,
    Make<ControlAllVehiclesOnceCriterion>,
    Make<CraftWeaponsCriterion>,
    Make<CraftOnEnemyTurnCriterion>,
    Make<WinByCraftedWeaponsOnlyCriterion>,
    Make<PoisonEnemiesCriterion>,
    Make<EndMissionWithMoreHealthCriterion>,
    Make<SuddenDeathAtWinCriterion>,
    Make<DontUseWeaponCriterion>,
    Make<DontLoseHealthCriterion>,
    Make<NeverLeaveVehicleCriterion>,
    Make<CompleteLevelWithTimeLeftCriterion>,
    Make<CompleteMissionInTurnLimitCriterion>,
    Make<KeepSkurlAliveCriterion>,
    Make<DontDamageVehicleCriterion>,
    Make<ControllAllBuildingsOnceCriterion>,
    nullptr, nullptr, nullptr, nullptr, nullptr,
    Make<FinishLevelWithAllVehiclesCriterion>,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,
};
} // namespace

Criterion* CriteriaMan::CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t type,
                                        int32_t missionID)
{
    if (type < 0 || type >= kCriterionTypeCount)
        return nullptr;
    if (kMakers[type] != nullptr)
        return kMakers[type](gamer, criterionID, missionID);
    return new PendingCriterion(type, gamer, criterionID, missionID);
}
