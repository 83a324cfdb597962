/*
 * Keeps one process-wide registry behind the static methods: a map from full 32-bit id to object
 * pointer, and a map from type number to id pool. Register and both unregister calls obey the
 * active flag, while lookups, Clear and the pool calls work regardless of it. Register takes
 * nothing from a pool, so an index is allocated or reserved separately, but unregistering does
 * give the index back. Object pointers are only stored and compared here, never followed or
 * deleted.
 */
#include "WorldSystem/ES_EntityManager.h"

#include <memory>

namespace
{
constexpr uint32_t kPoolIds = 200;
// Creatures, vehicles, crates, mines, barrels, teams, targets, then the trigger, engine-object,
// particle, sound and text nodes.
constexpr uint16_t kPoolTypes[] = {13003, 13018, 13019, 13020, 13022, 13007, 13023, 2016, 2018, 2017, 2020, 2021};

struct Registry
{
    Registry() { StartPools(); }
    // Runs on the registry's first use and again for InitialisePools. An existing XUID is started
    // again in place, so a pool pointer obtained earlier from Find stays valid.
    void StartPools()
    {
        for (const uint16_t type : kPoolTypes)
        {
            std::unique_ptr<XUID>& pool = pools[type];
            if (!pool)
                pool = std::make_unique<XUID>();
            pool->Initialise(kPoolIds, false);
        }
    }

    bool active = true;
    std::map<uint32_t, void*> entries;
    std::map<uint16_t, std::unique_ptr<XUID>> pools;
};

// Never destroyed: objects of a match still running when the process exits leave the registry
// from the exit's own teardown, which may come after the destructors of statics made later.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}
} // namespace

void ES_EntityManager::Register(XID id, void* object)
{
    Registry& registry = TheRegistry();
    if (!registry.active || id.GetFull() == 0)
        return;
    registry.entries[id.GetFull()] = object;
}

void ES_EntityManager::Unregister(XID id, const void* object)
{
    Registry& registry = TheRegistry();
    if (!registry.active)
        return;
    const auto found = registry.entries.find(id.GetFull());
    if (found == registry.entries.end() || found->second != object)
        return;
    registry.entries.erase(found);
    // The index is free for the next object of its type.
    const auto pool = registry.pools.find(id.GetType());
    if (pool != registry.pools.end())
        pool->second->FreeID(id.GetIndex());
}

void ES_EntityManager::UnregisterObject(const void* object, uint16_t typeNumber)
{
    Registry& registry = TheRegistry();
    if (!registry.active)
        return;
    const auto pool = registry.pools.find(typeNumber);
    for (auto entry = registry.entries.begin(); entry != registry.entries.end();)
    {
        // The key packs type and index: for type 13019 with index 5 it is 853213189, whose high
        // half gives 13019 back and whose low half gives 5. One object may hold several ids, so
        // the walk goes on to the end.
        if (entry->second != object || (entry->first >> 16) != typeNumber)
        {
            ++entry;
            continue;
        }
        if (pool != registry.pools.end())
            pool->second->FreeID(uint16_t(entry->first & 0xFFFF));
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // must not increment it as well.
        entry = registry.entries.erase(entry);
    }
}

void* ES_EntityManager::Find(XID id)
{
    const Registry& registry = TheRegistry();
    const auto found = registry.entries.find(id.GetFull());
    return found != registry.entries.end() ? found->second : nullptr;
}

XID ES_EntityManager::FindIdOf(const void* object, uint16_t typeNumber)
{
    XID id;
    // The map is ordered by full id, so an object with several ids of the type yields its lowest
    // index. This is a walk over the entries, unlike the keyed lookup in Find.
    for (const auto& [full, found] : TheRegistry().entries)
        if (found == object && (full >> 16) == typeNumber)
        {
            id.SetFull(full);
            break;
        }
    return id;
}

uint32_t ES_EntityManager::GetCount()
{
    return static_cast<uint32_t>(TheRegistry().entries.size());
}

void ES_EntityManager::SetActive(bool active)
{
    TheRegistry().active = active;
}

bool ES_EntityManager::IsActive()
{
    return TheRegistry().active;
}

void ES_EntityManager::Clear()
{
    // Only the map is emptied: the indices stay taken in their pools until ResetPools or
    // InitialisePools.
    TheRegistry().entries.clear();
}

XUID* ES_EntityManager::Find(uint16_t typeNumber)
{
    Registry& registry = TheRegistry();
    const auto found = registry.pools.find(typeNumber);
    return found != registry.pools.end() ? found->second.get() : nullptr;
}

void ES_EntityManager::InitialisePools()
{
    TheRegistry().StartPools();
}

void ES_EntityManager::ResetPools()
{
    for (auto& [type, pool] : TheRegistry().pools)
        pool->Reset();
}
