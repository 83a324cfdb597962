/*
 * Translates between type numbers and the names kept as text, through one constant table indexed
 * by type number. A name is turned into a number by a linear search, and a number into a name by a
 * checked lookup. Criterion::GetSaveName builds save keys from the type names, and the factory's
 * maker table uses the same numbering, so the order of entries is shared with both.
 */
#include "Skurls/Rewards/Criteria/CriterionTypes.h"

#include <cstring>

namespace
{
// One row per type number. A row's position is its number, so a new type goes at the end of this
// table and of the maker table together.
struct TypeEntry
{
    // Matched exactly against the name given to CriterionTypeFromName. It must be unique, because
    // the search stops at the first equal row.
    const char* typeName;
    // May differ from the type name and may repeat: rows 1 and 2 both name
    // MissionCompleteCriterion, so a class name does not identify a type number.
    const char* className;
};

// The spellings are those stored in milestone files and save data; they stay as they are.
constexpr TypeEntry kTypes[kCriterionTypeCount] = {
    {"CrateCollected", "CrateCollectedCriterion"},
    {"CurrentMission", "MissionCompleteCriterion"},
    {"MissionComplete", "MissionCompleteCriterion"},
    {"KillSkurlLast", "KillSkurlLastCriterion"},
    {"KillSkurlFirst", "KillSkurlFirstCriterion"},
    {"KillSkurlWithVehicle", "KillSkurlWithVehicleCriterion"},
    {"KillLastSkurlWithWeapon", "KillLastSkurlWithWeapon"},
    {"FinishLevelWithAllBuildings", "FinishLevelWithAllBuildingsCriterion"},
    {"NoFriendlySkurlsDie", "NoFriendlySkurlsDieCriterion"},
    {"KillAllEnemySkurls", "KillAllEnemySkurlsCriterion"},
    {"DestroyAllVehicles", "DestroyAllVehiclesCriterion"},
    {"KillVitalSkurlLast", "KillVitalSkurlLastCriterion"},
    {"GetKillsWithWeapon", "GetKillsWithWeaponCriterion"},
    {"GetKillsWithWeaponType", "GetKillsWithWeaponTypeCriterion"},
    {"ControlAllVehiclesOnce", "ControlAllVehiclesOnceCriterion"},
    {"CraftWeapons", "CraftWeaponsCriterion"},
    {"CraftOnEnemyTurn", "CraftOnEnemyTurnCriterion"},
    {"WinByCraftedWeaponsOnly", "WinByCraftedWeaponsOnlyCriterion"},
    {"PoisonEnemies", "PoisonEnemiesCriterion"},
    {"EndMissionWithMoreHealth", "EndMissionWithMoreHealthCriterion"},
    {"SuddenDeathAtWin", "SuddenDeathAtWinCriterion"},
    {"DontUseWeapon", "DontUseWeaponCriterion"},
    {"DontLoseHealth", "DontLoseHealthCriterion"},
    {"NeverLeaveVehicle", "NeverLeaveVehicleCriterion"},
    {"CompleteLevelWithTimeLeft", "CompleteLevelWithTimeLeftCriterion"},
    {"CompleteMissionInTurnLimit", "CompleteMissionInTurnLimitCriterion"},
    {"KeepSkurlAlive", "KeepSkurlAliveCriterion"},
    {"DontDamageVehicles", "DontDamageVehicleCriterion"},
    {"ControlAllBuildingsOnce", "ControllAllBuildingsOnceCriterion"},
    {"KillSkurlsWithCraftedWeapon", "KillSkurlsWithCraftedWeaponCriterion"},
    {"KillSkurlWithOilDrum", "KillSkurlWithOilBarrelCriterion"},
    {"FinishWithSkurlHealth", "FinishWithSkurlHealthCriterion"},
    {"KillSkurlsInATurn", "KillSkurlsInATurnCriterion"},
    {"DrownSkurls", "DrownSkurlsCriterion"},
    {"FinishLevelWithAllVehicles", "FinishLevelWithAllVehiclesCriterion"},
    {"GetGoldOnAllTrainingLevels", "GetGoldOnAllTrainingLevelsCriterion"},
    {"KillTotalNumSkurls", "KillNumSkurlsCriterion"},
    {"CraftSelectedWeapons", "CraftSelectedWeapons"},
    {"GetRank", "GetRankCriterion"},
    {"CompleteNumMissions", "CompleteNumMissionsCriterion"},
    {"PlayGameType", "PlayGameTypeCriterion"},
    {"WinWithAllSkurlsInBuilding", "WinAllSkurlsInBuildingCriterion"},
    {"CompleteObjective", "CompleteObjectiveCriteron"},
    {"CompleteNumSubgoals", "CompleteNumSubgoalsCriteron"},
    {"UnlockAllCustomisations", "UnlockAllCustomisationsCriterion"},
    {"FullyCustomiseSkurls", "FullyCustomiseSkurlsCriterion"},
    {"DontEnterVehicle", "DontEnterVehicleCriterion"},
    {"UseWeapon", "UseWeaponCriterion"},
    {"EnterAllVehiclesOfType", "EnterAllVehiclesOfTypeCriterion"},
};

// Guards both lookups, since a number can be negative or the one-past-the-end value returned for
// an unknown name.
bool IsType(int32_t type)
{
    return type >= 0 && type < kCriterionTypeCount;
}
} // namespace

int32_t CriterionTypeFromName(const char* name)
{
    if (name == nullptr)
        return kCriterionTypeCount;
    for (int32_t type = 0; type < kCriterionTypeCount; ++type)
    {
        if (std::strcmp(name, kTypes[type].typeName) == 0)
            return type;
    }
    // 49 is one past the last valid number, so passing it on is harmless: the lookups answer ""
    // and CreateCriterion answers null.
    return kCriterionTypeCount;
}

const char* GetCriterionTypeName(int32_t type)
{
    // Never null, so the result can go straight into the "%s%d" format of the save name.
    return IsType(type) ? kTypes[type].typeName : "";
}

const char* GetCriterionClassName(int32_t type)
{
    return IsType(type) ? kTypes[type].className : "";
}
