/*
 * Looks platform names up in a fixed table and tests their numbers against this platform's.
 */
#include "Skurls/Profile/ContentPlatform.h"

#include <cstring>

namespace
{
struct PlatformName
{
    const char* name;
    uint32_t platform;
};
constexpr PlatformName kNames[] = {
    {"PC", 0}, {"PS4", 1}, {"XB1", 2}, {"NX", 3}, {"STEAM", 7}, {"GOG", 7}, {"ALL", 6},
};
// No name in the table has this number, so of the listed names only "ALL" passes
// IsCurrentPlatform.
constexpr uint32_t kThisPlatform = 5;
constexpr uint32_t kAllPlatforms = 6;

const PlatformName* Find(const char* name)
{
    for (const PlatformName& entry : kNames)
        if (name != nullptr && std::strcmp(entry.name, name) == 0)
            return &entry;
    return nullptr;
}
} // namespace

bool IsCurrentPlatform(uint32_t platform)
{
    return platform == kThisPlatform || platform == kAllPlatforms;
}

bool IsKnownPlatformName(const char* name)
{
    return Find(name) != nullptr;
}

uint32_t PlatformFromName(const char* name)
{
    const PlatformName* entry = Find(name);
    // Unknown or null text counts as all platforms; IsKnownPlatformName tells it from "ALL".
    return entry != nullptr ? entry->platform : kAllPlatforms;
}
