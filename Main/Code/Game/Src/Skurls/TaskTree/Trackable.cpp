/*
 * Keeps one process-wide table that turns 32-bit handles back into object pointers. Construction
 * searches on from a shared cursor for a free slot and builds the handle from that slot and a
 * generation; destruction empties the slot and raises the generation it may give out next. Find
 * answers only when the stored object's whole handle matches, so an old handle to a reused slot
 * gives null.
 */
#include "Skurls/TaskTree/Trackable.h"

#include <algorithm>

#include "Skurls/App/SkurlsModule.h"

namespace
{
// The registry. Each slot keeps, beside its object, the lowest generation it may hand out next:
// a slot freed and taken again at once (the cursor stays on a free slot) still gives a handle
// no earlier object of that slot had.
struct Registry
{
    Trackable* entries[kTrackRegistry_Slots];
    uint32_t nextGeneration[kTrackRegistry_Slots];
    uint32_t cursor;
    uint32_t generation;
    uint32_t count;
};
constinit Registry s_registry = {};

constexpr uint32_t kSlotMask = 0xFFFF;

bool IsSlot(uint32_t handle)
{
    return handle != kTrackHandle_None && (handle & kSlotMask) < kTrackRegistry_Slots;
}
} // namespace

Trackable::Trackable()
{
    Registry& registry = s_registry;
    uint32_t slot = registry.cursor;
    uint32_t generation = registry.generation;
    uint32_t steps = 0;
    while (registry.entries[slot] != nullptr)
    {
        // After 14,999 steps each slot has been looked at once. The cursor and generation are
        // written back only on success, so a full table leaves the numbering as it was.
        if (steps == kTrackRegistry_Slots - 1)
        {
            GameLogError("the handle registry is full (%u objects): an object is left without a handle",
                         kTrackRegistry_Slots);
            return;
        }
        ++steps;
        if (++slot == kTrackRegistry_Slots)
        {
            slot = 0;
            generation += kTrackGeneration_Step;
        }
    }
    registry.cursor = slot;
    registry.generation = generation;
    registry.entries[slot] = this;
    registry.count += 1;
    // If handle 0x00000005 dies and slot 5 is taken again with the cursor's generation still 0,
    // the slot's own minimum of 0x10000 wins and the new handle is 0x00010005.
    m_handle = std::max(generation, registry.nextGeneration[slot]) | slot;
}

Trackable::~Trackable()
{
    if (!IsSlot(m_handle))
        return;
    const uint32_t slot = m_handle & kSlotMask;
    Registry& registry = s_registry;
    // After ResetRegistry a live object's slot may be empty or belong to a newer object, which
    // this destructor must not evict.
    if (registry.entries[slot] != this)
        return;
    registry.entries[slot] = nullptr;
    registry.nextGeneration[slot] = (m_handle & ~kSlotMask) + kTrackGeneration_Step;
    registry.count -= 1;
}

uint32_t Trackable::GetTrackCategory()
{
    return 0;
}

void Trackable::GetTrackedValue(uint32_t, void*) {}

void Trackable::SetTrackedValue(uint32_t, const void*) {}

void Trackable::GetIndexedValue(uint32_t key, void* out, uint32_t)
{
    GetTrackedValue(key, out);
}

void Trackable::SetIndexedValue(uint32_t key, const void* in, uint32_t)
{
    SetTrackedValue(key, in);
}

Trackable* Trackable::Find(uint32_t handle)
{
    if (!IsSlot(handle))
        return nullptr;
    Trackable* entry = s_registry.entries[handle & kSlotMask];
    return entry != nullptr && entry->m_handle == handle ? entry : nullptr;
}

void Trackable::ResetRegistry()
{
    s_registry = Registry{};
}

void Trackable::RestartNumbering()
{
    Registry& registry = s_registry;
    registry.cursor = 0;
    registry.generation = 0;
    for (uint32_t slot = 0; slot < kTrackRegistry_Slots; ++slot)
    {
        if (registry.entries[slot] == nullptr)
            registry.nextGeneration[slot] = 0;
    }
}

uint32_t Trackable::GetRegisteredCount()
{
    return s_registry.count;
}
