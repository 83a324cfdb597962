// AIShotCharacter: one computer-player level's shot weights, read from the CPU character file.
// The shot tester keeps one per level; the scoring, the best-shot table and the time budget read
// the level of the team whose turn it is. (The values the table and the scoring read; the
// tester fills them as it reads the file.)
#pragma once

#include <cstdint>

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
    kAIShotChar_Count
};

struct AIShotCharacter
{
    static constexpr uint32_t kLevels = 5;
    static constexpr uint32_t kFallbackLevel = 2;

    float values[kAIShotChar_Count] = {};

    float Get(AIShotCharacterKey key) const { return key < kAIShotChar_Count ? values[key] : 0.0f; }
};
