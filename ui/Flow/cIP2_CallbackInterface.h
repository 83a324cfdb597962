// cIP2_CallbackInterface: a table of callback functions indexed by the index half of a callback
// id, with an id allocator marking the indices in use. The data-binding database keeps one for
// the data-field callbacks (indexed by field index) and the 2D system one for the monitors. Its
// registration functions are called once, by Initialise. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/XUID.h"

class cIP2_2DP;
class cIP2_CallbackInterface;

// The stored form of every callback; each user casts it back to its own signature.
typedef void (*cIP2_CallbackFunc)();
// A monitor: told an item's value, answers non-zero when it fired.
typedef uint32_t (*cIP2_MonitorFunc)(uint32_t value, cIP2_2DP* item);
// Registers a screen's callbacks in the interface; false when it could not.
typedef bool (*cIP2_RegisterFunc)(cIP2_CallbackInterface* callbacks);

class cIP2_CallbackInterface
{
public:
    static constexpr uint32_t kCapacity = 10002;

    cIP2_CallbackInterface();
    ~cIP2_CallbackInterface();
    cIP2_CallbackInterface(const cIP2_CallbackInterface&) = delete;
    cIP2_CallbackInterface& operator=(const cIP2_CallbackInterface&) = delete;

    // Once: the zeroed table, then every registration function ("Problem Registrying
    // Interface" for each that answers false). True; at once when already initialised.
    bool Initialise(const std::vector<cIP2_RegisterFunc>& registrations);
    bool IsInitialised() const { return m_pTable != nullptr; }
    // Back to before Initialise: the table freed, every index free; a later Initialise runs
    // the registration functions it is given.
    void Reset();
    // Puts the function at the id's index (1 to 10001), marking it used; false outside that or
    // before Initialise.
    bool RegisterCallback(uint32_t id, cIP2_CallbackFunc function);
    // The function at the id's index when that index is in use, else null.
    cIP2_CallbackFunc FindCallback(uint32_t id) const;

private:
    XUID m_ids;
    cIP2_CallbackFunc* m_pTable = nullptr;
};
