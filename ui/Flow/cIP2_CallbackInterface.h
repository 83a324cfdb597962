// cIP2_CallbackInterface: a table of callback functions indexed by the index half of a global
// callback id, with an id pool marking the indices in use. The callback database owns the one
// for the UI's callbacks and the data-binding database one for its data-field callbacks. Its
// registration functions are called once, by Initialise; each registration is checked against
// the callback database and the function probed for the "not written yet" answer. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/XUID.h"

class cIP2_2DP;
class cIP2_CallbackInterface;
class cIP2_CallbackRegistry;

// The stored form of every callback; each user casts it back to its own signature.
typedef void (*cIP2_CallbackFunc)();
// A monitor: told an item's value, answers non-zero when it fired.
typedef uint32_t (*cIP2_MonitorFunc)(uint32_t value, cIP2_2DP* item);
// The shapes the kinds are called with (the probe calls each with empty arguments; a scene's is
// the flow item's scene callback).
class cIP2_RFlowBase;
typedef uint32_t (*cIP2_QuestionFunc)(int32_t* result, cIP2_RFlowBase* question);
typedef uint32_t (*cIP2_ExceptionFunc)(void* unused, cIP2_RFlowBase* exception);
typedef uint32_t (*cIP2_ActivatorFunc)(uint32_t* context, cIP2_2DP* item);
// Registers a screen's callbacks in the interface; false when it could not.
typedef bool (*cIP2_RegisterFunc)(cIP2_CallbackInterface* callbacks);

// What a callback that is declared but not written answers, whatever it is given.
constexpr uint32_t kIP2_NotImplemented = 777777;

class cIP2_CallbackInterface
{
public:
    static constexpr uint32_t kCapacity = 10002;

    cIP2_CallbackInterface();
    virtual ~cIP2_CallbackInterface();
    cIP2_CallbackInterface(const cIP2_CallbackInterface&) = delete;
    cIP2_CallbackInterface& operator=(const cIP2_CallbackInterface&) = delete;

    // Once: the zeroed table, then every registration function ("Problem Registrying
    // Interface" for each that answers false). True; at once when already initialised.
    bool Initialise(const std::vector<cIP2_RegisterFunc>& registrations);
    bool IsInitialised() const { return m_pTable != nullptr; }
    // Back to before Initialise: the table freed, every index free; a later Initialise runs
    // the registration functions it is given.
    void Reset();
    // The database a UI registration is checked against (the 2D system's when none is set).
    void SetDatabase(const cIP2_CallbackRegistry* database) { m_pDatabase = database; }

    // A screen's registration: a UI callback (global type the runtime-callback type, local id
    // a record of the database) or a data-field callback (global type the data-field type,
    // local id 0). False, logged, when the record is missing, a half is 0, the index lies
    // outside 1..10001 or a data field is registered twice; else the function is stored and
    // probed, and one that answers the not-written value is logged and kept.
    virtual bool RegisterCallback(cIP2_CallbackFunc function, uint32_t globalId, uint32_t localId);
    // The plain table write a registration ends in: the function at the id's index (1 to
    // 10001), marking it used; false outside that or before Initialise.
    bool RegisterCallback(uint32_t id, cIP2_CallbackFunc function);
    // The function at the index when that index is in use, else null.
    cIP2_CallbackFunc GetCallback(uint32_t globalIndex) const;
    // The same by a whole id (its index half).
    cIP2_CallbackFunc FindCallback(uint32_t id) const { return GetCallback(id & 0xFFFFu); }
    bool IsIndexUsed(uint32_t index) const { return index < kCapacity && m_ids.IsIDUsed(index); }
    // Marks a global index used (the database's records reserve theirs), or takes the lowest
    // free one for 0; answers the index, 0 when none is left or it lies outside the table.
    uint32_t ReserveIndex(uint32_t index);
    // Every index free again (the table stays).
    void ResetIndices() { m_ids.Reset(); }

private:
    bool Probe(cIP2_CallbackFunc function, uint32_t localId) const;
    void LogNotImplemented(uint32_t globalId, uint32_t localId) const;
    const cIP2_CallbackRegistry* Database() const;

    XUID m_ids;
    cIP2_CallbackFunc* m_pTable = nullptr;
    const cIP2_CallbackRegistry* m_pDatabase = nullptr;
};
