#include "Skurls/Explosion/ExplosionDesc.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Physics/DestructibleEntity.h"

namespace
{
// The effects look particle effects up by this hash; an empty name is 0 (none).
uint32_t NameHash(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    uint32_t hash = 5381;
    for (const char* c = name; *c != '\0'; ++c)
        hash = (hash * 33u) ^ uint8_t(*c);
    return hash;
}

float Float(const HuxScript::Datum* datum, const char* key)
{
    float value = 0.0f;
    HuxScript::ToNumber(datum, key, &value);
    return value;
}

bool Flag(const HuxScript::Datum* datum, const char* key)
{
    bool value = false;
    HuxScript::ToBool(datum, key, &value);
    return value;
}

const char* Text(const HuxScript::Datum* datum, const char* key)
{
    const char* text = "";
    if (HuxScript::AsText(datum, key, &text) < 0 || text == nullptr)
        return "";
    return text;
}
} // namespace

void ExplosionDesc::Load(const HuxScript::Datum* datum, const XVector2f& base)
{
    *this = ExplosionDesc();
    epicentre[0] = base.x + Float(datum, "EpicentreOffsetX");
    epicentre[1] = base.y - Float(datum, "EpicentreOffsetY");
    float* floats[] = {&pushYOffset,   &landGougeRadius, &shockRangeMin,  &shockRangeMax,
                       &shockDamageFar, &shockDamageNear, &pushRangeMin,   &pushRangeMax,
                       &pushForceFar,  &pushForceNear,   &repeatHitTime,  &maxRepeatDamage};
    const char* floatKeys[] = {"PushYOffset",    "LandGougeRadius", "ShockRangeMin",  "ShockRangeMax",
                               "ShockDamageMin", "ShockDamageMax",  "PushRangeMin",   "PushRangeMax",
                               "PushForceMin",   "PushForceMax",    "RepeatHitTimer", "MaxRepeatDamage"};
    for (size_t i = 0; i < sizeof(floats) / sizeof(floats[0]); ++i)
        *floats[i] = Float(datum, floatKeys[i]);
    limitsDamage = Flag(datum, "LimitDamage");
    degradesDamage = Flag(datum, "DegradeDamage");
    mustHit = Flag(datum, "CheckMustHit");
    resetVelocity = Flag(datum, "ResetVelocity");
    vehicleDamageMultiplier = Float(datum, "VehicleDamageMultiplier");
    setsCurrentTeamDealingDamage = Flag(datum, "SetsCurrentTeamDealingDamage");
    pushSpeedLimit = Float(datum, "MaxChainedPushForce");
    shakeMagnitude[0] = Float(datum, "ShakeMagnitudeX");
    shakeMagnitude[1] = Float(datum, "ShakeMagnitudeY");
    shakeFrequency[0] = Float(datum, "ShakeFrequencyX");
    shakeFrequency[1] = Float(datum, "ShakeFrequencyY");
    shakeDuration = Float(datum, "ShakeDuration");
    shakeFadeOffDuration = Float(datum, "ShakeFadeOffDuration");
    SetSoundName(Text(datum, "ExplosionSoundName"));
    const char* particle = nullptr;
    if (HuxScript::AsText(datum, "?ExplosionParticleName_NX", &particle) < 0 || particle == nullptr)
        particle = Text(datum, "ExplosionParticleName");
    interest = CameraInterestFromName(Text(datum, "ExplosionInterest"));
    gibletFrequencyScale = Float(datum, "GibletFrequencyScale");
    ComputeRadius();
    particleHash = NameHash(particle);
    HuxScript::ToNumber(datum, "?Rumble_Small", &rumbleSmall);
    HuxScript::ToNumber(datum, "?Rumble_Large", &rumbleLarge);
    HuxScript::ToNumber(datum, "?RumbleDuration", &rumbleDuration);
    HuxScript::ToNumber(datum, "?RumbleDropoffStart", &rumbleDropoffStart);
    HuxScript::ToNumber(datum, "?RumbleDropoffEnd", &rumbleDropoffEnd);
}

void ExplosionDesc::SetSoundName(const char* name)
{
    std::memset(soundName, 0, sizeof(soundName));
    for (uint32_t i = 0; name != nullptr && i + 1 < kSoundNameSize && name[i] != '\0'; ++i)
        soundName[i] = name[i];
}

void ExplosionDesc::ComputeRadius()
{
    radius = shockRangeMax > pushRangeMax ? shockRangeMax : pushRangeMax;
    radiusValid = true;
}

bool ExplosionDesc::IsInRange(DestructibleEntity* entity) const
{
    if (entity == nullptr)
        return false;
    if (mustHit && entity->IsSelfOrPart(mustHitIndex))
        return true;
    XVector2f from = {epicentre[0], epicentre[1]};
    return entity->GetDistanceSquaredBetween(from, entity->GetPreviousLandscapePosition()) < radius * radius;
}

float ExplosionDesc::ComputeShockDamage(DestructibleEntity*) const
{
    return shockDamage;
}

XVector2f ExplosionDesc::ComputePush(DestructibleEntity*) const
{
    return {push[0], push[1]};
}
