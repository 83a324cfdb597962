// ExplosionDesc: the value record of one explosion, filled by whatever explodes and handed to the
// explosion manager. Here so far: what the bodies read and write of it (epicentre, push offset,
// direction of travel, ranges, the simulation world, the body it must hit); the damage and push
// it gives are what was set on it until the explosion's own code computes them.
#pragma once

#include <cstdint>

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
};
