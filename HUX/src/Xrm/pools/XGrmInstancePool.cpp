#include "Xrm/pools/XGrmInstancePool.h"

#include <cassert>

#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

HRESULT XGrmInstancePool::Build(const XGrmPoolClass* poolClass, uint16_t count)
{
    Destroy();
    if (count == 0)
        return S_OK;
    if (poolClass == nullptr)
        return E_FAIL;
    XResourceInstance** records = new (std::nothrow) XResourceInstance*[count];
    uint16_t* stack = new (std::nothrow) uint16_t[count];
    void* block = records != nullptr && stack != nullptr ? poolClass->make(count, records) : nullptr;
    if (block == nullptr)
    {
        delete[] records;
        delete[] stack;
        return E_OUTOFMEMORY;
    }
    m_class = poolClass;
    m_block = block;
    m_records = records;
    m_freeStack = stack;
    for (uint16_t i = 0; i < count; ++i)
    {
        m_freeStack[i] = i;
        m_records[i]->SetPoolIndex(i);
    }
    m_capacity = count;
    m_free = count;
    return S_OK;
}

void XGrmInstancePool::Destroy()
{
    if (m_block != nullptr)
        m_class->free(m_block);
    delete[] m_records;
    delete[] m_freeStack;
    m_class = nullptr;
    m_block = nullptr;
    m_records = nullptr;
    m_freeStack = nullptr;
    m_capacity = 0;
    m_free = 0;
}

HRESULT XGrmInstancePool::Take(uint16_t* index)
{
    if (m_free == 0)
        return E_FAIL;
    *index = m_freeStack[--m_free];
    return S_OK;
}

void XGrmInstancePool::GiveBack(uint16_t index)
{
    // A record given back twice would be handed out twice.
    assert(m_free < m_capacity && index < m_capacity);
    if (m_free < m_capacity)
        m_freeStack[m_free++] = index;
}

XGrmInstancePool* XGrmInstancePools::Get(uint32_t kind)
{
    // Never destroyed: the application shuts the manager down from an exit handler, which may
    // run after the process's statics are gone; the manager empties the pools itself.
    static XGrmInstancePool* const s_pools = new XGrmInstancePool[kResourceTypeCount];
    return kind < kResourceTypeCount ? &s_pools[kind] : nullptr;
}
