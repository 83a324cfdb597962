// AIShotCharacter: one computer-player level's shot weights and limits, 73 floats in a fixed
// order, read from the CPU character file. The shot tester holds all five levels; the scoring,
// the shot choice, the aim errors and the turn processor read the level of the team whose
// turn it is. A key the level's section lacks is taken from the middle level's section; a key
// found in neither keeps its value (0 for a new record).
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

// The record's positions, in file-key order.
enum AIShotCharacterKey : uint32_t
{
    kAIShotChar_SkurlHealthRegenScore = 0,
    kAIShotChar_NearMissScore,
    kAIShotChar_SkurlDiedScore,
    kAIShotChar_VehicleDestroyedScore,
    kAIShotChar_BarrelHitBonus,
    kAIShotChar_CrateHitBonus,
    kAIShotChar_FlameBonus,
    kAIShotChar_BuffaloBonus,
    kAIShotChar_SentryGunHitBonus,
    kAIShotChar_VehicleHitBonus,
    kAIShotChar_HumanSkurlBonus,
    kAIShotChar_StrongestTeamBonus,
    kAIShotChar_FriendlySkurlPenalty,
    kAIShotChar_FriendlyVehiclePenalty,
    kAIShotChar_RevengeBonus,
    kAIShotChar_BullyBonus,
    kAIShotChar_CloseSkurlBonus,
    kAIShotChar_CloseSkurlDist,
    kAIShotChar_ShotFromBuildingBonus,
    kAIShotChar_UsedJetPackPenalty,
    kAIShotChar_UsedParachutePenalty,
    kAIShotChar_UsedCloseStaticGunBonus,
    kAIShotChar_UsedCloseVehicleBonus,
    kAIShotChar_NextSkurlBonus,
    kAIShotChar_LastSkurlBonus,
    kAIShotChar_LowAmmoPenaltyShot,
    kAIShotChar_LongshotPenalty,
    kAIShotChar_OverheadPassPenalty,
    kAIShotChar_CloseToCurrentPenalty,
    kAIShotChar_CloseToFriendPenalty,
    kAIShotChar_CloseExplosionDist,
    kAIShotChar_AffectedByMagnetPenalty,
    kAIShotChar_BendyPenalty,
    kAIShotChar_IllegalArcPenalty,
    kAIShotChar_RangePenalty,
    kAIShotChar_LandVolumeMaxConsidered,
    kAIShotChar_LandVolumeBonus,
    kAIShotChar_RirarBMultiplier,
    kAIShotChar_SkurlDrownedScore,
    kAIShotChar_DropEnemyDownBonus,
    kAIShotChar_EnemySuddenDeathRiskBonus,
    kAIShotChar_MinefieldScore,
    kAIShotChar_SentryGunScore,
    kAIShotChar_ElectromagnetScore,
    kAIShotChar_LightningStrikeScore,
    kAIShotChar_WaterBombScore,
    kAIShotChar_BunkerBusterLandCarveBonus,
    kAIShotChar_DangerPenalty,
    kAIShotChar_SuddenDeathRiskScore,
    kAIShotChar_MinRequiredGoodShotsMinScore,
    kAIShotChar_MinRequiredGoodShotsAverage,
    kAIShotChar_MinRequiredGoodShots,
    kAIShotChar_MaxShotTestingTimeSeconds,
    kAIShotChar_MinShotScoreRange,
    kAIShotChar_MaxShotScoreRange,
    kAIShotChar_TimeOutSecsLeft,
    kAIShotChar_DefaultMaxPowerError,
    kAIShotChar_DefaultMinPowerError,
    kAIShotChar_DefaultMaxAimError,
    kAIShotChar_DefaultMinAimError,
    kAIShotChar_ConcealedMaxPowerError,
    kAIShotChar_ConcealedMinPowerError,
    kAIShotChar_ConcealedMaxAimError,
    kAIShotChar_ConcealedMinAimError,
    kAIShotChar_MaxGunAimError,
    kAIShotChar_AccurateGunShotRange,
    kAIShotChar_HealthSplitterHpBonus,
    kAIShotChar_HealthSplitterLowHpMultiplier,
    kAIShotChar_HealthSplitterLowHpThreshold,
    kAIShotChar_SkurlCharmSkurlInRangeBonus,
    kAIShotChar_GraveDiggerBonus,
    kAIShotChar_ChanceToCraft,
    kAIShotChar_ChanceToDismantle,
    kAIShotChar_Count
};

constexpr uint32_t kAIShotCharacterValues = kAIShotChar_Count;
static_assert(kAIShotCharacterValues == 73, "the shot character keeps 73 values");

struct AIShotCharacter
{
    static constexpr uint32_t kLevels = 5;
    static constexpr uint32_t kFallbackLevel = 2;

    float values[kAIShotCharacterValues] = {};

    void Reset();
    float Get(AIShotCharacterKey key) const { return key < kAIShotCharacterValues ? values[key] : 0.0f; }
    // The file key of a position (dotted for the nested error blocks); null past the end.
    static const char* GetKeyName(uint32_t key);
    // The five levels from the tree's first five sections, the third the fallback; keys found
    // nowhere keep the record's value.
    static void LoadFrom(const HuxScript::Datum* root, AIShotCharacter (&levels)[kLevels]);
    // The same from the file (levels reset first; an unreadable file leaves them 0).
    static void LoadAll(AIShotCharacter (&levels)[kLevels], const char* path);
};
