// Probes of the criterion type table, pinned whole: every type name and class name as stored in
// milestone files and save data, each name found back as its own number, and the criterion
// every number makes until the catalogue classes exist.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../CriteriaTestKit.h"

using namespace CriteriaTestKit;

namespace
{
// One table row; its index is the type number, so the order of rows is part of what is pinned.
// Type names must be unique for the lookup back to a number to work, but class names may repeat:
// types 1 and 2 share MissionCompleteCriterion.
struct Entry
{
    const char* typeName;
    const char* className;
};

// clang-format off
constexpr Entry kTable[kCriterionTypeCount] = {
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
// clang-format on
} // namespace

TEST(CriterionTypesProbeTest, EveryNumberHasItsNamesAndEveryNameFindsItsNumber)
{
    // Walks the table by number and checks both directions, so a swapped pair of rows fails even
    // if every name is still present.
    for (int32_t type = 0; type < kCriterionTypeCount; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_STREQ(GetCriterionTypeName(type), kTable[type].typeName);
        EXPECT_STREQ(GetCriterionClassName(type), kTable[type].className);
        EXPECT_EQ(CriterionTypeFromName(kTable[type].typeName), type);
        // A name cut by one letter or grown by one is no type.
        const std::string name = kTable[type].typeName;
        // Guards against prefix matching in either direction: "CrateCollecte" and
        // "CrateCollecteds" must both answer the type count, which stands for unknown, and not 0.
        EXPECT_EQ(CriterionTypeFromName(name.substr(0, name.size() - 1).c_str()), kCriterionTypeCount);
        EXPECT_EQ(CriterionTypeFromName((name + "s").c_str()), kCriterionTypeCount);
    }
    // The first number past the table must answer an empty string, since EXPECT_STREQ would fail
    // on null.
    EXPECT_STREQ(GetCriterionTypeName(kCriterionTypeCount), "");
}

// The argument counts the classes answer; 7 unless listed.
static uint32_t ScalarArgCount(int32_t type)
{
    // Case numbers are indexes into kTable: 3 and 4 are KillSkurlLast and KillSkurlFirst, 5 and 40
    // are KillSkurlWithVehicle and PlayGameType, and the group answering 1 runs from GetRank to
    // FullyCustomiseSkurls without 40 and 41. Moving a table row means renumbering these cases as
    // well.
    switch (type)
    {
    case 3:
    case 4:
        return 5;
    case 5:
    case 40:
        return 6;
    case 38:
    case 39:
    case 42:
    case 43:
    case 44:
    case 45:
        return 1;
    default:
        return 7;
    }
}

TEST(CriterionTypesProbeTest, EveryNumberMakesAQueuedCriterionThatKeepsAForcedCompletionAcrossASave)
{
    SaveDataScope scope;
    // Gives gamer 7 main data to save into; without it a save stores nothing and the lookup below
    // would fail.
    GiveSaveData(7);
    HuxPtr<CriteriaMan> criteria = MakeCriteriaMan();
    ASSERT_TRUE(criteria);
    for (int32_t type = 0; type < kCriterionTypeCount; ++type)
    {
        SCOPED_TRACE(type);
        std::unique_ptr<Criterion> made(criteria->CreateCriterion(Gamer(7), 4, type, 3));
        ASSERT_NE(made, nullptr);
        // Two types answer as another: 1 becomes 2 and 44 becomes 43. The save name follows the
        // answered type, so type 44 with id 4 saves as "CompleteNumSubgoals4".
        const int32_t answered = type == 1 ? 2 : type == 44 ? 43 : type;
        EXPECT_EQ(made->GetType(), answered);
        EXPECT_EQ(std::string(made->GetSaveName()), std::string(kTable[answered].typeName) + "4");
        EXPECT_FALSE(made->IsImmediate());
        // Asked by the requested type, which agrees with the answered one: types 1 and 2 both give
        // 7, types 43 and 44 both give 1.
        EXPECT_EQ(made->GetScalarArgCount(), ScalarArgCount(type));
        EXPECT_EQ(made->GetStringArgCount(), 0u);
        EXPECT_EQ(made->GetMissionID(), 3);
        // The definition carries the requested type's name, so type 1 loads from "CurrentMission"
        // although it saves under MissionComplete.
        HuxPtr<HuxScript::Datum> definition = Definition(std::string(kTable[type].typeName) + " = { Count = 1; }");
        // An owner of its own: types 1 and 2 (and 43 and 44) save under one name.
        const std::string owner = "Probe" + std::to_string(type);
        // Load comes before Save because Save takes no location of its own: the datum is looked up
        // below under the group and owner given here. With a shared owner, type 2 would load type
        // 1's stored completion, and forcing it would then change nothing.
        made->Load("Milestones", owner.c_str(), definition.Get());
        made->ForceComplete();
        EXPECT_TRUE(made->IsComplete(false));
        made->Save();
        HuxPtr<HuxScript::Datum> saved =
            SaveData::GetProgressDatum(7, "Milestones", owner.c_str(), static_cast<const char*>(made->GetSaveName()));
        // Stops here if nothing was stored, since the reload below depends on this entry.
        ASSERT_TRUE(saved);

        // A second object with the same id and type, so its completion can come only from the save
        // data and not from the forced call on the first.
        std::unique_ptr<Criterion> reloaded(criteria->CreateCriterion(Gamer(7), 4, type, 3));
        reloaded->Load("Milestones", owner.c_str(), definition.Get());
        EXPECT_TRUE(reloaded->IsComplete(false));
        EXPECT_FALSE(reloaded->IsComplete(true)) << "a restored completion is not confirmed by play";
    }
}
