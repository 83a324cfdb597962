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
