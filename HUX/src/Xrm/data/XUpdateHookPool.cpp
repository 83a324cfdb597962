/*
 * Hands out preallocated records by index from a last-in, first-out stack, so the record given
 * back latest is the next one taken.
 */
#include "Xrm/data/XUpdateHookPool.h"

#include <cassert>

XUpdateHookPool::XUpdateHookPool(uint32_t size) : m_size(size), m_records(new UpdateHookInfo[size])
{
    // Room for every index is reserved here, so giving a taken record back needs no reallocation.
    m_free.reserve(size);
    for (uint32_t i = 0; i < size; ++i)
    {
        m_records[i].m_pPool = this;
        m_records[i].m_index = i;
        m_free.push_back(i);
    }
}

UpdateHookInfo* XUpdateHookPool::Take()
{
    if (m_free.empty())
        return nullptr;
    const uint32_t index = m_free.back();
    m_free.pop_back();
    return &m_records[index];
}

void XUpdateHookPool::GiveBack(UpdateHookInfo* record)
{
    assert(record->m_pPool == this && record->m_index < m_size);
    assert(m_free.size() < m_size);
    m_free.push_back(record->m_index);
}
