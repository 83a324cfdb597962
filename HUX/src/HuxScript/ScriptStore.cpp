/*
 * Keeps identifier and value pairs in one growable array whose front part is sorted and whose tail
 * stays in insertion order. Insert, Find and Remove all look an identifier up through IndexOf,
 * which keeps identifiers unique. New entries join the tail and are scanned one by one until Sort
 * moves the boundary to the end.
 */
#include "HuxScript/ScriptStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "HuxScript/DatumError.h"

namespace HuxScript
{
Store::~Store()
{
    // Only the table goes; the values it points to are left alone.
    std::free(m_entries);
}

int64_t Store::IndexOf(uint32_t identifier) const
{
    // Recent insertions are the likeliest to be asked for again while a chunk loads.
    for (uint32_t i = m_sortedEnd; i < m_end; ++i)
    {
        if (m_entries[i].identifier == identifier)
            return i;
    }
    const Entry* begin = m_entries;
    const Entry* end = m_entries + m_sortedEnd;
    const Entry* found = std::lower_bound(begin, end, identifier,
                                          [](const Entry& entry, uint32_t id) { return entry.identifier < id; });
    // lower_bound answers the first identifier not below the one sought, so equality still has to
    // be checked.
    if (found != end && found->identifier == identifier)
        return found - begin;
    return -1;
}

HRESULT Store::Insert(uint32_t identifier, Value* value)
{
    if (IndexOf(identifier) >= 0)
    {
        ReportError(kErrorLevel_Failure,
                    "HuxScript::Store::Insert : *** FAILURE ***\n\t...the value '0x%.8X' is already in the data "
                    "segment\n",
                    identifier);
        return E_FAIL;
    }
    if (m_end == m_capacity)
    {
        const uint32_t capacity = m_capacity + kGrowth;
        // A failed realloc leaves the old block valid, so m_entries and m_capacity change only
        // after the check. Success may move the table, ending references from GetEntry.
        Entry* grown = static_cast<Entry*>(std::realloc(m_entries, capacity * sizeof(Entry)));
        if (grown == nullptr)
            return E_OUTOFMEMORY;
        m_entries = grown;
        m_capacity = capacity;
    }
    m_entries[m_end].identifier = identifier;
    m_entries[m_end].value = value;
    ++m_end;
    return S_OK;
}

Value* Store::Find(uint32_t identifier) const
{
    const int64_t index = IndexOf(identifier);
    return index >= 0 ? m_entries[index].value : nullptr;
}

HRESULT Store::Remove(uint32_t identifier)
{
    const int64_t found = IndexOf(identifier);
    if (found < 0)
    {
        ReportError(kErrorLevel_Failure,
                    "HuxScript::Store::Remove : *** FAILURE ***\n\t...the value '0x%.8X' is not in the data segment\n",
                    identifier);
        return E_FAIL;
    }
    const uint32_t index = static_cast<uint32_t>(found);
    std::memmove(m_entries + index, m_entries + index + 1, (m_end - index - 1) * sizeof(Entry));
    --m_end;
    // With 3 sorted entries of 5, removing index 1 leaves 2 of 4; removing index 4 leaves 3
    // sorted.
    if (index < m_sortedEnd)
        --m_sortedEnd;
    return S_OK;
}

void Store::Sort()
{
    // Identifiers are unique (Insert refuses repeats), so the order is total.
    std::sort(m_entries, m_entries + m_end,
              [](const Entry& a, const Entry& b) { return a.identifier < b.identifier; });
    m_sortedEnd = m_end;
}
} // namespace HuxScript
