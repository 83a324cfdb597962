/*
 * Keeps resources in an open-addressed table and finds them by name. Lookup tries the address
 * cache, then probes from the hash's home slot, and its answer on a miss is what Insert or Move
 * expects as destination. Place fills slots for insertion, moving and rebuilding, while Take and
 * Move leave tombstones that RebuildIfCrowded later clears out. Filled, marked and never-used
 * slots always add up to the capacity, and that sum decides when to rebuild.
 */
#include "Xrm/data/XDataResourceTable.h"

#include <cassert>
#include <cstring>

#include "Xrm/data/XDataResourceDescriptor.h"

// Shifts in four bits per character and folds the top four back, so the result stays below
// 0x10000000. For "ab", h goes from 0x61 to 0x610 + 0x62 = 0x672. Bytes from 0x80 up count as
// negative on every platform: a lone 0xE9 gives 0xFFFFFFE9, folded to 0x0FFFFF19. The name must
// not be null.
uint32_t XPjwHash(const char* name)
{
    uint32_t h = 0;
    for (const char* c = name; *c != '\0'; ++c)
    {
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h = (h & 0x0FFFFFFFu) ^ (g >> 24);
    }
    return h;
}

XDataResourceTable::XDataResourceTable(uint32_t capacity)
    : m_capacity(capacity), m_slots(new XDataResourceDescriptor*[capacity]()),
      m_hashes(new uint32_t[capacity]()), m_removedMarks((capacity + 31) / 32, 0u)
{
    assert(capacity >= 1 && capacity <= kMaxCapacity);
}

XDataResourceTable::~XDataResourceTable()
{
    Clear();
}

// Adds the four low bytes of the address, modulo 256: 0x12345678 gives 0x114, hence entry 0x14.
uint32_t XDataResourceTable::CacheIndex(const char* name)
{
    const uint32_t p = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    return (p + (p >> 8) + (p >> 16) + (p >> 24)) & 0xFFu;
}

bool XDataResourceTable::NamesEqual(uint32_t slot, const char* name) const
{
    XDataResourceDescriptor* resource = m_slots[slot];
    return resource != nullptr && std::strcmp(resource->GetName(), name) == 0;
}

HRESULT XDataResourceTable::Lookup(const char* name, uint16_t* slot)
{
    *slot = kNoSlot;
    if (name == nullptr)
        return E_FAIL;
    const uint64_t key = reinterpret_cast<uintptr_t>(name);
    CacheEntry& cached = m_cache[CacheIndex(name)];
    // A matching address is not enough, since a caller may have reused the buffer for other text.
    // Only hits are cached, so a later insertion cannot turn an entry wrong.
    if (cached.key == key && cached.slot != kNoSlot && NamesEqual(cached.slot, name))
    {
        *slot = cached.slot;
        return S_OK;
    }

    const uint32_t hash = XPjwHash(name);
    const uint32_t home = (hash % m_capacity) & 0xFFFFu;
    uint32_t firstRemoved = kNoSlot;
    // Probes at most every slot once, wrapping at the end. If home 2 holds another name, 3 is a
    // tombstone and 4 was never used, a missing name answers 3.
    for (uint32_t i = 0, at = home; i < m_capacity; ++i, at = at + 1 == m_capacity ? 0 : at + 1)
    {
        if (m_slots[at] != nullptr)
        {
            if (m_hashes[at] == hash && NamesEqual(at, name))
            {
                cached.key = key;
                cached.slot = static_cast<uint16_t>(at);
                *slot = static_cast<uint16_t>(at);
                return S_OK;
            }
            continue;
        }
        if (IsMarkedRemoved(at))
        {
            // Passed over: the name may lie further on, but a new one may come back here.
            if (firstRemoved == kNoSlot)
                firstRemoved = at;
            continue;
        }
        // A slot never used since the last rebuild ends every probe sequence through it.
        *slot = static_cast<uint16_t>(firstRemoved != kNoSlot ? firstRemoved : at);
        return E_FAIL;
    }
    *slot = static_cast<uint16_t>(firstRemoved);
    return E_FAIL;
}

// Leaves m_used alone, because Move and a rebuild place resources that are already counted; only
// Insert adds one.
void XDataResourceTable::Place(uint16_t slot, XDataResourceDescriptor* resource, uint32_t hash)
{
    assert(slot < m_capacity && m_slots[slot] == nullptr);
    if (IsMarkedRemoved(slot))
    {
        ClearMark(slot);
        --m_removed;
    }
    m_slots[slot] = resource;
    m_hashes[slot] = hash;
    resource->SetSlot(slot);
}

void XDataResourceTable::Insert(uint16_t slot, XDataResourceDescriptor* resource)
{
    const uint32_t hash = XPjwHash(resource->GetName());
    // Only an insertion rebuilds: Remove and Rename run inside callers' walks of the table and
    // must leave every other resource where it is.
    if (RebuildIfCrowded())
        slot = FirstEmptyFrom(hash);
    resource->AddRef();
    Place(slot, resource, hash);
    ++m_used;
}

// Needs at least one empty slot, or the loop would not end. After a rebuild there is one, since a
// rebuild requires a tombstone to clear.
uint16_t XDataResourceTable::FirstEmptyFrom(uint32_t hash) const
{
    uint32_t at = (hash % m_capacity) & 0xFFFFu;
    while (m_slots[at] != nullptr)
        at = at + 1 == m_capacity ? 0 : at + 1;
    return static_cast<uint16_t>(at);
}

XDataResourceDescriptor* XDataResourceTable::Take(uint16_t slot)
{
    XDataResourceDescriptor* resource = m_slots[slot];
    assert(resource != nullptr);
    resource->DetachHooks();
    m_slots[slot] = nullptr;
    SetMark(slot);
    ++m_removed;
    --m_used;
    // Several string addresses may be cached for this slot, so the whole cache goes.
    ClearCache();
    return resource;
}

void XDataResourceTable::Move(uint16_t from, uint16_t to)
{
    XDataResourceDescriptor* resource = m_slots[from];
    assert(resource != nullptr && from != to);
    m_slots[from] = nullptr;
    SetMark(from);
    ++m_removed;
    // The hash is taken from the new name, which must therefore be set before Move is called.
    Place(to, resource, XPjwHash(resource->GetName()));
    ClearCache();
}

void XDataResourceTable::Clear()
{
    for (uint32_t i = 0; i < m_capacity; ++i)
    {
        XDataResourceDescriptor* resource = m_slots[i];
        if (resource == nullptr)
            continue;
        // The old entry in m_hashes may stay, as hashes are read only for filled slots.
        m_slots[i] = nullptr;
        resource->DetachHooks();
        resource->Release();
    }
    std::fill(m_removedMarks.begin(), m_removedMarks.end(), 0u);
    m_used = 0;
    m_removed = 0;
    ClearCache();
}

void XDataResourceTable::ClearCache()
{
    for (CacheEntry& entry : m_cache)
        entry = CacheEntry{};
}

void XDataResourceTable::SetMark(uint32_t slot)
{
    // Slot 37 is bit 5 of word 1.
    m_removedMarks[slot >> 5] |= 1u << (slot & 31);
}

void XDataResourceTable::ClearMark(uint32_t slot)
{
    m_removedMarks[slot >> 5] &= ~(1u << (slot & 31));
}

bool XDataResourceTable::RebuildIfCrowded()
{
    // With capacity 100, 60 used and 25 removed, 15 are empty and the table is rebuilt; at 20
    // removed and 20 empty it is not.
    const uint32_t empty = m_capacity - m_used - m_removed;
    if (m_removed <= empty)
        return false;
    // Lift every resource out in slot order, then put each back where a probe from its home
    // finds it first; without tombstones that is the first empty slot.
    std::vector<XDataResourceDescriptor*> held;
    held.reserve(m_used);
    for (uint32_t i = 0; i < m_capacity; ++i)
    {
        if (m_slots[i] != nullptr)
            held.push_back(m_slots[i]);
        m_slots[i] = nullptr;
    }
    std::fill(m_removedMarks.begin(), m_removedMarks.end(), 0u);
    m_removed = 0;
    ClearCache();
    for (XDataResourceDescriptor* resource : held)
    {
        const uint32_t hash = XPjwHash(resource->GetName());
        Place(FirstEmptyFrom(hash), resource, hash);
    }
    Validate();
    return true;
}

void XDataResourceTable::Validate() const
{
#ifndef NDEBUG
    uint32_t used = 0;
    uint32_t removed = 0;
    for (uint32_t i = 0; i < m_capacity; ++i)
    {
        if (m_slots[i] != nullptr)
        {
            ++used;
            assert(!IsMarkedRemoved(i));
            assert(m_slots[i]->GetSlot() == i);
            assert(m_hashes[i] == XPjwHash(m_slots[i]->GetName()));
        }
        else if (IsMarkedRemoved(i))
        {
            ++removed;
        }
    }
    assert(used == m_used && removed == m_removed);
#endif
}
