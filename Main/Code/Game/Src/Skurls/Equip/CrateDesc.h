// CrateDesc: the tuning every crate of one type shares, read from the crate tuning file's
// top-level keys (and the type's own sounds); the crate manager fills one per type and each
// crate keeps its own copy.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

struct CrateDesc
{
    uint32_t type = 0;
    uint8_t health = 0;
    float explodeDelay = 0.0f;
    float parachuteSpawnHeight = 0.0f;
    float parachuteDropHeight = 0.0f;
    float parachuteDropSpeed = 0.0f;
    float pickupRadius = 0.0f;
    float crateZPos = 0.0f;
    XString typeName;
    uint32_t maskId = 0;
    float mass = 0.0f;
    float bounceLevel = 0.0f;
    float bounceFriction = 0.0f;
    float airFriction = 0.0f;
    float windResponse = 0.0f;
    float gravityResponse = 0.0f;
    // Camera interest on appearing, on collection and on explosion.
    int32_t spawningInterest = 0;
    int32_t collectingInterest = 0;
    int32_t explodingInterest = 0;
    float pushYOffset = 0.0f;
    float landGougeRadius = 0.0f;
    float shockRangeMin = 0.0f, shockRangeMax = 0.0f, shockDamageMin = 0.0f, shockDamageMax = 0.0f;
    float pushRangeMin = 0.0f, pushRangeMax = 0.0f, pushForceMin = 0.0f, pushForceMax = 0.0f;
    XString explosionParticleName;
    float repeatHitTimer = 0.0f;
    float maxRepeatDamage = 0.0f;
    bool limitDamage = false;
    bool degradeDamage = false;
    XString chainedPayloadId;
    uint32_t chainedPayloads = 0;
    float chainedPower = 0.0f;
    float chainedPowerVariance = 0.0f;
    float chainedSprayAngle = 0.0f;
    float chainedDirection = 0.0f;
    XString spawnEffect;
    XString landParticle;
    XString collectParticle;
    XString vitalFxParticle;
    XString vitalFxLocator;
    // ParachuteSpawn, TeleportSpawn, ParachuteClose, Impact, Collect, Destroyed.
    enum Sound : uint32_t
    {
        kSound_ParachuteSpawn,
        kSound_TeleportSpawn,
        kSound_ParachuteClose,
        kSound_Impact,
        kSound_Collect,
        kSound_Destroyed,
        kSoundCount,
    };
    XString sounds[kSoundCount];

    // The shared keys of the file's top level; a missing key reads 0, false or empty.
    void ReadShared(const HuxScript::Datum* file);
    // The type, its name and mask, and its sounds from the type's "Sounds" section.
    void ReadType(const HuxScript::Datum* file, uint32_t crateType);
};

// The crate type's name: the file's section name and the default crate mesh.
const char* GetCrateTypeName(uint32_t crateType);
