/*
 * Fills one record of movement weights for each computer-player level from a datum tree, and
 * guards the values that are used as a divisor or a count. LoadAll starts the datum system, loads
 * the tree and hands its root to LoadFrom, which looks up each key in the level's own section and
 * then in the fallback section. The key table and the values array share one index, so a name's
 * place in the table decides which float it fills.
 */
#include "Skurls/AI/AIMoveCharacter.h"

#include <cmath>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"

namespace
{
// The order must match AIMoveCharacterKey entry for entry. A swapped pair would compile and load
// each value into the other's position, and a name left out would leave a null at the end.
const char* const kKeys[kAIMoveCharacterKeys] = {
    "SuddenDeathRiskScore",
    "OverheadCoverScore",
    "BuildingCoverScore",
    "DangerOfDrowningScore",
    "DangerOfDrowningMoveMaxDist",
    "DangerOfDrowningWaterLevelMaxDist",
    "DangerOfFallingScore",
    "DangerOfFallingMaxDist",
    "CloseToBarrelScore",
    "CloseToMineScore",
    "CloseToPayloadExplosionPoint",
    "CloseToObjectScore",
    "CloseToFlameScore",
    "CloseToMagnetScore",
    "CloseToTeammateScore",
    "CloseToTeammateDist",
    "ExplosionRiskScore",
    "GrenadeTrapRiskScore",
    "HealthCrateScore",
    "WeaponCrateScore",
    "UtilityCrateScore",
    "CogCrateScore",
    "UnderObjectScore",
    "WaterEscapeScore",
    "PObjEscapeScore",
    "SkurlSelectTargetVisibleScore",
    "SkurlSelectTargetVisibleDist",
    "SkurlSelectTargetCloseScore",
    "SkurlSelectTargetCloseDist",
    "SkurlSelectHazardCloseScore",
    "ParachutesUsedScore",
    "JetPacksUsedScore",
    "JetPackToCrateChance",
    "VehicleUnsafeHealth",
    "VehicleUnsafeRiskPenalty",
    "VehicleUnsafeOccupantPenalty",
    "VehicleSafeHealth",
    "VehicleSafeTheftRadius",
    "VehicleSafeOccupantBonus",
    "FlyingVehicleHeightGainMax",
    "FlyingVehicleHeightGainBonus",
    "MechGlideMinDist",
    "MechGlideMaxDist",
    "MechSlamMaxDist",
    "LowAmmoPenaltyNode",
    "NewVisibleTargetScore",
    "NewVisibleTargetScore_SuddenDeath",
    "NewVisibleTargetDangerDist",
    "DarksidingScore",
    "ArmageddonScore",
    "ArmageddonBaseScore",
    "MoveThinkingSecs",
    "MoveThinkingSecsAfterCrate",
    "MoveThinkingSecsAfterFirstShot",
    "MaxFlyStartNodes",
    "MaxFlyLandNodes",
};

// The key's value in the section, when it is there and reads as a number.
bool ReadKey(const HuxScript::Datum* section, const char* key, float* out)
{
    if (section == nullptr)
        return false;
    const HuxScript::Datum* datum = HuxScript::GetDatum(section, key);
    // A key that is present but does not convert to a number counts as missing, so the caller goes
    // on to the fallback section.
    return datum != nullptr && SUCCEEDED(HuxScript::ToNumber(datum, out));
}
} // namespace

void AIMoveCharacter::Reset()
{
    std::memset(values, 0, sizeof(values));
}

float AIMoveCharacter::GetDivisor(AIMoveCharacterKey key) const
{
    const float value = values[key];
    // The finite test is there for infinity, which would pass the comparison with 0; NaN fails
    // either way.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

uint32_t AIMoveCharacter::GetCount(AIMoveCharacterKey key, uint32_t most) const
{
    const float value = values[key];
    // Written as a negated test so that NaN, for which every comparison is false, also returns 0.
    if (!(value > 0.0f))
        return 0;
    // The bound is compared as a float before the cast, because converting a float too large for
    // uint32_t is undefined. The cast truncates: 3.9 gives 3 and 0.5 gives 0.
    return value >= float(most) ? most : uint32_t(value);
}

const char* AIMoveCharacter::GetKeyName(uint32_t key)
{
    return key < kAIMoveCharacterKeys ? kKeys[key] : nullptr;
}

void AIMoveCharacter::LoadFrom(const HuxScript::Datum* root, AIMoveCharacter (&levels)[kLevels])
{
    const uint32_t sections = root != nullptr ? root->GetChildCount() : 0;
    // A null root gives 0 sections, so neither this line nor the one for the level's own section
    // dereferences it.
    const HuxScript::Datum* fallback = kFallbackLevel < sections ? root->GetChild(kFallbackLevel) : nullptr;
    for (uint32_t level = 0; level < kLevels; ++level)
    {
        AIMoveCharacter& record = levels[level];
        // Clearing first gives 0 to keys that neither section holds and to the two spare
        // positions, which the key loop doesn't reach.
        record.Reset();
        const HuxScript::Datum* own = level < sections ? root->GetChild(level) : nullptr;
        for (uint32_t key = 0; key < kAIMoveCharacterKeys; ++key)
        {
            float value = 0.0f;
            // The choice is made key by key, and a 0 written in the level's own section still wins
            // over the fallback.
            if (ReadKey(own, kKeys[key], &value) || ReadKey(fallback, kKeys[key], &value))
                record.values[key] = value;
        }
        // A chance; NaN reads as never.
        float& chance = record.values[kAIChar_JetPackToCrateChance];
        // Held to 0 to 1: 1.7 becomes 1 and -0.2 becomes 0. NaN fails both comparisons and so ends
        // at 0.
        chance = chance >= 1.0f ? 1.0f : (chance > 0.0f ? chance : 0.0f);
    }
}

void AIMoveCharacter::LoadAll(AIMoveCharacter (&levels)[kLevels], const char* path)
{
    HuxScript::InitialiseDatums();
    {
        // The inner block ends the file pointer's life before the datum system is shut down. The
        // records hold plain floats, so they need nothing from the tree afterwards.
        HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(path);
        LoadFrom(file.Get(), levels);
    }
    HuxScript::ShutdownDatums();
}
