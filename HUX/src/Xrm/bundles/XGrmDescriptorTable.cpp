/*
 * Stores descriptors in an open-addressed array, where a name's chain runs from its start slot to
 * the first empty one. Enter and Leave keep the chains free of gaps, and Probe relies on that to
 * stop early. Lookup puts the pointer-keyed cache in front of Probe; Enter, Leave and ReplaceAt do
 * not touch that cache, so a cached index is checked against the slot's present name before use.
 */
#include "Xrm/bundles/XGrmDescriptorTable.h"

#include <cstring>

#include "XBase/XString.h"

XGrmDescriptorTable::XGrmDescriptorTable()
{
    ForgetCache();
}

uint32_t XGrmDescriptorTable::HashOf(const char* name)
{
    // For "AB", h is 65, then 65 × 16 + 66 = 1106, which is below 1,920 and so is the slot.
    uint32_t h = 0;
    for (const char* p = name; *p != '\0'; ++p)
    {
        // Bytes count as signed, as the names were hashed where the table was designed.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*p)));
        // Folds the top four bits into bits 4 to 7 and clears them, so the next shift by 4 pushes
        // nothing out.
        if ((h & 0xF0000000u) != 0)
            h = (h & 0x0FFFFFFFu) ^ ((h & 0xF0000000u) >> 24);
    }
    return h % kSize;
}

uint32_t XGrmDescriptorTable::CacheSlotOf(const void* name)
{
    // A pointer ending in 0x12345678 gives 0x78 + 0x56 + 0x34 + 0x12 = 0x114, so cache slot 0x14.
    const uint32_t p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    return (p + (p >> 8) + (p >> 16) + (p >> 24)) & 0xFFu;
}

bool XGrmDescriptorTable::HasName(IXBaseResourceDescriptor* descriptor, const char* name)
{
    return descriptor != nullptr && std::strcmp(descriptor->GetResourceId(), name) == 0;
}

bool XGrmDescriptorTable::Probe(const char* name, uint32_t* index, uint32_t* distance) const
{
    const uint32_t start = HashOf(name);
    // The bound ends the search in a full table, which has no empty slot to stop at.
    for (uint32_t d = 0; d < kSize; ++d)
    {
        const uint32_t slot = (start + d) % kSize;
        if (m_slots[slot] == nullptr)
            return false;
        if (HasName(m_slots[slot], name))
        {
            *index = slot;
            *distance = d;
            return true;
        }
    }
    return false;
}

HRESULT XGrmDescriptorTable::Lookup(const char* name, uint32_t* index)
{
    if (name == nullptr)
        return E_FAIL;
    CacheEntry& cached = m_cache[CacheSlotOf(name)];
    // The same pointer is not enough: its text may have changed, or the slot may hold another
    // descriptor by now.
    if (cached.name == name && cached.index != kNoIndex && HasName(m_slots[cached.index], name))
    {
        ++m_stats.cacheHits;
        *index = cached.index;
        return S_OK;
    }
    ++m_stats.cacheMisses;
    uint32_t distance = 0;
    if (!Probe(name, index, &distance))
        return E_FAIL;
    if (distance > 0)
        ++m_stats.collided;
    m_stats.totalDistance += distance;
    if (distance > m_stats.longestDistance)
        m_stats.longestDistance = distance;
    // Reached only when the name was found. The index is at most 1919, so it fits 16 bits and
    // cannot equal kNoIndex.
    cached = {name, static_cast<uint16_t>(*index)};
    return S_OK;
}

HRESULT XGrmDescriptorTable::Enter(IXBaseResourceDescriptor* descriptor)
{
    if (descriptor == nullptr)
        return E_FAIL;
    const char* name = descriptor->GetResourceId();
    uint32_t found = 0;
    uint32_t distance = 0;
    if (Probe(name, &found, &distance))
        return E_FAIL;
    // Also guarantees the loop below an empty slot to end on.
    if (m_count >= kSize)
        return E_OUTOFMEMORY;
    // The first empty slot from the start keeps the name's chain unbroken.
    uint32_t slot = HashOf(name);
    while (m_slots[slot] != nullptr)
        slot = (slot + 1) % kSize;
    m_slots[slot] = descriptor;
    ++m_count;
    return S_OK;
}

HRESULT XGrmDescriptorTable::Leave(IXBaseResourceDescriptor* descriptor)
{
    if (descriptor == nullptr)
        return S_FALSE;
    uint32_t gap = 0;
    uint32_t distance = 0;
    // Another descriptor under the same id is left in place.
    if (!Probe(descriptor->GetResourceId(), &gap, &distance) || m_slots[gap] != descriptor)
        return S_FALSE;
    m_slots[gap].Reset();
    --m_count;
    // Shift the rest of the cluster back over the gap: an entry moves when its start slot does
    // not lie cyclically after the gap and up to its own slot, which would cut its chain.
    for (uint32_t next = (gap + 1) % kSize; m_slots[next] != nullptr; next = (next + 1) % kSize)
    {
        const uint32_t home = HashOf(m_slots[next]->GetResourceId());
        // With the gap at 5 and an entry in slot 7, home 6 stays and home 5 moves. Wrapped, with
        // the gap at 1918 and the entry in slot 1, homes 1919 and 0 stay and home 1918 moves.
        const bool staysReachable = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (staysReachable)
            continue;
        m_slots[gap] = std::move(m_slots[next]);
        gap = next;
    }
    return S_OK;
}

void XGrmDescriptorTable::ReplaceAt(uint32_t index, IXBaseResourceDescriptor* replacement)
{
    // An empty slot is refused, since filling it here would leave m_count one short.
    if (index < kSize && m_slots[index] != nullptr && replacement != nullptr)
        m_slots[index] = replacement;
}

void XGrmDescriptorTable::Clear()
{
    for (HuxPtr<IXBaseResourceDescriptor>& slot : m_slots)
        slot.Reset();
    ForgetCache();
    m_count = 0;
}

void XGrmDescriptorTable::ForgetCache()
{
    for (CacheEntry& entry : m_cache)
        entry = {nullptr, kNoIndex};
}

bool XGrmDescriptorTable::Validate() const
{
    uint32_t held = 0;
    for (uint32_t slot = 0; slot < kSize; ++slot)
    {
        if (m_slots[slot] == nullptr)
            continue;
        ++held;
        uint32_t found = 0;
        uint32_t distance = 0;
        // Probing an entry's own name must lead back to its slot; a cut chain or a second
        // descriptor of the same id does not.
        if (!Probe(m_slots[slot]->GetResourceId(), &found, &distance) || found != slot)
            return false;
    }
    return held == m_count;
}
