// The datum system's pools: the nodes, and the storage of short children lists (most blocks of
// a file hold a few entries, and a list of each size would otherwise be an allocator call, and
// a block and its children go together). Blocks go back only at shutdown.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumLock.h"
#include "HuxScript/PoolPoison.h"

namespace HuxScript
{
namespace
{
constexpr uint32_t kNodesPerBlock = 1024;

// Room for one datum, aligned for it.
struct alignas(alignof(Datum)) NodeSlot
{
    unsigned char bytes[sizeof(Datum)];
};
static_assert(sizeof(NodeSlot) >= sizeof(void*), "a free node holds the free-list link");

// Room for the entries of a short children list.
struct alignas(alignof(Datum*)) ListSlot
{
    unsigned char bytes[sizeof(Datum*) * kPooledListEntries];
};

void*& NextOf(void* slot)
{
    return *static_cast<void**>(slot);
}

// Blocks of 1,024 slots, each block linked to the previous one, and a free list threaded through
// the first word of every free slot; a new block is chained so that slot k points at slot k - 1
// and the highest is handed out at once. Under the datum lock.
template <class Slot> class SlotPool
{
public:
    void* Take()
    {
        if (m_free == nullptr)
        {
            Block* block = static_cast<Block*>(std::malloc(sizeof(Block)));
            if (block == nullptr)
                return nullptr;
            block->previous = m_lastBlock;
            m_lastBlock = block;
            NextOf(&block->slots[0]) = nullptr;
            for (uint32_t k = 1; k < kNodesPerBlock; ++k)
                NextOf(&block->slots[k]) = &block->slots[k - 1];
            for (uint32_t k = 0; k < kNodesPerBlock - 1; ++k)
                HUX_POISON(block->slots[k].bytes + sizeof(void*), sizeof(Slot) - sizeof(void*));
            m_free = &block->slots[kNodesPerBlock - 2];
            return &block->slots[kNodesPerBlock - 1];
        }
        void* slot = m_free;
        m_free = NextOf(slot);
        // The next take reads that slot's link: slots freed by a tree lie all over the blocks, and
        // a parse takes them one after another.
        __builtin_prefetch(m_free, 1);
        HUX_UNPOISON(static_cast<unsigned char*>(slot) + sizeof(void*), sizeof(Slot) - sizeof(void*));
        return slot;
    }

    void Give(void* slot)
    {
        NextOf(slot) = m_free;
        m_free = slot;
        HUX_POISON(static_cast<unsigned char*>(slot) + sizeof(void*), sizeof(Slot) - sizeof(void*));
    }

    void FreeAll()
    {
        while (m_lastBlock != nullptr)
        {
            Block* previous = m_lastBlock->previous;
            HUX_UNPOISON(m_lastBlock, sizeof(Block));
            std::free(m_lastBlock);
            m_lastBlock = previous;
        }
        m_free = nullptr;
    }

private:
    struct Block
    {
        Block* previous;
        Slot slots[kNodesPerBlock];
    };

    Block* m_lastBlock = nullptr;
    void* m_free = nullptr;
};

SlotPool<NodeSlot> g_nodes;
SlotPool<ListSlot> g_lists;
} // namespace

std::recursive_mutex& GetDatumLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex; // never destroyed: datums may die late
    return *lock;
}

void* TakeDatumNode()
{
    return g_nodes.Take();
}

void GiveDatumNode(void* node)
{
    g_nodes.Give(node);
}

void* TakeListStorage()
{
    return g_lists.Take();
}

void GiveListStorage(void* storage)
{
    g_lists.Give(storage);
}

void FreeDatumBlocks()
{
    g_nodes.FreeAll();
    g_lists.FreeAll();
}
} // namespace HuxScript
