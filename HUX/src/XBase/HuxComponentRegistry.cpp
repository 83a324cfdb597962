/*
 * Chains records through their own next fields until RunPass detaches the chain and sorts it into
 * growable pointer arrays, one per kind, which the lookups then index or scan. The arrays own only
 * their pointer blocks, so a queued record must outlive its stay in a list. Nothing here locks, so
 * calls must not overlap.
 */
#include "XBase/HuxComponentRegistry.h"

#include <cstring>
#include <new>

namespace
{
struct RecordList
{
    HuxComponentRecord** records = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
};

// Constant-initialised, so a registrar run by another file's static initialisation finds a valid
// empty queue whatever the file order.
constinit HuxComponentRecord* s_pQueue = nullptr;
constinit RecordList s_lists[HuxComponentRegistry::kKindCount] = {};

// Grows a full list to the larger of one more entry and one and a half times its count.
bool Append(RecordList& list, HuxComponentRecord* record)
{
    if (list.count == list.capacity)
    {
        const uint32_t grown = list.count + list.count / 2;
        // One more entry wins while half the count adds too little: counts 0, 1, 2, 3 and 4 give
        // capacities 1, 2, 3, 4 and 6.
        const uint32_t capacity = grown > list.count + 1 ? grown : list.count + 1;
        HuxComponentRecord** block = new (std::nothrow) HuxComponentRecord*[capacity];
        if (block == nullptr)
            return false;
        if (list.count != 0)
            std::memcpy(block, list.records, list.count * sizeof(HuxComponentRecord*));
        delete[] list.records;
        list.records = block;
        list.capacity = capacity;
    }
    list.records[list.count++] = record;
    return true;
}
} // namespace

void HuxComponentRegistry::Queue(HuxComponentRecord* record)
{
    record->next = s_pQueue;
    s_pQueue = record;
}

void HuxComponentRegistry::RunPass()
{
    HuxComponentRecord* record = s_pQueue;
    // Detached before the walk, so a record queued by a start operation waits for the next pass.
    s_pQueue = nullptr;
    while (record != nullptr)
    {
        HuxComponentRecord* following = record->next;
        // Appended first, so a start operation can already find its own record; if the append
        // fails, start is not called.
        if (record->kind < kKindCount && Append(s_lists[record->kind], record) && record->start != nullptr)
            record->start(record);
        record = following;
    }
}

uint32_t HuxComponentRegistry::GetCount(uint32_t kind)
{
    return kind < kKindCount ? s_lists[kind].count : 0;
}

HuxComponentRecord* HuxComponentRegistry::GetRecord(uint32_t kind, uint32_t index)
{
    if (kind >= kKindCount || index >= s_lists[kind].count)
        return nullptr;
    return s_lists[kind].records[index];
}

HuxComponentRecord* HuxComponentRegistry::Find(uint32_t kind, const char* name)
{
    if (kind >= kKindCount || name == nullptr)
        return nullptr;
    const RecordList& list = s_lists[kind];
    for (uint32_t i = 0; i < list.count; ++i)
    {
        const char* held = list.records[i]->name;
        if (held != nullptr && std::strcmp(held, name) == 0)
            return list.records[i];
    }
    return nullptr;
}

HuxComponentRecord* HuxComponentRegistry::GetQueueHead()
{
    return s_pQueue;
}

HRESULT HuxComponentRegistry::Clear()
{
    for (RecordList& list : s_lists)
    {
        delete[] list.records;
        list = RecordList{};
    }
    return S_OK;
}
