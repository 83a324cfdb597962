#include "ui/Flow/cIP2_CallbackRegistry.h"

cIP2_CallbackRegistry::Entry* cIP2_CallbackRegistry::Add(uint32_t id, uint32_t localId)
{
    Entry& entry = m_entries[id];
    entry = Entry{};
    entry.localId = localId;
    return &entry;
}

cIP2_CallbackRegistry::Entry* cIP2_CallbackRegistry::Find(uint32_t id)
{
    auto found = m_entries.find(id);
    return found != m_entries.end() ? &found->second : nullptr;
}
