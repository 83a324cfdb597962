/*
 * Keeps channel names and levels in one static table that the free functions at the end share. A
 * channel is registered first, which yields its index; levels are then set by name or for the
 * whole table and read back by index. Lookups walk the table from the front, and no entry is ever
 * freed, so an index stays good for the run.
 */
#include "ios/DebugChannelRegistry.h"

namespace
{
constinit DebugChannelRegistry s_processChannels;

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Locale-free: channel names are ASCII identifiers.
bool EqualIgnoringAsciiCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
    {
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
    }
    // At least one string has ended here, so they match only if both have: "Net" against "Network"
    // compares '\0' with 'w' and fails.
    return *a == *b;
}
} // namespace

DebugChannelRegistry& DebugChannelRegistry::Process()
{
    return s_processChannels;
}

int32_t DebugChannelRegistry::Find(const char* name) const
{
    for (int32_t index = 0; index < kEntryCount; ++index)
    {
        const char* held = m_entries[index].name;
        if (held != nullptr && EqualIgnoringAsciiCase(held, name))
            return index;
    }
    return -1;
}

int32_t DebugChannelRegistry::Register(const char* name)
{
    if (name == nullptr)
        return -1;
    const int32_t found = Find(name);
    // A name registered twice shares one entry and keeps the level it has.
    if (found >= 0)
        return found;
    for (int32_t index = 0; index < kEntryCount; ++index)
    {
        Entry& entry = m_entries[index];
        if (entry.name != nullptr)
            continue;
        entry.name = name;
        // Clears what SetAllLevels may have left in the free entry, so a level for all channels
        // reaches only those registered before it.
        entry.level = 0;
        return index;
    }
    return -1;
}

void DebugChannelRegistry::SetAllLevels(uint32_t level)
{
    for (Entry& entry : m_entries)
        entry.level = level;
}

void DebugChannelRegistry::SetLevel(const char* name, uint32_t level)
{
    if (name == nullptr)
        return;
    const int32_t index = Find(name);
    if (index >= 0)
        m_entries[index].level = level;
}

uint32_t DebugChannelRegistry::GetLevel(int32_t index) const
{
    return (index >= 0 && index < kEntryCount) ? m_entries[index].level : 0;
}

const char* DebugChannelRegistry::GetName(int32_t index) const
{
    return (index >= 0 && index < kEntryCount) ? m_entries[index].name : nullptr;
}

int32_t RegisterDebugChannel(const char* name)
{
    return s_processChannels.Register(name);
}

void SetAllDebugChannelLevels(uint32_t level)
{
    s_processChannels.SetAllLevels(level);
}

void SetDebugChannelLevel(const char* name, uint32_t level)
{
    s_processChannels.SetLevel(name, level);
}
