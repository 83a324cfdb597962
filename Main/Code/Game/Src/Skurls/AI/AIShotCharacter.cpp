/*
 * Turns the character file's tree into one flat array of floats per level. LoadAll clears the
 * records, loads the tree and passes it to LoadFrom, which looks up each key name for each level
 * and copies what it finds. The tree is needed only during loading, since the records keep plain
 * numbers and no pointers into it.
 */
#include "Skurls/AI/AIShotCharacter.h"

#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "XBase/HuxPtr.h"

namespace
{
// The order must match AIShotCharacterKey, since a name's position here is the index its value is
// stored under: "ShotErrors.Default.MaxPowerError" is entry 56, kAIShotChar_DefaultMaxPowerError.
// A swapped pair would still compile and silently exchange two weights.
const char* const kKeys[kAIShotCharacterValues] = {
    "SkurlHealthRegenScore",
    "NearMissScore",
    "SkurlDiedScore",
    "VehicleDestroyedScore",
    "BarrelHitBonus",
    "CrateHitBonus",
    "FlameBonus",
    "BuffaloBonus",
    "SentryGunHitBonus",
    "VehicleHitBonus",
    "HumanSkurlBonus",
    "StrongestTeamBonus",
    "FriendlySkurlPenalty",
    "FriendlyVehiclePenalty",
    "RevengeBonus",
    "BullyBonus",
    "CloseSkurlBonus",
    "CloseSkurlDist",
    "ShotFromBuildingBonus",
    "UsedJetPackPenalty",
    "UsedParachutePenalty",
    "UsedCloseStaticGunBonus",
    "UsedCloseVehicleBonus",
    "NextSkurlBonus",
    "LastSkurlBonus",
    "LowAmmoPenaltyShot",
    "LongshotPenalty",
    "OverheadPassPenalty",
    "CloseToCurrentPenalty",
    "CloseToFriendPenalty",
    "CloseExplosionDist",
    "AffectedByMagnetPenalty",
    "BendyPenalty",
    "IllegalArcPenalty",
    "RangePenalty",
    "LandVolumeMaxConsidered",
    "LandVolumeBonus",
    "RirarBMultiplier",
    "SkurlDrownedScore",
    "DropEnemyDownBonus",
    "EnemySuddenDeathRiskBonus",
    "MinefieldScore",
    "SentryGunScore",
    "ElectromagnetScore",
    "LightningStrikeScore",
    "WaterBombScore",
    "BunkerBusterLandCarveBonus",
    "DangerPenalty",
    "SuddenDeathRiskScore",
    "MinRequiredGoodShotsMinScore",
    "MinRequiredGoodShotsAverage",
    "MinRequiredGoodShots",
    "MaxShotTestingTimeSeconds",
    "MinShotScoreRange",
    "MaxShotScoreRange",
    "TimeOutSecsLeft",
    "ShotErrors.Default.MaxPowerError",
    "ShotErrors.Default.MinPowerError",
    "ShotErrors.Default.MaxAimError",
    "ShotErrors.Default.MinAimError",
    "ShotErrors.TargetIsConcealed.MaxPowerError",
    "ShotErrors.TargetIsConcealed.MinPowerError",
    "ShotErrors.TargetIsConcealed.MaxAimError",
    "ShotErrors.TargetIsConcealed.MinAimError",
    "MaxGunAimError",
    "AccurateGunShotRange",
    "HealthSplitter_HpBonus",
    "HealthSplitter_LowHpMultiplier",
    "HealthSplitter_LowHpThreshold",
    "SkurlCharm_SkurlInRangeBonus",
    "GraveDigger_Bonus",
    "ChanceToCraft",
    "ChanceToDismantle",};

// The key's value in the section, when it is there and reads as a number.
bool ReadKey(const HuxScript::Datum* section, const char* key, float* out)
{
    // Walked one name at a time: a key the level lacks is no error, the middle level answers it.
    const HuxScript::Datum* datum = section;
    const std::string path(key);
    // For "ShotErrors.Default.MaxAimError" the dots at 10 and 18 give three lookups; the last name
    // ends at 30, so from becomes 31 and the loop stops. A missing name ends it early with a null
    // datum.
    for (size_t from = 0; datum != nullptr && from <= path.size();)
    {
        const size_t dot = path.find('.', from);
        const size_t end = dot == std::string::npos ? path.size() : dot;
        datum = HuxScript::GetDatum(datum, path.substr(from, end - from).c_str());
        from = end + 1;
    }
    // A value that is present but doesn't convert counts as missing too, so the caller goes on to
    // the fallback.
    return datum != nullptr && SUCCEEDED(HuxScript::ToNumber(datum, out));
}
} // namespace

void AIShotCharacter::Reset()
{
    std::memset(values, 0, sizeof(values));
}

const char* AIShotCharacter::GetKeyName(uint32_t key)
{
    return key < kAIShotCharacterValues ? kKeys[key] : nullptr;
}

void AIShotCharacter::LoadFrom(const HuxScript::Datum* root, AIShotCharacter (&levels)[kLevels])
{
    // A null root counts as no sections, so no child is requested and the records stay as they
    // were.
    const uint32_t sections = root != nullptr ? root->GetChildCount() : 0;
    const HuxScript::Datum* fallback = kFallbackLevel < sections ? root->GetChild(kFallbackLevel) : nullptr;
    for (uint32_t level = 0; level < kLevels; ++level)
    {
        const HuxScript::Datum* own = level < sections ? root->GetChild(level) : nullptr;
        for (uint32_t key = 0; key < kAIShotCharacterValues; ++key)
        {
            float value = 0.0f;
            // The fallback works per key, so a section may list just the values in which it
            // differs. The local value reaches the record only after a successful read.
            if (ReadKey(own, kKeys[key], &value) || ReadKey(fallback, kKeys[key], &value))
                levels[level].values[key] = value;
        }
    }
}

void AIShotCharacter::LoadAll(AIShotCharacter (&levels)[kLevels], const char* path)
{
    // LoadFrom leaves unfound keys alone, so without this values from an earlier load would
    // survive.
    for (AIShotCharacter& level : levels)
        level.Reset();
    HuxScript::InitialiseDatums();
    {
        // The inner block destroys this pointer before ShutdownDatums runs, so the tree isn't held
        // past the shutdown.
        HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(path);
        LoadFrom(file.Get(), levels);
    }
    HuxScript::ShutdownDatums();
}
