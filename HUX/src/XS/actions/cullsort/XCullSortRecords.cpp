/*
 * Hands out sort records from a linked list of chunks, with the newest at the head. Take advances
 * a cursor through them and adds a chunk when none has room. Rewind resets the cursors without
 * freeing, so records taken earlier get reused.
 */
#include "XS/actions/cullsort/XCullSortRecords.h"

#include <cstdlib>

XCullSortRecordChunks::~XCullSortRecordChunks()
{
    while (m_pHead != nullptr)
    {
        Chunk* next = m_pHead->next;
        std::free(m_pHead);
        m_pHead = next;
    }
}

bool XCullSortRecordChunks::AddChunk()
{
    // The header and its records in one zeroed block: a record never read before it is written
    // holds zeros, not leftovers.
    void* block = std::calloc(1, sizeof(Chunk) + sizeof(XCullSortRecord) * kChunkCapacity);
    if (block == nullptr)
        return false;
    auto* chunk = static_cast<Chunk*>(block);
    chunk->begin = reinterpret_cast<XCullSortRecord*>(chunk + 1);
    chunk->end = chunk->begin + kChunkCapacity;
    chunk->cursor = chunk->begin;
    chunk->next = m_pHead;
    m_pHead = chunk;
    m_pFirstWithRoom = chunk;
    ++m_chunkCount;
    return true;
}

XCullSortRecord* XCullSortRecordChunks::Take()
{
    // Stopping at one free place means a chunk of 256 yields 255 records, and the cursor never
    // reaches end.
    while (m_pFirstWithRoom != nullptr && m_pFirstWithRoom->end - m_pFirstWithRoom->cursor <= 1)
        m_pFirstWithRoom = m_pFirstWithRoom->next;
    if (m_pFirstWithRoom == nullptr && !AddChunk())
        return nullptr;
    return m_pFirstWithRoom->cursor++;
}

void XCullSortRecordChunks::Rewind()
{
    for (Chunk* chunk = m_pHead; chunk != nullptr; chunk = chunk->next)
        chunk->cursor = chunk->begin;
    m_pFirstWithRoom = m_pHead;
}
