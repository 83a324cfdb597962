// What the physics and creature benchmarks share: the general pool started once per process
// with HUX_BENCH_WORKERS workers (0, the default: the steps run on the thread that kicks it),
// and their yardstick, a plain loop over moving bodies doing gravity, drag and one
// mask-against-land query per pixel boundary crossed, turned back where they meet the land so
// that they keep moving as the stepped ones do.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "XT/XTThreadPool.h"

inline void StartBenchPool()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    const char* text = std::getenv("HUX_BENCH_WORKERS");
    const uint32_t workers = text != nullptr ? uint32_t(std::strtoul(text, nullptr, 10)) : 0u;
    if (workers > 0)
        XTThreadPool::GetInstance()->Start(workers, -1, -1);
}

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
                  &body, {b.position[0] + b.velocity[0] * t, b.position[1] + b.velocity[1] * t},
                  1u << kGroup_Land, false) != nullptr;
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
