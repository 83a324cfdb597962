// The runtime particle state of one emitter: per-slot life, the slot bookkeeping (live count,
// high index, free hint), the floor, the per-slot attached emitters, the emitter's clock and its
// place. Owned by its XParticleEmitter and touched only by the thread updating that emitter.
// Invariants after each expiry pass: every slot above the high index is free, and the free
// hint, when not -1, names a free slot below the high index.
#pragma once

#include <cstdint>
#include <vector>

#include "XMath/XVector.h"
#include "XSPx/XParticleAttachment.h"

class XParticleGeometry;

class XParticleEmitterState
{
public:
    // Remaining life per slot; a particle dies when its life is 0 or less.
    std::vector<float> life;
    int32_t liveCount = 0;
    // Highest slot in use; -1 when there is none.
    int32_t highIndex = -1;
    // A free slot below the high index for the next particle; -1 when there is none.
    int32_t freeHint = -1;
    bool floorOn = false;
    float floorHeight = 0.0f;
    // By slot; shorter lists have no attachment for the higher slots.
    std::vector<XParticleAttachment> secondaryEmitters;
    std::vector<XParticleAttachment> deathEmitters;
    // The emitter's clock and the time it stops at (used on attached emitters).
    float timer = 0.0f;
    float expiryTime = 0.0f;
    XVector3f position = {0.0f, 0.0f, 0.0f};
    // Set while the emitter belongs to a particle of another emitter.
    uint32_t attachmentFlag = 0;

    // The slot invariants against the geometry's positions (count high index + 1, live slots
    // by positive w, live count); false on the first one broken.
    bool Validate(const XParticleGeometry* geometry) const;
};
