// What a scene node that carries an attached particle emitter offers the particle system: its
// position, read when an attached emitter follows its carrier, and a move, used to place a
// death emitter where its particle died. Implemented by the scene nodes; never owned here.
#pragma once

#include "XMath/XVector.h"

class IXParticleCarrier
{
public:
    virtual ~IXParticleCarrier() = default;
    virtual XVector3f GetPosition() const = 0;
    virtual void SetPosition(const XVector3f& position) = 0;
};
