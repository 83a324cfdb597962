// XMatrixEntryPool<Entry>: the matrix entries (world, view or projection) that XCullSortAction
// writes into its display lists, constructed in place in blocks it keeps for its life. They are
// never counted out or deleted one by one, and never join their class's instance list, so the
// pool carries each entry's class itself: record and index at construction, and a new index
// when container classes are re-indexed. Rewound at every frame start.
#pragma once

#include <cstdint>
#include <new>

#include "XBase/HuxClass.h"
#include "XCtr/XCtrPtrList.h"

template <class Entry> class XMatrixEntryPool
{
public:
    explicit XMatrixEntryPool(uint32_t blockSize) : m_blockSize(blockSize) {}
    ~XMatrixEntryPool()
    {
        for (Pooled* block : m_blocks)
            delete[] block;
        m_blocks.Free();
    }
    XMatrixEntryPool(const XMatrixEntryPool&) = delete;
    XMatrixEntryPool& operator=(const XMatrixEntryPool&) = delete;

    // The next entry, from a new block when the current one is used up; null when memory runs
    // out. Its matrix is whatever it last held.
    Entry* Take()
    {
        if (m_used == m_blockSize)
        {
            ++m_block;
            m_used = 0;
        }
        if (m_block == m_blocks.GetCount() && !AddBlock())
            return nullptr;
        return &m_blocks[m_block][m_used++];
    }
    // Back to the first entry of the first block.
    void Rewind()
    {
        m_block = 0;
        m_used = 0;
    }
    // Gives every entry the class index, stopping at the first that already has it: entries
    // are re-indexed together, so the rest have it too.
    void SetClassIndex(uint16_t index)
    {
        for (Pooled* block : m_blocks)
            for (uint32_t i = 0; i < m_blockSize; ++i)
            {
                if (block[i].GetClassIndex() == index)
                    return;
                block[i].SetClassIndex(index);
            }
    }
    bool AddBlock()
    {
        Pooled* block = new (std::nothrow) Pooled[m_blockSize];
        if (block == nullptr)
            return false;
        if (!m_blocks.Append(block))
        {
            delete[] block;
            return false;
        }
        return true;
    }
    uint32_t GetBlockCount() const { return m_blocks.GetCount(); }

private:
    // An entry the pool owns: one reference it never gives back, so a visitor's AddRef and
    // Release pair cannot delete it, and the class an entry made by its factory would have.
    class Pooled final : public Entry
    {
    public:
        Pooled()
        {
            HuxClass* record = Entry::GetStaticClass();
            if (!record->IsInitialised())
                HuxClass::Initialise(record);
            this->AddRef();
            this->m_pLiveClass = record;
            this->SetClassIndex(static_cast<uint16_t>(record->GetClassIndex()));
        }
        ~Pooled() override { this->m_pLiveClass = nullptr; }
    };

    XCtrPtrList<Pooled> m_blocks;
    uint32_t m_blockSize;
    uint32_t m_block = 0;
    uint32_t m_used = 0;
};
