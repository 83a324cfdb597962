// The data resource manager's table: a fixed number of slots probed linearly from the PJW hash
// of a name, a bit per slot marking a removed resource (a tombstone), and a 256-entry cache keyed
// by the address of a name's characters (and each slot's name hash beside it), so callers that pass the same
// string again skip hashing and probing (a hit is always confirmed by comparing names). A new resource takes
// the first tombstone its probe passed, or else the empty slot that proved its name absent; when tombstones
// outnumber the empty slots the next insertion rebuilds the table in place first (removing and
// renaming never move other resources, so a walk of the slots may remove as it goes). Slot
// indices are 16 bits.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxTypes.h"

class XDataResourceDescriptor;

// The hash of the ELF symbol tables over the name's bytes taken as signed characters.
uint32_t XPjwHash(const char* name);

class XDataResourceTable
{
public:
    static constexpr uint16_t kNoSlot = 0xFFFF;
    static constexpr uint32_t kMaxCapacity = 0xFFFE;
    static constexpr uint32_t kCacheSize = 256;

    // capacity: 1 .. kMaxCapacity.
    explicit XDataResourceTable(uint32_t capacity);
    // Releases every resource still held (their hooks detached first).
    ~XDataResourceTable();
    XDataResourceTable(const XDataResourceTable&) = delete;
    XDataResourceTable& operator=(const XDataResourceTable&) = delete;

    // 0 and the resource's slot when the name is held; E_FAIL and the slot a new resource of
    // that name would take, or kNoSlot when every slot is in use (or the name is null).
    HRESULT Lookup(const char* name, uint16_t* slot);
    // The resource in slot (below the capacity), or null.
    XDataResourceDescriptor* At(uint32_t slot) const { return m_slots[slot]; }

    // Stores resource, taking one reference, in the slot an absent name's Lookup gave, or,
    // when the table is rebuilt first, where its name now probes to. May move other resources.
    void Insert(uint16_t slot, XDataResourceDescriptor* resource);
    // Empties a filled slot and marks it removed; the resource's hooks are detached and the
    // table's reference is handed to the caller. Other resources stay where they are.
    XDataResourceDescriptor* Take(uint16_t slot);
    // Moves a resource, already carrying its new name, from its slot to the slot that name's
    // Lookup gave; the old slot is marked removed. Other resources stay where they are.
    void Move(uint16_t from, uint16_t to);
    // Releases every resource (hooks detached), empties every slot and clears every mark.
    void Clear();
    void ClearCache();

    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetUsedCount() const { return m_used; }
    uint32_t GetRemovedCount() const { return m_removed; }
    bool IsMarkedRemoved(uint32_t slot) const { return (m_removedMarks[slot >> 5] >> (slot & 31)) & 1u; }
    // Debug builds: the counts agree with the slots and marks, and every resource knows its slot.
    void Validate() const;

private:
    struct CacheEntry
    {
        uint64_t key = 0;
        uint16_t slot = kNoSlot;
    };

    static uint32_t CacheIndex(const char* name);
    bool NamesEqual(uint32_t slot, const char* name) const;
    void SetMark(uint32_t slot);
    void ClearMark(uint32_t slot);
    void Place(uint16_t slot, XDataResourceDescriptor* resource, uint32_t hash);
    // Re-inserts every resource into a table without tombstones when they outnumber the slots
    // never used; the cache is cleared and the resources (with their hooks) re-keyed. Whether
    // it did.
    bool RebuildIfCrowded();
    // Without tombstones: the first empty slot of the probe sequence from the hash's home.
    uint16_t FirstEmptyFrom(uint32_t hash) const;

    uint32_t m_capacity;
    uint32_t m_used = 0;
    uint32_t m_removed = 0;
    std::unique_ptr<XDataResourceDescriptor*[]> m_slots;
    // The hash of each filled slot's name: a probe compares it before it reaches for the name.
    std::unique_ptr<uint32_t[]> m_hashes;
    std::vector<uint32_t> m_removedMarks;
    CacheEntry m_cache[kCacheSize];
};
