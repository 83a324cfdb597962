#include "Skurls/Explosion/ExplosionDesc.h"

#include "Skurls/Physics/DestructibleEntity.h"

void ExplosionDesc::ComputeRadius()
{
    radius = shockRangeMax > pushRangeMax ? shockRangeMax : pushRangeMax;
}

bool ExplosionDesc::IsInRange(DestructibleEntity* entity) const
{
    if (entity == nullptr)
        return false;
    if (mustHit && entity->IsSelfOrPart(mustHitIndex))
        return true;
    XVector2f from = {epicentre[0], epicentre[1]};
    return entity->GetDistanceSquaredBetween(from, entity->GetPreviousLandscapePosition()) < radius * radius;
}

float ExplosionDesc::ComputeShockDamage(DestructibleEntity*) const
{
    return shockDamage;
}

XVector2f ExplosionDesc::ComputePush(DestructibleEntity*) const
{
    return {push[0], push[1]};
}
