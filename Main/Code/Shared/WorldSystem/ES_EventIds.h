// The event ids the world's scene graph gives the objects mission scripts can name: the
// object's type number in the high half, a number from that type's pool in the low half (0: no
// number yet). These helpers work on the event system's entity registry and its per-type pools;
// while the registry is switched off, registering and unregistering change nothing. Main thread.
#pragma once

#include <cstdint>

// Whether the registry takes entries now.
bool EventIdsEnabled();
// The lowest free number of the type's pool, now used; 0 when the pool is full or the type has
// none, 0xFFFF while the pool is locked.
uint16_t AllocateEventId(uint16_t type);
// The id's number marked used in its type's pool.
void ReserveEventId(uint32_t eventId);
// The id mapped to the object (replacing an earlier one); nothing while switched off.
void RegisterEventEntity(uint32_t eventId, void* object);
// The id's entry gone and its number free again; nothing while switched off or when the id is
// not mapped.
void UnregisterEventEntity(uint32_t eventId);
// An id with a number for a node of the type: its own when it has one, else a new number. 0
// when none can be had (the pool full, locked or missing): such a node stays unregistered.
uint32_t NumberEventId(uint32_t eventId);
