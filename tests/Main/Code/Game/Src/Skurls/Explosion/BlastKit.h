// Blasts made to deal a given damage or push, for tests of what a body does with what an
// explosion gives it: the record's own fall-off is set so that it gives exactly that.
#pragma once

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "XMath/XMathFunctions.h"

namespace BlastKit
{
// The same shock damage everywhere within the reach (no fall-off).
inline void FlatShock(ExplosionDesc& blast, float damage, float reach = 1e6f)
{
    blast.shockDamageNear = blast.shockDamageFar = damage;
    if (blast.radius < reach)
    {
        blast.radius = reach;
        blast.radiusValid = true;
    }
}

// Exactly the push on the body (landscape orientation): the epicentre a unit behind the body
// along it, the same force over the whole range. Exact for a push along an axis.
inline void PushOn(ExplosionDesc& blast, DestructibleEntity& body, const XVector2f& push)
{
    const float length = XMath::Sqrt(push.x * push.x + push.y * push.y);
    const XVector2f at = body.GetLandscapePosition();
    const XVector2f dir = length > 0.0f ? XVector2f{push.x / length, push.y / length} : XVector2f{0.0f, 1.0f};
    blast.epicentre[0] = at.x - dir.x;
    blast.epicentre[1] = at.y - dir.y;
    blast.pushYOffset = 0.0f;
    blast.pushRangeMin = blast.pushRangeMax = 0.0f;
    blast.pushForceNear = blast.pushForceFar = length;
    if (blast.radius < 1e6f)
    {
        blast.radius = 1e6f;
        blast.radiusValid = true;
    }
}
} // namespace BlastKit
