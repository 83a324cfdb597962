#include "Skurls/TaskTree/GameAllocator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace
{
constinit std::atomic<size_t> s_live{0};
} // namespace

// Out of line on purpose: the fill must not be folded into a constructor that overwrites it.
void* AllocateObject(size_t size)
{
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory != nullptr)
    {
        std::memset(memory, 0xCD, size);
        s_live.fetch_add(1, std::memory_order_relaxed);
    }
    return memory;
}

void FreeObject(void* object)
{
    if (object == nullptr)
        return;
    s_live.fetch_sub(1, std::memory_order_relaxed);
    std::free(object);
}

size_t GetLiveObjectCount()
{
    return s_live.load(std::memory_order_relaxed);
}
