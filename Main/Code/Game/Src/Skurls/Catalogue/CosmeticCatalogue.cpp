#include "Skurls/Catalogue/CosmeticCatalogue.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct PlatformName
{
    const char* name;
    uint32_t code;
};
constexpr PlatformName kNames[] = {
    {"PC", 0}, {"PS4", 1}, {"XB1", 2}, {"NX", 3}, {"STEAM", 7}, {"GOG", 7}, {"ALL", 6},
};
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

uint32_t GetPlatformCode(const char* name)
{
    const PlatformName* entry = Find(name);
    return entry != nullptr ? entry->code : kAllPlatforms;
}

bool IsPlatformCodeShown(uint32_t code)
{
    return code == kThisPlatform || code == kAllPlatforms;
}

bool IsPlatformName(const char* name)
{
    return name != nullptr && (name[0] == '\0' || Find(name) != nullptr);
}

bool IsPlatformListShown(const XString& platforms)
{
    std::vector<std::string> pieces;
    platforms.Split(',', &pieces);
    for (const std::string& piece : pieces)
        if (IsPlatformName(piece.c_str()) && IsPlatformCodeShown(GetPlatformCode(piece.c_str())))
            return true;
    return false;
}
