#include "Skurls/TaskTree/GameAllocator.h"

#include <cstdlib>
#include <cstring>

// Out of line on purpose: the fill must not be folded into a constructor that overwrites it.
void* AllocateObject(size_t size)
{
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory != nullptr)
        std::memset(memory, 0xCD, size);
    return memory;
}

void FreeObject(void* object)
{
    std::free(object);
}
