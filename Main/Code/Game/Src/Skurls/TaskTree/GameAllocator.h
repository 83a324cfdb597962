// The game's allocator: every class factory of the game allocates its object here and
// constructs it in place, and the object's deleting destructor hands the memory back. New
// memory is filled with 0xCD, so a field a constructor forgets shows up as that pattern.
#pragma once

#include <cstddef>

// size bytes filled with 0xCD; null when the memory is exhausted.
void* AllocateObject(size_t size);
// Frees what AllocateObject gave; null does nothing.
void FreeObject(void* object);
// Objects AllocateObject has given and FreeObject not yet taken back (leak checks).
size_t GetLiveObjectCount();

// A game class derives from this to be made in the game's allocator by its factory's new and
// handed back by its deleting destructor. An exhausted allocator makes new answer null, with no
// constructor run on it.
class GameAllocated
{
public:
    static void* operator new(size_t size) noexcept { return AllocateObject(size); }
    static void operator delete(void* object) { FreeObject(object); }
};
