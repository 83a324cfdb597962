/*
 * Gives each distinct name a code and turns codes back into names and categories, using a fixed
 * array of slots. Register first searches for the name, then fills the first free slot; the slot
 * index and category make up the code. Nothing here frees a slot, so a code stays valid once
 * given.
 */
#include "ios/ResultRegistry.h"

#include <cstring>

namespace
{
// Initialised at compile time, so it is ready when other files register names from their static
// initialisers.
constinit ResultRegistry s_processRegistry;

// The failure code of every process that registers the result header: slot 4, category 0.
constexpr ResultCode kHeaderFailureCode = 4;
} // namespace

ResultRegistry& ResultRegistry::Process()
{
    return s_processRegistry;
}

ResultCode ResultRegistry::Register(uint32_t category, const char* name)
{
    // No text to keep: treated like a name that finds no room.
    if (name == nullptr)
        return FailureCode();
    // The whole table is searched before a slot is taken; a repeated name keeps its first
    // category.
    for (const Slot& slot : m_slots)
    {
        if (slot.used != 0 && std::strcmp(slot.name, name) == 0)
            return slot.code;
    }
    for (uint32_t index = 0; index < kSlotCount; ++index)
    {
        Slot& slot = m_slots[index];
        if (slot.used != 0)
            continue;
        slot.used = 1;
        slot.code = index | ((category & 0xFFu) << kCategoryShift);
        slot.name = name;
        return slot.code;
    }
    return FailureCode();
}

ResultCode ResultRegistry::FailureCode() const
{
    for (const Slot& slot : m_slots)
    {
        if (slot.used != 0 && std::strcmp(slot.name, kFailureName) == 0)
            return slot.code;
    }
    return kHeaderFailureCode;
}

void ResultRegistry::GetInfo(ResultCode code, uint32_t* category, const char** name) const
{
    for (const Slot& slot : m_slots)
    {
        if (slot.used == 0 || slot.code != code)
            continue;
        // Either output may be null when the caller needs only the other.
        if (category != nullptr)
            *category = code >> kCategoryShift;
        if (name != nullptr)
            *name = slot.name;
        return;
    }
    // An unknown code still fills both outputs.
    if (category != nullptr)
        *category = 0;
    if (name != nullptr)
        *name = kInvalidName;
}

uint32_t ResultRegistry::GetCount() const
{
    uint32_t count = 0;
    for (const Slot& slot : m_slots)
        count += slot.used != 0 ? 1 : 0;
    return count;
}

ResultCode RegisterResultCode(uint32_t category, const char* name)
{
    return s_processRegistry.Register(category, name);
}

void GetResultInfo(ResultCode code, uint32_t* category, const char** name)
{
    s_processRegistry.GetInfo(code, category, name);
}
