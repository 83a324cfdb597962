// AIMoveCharacter: one computer-player level's movement weights, 58 floats in a fixed order, read
// from the CPU character file. The movement search loads all five levels as it is made; the
// scoring and the trials read the level of the team whose turn it is. A key the level's section
// lacks is taken from the middle level's section, and reads 0 when that lacks it too.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

constexpr uint32_t kAIMoveCharacterValues = 58;

// The record's positions, in file-key order.
enum AIMoveCharacterKey : uint32_t
{
    kAIChar_SuddenDeathRiskScore = 0,
    kAIChar_OverheadCoverScore,
    kAIChar_BuildingCoverScore,
    kAIChar_DangerOfDrowningScore,
    kAIChar_DangerOfDrowningMoveMaxDist,
    kAIChar_DangerOfDrowningWaterLevelMaxDist,
    kAIChar_DangerOfFallingScore,
    kAIChar_DangerOfFallingMaxDist,
    kAIChar_CloseToBarrelScore,
    kAIChar_CloseToMineScore,
    kAIChar_CloseToPayloadExplosionPoint,
    kAIChar_CloseToObjectScore,
    kAIChar_CloseToFlameScore,
    kAIChar_CloseToMagnetScore,
    kAIChar_CloseToTeammateScore,
    kAIChar_CloseToTeammateDist,
    kAIChar_ExplosionRiskScore,
    kAIChar_GrenadeTrapRiskScore,
    kAIChar_HealthCrateScore,
    kAIChar_WeaponCrateScore,
    kAIChar_UtilityCrateScore,
    kAIChar_CogCrateScore,
    kAIChar_UnderObjectScore,
    kAIChar_WaterEscapeScore,
    kAIChar_PObjEscapeScore,
    kAIChar_SkurlSelectTargetVisibleScore,
    kAIChar_SkurlSelectTargetVisibleDist,
    kAIChar_SkurlSelectTargetCloseScore,
    kAIChar_SkurlSelectTargetCloseDist,
    kAIChar_SkurlSelectHazardCloseScore,
    kAIChar_ParachutesUsedScore,
    kAIChar_JetPacksUsedScore,
    kAIChar_JetPackToCrateChance,
    kAIChar_VehicleUnsafeHealth,
    kAIChar_VehicleUnsafeRiskPenalty,
    kAIChar_VehicleUnsafeOccupantPenalty,
    kAIChar_VehicleSafeHealth,
    kAIChar_VehicleSafeTheftRadius,
    kAIChar_VehicleSafeOccupantBonus,
    kAIChar_FlyingVehicleHeightGainMax,
    kAIChar_FlyingVehicleHeightGainBonus,
    kAIChar_MechGlideMinDist,
    kAIChar_MechGlideMaxDist,
    kAIChar_MechSlamMaxDist,
    kAIChar_LowAmmoPenaltyNode,
    kAIChar_NewVisibleTargetScore,
    kAIChar_NewVisibleTargetScore_SuddenDeath,
    kAIChar_NewVisibleTargetDangerDist,
    kAIChar_DarksidingScore,
    kAIChar_ArmageddonScore,
    kAIChar_ArmageddonBaseScore,
    kAIChar_MoveThinkingSecs,
    kAIChar_MoveThinkingSecsAfterCrate,
    kAIChar_MoveThinkingSecsAfterFirstShot,
    kAIChar_MaxFlyStartNodes,
    kAIChar_MaxFlyLandNodes,
    kAIChar_Count
};
// The file names 56 keys; the record's last two positions are never read and stay 0.
constexpr uint32_t kAIMoveCharacterKeys = kAIChar_Count;
static_assert(kAIMoveCharacterKeys + 2 == kAIMoveCharacterValues, "two spare positions");

struct AIMoveCharacter
{
    static constexpr uint32_t kLevels = 5;
    // The section every level falls back to.
    static constexpr uint32_t kFallbackLevel = 2;
    static constexpr const char* kPath = "scripts:/Scripts/AI/CpuCharacter.txt";

    float values[kAIMoveCharacterValues];

    void Reset();
    float Get(AIMoveCharacterKey key) const { return values[key]; }
    // A value that divides: a value not above 0, or not finite, answers 0 (its term is off).
    float GetDivisor(AIMoveCharacterKey key) const;
    // A value that bounds an unsigned count, held to [0, most]; NaN and negatives read 0.
    uint32_t GetCount(AIMoveCharacterKey key, uint32_t most) const;

    // The key's name in the file; null past the 56 keys.
    static const char* GetKeyName(uint32_t key);
    // Every level read from the file (the datum system started and stopped around it); a
    // missing file leaves every level 0.
    static void LoadAll(AIMoveCharacter (&levels)[kLevels], const char* path = kPath);
    // The same from a loaded root whose children 0 to 4 are the levels' sections.
    static void LoadFrom(const HuxScript::Datum* root, AIMoveCharacter (&levels)[kLevels]);
};
