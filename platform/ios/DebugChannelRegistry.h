// The process-wide table of named debug channels, each with a level. Source files register the
// channel they log on (usually their class name) and keep the index; the game platform module
// sets the levels during its start-up. Registration happens on one thread at start-up.
#pragma once

#include <cstdint>

// A fixed table of 72 entries; an entry without a name is free. Constant-initialised, so
// static initialisers of any file may register before this file's own run.
class DebugChannelRegistry
{
public:
    static constexpr int32_t kEntryCount = 72;

    constexpr DebugChannelRegistry() = default;

    // The index of the first entry whose name matches ignoring ASCII case, else the first free
    // entry, which takes the name (kept, not copied) with level 0; -1 when full or no name.
    int32_t Register(const char* name);
    // Every entry, free ones included.
    void SetAllLevels(uint32_t level);
    // The first entry whose name matches ignoring ASCII case; nothing when none does.
    void SetLevel(const char* name, uint32_t level);
    // The level of an entry (0 for an index outside the table), and its name (null when free).
    uint32_t GetLevel(int32_t index) const;
    const char* GetName(int32_t index) const;

    // The table of the process.
    static DebugChannelRegistry& Process();

private:
    struct Entry
    {
        const char* name = nullptr;
        uint32_t level = 0;
    };

    // The first used entry whose name matches ignoring ASCII case, or -1.
    int32_t Find(const char* name) const;

    Entry m_entries[kEntryCount] = {};
};

// The process table's Register, SetAllLevels and SetLevel.
int32_t RegisterDebugChannel(const char* name);
void SetAllDebugChannelLevels(uint32_t level);
void SetDebugChannelLevel(const char* name, uint32_t level);
