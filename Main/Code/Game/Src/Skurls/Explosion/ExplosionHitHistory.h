// ExplosionHitHistory: a body's memory of the explosions that hit it this turn, one entry per
// explosion source and a scratch entry for the rest, carried in the body's snapshot block. Here
// so far: the layout and reset; every hit is accepted at full damage until the repeat-hit rules
// come with the explosion code.
#pragma once

#include <cstdint>

class ExplosionDesc;

struct ExplosionHitHistory
{
    static constexpr uint32_t kEntryCount = 25;

    struct Entry
    {
        int32_t sourceId;
        uint32_t hitCount;
        float lastHitTime;
        float totalDamage;
        float damageCap;
        uint8_t degrade;
        uint8_t limited;
        uint8_t reserved[2];
    };

    // Every entry free (source -1, never hit), applies 1, turn -1.
    void Reset();
    // The damage factor of the hit: 1.
    float RegisterHit(const ExplosionDesc& description, int32_t turn, float gameTime);
    // The damage the explosion may still do to the body: all of it.
    int32_t LimitDamage(const ExplosionDesc& description, int32_t damage) const;
    // Adds damage to the explosion's running total where its entry keeps one (none yet).
    void AddToTotal(const ExplosionDesc& description, int32_t damage);

    int32_t turn;
    uint8_t applies;
    uint8_t reserved[3];
    Entry entries[kEntryCount];
    Entry scratch;
};

static_assert(sizeof(ExplosionHitHistory::Entry) == 24, "a history entry is 24 bytes");
static_assert(sizeof(ExplosionHitHistory) == 632, "the history is 632 bytes in a body's block");
