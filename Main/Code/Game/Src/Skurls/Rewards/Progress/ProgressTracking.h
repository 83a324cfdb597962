// ProgressTracking: the progress locks that open missions, by name and by id, and each
// gamer's state of them. Scripts and the career criteria ask it whether a lock is open; until
// the lock definitions are read it only numbers the names it is asked about and holds every
// lock closed.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

class ProgressTracking
{
public:
    // The id of the lock name (letter case ignored), from 1; a name not yet known receives the
    // next free id. 0 for a null or empty name.
    static uint32_t GetLockId(const char* name);
    // Whether the gamer has opened the lock.
    static bool IsUnlocked(const HuxPlatform::Gamer& gamer, uint32_t lockID);
};

// The lock id of a lock name, as ProgressTracking::GetLockId gives it.
uint32_t ProgressLockIdFromText(const char* name);
