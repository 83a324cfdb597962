/*
 * Fills an explosion's record from the keys of its definition and works out what a body takes from
 * it. Load sets the ranges and then the radius, which the range and damage tests compare against
 * as it stands, so a change of the ranges needs ComputeRadius again. Damage and push run through
 * the same linear fall-off, each over its own band. Two records count as one explosion only after
 * SetSimulationIndex has drawn an id and the record was copied. A record out of a snapshot goes
 * through HoldLoaded before its flags are read.
 */
#include "Skurls/Explosion/ExplosionDesc.h"
#include "XBase/HuxNameHash.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kTiny = 1e-9f;

// 1 at or inside the near end of the band, 0 at or beyond the far end; 1 for a band of no width.
float FallOff(float distanceSquared, float nearRange, float farRange)
{
    // Equal ends would divide by zero below, so a band of no width gives full strength at whatever
    // distance.
    if (nearRange == farRange)
        return 1.0f;
    // The distance arrives squared and the band ends do not, hence the root. With a band from 10
    // to 30 and a squared distance of 400, t is 1 - (20 - 10) / 20 = 0.5.
    const float t = 1.0f - (XMath::Sqrt(distanceSquared) - nearRange) / (farRange - nearRange);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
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
    // Gives an empty string instead of null on failure, so callers can read the first character
    // unchecked.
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
    // The y offset is subtracted because landscape y grows downwards: a positive offset raises the
    // epicentre.
    epicentre[1] = base.y - Float(datum, "EpicentreOffsetY");
    float* floats[] = {&pushYOffset,   &landGougeRadius, &shockRangeMin,  &shockRangeMax,
                       &shockDamageFar, &shockDamageNear, &pushRangeMin,   &pushRangeMax,
                       &pushForceFar,  &pushForceNear,   &repeatHitTime,  &maxRepeatDamage};
    // Paired by index with the pointers above, so both lists must keep one order. The Min damage
    // and force keys fill the far fields and the Max keys the near ones, while the range keys keep
    // their sense.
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
    // The optional key wins where it holds a text; a missing or null one falls back to the plain
    // key.
    if (HuxScript::AsText(datum, "?ExplosionParticleName_NX", &particle) < 0 || particle == nullptr)
        particle = Text(datum, "ExplosionParticleName");
    // A missing level is no interest (None), not the highest an unknown name gives.
    const char* level = nullptr;
    if (HuxScript::AsText(datum, "ExplosionInterest", &level) < 0)
        level = nullptr;
    interest = CameraInterestFromName(level);
    gibletFrequencyScale = Float(datum, "GibletFrequencyScale");
    // Has to follow the loop that loads the ranges, since the radius is taken from them.
    ComputeRadius();
    particleHash = HashName(particle);
    HuxScript::ToNumber(datum, "?Rumble_Small", &rumbleSmall);
    HuxScript::ToNumber(datum, "?Rumble_Large", &rumbleLarge);
    HuxScript::ToNumber(datum, "?RumbleDuration", &rumbleDuration);
    HuxScript::ToNumber(datum, "?RumbleDropoffStart", &rumbleDropoffStart);
    HuxScript::ToNumber(datum, "?RumbleDropoffEnd", &rumbleDropoffEnd);
}

uint32_t ExplosionDesc::HashName(const char* name)
{
    // The manager takes hash 0 as no effect, so an empty name must not be hashed to 5381.
    if (name == nullptr || name[0] == '\0')
        return 0;
    return HuxNameHash(name);
}

ExplosionDesc::ExplosionDesc(const XVector2f& position)
{
    epicentre[0] = position.x;
    epicentre[1] = position.y;
}

void ExplosionDesc::SetPosition(const XVector2f& position)
{
    epicentre[0] = position.x;
    epicentre[1] = position.y;
    radiusValid = false;
}

void ExplosionDesc::SetParticleName(const char* name)
{
    particleHash = HashName(name);
}

void ExplosionDesc::SetSimulationIndex(int32_t index)
{
    simulationIndex = index;
    if (index != -1)
        return;
    // Each call for the real world draws afresh, so a record already copied stops matching its
    // copies. With no live manager the id stays as it was.
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
    {
        idSerial = explosions->DrawSerial();
        idOwner = explosions->GetHandle();
    }
}

namespace
{
// Read as a byte, since loading a byte other than 0 or 1 as a bool is undefined.
uint32_t HoldFlag(bool& field)
{
    uint8_t byte = 0;
    // A stored 7, for example, becomes 1 and counts as one mended field, so a damaged flag ends up
    // set rather than cleared.
    std::memcpy(&byte, &field, 1);
    if (byte <= 1)
        return 0;
    byte = 1;
    std::memcpy(&field, &byte, 1);
    return 1;
}
} // namespace

uint32_t ExplosionDesc::HoldLoaded()
{
    uint32_t mended = 0;
    for (bool* flag : {&limitsDamage, &degradesDamage, &setsCurrentTeamDealingDamage, &mustHit, &resetVelocity,
                       &fallingDamage, &radiusValid})
        mended += HoldFlag(*flag);
    // With no terminator in the 64 bytes the last character is given up for one, so that readers
    // of the name stop inside the array.
    if (std::memchr(soundName, '\0', sizeof soundName) == nullptr)
    {
        soundName[sizeof soundName - 1] = '\0';
        ++mended;
    }
    return mended;
}

bool ExplosionDesc::IsSameExplosion(const ExplosionDesc& other) const
{
    // The id test keeps two default records, whose owner and serial are equal, from passing for
    // one explosion.
    return IsIdValid() && idOwner == other.idOwner && idSerial == other.idSerial;
}

void ExplosionDesc::DisablePush()
{
    pushRangeMin = pushRangeMax = 0.0f;
    pushForceNear = pushForceFar = 0.0f;
    // Set here directly rather than by ComputeRadius, with a negative shock range held to 0.
    radius = shockRangeMax > 0.0f ? shockRangeMax : 0.0f;
    radiusValid = true;
}

void ExplosionDesc::SetSoundName(const char* name)
{
    // The whole array is cleared first, so nothing of a longer earlier name stays behind the
    // terminator in a record that is hashed and sent whole.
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
    // A body marked as hit counts at whatever distance, and so does one that mustHitIndex names as
    // a part of it.
    if (mustHit && entity->IsSelfOrPart(mustHitIndex))
        return true;
    XVector2f from = {epicentre[0], epicentre[1]};
    // The comparison is strict: a body exactly at the radius is out, and a radius of 0 reaches
    // none by distance.
    return entity->GetDistanceSquaredBetween(from, entity->GetPreviousLandscapePosition()) < radius * radius;
}

float ExplosionDesc::ComputeShockDamage(DestructibleEntity* entity) const
{
    if (entity == nullptr)
        return 0.0f;
    return ShockDamageFor(entity, entity->GetDistanceSquared(GetPosition()));
}

float ExplosionDesc::ComputeShockDamageAt(DestructibleEntity* entity, const XVector2f& position) const
{
    if (entity == nullptr)
        return 0.0f;
    return ShockDamageFor(entity, entity->GetDistanceSquaredBetween(GetPosition(), position));
}

float ExplosionDesc::ShockDamageFor(DestructibleEntity* entity, float distanceSquared) const
{
    const bool vehicle = entity->GetCollisionGroupBit() == (1u << kGroup_Vehicle);
    const bool mustBeHit = mustHit && entity->IsSelfOrPart(mustHitIndex);
    // Written so that a distance that is no number is out of range too.
    if (!mustBeHit && !(radius * radius > distanceSquared))
        return 0.0f;
    // With ranges 10 to 50, near damage 100 and far damage 20, a body at 30 gets t = 0.5 and takes
    // 20 + 80 * 0.5 = 60. A marked body outside the radius gets here too and takes the far damage.
    const float t = FallOff(distanceSquared, shockRangeMin, shockRangeMax);
    float damage = shockDamageFar + (shockDamageNear - shockDamageFar) * t;
    // A multiplier of 0 is applied and spares vehicles the damage; a negative one leaves it
    // unscaled.
    if (vehicle && vehicleDamageMultiplier != 1.0f && !(vehicleDamageMultiplier < 0.0f))
        damage *= vehicleDamageMultiplier;
    return damage;
}

XVector2f ExplosionDesc::ComputePush(DestructibleEntity* entity) const
{
    if (entity == nullptr)
        return {0.0f, 0.0f};
    const XVector2f at = entity->GetLandscapePosition();
    float dx = at.x - epicentre[0];
    // Lifting the body's point by the offset tilts the push upwards. A body 3 to the right at the
    // epicentre's height, with offset 4, gives (3, -4), which normalises to (0.6, -0.8).
    float dy = (at.y - pushYOffset) - epicentre[1];
    float lengthSquared = dx * dx + dy * dy;
    // A body practically on the epicentre has no direction to normalise, so it gets (0, 1), which
    // is downwards in landscape coordinates.
    if (lengthSquared < kTiny)
    {
        dx = 0.0f;
        dy = 1.0f;
        lengthSquared = 1.0f;
    }
    XVector2f reference = GetPosition();
    // The legacy mode shifts only the point the distance is measured from, so it changes the
    // strength of the push but not its direction.
    if (ExplosionMan::IsLegacyYOffsetMode())
        reference.y = epicentre[1] + pushYOffset;
    const float t = FallOff(entity->GetDistanceSquared(reference), pushRangeMin, pushRangeMax);
    const float force = pushForceFar + (pushForceNear - pushForceFar) * t;
    if (lengthSquared > kTiny)
    {
        const float length = XMath::Sqrt(lengthSquared);
        dx /= length;
        dy /= length;
    }
    return {force * dx, force * dy};
}
