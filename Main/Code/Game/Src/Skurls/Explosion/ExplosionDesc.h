// ExplosionDesc: the value record of one explosion, filled by whatever explodes and handed to the
// explosion manager. Here so far: what the bodies read and write of it (epicentre, push offset,
// direction of travel, ranges, the simulation world, the body it must hit); the damage and push
// it gives are what was set on it until the explosion's own code computes them.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class DestructibleEntity;

class ExplosionDesc
{
public:
    // No owner, interest 9, radius unset (0), direction (0, -1), the real world.
    ExplosionDesc() = default;

    // radius := max(shock range max, push range max).
    void ComputeRadius();
    // -1 is the real world.
    void SetSimulationIndex(int32_t index) { simulationIndex = index; }
    int32_t GetSimulationIndex() const { return simulationIndex; }
    // The body must be hit, or its box at its previous position lies within the radius.
    bool IsInRange(DestructibleEntity* entity) const;

    float epicentre[2] = {0.0f, 0.0f};
    float pushYOffset = 0.0f;
    float direction[2] = {0.0f, -1.0f};
    float shockRangeMax = 0.0f;
    float pushRangeMax = 0.0f;
    float radius = 0.0f;
    int32_t interest = 9;
    int32_t simulationIndex = -1;
    uint32_t affectedGroups = 0xFFFFFFFFu;
    bool mustHit = false;
    int32_t mustHitIndex = -1;
    // Given as they stand until the explosion's own computation exists.
    float shockDamage = 0.0f;
    float push[2] = {0.0f, 0.0f};
    // The shock and push falling off over their ranges, and the rules of repeated hits.
    float shockRangeMin = 0.0f;
    float shockDamageNear = 0.0f;
    float shockDamageFar = 0.0f;
    float pushRangeMin = 0.0f;
    float pushForceNear = 0.0f;
    float pushForceFar = 0.0f;
    float repeatHitTime = 0.0f;
    bool limitsDamage = false;
    bool degradesDamage = false;
    bool gougesLand = true;
    const char* soundName = "";
    // The vehicle that exploded (its pushed bodies ignore it a moment), -1 none.
    int32_t sourceVehicle = -1;
    // What the damaged body records as its last damage source.
    int32_t sourceValue = 0;
    // Pushed bodies stop first.
    bool resetVelocity = false;
    // A push that would take a body faster than this fades out by twice it; 0 no limit.
    float pushSpeedLimit = 0.0f;
    // Creatures blasted by it take falling damage when they land.
    bool fallingDamage = false;
    // The attacker's team and creature (-1 none).
    int32_t attackerTeam = -1;
    int32_t attackerCreature = -1;

    // The shock damage the body takes: the shock damage set.
    float ComputeShockDamage(DestructibleEntity* entity) const;
    // The push the body takes (landscape orientation): the push set.
    XVector2f ComputePush(DestructibleEntity* entity) const;
};
