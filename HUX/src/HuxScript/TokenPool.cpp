// Each class keeps the blocks given back on a list that any thread pushes onto, and the parser
// takes that whole list at once when its own runs out; blocks are cut from chunks that are never
// freed, as a process's allocator keeps what it was given.
#include "HuxScript/TokenPool.h"

#include <atomic>
#include <cstdlib>

#include "HuxScript/PoolPoison.h"

namespace HuxScript
{
namespace TokenPool
{
namespace
{
constexpr size_t kClassBytes[] = {0, 32, 48, 64};
constexpr uint32_t kClasses = sizeof(kClassBytes) / sizeof(kClassBytes[0]);
constexpr size_t kChunkBytes = 64u << 10;

struct FreeBlock
{
    FreeBlock* next;
};

struct Class
{
    // Given back by any thread.
    std::atomic<FreeBlock*> given{nullptr};
    // The parser's own, under the datum lock.
    FreeBlock* own = nullptr;
    char* cut = nullptr;
    char* cutEnd = nullptr;
};

Class g_classes[kClasses];

// The chunks, linked through their first word, so that they stay reachable.
struct Chunk
{
    Chunk* previous;
};
Chunk* g_chunks = nullptr;

constexpr size_t kChunkHeader = 64;
} // namespace

uint32_t ClassOf(size_t bytes)
{
    for (uint32_t c = 1; c < kClasses; ++c)
        if (bytes <= kClassBytes[c])
            return c;
    return 0;
}

void* Take(uint32_t sizeClass)
{
    Class& pool = g_classes[sizeClass];
    if (pool.own == nullptr)
        pool.own = pool.given.exchange(nullptr, std::memory_order_acquire);
    if (pool.own != nullptr)
    {
        FreeBlock* block = pool.own;
        HUX_UNPOISON(block, kClassBytes[sizeClass]);
        pool.own = block->next;
        return block;
    }
    const size_t bytes = kClassBytes[sizeClass];
    if (pool.cut == nullptr || static_cast<size_t>(pool.cutEnd - pool.cut) < bytes)
    {
        auto* chunk = static_cast<Chunk*>(std::malloc(kChunkBytes));
        if (chunk == nullptr)
            return nullptr;
        chunk->previous = g_chunks;
        g_chunks = chunk;
        pool.cut = reinterpret_cast<char*>(chunk) + kChunkHeader;
        pool.cutEnd = reinterpret_cast<char*>(chunk) + kChunkBytes;
    }
    void* block = pool.cut;
    pool.cut += bytes;
    return block;
}

void Give(void* block, uint32_t sizeClass)
{
    Class& pool = g_classes[sizeClass];
    // Poisoned before it is on the list: once there, the parser may take it at once.
    HUX_POISON(static_cast<char*>(block) + sizeof(FreeBlock), kClassBytes[sizeClass] - sizeof(FreeBlock));
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock* head = pool.given.load(std::memory_order_relaxed);
    do
        freed->next = head;
    while (
        !pool.given.compare_exchange_weak(head, freed, std::memory_order_release, std::memory_order_relaxed));
}
} // namespace TokenPool
} // namespace HuxScript
