#include "Skurls/Explosion/ExplosionHitHistory.h"

#include <cstring>

namespace
{
void ResetEntry(ExplosionHitHistory::Entry& entry)
{
    entry.sourceId = -1;
    entry.hitCount = 0;
    entry.lastHitTime = -1.0f;
    entry.totalDamage = 0.0f;
    entry.damageCap = 0.0f;
    entry.degrade = 0;
    entry.limited = 0;
}
} // namespace

void ExplosionHitHistory::Reset()
{
    // The padding is zero too: the history is part of the bytes peers compare.
    std::memset(this, 0, sizeof(*this));
    for (Entry& entry : entries)
        ResetEntry(entry);
    ResetEntry(scratch);
    applies = 1;
    turn = -1;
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
