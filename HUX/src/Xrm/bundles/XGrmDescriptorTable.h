// XGrmDescriptorTable: the graphical resource manager's table of 1,920 descriptors, keyed by
// the ELF hash of the resource id with linear probing, through which numbered bundles find the
// descriptors they replace or unload. Bundles enter their descriptors as they load (the table
// takes a reference) and take them out as they unload; removal shifts the entries behind the
// gap back, so no probe chain of another name breaks. A 256-entry cache keyed by the name's
// pointer answers the names asked for again and again without hashing.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

class XGrmDescriptorTable
{
public:
    static constexpr uint32_t kSize = 1920;
    static constexpr uint32_t kCacheSize = 256;
    static constexpr uint16_t kNoIndex = 0xFFFF;

    struct Statistics
    {
        uint32_t cacheHits;
        uint32_t cacheMisses;
        uint32_t collided;
        uint32_t totalDistance;
        uint32_t longestDistance;
    };

    XGrmDescriptorTable();
    XGrmDescriptorTable(const XGrmDescriptorTable&) = delete;
    XGrmDescriptorTable& operator=(const XGrmDescriptorTable&) = delete;

    // The index of the descriptor whose resource id is name: S_OK, or E_FAIL when none.
    HRESULT Lookup(const char* name, uint32_t* index);
    // Enters the descriptor under its resource id with a reference taken. E_FAIL when a
    // descriptor of that id is there already, E_OUTOFMEMORY when the table is full.
    HRESULT Enter(IXBaseResourceDescriptor* descriptor);
    // Takes this very descriptor out (dropping the table's reference); S_FALSE when the table
    // does not hold it.
    HRESULT Leave(IXBaseResourceDescriptor* descriptor);
    // Puts replacement in the slot in place of what it held (same resource id).
    void ReplaceAt(uint32_t index, IXBaseResourceDescriptor* replacement);
    // Releases every descriptor, empties the cache and sets the count to 0.
    void Clear();
    // Resets the lookup statistics.
    void ResetStatistics() { m_stats = {}; }

    IXBaseResourceDescriptor* At(uint32_t index) const
    {
        return index < kSize ? m_slots[index].Get() : nullptr;
    }
    uint32_t GetCount() const { return m_count; }
    const Statistics& GetStatistics() const { return m_stats; }

    // The start slot of a name: its ELF hash modulo 1,920.
    static uint32_t HashOf(const char* name);
    // The cache slot of a name pointer: the four bytes of its low 32 bits added.
    static uint32_t CacheSlotOf(const void* name);
    // Whether the table holds the descriptors the probe chains promise.
    bool Validate() const;

private:
    struct CacheEntry
    {
        const char* name;
        uint16_t index;
    };

    // The slot whose descriptor has the name, probing from its start slot; the distance goes to
    // distance. False when the chain ends first.
    bool Probe(const char* name, uint32_t* index, uint32_t* distance) const;
    static bool HasName(IXBaseResourceDescriptor* descriptor, const char* name);
    void ForgetCache();

    HuxPtr<IXBaseResourceDescriptor> m_slots[kSize];
    CacheEntry m_cache[kCacheSize];
    uint32_t m_count = 0;
    Statistics m_stats = {};
};
