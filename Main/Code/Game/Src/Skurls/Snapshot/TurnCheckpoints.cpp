/*
 * Answers rewinds from a ring of snapshots whose used flags decide what may be restored.
 */
#include "Skurls/Snapshot/TurnCheckpoints.h"

#include "Skurls/Snapshot/GameSnapshot.h"

namespace
{
struct Entry
{
    bool used = false;
    GameSnapshot snapshot;
};
Entry g_entries[TurnCheckpoints::kEntries];
uint32_t g_current = 2;
} // namespace

void TurnCheckpoints::Reset()
{
    for (Entry& entry : g_entries)
        entry.used = false;
    g_current = 2;
}

bool TurnCheckpoints::Restore(uint32_t back)
{
    if (back >= kEntries)
        return false;
    // Adding kEntries first keeps the unsigned subtraction from going below zero: current 2 and
    // back 1 give entry 1, current 0 and back 1 would give entry 2.
    Entry& entry = g_entries[(g_current + kEntries - back) % kEntries];
    if (!entry.used)
        return false;
    return SUCCEEDED(GameSnapshot::RequestRestore(&entry.snapshot));
}

uint32_t TurnCheckpoints::GetCurrentIndex()
{
    return g_current;
}

bool TurnCheckpoints::IsUsed(uint32_t entry)
{
    return entry < kEntries && g_entries[entry].used;
}
