#include "Skurls/Explosion/ExplosionHitHistory.h"

#include <cstring>

void ExplosionHitHistory::Reset()
{
    std::memset(this, 0, sizeof(*this));
}

float ExplosionHitHistory::RegisterHit(const ExplosionDesc&, int32_t, float)
{
    return 1.0f;
}

int32_t ExplosionHitHistory::LimitDamage(const ExplosionDesc&, int32_t damage) const
{
    return damage;
}

void ExplosionHitHistory::AddToTotal(const ExplosionDesc&, int32_t) {}
