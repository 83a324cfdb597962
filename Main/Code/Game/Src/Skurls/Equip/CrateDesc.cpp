/*
 * Fills a CrateDesc from the crate tuning file in two passes. ReadShared takes the top-level keys
 * that hold for every type, then ReadType stamps on one type's number, name, mask and sounds.
 * ReadType leaves the shared fields alone, so a caller can read the shared part once and call
 * ReadType again for each type, copying the result in between. The small readers at the top turn a
 * key that is missing or fails to convert into 0, false or empty, so neither pass reports an
 * error.
 */
#include "Skurls/Equip/CrateDesc.h"

#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"

namespace
{
// Indexed by crate type, so the order must follow the type numbers. The same strings name the
// file's sections: renaming one here makes that type's section go unfound.
constexpr const char* kTypeNames[6] = {"None", "WeaponCrate", "UtilityCrate", "HealthCrate", "CogCrate", "VehicleCrate"};
// Same order as CrateDesc::Sound, because ReadType uses one index for both the key and the slot.
constexpr const char* kSoundKeys[CrateDesc::kSoundCount] = {"ParachuteSpawn", "TeleportSpawn", "ParachuteClose",
                                                             "Impact",         "Collect",       "Destroyed"};
// Type 1 gets mask 20, type 2 gets 21 and so on up to type 5 with 24. Type 0 shares 20 with type
// 1.
constexpr uint32_t kFirstCrateMask = 20;

// Every key is optional: a missing one reads 0, false or empty and is no error.
XString Optional(const char* key)
{
    // The leading "?" belongs to the conversion calls only; Datum::Find takes the plain key.
    return XString("?") + XString(key);
}

float Number(const HuxScript::Datum* file, const char* key)
{
    float value = 0.0f;
    // The success test matters as well as the initial 0: whatever a failed conversion leaves in
    // value is not used.
    return SUCCEEDED(HuxScript::ToNumber(file, Optional(key), &value)) ? value : 0.0f;
}

XString Text(const HuxScript::Datum* file, const char* key)
{
    XString value;
    return SUCCEEDED(HuxScript::ToString(file, Optional(key), &value)) ? value : XString();
}

bool Flag(const HuxScript::Datum* file, const char* key)
{
    const char* text = nullptr;
    // Only the exact lower-case text "true" counts; "True" or "1" reads as false.
    return SUCCEEDED(HuxScript::AsText(file, Optional(key), &text)) && text != nullptr &&
           std::strcmp(text, "true") == 0;
}

int32_t Interest(const HuxScript::Datum* file, const char* key)
{
    // A missing key is no interest (null), not a text naming none of the levels.
    const char* text = nullptr;
    if (FAILED(HuxScript::AsText(file, Optional(key), &text)))
        text = nullptr;
    return CameraInterestFromName(text);
}
} // namespace

const char* GetCrateTypeName(uint32_t crateType)
{
    return crateType < 6 ? kTypeNames[crateType] : "";
}

void CrateDesc::ReadShared(const HuxScript::Datum* file)
{
    if (file == nullptr)
        return;
    // Read at full width first and then cut, so a value above 255 wraps instead of clamping: 300
    // becomes 44.
    uint32_t healthValue = 0;
    (void)HuxScript::ToNumber(file, "?Health", &healthValue);
    // Only the low byte is kept: the crate's health is one byte.
    health = uint8_t(healthValue & 0xFF);
    explodeDelay = Number(file, "ExplodeDelay");
    parachuteSpawnHeight = Number(file, "ParachuteSpawnHeight");
    parachuteDropHeight = Number(file, "ParachuteDropHeight");
    parachuteDropSpeed = Number(file, "ParachuteDropSpeed");
    pickupRadius = Number(file, "PickupRadius");
    crateZPos = Number(file, "CrateZPos");
    mass = Number(file, "Mass");
    bounceLevel = Number(file, "BounceLevel");
    bounceFriction = Number(file, "BounceFriction");
    airFriction = Number(file, "AirFriction");
    windResponse = Number(file, "WindResponse");
    gravityResponse = Number(file, "GravityResponse");
    spawningInterest = Interest(file, "Interest.Spawning");
    collectingInterest = Interest(file, "Interest.Collecting");
    explodingInterest = Interest(file, "Interest.Exploding");
    pushYOffset = Number(file, "PushYOffset");
    landGougeRadius = Number(file, "LandGougeRadius");
    shockRangeMin = Number(file, "ShockRangeMin");
    shockRangeMax = Number(file, "ShockRangeMax");
    shockDamageMin = Number(file, "ShockDamageMin");
    shockDamageMax = Number(file, "ShockDamageMax");
    pushRangeMin = Number(file, "PushRangeMin");
    pushRangeMax = Number(file, "PushRangeMax");
    pushForceMin = Number(file, "PushForceMin");
    pushForceMax = Number(file, "PushForceMax");
    // The optional name for this platform wins when the file has it.
    explosionParticleName = file->Find("ExplosionParticleName_NX") != nullptr ? Text(file, "ExplosionParticleName_NX")
                                                                              : Text(file, "ExplosionParticleName");
    // The particle choice above goes by the presence of the platform key alone. If that key is
    // there but does not read as text, the name ends up empty and the general key is not tried.
    repeatHitTimer = Number(file, "RepeatHitTimer");
    maxRepeatDamage = Number(file, "MaxRepeatDamage");
    limitDamage = Flag(file, "LimitDamage");
    degradeDamage = Flag(file, "DegradeDamage");
    chainedPayloadId = Text(file, "ChainedPayloadID");
    // Cleared first because the result of the read is ignored: without this, a description filled
    // before could keep its old count when the key is missing.
    chainedPayloads = 0;
    (void)HuxScript::ToNumber(file, "?ChainedPayloads", &chainedPayloads);
    chainedPower = Number(file, "ChainedPower");
    chainedPowerVariance = Number(file, "ChainedPowerVariance");
    chainedSprayAngle = Number(file, "ChainedSprayAngle");
    chainedDirection = Number(file, "ChainedDirection");
    spawnEffect = Text(file, "SpawnEffect");
    landParticle = Text(file, "LandParticle");
    collectParticle = Text(file, "CollectParticle");
    vitalFxParticle = Text(file, "VitalFxParticle");
    vitalFxLocator = Text(file, "VitalFxLocator");
}

void CrateDesc::ReadType(const HuxScript::Datum* file, uint32_t crateType)
{
    type = crateType;
    typeName = GetCrateTypeName(crateType);
    // Type 0 is handled apart because the unsigned subtraction would otherwise give it 19, one
    // below the first crate mask.
    maskId = crateType > 0 ? kFirstCrateMask + crateType - 1 : kFirstCrateMask;
    const HuxScript::Datum* section = file != nullptr ? file->Find(GetCrateTypeName(crateType)) : nullptr;
    const HuxScript::Datum* soundSection = section != nullptr ? section->Find("Sounds") : nullptr;
    // Each slot is written even when the section or key is missing. A description reused for the
    // next type would otherwise keep the previous type's sounds.
    for (uint32_t i = 0; i < kSoundCount; ++i)
    {
        const XString name = soundSection != nullptr ? Text(soundSection, kSoundKeys[i]) : XString();
        // The folder is added only to a name that exists, so an empty string still means no sound;
        // "Thud" becomes "Skurls/Weapons/Thud".
        sounds[i] = name.IsEmpty() ? XString() : XString("Skurls/Weapons/") + name;
    }
}
