/*
 * Decides whether a repeated explosion counts against a body and how much damage its source may
 * still do this turn. RegisterHit comes first for each hit: it clears the table on a new turn and
 * sets the entry's limited flag, which LimitDamage and AddToTotal then read. AddToTotal feeds the
 * total that later hits are measured against.
 */
#include "Skurls/Explosion/ExplosionHitHistory.h"

#include <cmath>
#include <cstring>

#include "Skurls/Explosion/ExplosionDesc.h"

namespace
{
// A last hit time of -1 stands for never hit and lets the first hit past the timer.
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

ExplosionHitHistory::Entry& ExplosionHitHistory::FindEntry(const ExplosionDesc& description)
{
    if (!description.limitsDamage || description.sourceValue == -1)
        return scratch;
    // The whole table is searched before a free entry is taken, so a source keeps a single running
    // total.
    for (Entry& entry : entries)
        if (entry.sourceId == description.sourceValue)
            return entry;
    for (Entry& entry : entries)
        if (entry.sourceId == -1)
        {
            entry.sourceId = description.sourceValue;
            return entry;
        }
    return scratch;
}

float ExplosionHitHistory::RegisterHit(const ExplosionDesc& description, int32_t turnNumber, float gameTime)
{
    if (turnNumber != turn)
    {
        Reset();
        turn = turnNumber;
    }
    Entry& entry = FindEntry(description);
    applies = 1;
    entry.limited = 0;
    entry.degrade = description.degradesDamage ? 1 : 0;
    float factor = 1.0f;
    if (description.repeatHitTime < 0.0f)
    {
        // A limited explosion without a timer never counts.
        if (description.limitsDamage)
        {
            applies = 0;
            return 1.0f;
        }
    }
    else
    {
        // With a last hit at 10.0 and a timer of 0.5, a hit at 10.3 is ignored and one at 10.5
        // counts. An ignored hit does not restart the timer.
        if (entry.lastHitTime != -1.0f && entry.lastHitTime + description.repeatHitTime > gameTime)
        {
            applies = 0;
            return 1.0f;
        }
        if (description.limitsDamage)
        {
            // The cap only rises within a turn, to the largest a source's explosions bring.
            if (description.maxRepeatDamage > entry.damageCap)
                entry.damageCap = description.maxRepeatDamage;
            entry.limited = 1;
            if (entry.totalDamage >= entry.damageCap)
                factor = 0.0f;
            else
            {
                // With degrading on, the third counted hit is scaled by 1/3.
                ++entry.hitCount;
                factor = entry.degrade != 0 ? 1.0f / float(entry.hitCount) : 1.0f;
            }
        }
    }
    entry.lastHitTime = gameTime;
    return factor;
}

float ExplosionHitHistory::LimitDamage(const ExplosionDesc& description, float damage)
{
    float dealt = std::trunc(damage);
    const Entry& entry = FindEntry(description);
    const float cap = description.maxRepeatDamage;
    if (entry.limited == 0 || entry.totalDamage >= cap)
        return dealt;
    // With a cap of 50 and 40 already dealt, a hit of 25 is cut to 10.
    if (entry.totalDamage + damage > cap)
        dealt = std::trunc(cap - entry.totalDamage);
    if (dealt == 0.0f)
        dealt = entry.totalDamage + 1.0f <= cap ? 1.0f : 0.0f;
    return dealt;
}

void ExplosionHitHistory::AddToTotal(const ExplosionDesc& description, int32_t damage)
{
    Entry& entry = FindEntry(description);
    if (entry.limited != 0)
        entry.totalDamage += float(damage);
}
