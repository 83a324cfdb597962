// SkurlServiceQueue: what a creature's jobs ask of the services the creatures share (activity
// records, pending damage with its turn statistics, the turn's end and its retreat, the poser),
// kept in the order asked and applied on the logic thread after the pool's wait. Only the
// creature's own jobs append, one after the other, so the queue needs no lock. A full queue keeps its first
// entries, adds further damage to the damage it holds for the same slot and counts what it
// dropped.
#pragma once

#include <cstdint>

class Skurl;

class SkurlServiceQueue
{
public:
    static constexpr uint32_t kCapacity = 32;

    enum Kind : uint8_t
    {
        kActivityState,
        kActivityInterest,
        kPoserAnimState,
        kPoserCondition,
        kPoserWalkSpeed,
        kPendingDamage,
        kTurnEnd,
        kRetreat, // a: the payload kind
    };

    struct Entry
    {
        Kind kind;
        int32_t a;
        int32_t b;
        const char* text;
        float value;
    };

    void Add(const Entry& entry);
    // Every entry in order, then the queue is empty.
    void Apply(Skurl& skurl);
    uint32_t GetCount() const { return m_count; }
    const Entry& Get(uint32_t i) const { return m_entries[i]; }
    uint32_t GetDropped() const { return m_dropped; }
    void Clear() { m_count = 0; }

    // One entry, now.
    static void Run(Skurl& skurl, const Entry& entry);

private:
    Entry m_entries[kCapacity] = {};
    uint32_t m_count = 0;
    uint32_t m_dropped = 0;
};
