// Class indexes: the container-class table, binding tables and re-indexing.
#include <cstring>
#include <vector>

#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XContainerClassTable.h"
#include "XCtr/XCtrModule.h"

namespace
{
constinit XCtrPtrList<XContainerClass> g_table;
constinit XCtrPtrList<HuxComponentRecord> g_bindings;
constinit XDispatchRebuildFunc g_rebuildHook = nullptr;

constexpr int32_t kUnbound = -1;

// The index the binding tables give the class id (first table, first entry), or kUnbound.
int32_t FindBinding(const CLSID* classId)
{
    if (classId == nullptr)
        return kUnbound;
    for (const HuxComponentRecord* record : g_bindings)
    {
        // The payload is an array ended by an entry with a null class id. Ids are compared by
        // content, so a binding may point at another copy of the same CLSID.
        for (auto* entry = static_cast<const XClassIndexBinding*>(record->payload);
             entry != nullptr && entry->classId; ++entry)
        {
            if (std::memcmp(entry->classId, classId, sizeof(CLSID)) == 0)
                return static_cast<int32_t>(entry->index);
        }
    }
    return kUnbound;
}
} // namespace

XCtrPtrList<XContainerClass>& XCtrClassTable::Classes()
{
    return g_table;
}

XCtrPtrList<HuxComponentRecord>& XCtrClassTable::Bindings()
{
    return g_bindings;
}

uint32_t XContainerClass::GetTableSize()
{
    return g_table.GetCount();
}

XContainerClass* XContainerClass::GetTableEntry(uint32_t index)
{
    return index < g_table.GetCount() ? g_table[index] : nullptr;
}

XContainerClass* XContainerClass::FindRegisteredById(const CLSID& classId)
{
    for (XContainerClass* record : g_table)
    {
        const CLSID* id = record != nullptr ? record->GetClassId() : nullptr;
        if (id != nullptr && *id == classId)
            return record;
    }
    return nullptr;
}

int32_t XContainerClass::FindInTable(const XContainerClass* record)
{
    return g_table.Find(record);
}

void XContainerClass::SetDispatchRebuildHook(XDispatchRebuildFunc hook)
{
    g_rebuildHook = hook;
}

void XContainerClass::RequestDispatchRebuild()
{
    if (g_rebuildHook != nullptr)
        g_rebuildHook();
}

HRESULT XContainerClass::RegisterIndexBindings(HuxComponentRecord* record)
{
    if (record == nullptr || record->payload == nullptr)
        return E_INVALIDARG;
    // The record is kept by pointer and its payload is read at every re-indexing, so both must
    // stay valid until Stop. Giving the same record again adds no second entry.
    if (g_bindings.Find(record) < 0 && !g_bindings.Append(record))
        return E_OUTOFMEMORY;
    ReassignIndexes();
    // Asked for even when no class moved. When some did, ReassignIndexes has already called the
    // hook, so it runs twice.
    RequestDispatchRebuild();
    return S_OK;
}

void XContainerClass::ReassignIndexes()
{
    const uint32_t oldLength = g_table.GetCount();
    std::vector<int32_t> target(oldLength, kUnbound);
    std::vector<bool> taken(oldLength, false);
    uint32_t newLength = oldLength;
    bool changed = false;

    // 1. Bound classes claim their indexes (the first claim of an index wins).
    for (uint32_t j = 0; j < oldLength; ++j)
    {
        XContainerClass* record = g_table[j];
        if (record == nullptr)
            continue;
        const int32_t bound = FindBinding(record->GetClassId());
        if (bound == kUnbound)
            continue;
        // Converting back restores the table's value, so an index such as 0x80000000, negative as
        // int32_t, still fails the range check.
        const uint32_t b = static_cast<uint32_t>(bound);
        if (b >= kMaxClasses)
        {
            XCtrLogError("XContainerClass: %s is bound to index %u, beyond the %u class indexes",
                         record->GetName(), b, kMaxClasses);
            continue;
        }
        if (b >= taken.size())
            taken.resize(b + 1, false);
        // The class that loses the claim stays kUnbound and is placed by step 2 like a class
        // without a binding.
        if (taken[b])
        {
            XCtrLogError("XContainerClass: %s is bound to index %u, which another class holds",
                         record->GetName(), b);
            continue;
        }
        target[j] = bound;
        taken[b] = true;
        changed |= b != j;
        if (b + 1 > newLength)
            newLength = b + 1;
    }
    taken.resize(newLength, false);

    // 2. The rest keep their own slot when it is free, else take the lowest free one.
    for (uint32_t j = oldLength; j-- > 0;)
    {
        if (target[j] != kUnbound)
            continue;
        if (!taken[j])
        {
            target[j] = static_cast<int32_t>(j);
            taken[j] = true;
            continue;
        }
        uint32_t lowest = 0;
        // Ends inside the vector: fewer than oldLength slots are taken at this point, and there
        // are at least oldLength. The slot found may belong to a class not yet visited, which then
        // moves too. With A B C D and B bound to 3, D takes 0, C keeps 2 and A goes to 1, giving D
        // A C B.
        while (taken[lowest])
            ++lowest;
        target[j] = static_cast<int32_t>(lowest);
        taken[lowest] = true;
        changed = true;
    }
    if (!changed)
        return;

    // 3. Move the records, their class words and the indexes their live instances cache.
    XCtrPtrList<XContainerClass> moved;
    // The new table is built beside the old one, so running out of memory here leaves table, class
    // words and instances as they were. Slots that receive no record stay null: with A B and B
    // bound to 5, slots 1 to 4 are empty.
    if (!moved.SetCount(newLength))
    {
        XCtrLogError("XContainerClass: out of memory while re-indexing");
        return;
    }
    for (uint32_t j = 0; j < oldLength; ++j)
    {
        XContainerClass* record = g_table[j];
        if (record == nullptr)
            continue;
        const uint32_t index = static_cast<uint32_t>(target[j]);
        moved[index] = record;
        if (index != j)
        {
            record->SetClassIndex(index);
            // Live objects hold a copy of the index, which would otherwise still name the old
            // slot. The cast loses nothing, as indexes stay below kMaxClasses.
            record->ForEachLiveInstance([index](HuxObjectBase* part)
                                        { part->SetClassIndex(static_cast<uint16_t>(index)); });
        }
    }
    // Frees the old block, so no pointer or iterator into the table may be held across this call.
    // Receivers are told afterwards and see the new order.
    g_table.TakeFrom(moved);

    ContainerClassesReindexed().Emit();
    RequestDispatchRebuild();
}
