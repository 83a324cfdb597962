#include "WorldSystem/ES_EntityManager.h"

namespace
{
struct Registry
{
    bool active = true;
    std::map<uint32_t, void*> entries;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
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
    const auto found = registry.entries.find(id.GetFull());
    if (found != registry.entries.end() && found->second == object)
        registry.entries.erase(found);
}

void* ES_EntityManager::Find(XID id)
{
    const Registry& registry = TheRegistry();
    const auto found = registry.entries.find(id.GetFull());
    return found != registry.entries.end() ? found->second : nullptr;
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
    TheRegistry().entries.clear();
}
