// The node pool: blocks of 1,024 nodes linked to the previous block, and a free list threaded
// through the first word of every free node. A new block is chained so that node k points at
// node k - 1; the highest node is handed out at once. Blocks go back only at shutdown.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumLock.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HUX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HUX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HUX_POISON(p, n) ((void)(p), (void)(n))
#define HUX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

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

struct Block
{
    Block* previous;
    NodeSlot nodes[kNodesPerBlock];
};

Block* g_lastBlock = nullptr;
void* g_freeList = nullptr;

void*& NextOf(void* node)
{
    return *static_cast<void**>(node);
}
} // namespace

std::recursive_mutex& GetDatumLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex; // never destroyed: datums may die late
    return *lock;
}

void* TakeDatumNode()
{
    if (g_freeList == nullptr)
    {
        Block* block = static_cast<Block*>(std::malloc(sizeof(Block)));
        if (block == nullptr)
            return nullptr;
        block->previous = g_lastBlock;
        g_lastBlock = block;
        NextOf(&block->nodes[0]) = nullptr;
        for (uint32_t k = 1; k < kNodesPerBlock; ++k)
            NextOf(&block->nodes[k]) = &block->nodes[k - 1];
        for (uint32_t k = 0; k < kNodesPerBlock - 1; ++k)
            HUX_POISON(block->nodes[k].bytes + sizeof(void*), sizeof(NodeSlot) - sizeof(void*));
        g_freeList = &block->nodes[kNodesPerBlock - 2];
        return &block->nodes[kNodesPerBlock - 1];
    }
    void* node = g_freeList;
    g_freeList = NextOf(node);
    HUX_UNPOISON(static_cast<unsigned char*>(node) + sizeof(void*), sizeof(NodeSlot) - sizeof(void*));
    return node;
}

void GiveDatumNode(void* node)
{
    NextOf(node) = g_freeList;
    g_freeList = node;
    HUX_POISON(static_cast<unsigned char*>(node) + sizeof(void*), sizeof(NodeSlot) - sizeof(void*));
}

void FreeDatumBlocks()
{
    while (g_lastBlock != nullptr)
    {
        Block* previous = g_lastBlock->previous;
        HUX_UNPOISON(g_lastBlock, sizeof(Block));
        std::free(g_lastBlock);
        g_lastBlock = previous;
    }
    g_freeList = nullptr;
}
} // namespace HuxScript
