/*
 * Bridges packed 32-bit event ids and the entity registry with its per-type pools. NumberEventId
 * completes an id that has a type but no number, and RegisterEventEntity then maps the finished id
 * to its object. An id that already carries a number passes through without touching the pool, so
 * ReserveEventId is what keeps that number from being handed out again.
 */
#include "WorldSystem/ES_EventIds.h"

#include "WorldSystem/ES_EntityManager.h"

namespace
{
constexpr uint16_t kLockedNumber = 0xFFFF;
}

bool EventIdsEnabled()
{
    return ES_EntityManager::IsActive();
}

uint16_t AllocateEventId(uint16_t type)
{
    XUID* pool = ES_EntityManager::Find(type);
    if (pool == nullptr)
        return 0;
    const uint32_t number = pool->AllocateID();
    if (number == XUID::kLockedID)
        return kLockedNumber;
    // A number the low half cannot hold would name another object's id.
    return number <= 0xFFFFu ? uint16_t(number) : 0;
}

void ReserveEventId(uint32_t eventId)
{
    if (XUID* pool = ES_EntityManager::Find(uint16_t(eventId >> 16)))
        pool->ReserveID(eventId & 0xFFFFu);
}

void RegisterEventEntity(uint32_t eventId, void* object)
{
    if (!EventIdsEnabled())
        return;
    XID id;
    id.SetFull(eventId);
    ES_EntityManager::Register(id, object);
}

void UnregisterEventEntity(uint32_t eventId)
{
    if (!EventIdsEnabled())
        return;
    XID id;
    id.SetFull(eventId);
    // Unregister drops an entry only for the object it holds, so the current owner is looked up
    // first.
    void* object = ES_EntityManager::Find(id);
    if (object == nullptr)
        return;
    ES_EntityManager::Unregister(id, object);
}

uint32_t NumberEventId(uint32_t eventId)
{
    if ((eventId & 0xFFFFu) != 0)
        return eventId;
    const uint16_t type = uint16_t(eventId >> 16);
    const uint16_t number = AllocateEventId(type);
    if (number == 0 || number == kLockedNumber)
        return 0;
    // Type 13018 with number 7 gives 853147655.
    return uint32_t(type) << 16 | number;
}
