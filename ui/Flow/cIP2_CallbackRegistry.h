// cIP2_CallbackRegistry: the 2D system's database of callbacks by their global id. An entry
// gives the callback's local id in the system's monitor interface and a byte in which the
// bindings record whether the monitor fired on its last call. Main thread.
#pragma once

#include <cstdint>
#include <map>

class cIP2_CallbackRegistry
{
public:
    struct Entry
    {
        uint32_t localId = 0;
        uint8_t fired = 0;
        // A menu activator evaluated every frame, not only while its scene is current.
        uint8_t globalActivator = 0;
    };

    // The entry of a global id, made or replaced with the local id.
    Entry* Add(uint32_t id, uint32_t localId);
    // The entry of the id, or null.
    Entry* Find(uint32_t id);
    // Every entry gone.
    void Clear() { m_entries.clear(); }

private:
    std::map<uint32_t, Entry> m_entries;
};
