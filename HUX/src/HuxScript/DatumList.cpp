/*
 * Keeps a growable array of datum pointers as three marks into one block: start, end of the used
 * entries, end of the storage. Adding calls Reserve once the used end meets the storage end.
 * Reserve takes the block from the pool or the allocator by capacity, and Free reads that same
 * capacity to return it to its source. Entries are moved as bare pointers, so no reference count
 * changes here.
 */
#include "HuxScript/DatumList.h"

#include <cstdlib>
#include <cstring>

#include "HuxScript/DatumLock.h"

namespace HuxScript
{
// Storage of up to kPooledListEntries entries comes from the datum system's pool, larger storage
// from the allocator: a capacity tells which, and a list grows within its pooled storage.
bool DatumList::Reserve(uint32_t capacity)
{
    if (capacity <= GetCapacity())
        return true;
    const uint32_t count = GetCount();
    Datum** storage = m_begin;
    if (capacity <= kPooledListEntries)
    {
        // A pooled slot has its full size from the start, so growing from 3 to 7 entries only
        // moves m_capacityEnd.
        if (storage == nullptr)
            storage = static_cast<Datum**>(TakeListStorage());
    }
    else if (GetCapacity() > kPooledListEntries)
    {
        // On failure realloc leaves the old block valid, and m_begin is written only after the
        // null check below, so the list survives.
        storage = static_cast<Datum**>(std::realloc(m_begin, sizeof(Datum*) * capacity));
    }
    else
    {
        storage = static_cast<Datum**>(std::malloc(sizeof(Datum*) * capacity));
        if (storage != nullptr && m_begin != nullptr)
        {
            std::memcpy(storage, m_begin, sizeof(Datum*) * count);
            GiveListStorage(m_begin);
        }
    }
    if (storage == nullptr)
        return false;
    m_begin = storage;
    m_end = storage + count;
    m_capacityEnd = storage + capacity;
    return true;
}

bool DatumList::Grow()
{
    // From empty, pushes give capacities 1, 3, 7 and 15; the step to 15 leaves the pool.
    return Reserve(2 * GetCount() + 1);
}

bool DatumList::PushBack(Datum* datum)
{
    if (m_end == m_capacityEnd && !Grow())
        return false;
    *m_end++ = datum;
    return true;
}

bool DatumList::Append(Datum* const* entries, uint32_t count)
{
    if (count == 0)
        return true;
    // A push grows a full list to 2 * count + 1, and the count then equals the capacity.
    const uint64_t needed = static_cast<uint64_t>(GetCount()) + count;
    uint64_t capacity = GetCapacity();
    // A full list of 3 that gets 10 more needs 13 and goes 3, 7, 15. The 64-bit arithmetic keeps
    // the doubling from wrapping.
    while (capacity < needed)
        capacity = 2 * capacity + 1;
    if (capacity > UINT32_MAX || !Reserve(static_cast<uint32_t>(capacity)))
        return false;
    std::memcpy(m_end, entries, sizeof(Datum*) * count);
    m_end += count;
    return true;
}

bool DatumList::Insert(uint32_t index, Datum* datum)
{
    if (m_end == m_capacityEnd && !Grow())
        return false;
    std::memmove(m_begin + index + 1, m_begin + index, sizeof(Datum*) * (GetCount() - index));
    m_begin[index] = datum;
    ++m_end;
    return true;
}

void DatumList::Erase(uint32_t index)
{
    std::memmove(m_begin + index, m_begin + index + 1, sizeof(Datum*) * (GetCount() - index - 1));
    --m_end;
}

void DatumList::EraseByMovingLast(uint32_t index)
{
    // When index is the last entry, it is assigned to itself and then dropped.
    m_begin[index] = m_end[-1];
    --m_end;
}

void DatumList::Free()
{
    if (m_begin == nullptr)
        return;
    if (GetCapacity() <= kPooledListEntries)
        GiveListStorage(m_begin);
    else
        std::free(m_begin);
    m_begin = m_end = m_capacityEnd = nullptr;
}
} // namespace HuxScript
