/*
 * Hands out registration records from a free list and takes them back after their last reference
 * goes. A record is either free or in use, and both lists are threaded through the same next
 * pointer. A side map leads from a Metal object to the record naming it.
 */
#include "XRender/resources/XMetalApiResource.h"

#include "XRender/XRenderModule.h"

void XMetalApiResource::OnFinalRelease()
{
    // Must come before Free, which clears the kind, node and object that the release reads.
    XMetalApiResourceRelease(this);
    XMetalApiResourcePool::Get().Free(this);
}

XMetalApiResourcePool& XMetalApiResourcePool::Get()
{
    // Never destroyed: a node may die, and hand its record back, at any time.
    static XMetalApiResourcePool* const s_pPool = new XMetalApiResourcePool;
    return *s_pPool;
}

XMetalApiResourcePool::XMetalApiResourcePool()
{
    Grow();
}

void XMetalApiResourcePool::Grow()
{
    std::unique_ptr<XMetalApiResource[]> block(new XMetalApiResource[kBlockRecords]);
    // Chained in order, so the first record of the block is handed out first.
    for (uint32_t i = kBlockRecords; i-- > 0;)
    {
        block[i].next = m_free;
        m_free = &block[i];
    }
    m_blocks.push_back(std::move(block));
}

XMetalApiResource* XMetalApiResourcePool::Take()
{
    if (m_free == nullptr)
    {
        // Every record is in use: more, rather than a node whose Metal object would outlive it.
        if (!m_grewReported)
            XRenderLog("Metal API resources: all %u records in use; the pool grows", GetCapacity());
        m_grewReported = true;
        Grow();
    }
    XMetalApiResource* record = m_free;
    m_free = record->next;
    record->next = nullptr;
    record->previous = m_tail;
    if (m_tail != nullptr)
        m_tail->next = record;
    else
        m_head = record;
    m_tail = record;
    ++m_inUse;
    return record;
}

void XMetalApiResourcePool::Name(XMetalApiResource* record, HMetalRes* object)
{
    if (record->object != nullptr)
    {
        const auto named = m_named.find(record->object);
        // The entry goes only if it still leads here: once another record has named the same
        // object, the map leads to that one.
        if (named != m_named.end() && named->second == record)
            m_named.erase(named);
    }
    record->object = object;
    if (object != nullptr)
        m_named[object] = record;
}

XMetalApiResource* XMetalApiResourcePool::FindNaming(const HMetalRes* object) const
{
    const auto named = m_named.find(object);
    return named != m_named.end() ? named->second : nullptr;
}

void XMetalApiResourcePool::Free(XMetalApiResource* record)
{
    // A record with no neighbour on one side is that end of the list, so the head or tail moves
    // instead; freeing the sole record in use sets both to null.
    if (record->previous != nullptr)
        record->previous->next = record->next;
    else
        m_head = record->next;
    if (record->next != nullptr)
        record->next->previous = record->previous;
    else
        m_tail = record->previous;
    record->kind = 0;
    Name(record, nullptr);
    record->node = nullptr;
    record->image.Reset();
    record->previous = nullptr;
    record->next = m_free;
    m_free = record;
    --m_inUse;
}
