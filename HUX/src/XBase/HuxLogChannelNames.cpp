/*
 * Appends to a fixed array after a linear search for duplicates; nothing is removed, so an index
 * stays valid.
 */
#include "XBase/HuxLogChannelNames.h"

#include <cstring>

namespace
{
constinit const char* s_names[kHuxLogChannelNameCapacity] = {};
constinit uint32_t s_count = 0;
} // namespace

int32_t HuxAddLogChannelName(const char* name)
{
    if (name == nullptr)
        return -1;
    for (uint32_t i = 0; i < s_count; ++i)
    {
        if (std::strcmp(s_names[i], name) == 0)
            return static_cast<int32_t>(i);
    }
    // Tested after the search, so a name already held still gets its index from a full table.
    if (s_count == kHuxLogChannelNameCapacity)
        return -1;
    s_names[s_count] = name;
    return static_cast<int32_t>(s_count++);
}

uint32_t HuxGetLogChannelNameCount()
{
    return s_count;
}

const char* HuxGetLogChannelName(uint32_t index)
{
    return index < s_count ? s_names[index] : nullptr;
}
