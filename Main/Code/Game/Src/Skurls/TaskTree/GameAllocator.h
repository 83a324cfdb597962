// The game's allocator: every class factory of the game allocates its object here and
// constructs it in place, and the object's deleting destructor hands the memory back. New
// memory is filled with 0xCD, so a field a constructor forgets shows up as that pattern.
#pragma once

#include <cstddef>

// size bytes filled with 0xCD; null when the memory is exhausted.
void* AllocateObject(size_t size);
// Frees what AllocateObject gave; null does nothing.
void FreeObject(void* object);
