// TurnCheckpoints: a ring of three whole-game snapshots taken at turn boundaries, newest at the
// current index, for a rewind to the start of a recent turn. A round empties it as it opens and
// as it closes. Nothing stores into it yet, so every restore is refused.
#pragma once

#include <cstdint>

class TurnCheckpoints
{
public:
    static constexpr uint32_t kEntries = 3;

    // Every entry unused; the current index 2.
    static void Reset();
    // Entry (current - back) modulo 3: when used, its restore is queued and true answered;
    // false for back above 2 or an unused entry.
    static bool Restore(uint32_t back);
    static uint32_t GetCurrentIndex();
    static bool IsUsed(uint32_t entry);
};
