// ExplosionHitHistory: a body's memory of the explosions that hit it this turn, carried in its
// snapshot block. Here so far: the layout and reset; every hit is accepted at full damage, unlimited, until
// the repeat-hit rules come with the explosion code.
#pragma once

#include <cstdint>

class ExplosionDesc;

struct ExplosionHitHistory
{
    struct Entry
    {
        int32_t explosionId;
        int32_t turn;
        float time;
        float total;
        uint8_t flags;
        uint8_t reserved[3];
        float factor;
    };

    // Every entry empty.
    void Reset();
    // The damage factor of the hit: 1.
    float RegisterHit(const ExplosionDesc& description, int32_t turn, float gameTime);
    // The damage the explosion may still do to the body: all of it.
    int32_t LimitDamage(const ExplosionDesc& description, int32_t damage) const;
    // Adds damage to the explosion's running total where its entry keeps one (none yet).
    void AddToTotal(const ExplosionDesc& description, int32_t damage);

    uint32_t count;
    uint8_t reserved[28];
    Entry entries[25];
};

static_assert(sizeof(ExplosionHitHistory) == 632, "the history is 632 bytes in a body's block");
