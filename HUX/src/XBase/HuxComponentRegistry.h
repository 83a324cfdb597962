// The component registry: static records (action handler tables, class-index bindings and the
// like) that files queue before main and the start-up moves, once, into one list per kind,
// calling each record's start operation. The action machinery reads the handler tables from
// kind 5. Filled and read on the main thread during start-up.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

struct HuxComponentRecord;

typedef HRESULT (*HuxComponentStartFunc)(HuxComponentRecord* record);

constexpr uint32_t kHuxComponent_ActionMethods = 5; // "<Action>_Methods": handler entry tables
constexpr uint32_t kHuxComponent_IndexBindings = 12; // "<Class>_Bindings": class-index bindings

struct HuxComponentRecord
{
    HuxComponentRecord* next;        // filled when queued
    uint32_t kind;                   // 0 to 12
    uint32_t reserved0;              // always 0
    const CLSID* classId;            // the owner class's id, or null
    const char* name;
    HuxComponentStartFunc start;     // or null
    const void* payload;
    uint32_t reserved1;              // always 0
};

class HuxComponentRegistry
{
public:
    static constexpr uint32_t kKindCount = 13;

    // Pushes the record at the head of the queue (per-file registration, before main).
    static void Queue(HuxComponentRecord* record);
    // The registry pass: every queued record, last queued first, is appended to the list of
    // its kind and its start operation called (the result is not looked at); then the queue
    // is empty. A record of a kind outside 0 to 12 has no list and is skipped.
    static void RunPass();
    // The kind's list: its count, and the records in the order the pass appended them.
    static uint32_t GetCount(uint32_t kind);
    static HuxComponentRecord* GetRecord(uint32_t kind, uint32_t index);
    // The first record of the kind with the name, or null.
    static HuxComponentRecord* Find(uint32_t kind, const char* name);
    static HuxComponentRecord* GetQueueHead();
    // The "ComponentRegistry" stop operation: empties the thirteen lists and frees them.
    static HRESULT Clear();
};

// Queues a record during static initialisation.
class HuxComponentRegistrar
{
public:
    explicit HuxComponentRegistrar(HuxComponentRecord* record) { HuxComponentRegistry::Queue(record); }
};
