// TaskHandle: the u32 by which every task is named. Bits 0-11 pick a slot of the task table,
// bits 12-30 count the occupations of that slot, bit 31 is always 0. A slot keeps the handle
// of its current occupation, so a handle kept after its task left the table no longer
// matches and is recognised as stale.
#pragma once

#include <cstdint>

typedef uint32_t TaskHandle;

// No task; never a valid handle.
constexpr TaskHandle kTaskHandle_None = 0xFFFFFFFFu;
// Slot 0, generation 0xBABE: the root every top-level task is added under.
constexpr TaskHandle kTaskHandle_Root = 0x0BABE000u;

constexpr uint32_t kTaskHandle_SlotMask = 0x00000FFFu;
constexpr uint32_t kTaskHandle_GenerationStep = 0x00001000u;
constexpr uint32_t kTaskHandle_ValueMask = 0x7FFFFFFFu;
// The slot index has 12 bits.
constexpr uint32_t kTaskTable_MaxSlots = 4096;

constexpr uint32_t TaskHandleSlot(TaskHandle handle)
{
    return handle & kTaskHandle_SlotMask;
}

// The handle a slot takes when its occupation ends: the next generation, wrapping in 19 bits.
constexpr TaskHandle NextTaskHandle(TaskHandle handle)
{
    return (handle + kTaskHandle_GenerationStep) & kTaskHandle_ValueMask;
}
