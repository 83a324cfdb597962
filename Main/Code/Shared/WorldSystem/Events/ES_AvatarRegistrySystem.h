// ES_AvatarRegistrySystem: the registry of script functions, each known by its kind's type
// number (14003 conditions, 14004 actions, 14005 spawners, 14006 flow functions) and an index
// within the kind; the sequence reader asks it for a fresh function for the pair an event
// names. It is filled once a run of the program, by the filler the game installs at start-up,
// the first time the event system is reset. A member of ES_System; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "XBase/XString.h"
#include "XBase/XUID.h"

class ES_BaseFunction;

class ES_AvatarRegistrySystem
{
public:
    static constexpr uint16_t kType_Event = 14001;
    static constexpr uint16_t kType_EventSequence = 14002;
    static constexpr uint16_t kType_Querist = 14003;
    static constexpr uint16_t kType_Actor = 14004;
    static constexpr uint16_t kType_Spawner = 14005;
    static constexpr uint16_t kType_Flow = 14006;

    // A new function of one fixed class, default-made.
    typedef ES_BaseFunction* (*Creator)();
    // Registers the program's functions, in their order.
    typedef void (*Filler)(ES_AvatarRegistrySystem& registry);

    struct Entry
    {
        uint32_t index;
        XString name;
        Creator creator;
    };

    virtual ~ES_AvatarRegistrySystem() = default;

    // The filler Initialise runs (null: none); process-wide, set by the game's start-up.
    static void SetFiller(Filler filler);
    static Filler GetFiller();

    // The id pool, then the filler's entries after any already there. False, with the world
    // system's report and nothing registered, when the pool cannot be made.
    bool Initialise();
    bool IsInitialised() const { return m_initialised; }
    // Appends an entry to the type's list; no duplicate check.
    void Register(uint16_t type, uint32_t index, const char* name, Creator creator);
    // A new function of the first entry of the pair, its id set to (type, index); null when no
    // entry names the pair. The caller owns it.
    ES_BaseFunction* Create(uint16_t type, uint32_t index);
    // The entries of a type in registration order; null when it has none.
    const std::vector<Entry>* GetEntries(uint16_t type) const;
    uint32_t GetEntryCount() const;

private:
    bool m_initialised = false;
    XUID m_ids;
    std::map<uint16_t, std::vector<Entry>> m_table;
};
