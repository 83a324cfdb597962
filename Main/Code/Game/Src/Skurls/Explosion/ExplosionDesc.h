// ExplosionDesc: the value record of one explosion, filled by whatever explodes and handed to the
// explosion manager. It is copied whole and kept inside snapshot blocks (a gadget's), so it is a
// fixed 260-byte record of plain fields with no pointer and no padding the compiler could leave
// unset. Here so far: what the bodies read and write of it and what the gadgets fill in (owner,
// epicentre, the keys of the definition); the damage and push it gives are what was set on it
// until the explosion's own code computes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XMath/XVector.h"

class DestructibleEntity;

namespace HuxScript
{
class Datum;
}

class ExplosionDesc
{
public:
    static constexpr uint32_t kSoundNameSize = 64;

    // No owner, interest 9, radius unset (0), direction (0, -1), the real world.
    ExplosionDesc() = default;

    // Fills the record from the explosion keys of the datum (missing ones read as 0 or false):
    // every field its default first, the epicentre the base position plus the offset keys.
    void Load(const HuxScript::Datum* datum, const XVector2f& base);
    // radius := max(shock range max, push range max).
    void ComputeRadius();
    // -1 is the real world.
    void SetSimulationIndex(int32_t index) { simulationIndex = index; }
    int32_t GetSimulationIndex() const { return simulationIndex; }
    // At most 63 characters, always terminated; null is empty.
    void SetSoundName(const char* name);
    // The body must be hit, or its box at its previous position lies within the radius.
    bool IsInRange(DestructibleEntity* entity) const;

    // The identity: the issuing manager's handle (-1 none) and its serial number.
    uint32_t idOwner = 0xFFFFFFFFu;
    uint32_t idSerial = 0;
    int32_t interest = 9;
    uint32_t payloadKind = 0;
    float epicentre[2] = {0.0f, 0.0f};
    float pushYOffset = 0.0f;
    float landGougeRadius = 0.0f;
    float direction[2] = {0.0f, -1.0f};
    // The shock and push falling off over their ranges, and the rules of repeated hits.
    float shockRangeMin = 0.0f;
    float shockRangeMax = 0.0f;
    float shockDamageNear = 0.0f;
    float shockDamageFar = 0.0f;
    float pushRangeMin = 0.0f;
    float pushRangeMax = 0.0f;
    float pushForceNear = 0.0f;
    float pushForceFar = 0.0f;
    float repeatHitTime = 0.0f;
    float maxRepeatDamage = 0.0f;
    uint32_t particleHash = 0;
    bool limitsDamage = false;
    bool degradesDamage = false;
    bool setsCurrentTeamDealingDamage = false;
    // Set once a creature it reached has spoken of it: no later creature raises the hit speech
    // for the same explosion. Bodies are handed the record read-only, one after another, so the
    // mark may change through that view; a producer may set it to keep an explosion silent.
    mutable uint8_t silent = 0;
    float vehicleDamageMultiplier = 1.0f;
    char soundName[kSoundNameSize] = {};
    int32_t simulationIndex = -1;
    float shakeDuration = 0.0f;
    float shakeFadeOffDuration = 0.0f;
    float shakeMagnitude[2] = {0.0f, 0.0f};
    float shakeFrequency[2] = {0.0f, 0.0f};
    float gibletFrequencyScale = 1.0f;
    uint32_t rumbleSmall = 0;
    uint32_t rumbleLarge = 0;
    float rumbleDuration = 0.0f;
    float rumbleDropoffStart = 0.0f;
    float rumbleDropoffEnd = 0.0f;
    // What the damaged body records as its last damage source (a gadget's owner entity id).
    int32_t sourceValue = 0;
    // The vehicle that exploded (its pushed bodies ignore it a moment), -1 none.
    int32_t sourceVehicle = -1;
    bool mustHit = false;
    // Pushed bodies stop first.
    bool resetVelocity = false;
    // Creatures blasted by it take falling damage when they land.
    bool fallingDamage = false;
    bool radiusValid = false;
    int32_t mustHitIndex = -1;
    uint32_t affectedGroups = 0xFFFFFFFFu;
    // A push that would take a body faster than this fades out by twice it; 0 no limit.
    float pushSpeedLimit = 0.0f;
    int32_t attackerTeam = -1;
    int32_t attackerCreature = -1;
    // A third owner index (the gadget's vehicle), carried along.
    int32_t attackerExtra = -1;
    float radius = 0.0f;
    // Given as they stand until the explosion's own computation exists.
    float shockDamage = 0.0f;
    float push[2] = {0.0f, 0.0f};

    // The shock damage the body takes: the shock damage set.
    float ComputeShockDamage(DestructibleEntity* entity) const;
    // The push the body takes (landscape orientation): the push set.
    XVector2f ComputePush(DestructibleEntity* entity) const;
};

static_assert(sizeof(ExplosionDesc) == 260, "the explosion record is 260 bytes");
static_assert(offsetof(ExplosionDesc, soundName) == 92 && offsetof(ExplosionDesc, radius) == 244,
              "the explosion record has no padding");
