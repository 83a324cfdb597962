/*
 * Translates script words to values and back by linear search over two constant tables, so both
 * directions share one list of names.
 */
#include "XRender/scenescript/SceneScriptWords.h"

#include <cstring>
#include <iterator>

namespace
{
struct FormatName
{
    const char* name;
    ImageFormat format;
};

// A new format needs only a row here. Names and formats must each stay unique, since both searches
// stop at the first match.
constexpr FormatName kFormats[] = {
    {"RGB8", kImageFormat_R8G8B8},   {"ARGB8", kImageFormat_A8R8G8B8},        {"A8", kImageFormat_A8},
    {"RGBF", kImageFormat_F16RGB},   {"RGBAF", kImageFormat_F16RGBA},         {"RGF", kImageFormat_F16RG},
    {"DEPTH24", kImageFormat_D24},   {"DEPTH32", kImageFormat_D32},           {"DEPTH24STENCIL8", kImageFormat_D24S8},
    {"R8", kImageFormat_R8},         {"RG8", kImageFormat_RG8},
};

// The position is the value, so the order must match SceneSortOrder: "FrontToBack" at index 2 is
// kSceneSort_FrontToBack.
constexpr const char* kSortOrders[] = {"State", "BackToFront", "FrontToBack", "Unsorted"};
} // namespace

bool FindSceneFormat(const char* name, ImageFormat* format)
{
    for (const FormatName& row : kFormats)
    {
        if (std::strcmp(row.name, name) == 0)
        {
            *format = row.format;
            return true;
        }
    }
    return false;
}

bool FindSceneSortOrder(const char* name, uint32_t* order)
{
    for (uint32_t i = 0; i < std::size(kSortOrders); ++i)
    {
        if (std::strcmp(kSortOrders[i], name) == 0)
        {
            *order = i;
            return true;
        }
    }
    return false;
}

const char* GetSceneFormatName(uint32_t format)
{
    for (const FormatName& row : kFormats)
    {
        if (row.format == format)
            return row.name;
    }
    return nullptr;
}

// The bound check turns any value from 4 up into null.
const char* GetSceneSortOrderName(uint32_t order)
{
    return order < std::size(kSortOrders) ? kSortOrders[order] : nullptr;
}
