// ExplosionHitHistory: a body's memory of the explosions that hit it this turn, one entry per
// explosion source and a scratch entry for the rest, carried in the body's snapshot block. The
// body asks it, for each explosion that reaches it, whether the hit counts (the repeat-hit
// timer), by what factor its damage is scaled (degrading damage) and how much of it may still
// be dealt (the cap per source and turn).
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
    // The entry of the description's source: the scratch one for an unlimited or unkeyed
    // explosion, or when all 25 belong to other sources; a free entry takes the source.
    Entry& FindEntry(const ExplosionDesc& description);
    // The damage factor of the hit; applies says whether it counts at all. A new turn clears
    // every entry first.
    float RegisterHit(const ExplosionDesc& description, int32_t turn, float gameTime);
    // The whole damage the explosion may still do to the body under its source's cap; a hit
    // that rounds to nothing still deals a point while the cap allows it.
    float LimitDamage(const ExplosionDesc& description, float damage);
    // Adds damage to the explosion's running total where its entry went through the limit.
    void AddToTotal(const ExplosionDesc& description, int32_t damage);
    bool Applies() const { return applies != 0; }

    int32_t turn;
    uint8_t applies;
    uint8_t reserved[3];
    Entry entries[kEntryCount];
    Entry scratch;
};

static_assert(sizeof(ExplosionHitHistory::Entry) == 24, "a history entry is 24 bytes");
static_assert(sizeof(ExplosionHitHistory) == 632, "the history is 632 bytes in a body's block");
