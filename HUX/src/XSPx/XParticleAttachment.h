// One emitter attached to a particle slot of another emitter: a secondary emitter that lives
// with its particle, or a death emitter that starts where its particle dies. Held by value in
// the per-slot lists of an emitter's runtime state; the record keeps its emitter referenced.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class IXParticleCarrier;
class XParticleEmitter;

struct XParticleAttachment
{
    // The attached emitter follows the position of its carrier.
    static constexpr int32_t kMode_FollowCarrier = 2;

    // A detached record is left alone by the particle passes.
    bool detached = false;
    HuxPtr<XParticleEmitter> emitter;
    // The scene node that carries the attached emitter; may be null, borrowed from the scene.
    IXParticleCarrier* carrier = nullptr;
    int32_t mode = 0;
};
