// ExplosionDesc: the value record of one explosion, filled by whatever explodes (from the
// explosion keys of its definition) and handed to the explosion manager; the bodies it reaches
// ask it for the damage and push they take. It is copied whole and kept inside snapshot blocks
// (a gadget's, the manager's pending entries), so it is a fixed 260-byte record of plain fields
// with no pointer and no padding the compiler could leave unset. Coordinates are landscape ones
// (y down).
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

    // No owner, interest 9, radius unset (0), direction (0, -1), the real world, no repeat-hit
    // timer (-1), no source (-1).
    ExplosionDesc() = default;
    // The defaults, centred on the position.
    explicit ExplosionDesc(const XVector2f& position);

    // Fills the record from the explosion keys of the datum (missing ones read as 0 or false):
    // every field its default first, the epicentre the base position plus the offset keys.
    void Load(const HuxScript::Datum* datum, const XVector2f& base);
    // radius := max(shock range max, push range max).
    void ComputeRadius();
    float GetRadius() const { return radius; }
    // No push at all: the push ranges and forces 0, the radius the shock range's.
    void DisablePush();
    // -1 is the real world, and draws a new id from the live explosion manager (its next serial
    // in the high half, its handle in the low); a simulation's record keeps its id.
    void SetSimulationIndex(int32_t index);
    int32_t GetSimulationIndex() const { return simulationIndex; }
    // The epicentre moved; the radius must be computed again.
    void SetPosition(const XVector2f& position);
    XVector2f GetPosition() const { return {epicentre[0], epicentre[1]}; }
    // The epicentre in world coordinates (y up).
    XVector2f GetWorldPosition() const { return {epicentre[0], -epicentre[1]}; }
    // The particle effect by the hash of its name; an empty name is none.
    void SetParticleName(const char* name);
    // At most 63 characters, always terminated; null is empty.
    void SetSoundName(const char* name);
    // An id was drawn; two records of one explosion share owner and serial.
    bool IsIdValid() const { return idOwner != 0xFFFFFFFFu; }
    bool IsSameExplosion(const ExplosionDesc& other) const;
    // A record read from a snapshot block (replays, peers): its flag bytes held to 0 or 1 (any
    // other byte read as a bool is undefined) and its sound name terminated. Answers how many
    // fields it mended.
    uint32_t HoldLoaded();
    bool HasPush() const { return pushForceNear > 1e-9f; }
    bool HasLandGouge() const { return landGougeRadius > 0.0f; }
    // The body must be hit, or its box at its previous position lies within the radius.
    bool IsInRange(DestructibleEntity* entity) const;

    // The name hash effects and particles are looked up by: 5381, then (h * 33) ^ byte; "" is 0.
    static uint32_t HashName(const char* name);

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
    // Seconds between two counted hits of one body by one source; negative: no timer.
    float repeatHitTime = -1.0f;
    float maxRepeatDamage = 0.0f;
    uint32_t particleHash = 0;
    // The three flags and the silence mark share the four bytes before the vehicle multiplier:
    // "sets current team dealing damage" stands here rather than after the multiplier, where
    // the record's own list of fields puts it, so that no byte of the record is padding the
    // compiler may leave unset (the record is hashed and sent whole, and stored in saves and
    // replays at these offsets).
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
    // The family that caused it (a gadget's owner entity id): the key of the bodies' hit
    // histories and what a damaged body records as its last damage source; -1 none.
    int32_t sourceValue = -1;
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
    uint8_t reserved[12] = {};

    // The shock damage the body takes at its previous position (or at the position given): the
    // near damage inside the near range, falling linearly to the far damage at the far range and
    // staying there out to the radius; 0 beyond the radius unless it must be hit. A vehicle's is
    // scaled by the vehicle multiplier unless that is 1 or negative.
    float ComputeShockDamage(DestructibleEntity* entity) const;
    float ComputeShockDamageAt(DestructibleEntity* entity, const XVector2f& position) const;
    // What the explosion would do to the body at the position, for the computer player.
    float PredictDamage(DestructibleEntity* entity, const XVector2f& position) const
    {
        return ComputeShockDamageAt(entity, position);
    }
    // The push the body takes (landscape orientation): from the epicentre towards the body
    // (raised by the push y offset), its strength falling off over the push range.
    XVector2f ComputePush(DestructibleEntity* entity) const;

private:
    float ShockDamageFor(DestructibleEntity* entity, float distanceSquared) const;
};

static_assert(sizeof(ExplosionDesc) == 260, "the explosion record is 260 bytes");
static_assert(offsetof(ExplosionDesc, soundName) == 92 && offsetof(ExplosionDesc, radius) == 244 &&
                  offsetof(ExplosionDesc, reserved) == 248,
              "the explosion record has no padding");
