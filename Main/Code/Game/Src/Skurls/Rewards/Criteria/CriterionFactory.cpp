// The criterion factory: the class of each type number, in the order of the type table.
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/Criteria/CareerCriteria.h"
#include "Skurls/Rewards/Criteria/ChallengeCriteria.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"
#include "Skurls/Rewards/Criteria/MatchCriteria.h"

namespace
{
using Maker = Criterion* (*)(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);

// One instance of this template per class gives every constructor the same function signature, so
// the table can hold plain pointers. A class used here needs a constructor taking gamer, criterion
// id and mission id.
template <class T> Criterion* Make(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID)
{
    return new T(gamer, criterionID, missionID);
}

// The position is the type number, so entry i must be the class named in entry i of kTypes; moving
// one without the other makes saved names and classes disagree. Entries 1 and 2 share a class
// because both type names use it. If kCriterionTypeCount grows without a new entry here, the last
// slot is a null pointer that the range check does not catch.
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
    Make<KillSkurlsWithCraftedWeaponCriterion>,
    Make<KillSkurlWithOilBarrelCriterion>,
    Make<FinishWithSkurlHealthCriterion>,
    Make<KillSkurlsInATurnCriterion>,
    Make<DrownSkurlsCriterion>,
    Make<FinishLevelWithAllVehiclesCriterion>,
    Make<GetGoldOnAllTrainingLevelsCriterion>,
    Make<KillNumSkurlsCriterion>,
    Make<CraftSelectedWeapons>,
    Make<GetRankCriterion>,
    Make<CompleteNumMissionsCriterion>,
    Make<PlayGameTypeCriterion>,
    Make<WinAllSkurlsInBuildingCriterion>,
    Make<CompleteObjectiveCriteron>,
    Make<CompleteNumSubgoalsCriteron>,
    Make<UnlockAllCustomisationsCriterion>,
    Make<FullyCustomiseSkurlsCriterion>,
    Make<DontEnterVehicleCriterion>,
    Make<UseWeaponCriterion>,
    Make<EnterAllVehiclesOfTypeCriterion>,
};
} // namespace

// The result is a new heap object that the caller must delete.
Criterion* CriteriaMan::CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t type,
                                        int32_t missionID)
{
    // CriterionTypeFromName answers 49 for an unknown name, and that number ends here as null, so
    // callers must test the result.
    if (type < 0 || type >= kCriterionTypeCount)
        return nullptr;
    // For example, type 30 calls the maker of KillSkurlWithOilBarrelCriterion.
    return kMakers[type](gamer, criterionID, missionID);
}
