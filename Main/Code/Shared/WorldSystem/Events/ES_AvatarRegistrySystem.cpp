/*
 * Holds the script functions as lists of entries per type number, each with an index, a name and a
 * creator. Initialise prepares the id pool and then hands the registry to the installed filler,
 * which adds entries through Register; the filler therefore has to be set first. Create later
 * searches those lists to make functions.
 */
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"

#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/Events/ES_BaseFunction.h"

namespace
{
constexpr uint32_t kRegistryIds = 500;
constexpr int32_t kErrorLevel = 1;
ES_AvatarRegistrySystem::Filler g_filler = nullptr;
} // namespace

void ES_AvatarRegistrySystem::SetFiller(Filler filler)
{
    g_filler = filler;
}

ES_AvatarRegistrySystem::Filler ES_AvatarRegistrySystem::GetFiller()
{
    return g_filler;
}

bool ES_AvatarRegistrySystem::Initialise()
{
    // Shutting the pool down first and clearing the flag lets Initialise run again, and leaves the
    // registry marked uninitialised if the pool fails.
    m_ids.Shutdown();
    m_initialised = false;
    if (m_ids.Initialise(kRegistryIds, false) == 0)
    {
        WS_ReportError(kErrorLevel, "Cannot initialise the World System --> SceneGraph Issue");
        return false;
    }
    m_initialised = true;
    if (g_filler != nullptr)
        g_filler(*this);
    return true;
}

void ES_AvatarRegistrySystem::Register(uint16_t type, uint32_t index, const char* name, Creator creator)
{
    m_table[type].push_back({index, XString(name != nullptr ? name : ""), creator});
}

ES_BaseFunction* ES_AvatarRegistrySystem::Create(uint16_t type, uint32_t index)
{
    const auto list = m_table.find(type);
    if (list == m_table.end())
        return nullptr;
    // The first entry with the index decides: if its creator is null or returns null, the result
    // is null and later duplicates are not tried.
    for (const Entry& entry : list->second)
    {
        if (entry.index != index)
            continue;
        ES_BaseFunction* function = entry.creator != nullptr ? entry.creator() : nullptr;
        if (function != nullptr)
            function->SetID(XID(type, uint16_t(index)));
        return function;
    }
    return nullptr;
}

const std::vector<ES_AvatarRegistrySystem::Entry>* ES_AvatarRegistrySystem::GetEntries(uint16_t type) const
{
    const auto list = m_table.find(type);
    // Points into the registry's own table, so later registrations show through it.
    return list != m_table.end() ? &list->second : nullptr;
}

uint32_t ES_AvatarRegistrySystem::GetEntryCount() const
{
    uint32_t count = 0;
    for (const auto& [type, list] : m_table)
        count += uint32_t(list.size());
    return count;
}
