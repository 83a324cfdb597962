// The yardstick of the physics benchmarks: a plain loop over moving bodies doing gravity, drag
// and one mask-against-land query per pixel boundary crossed, turned back where they meet the
// land so that they keep moving as the stepped ones do.
#pragma once

#include <cmath>

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"

inline void StepPlainBody(PhysicsMan* physics, PhysicsEntity& body)
{
    PhysicsEntity::Block& b = body.PhysicsBlock();
    b.velocity[1] = (b.velocity[1] + 0.15f * b.gravityScale) * b.airDrag;
    b.velocity[0] *= b.airDrag;
    const float x1 = b.position[0] + b.velocity[0];
    const float y1 = b.position[1] + b.velocity[1];
    const int steps = int(std::fabs(std::floor(y1) - std::floor(b.position[1])) +
                          std::fabs(std::floor(x1) - std::floor(b.position[0])));
    bool hit = false;
    for (int k = 1; k <= steps && !hit; ++k)
    {
        const float t = float(k) / float(steps);
        hit = physics->PhysicsMan::FindCollisionWithGroups(
                  &body, {b.position[0] + b.velocity[0] * t, b.position[1] + b.velocity[1] * t}, 1u << kGroup_Land,
                  false) != nullptr;
    }
    if (hit)
    {
        b.velocity[0] = -b.velocity[0];
        b.velocity[1] = -b.velocity[1];
    }
    else
    {
        b.position[0] = x1;
        b.position[1] = y1;
    }
}
