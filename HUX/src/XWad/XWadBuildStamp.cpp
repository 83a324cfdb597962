/*
 * Keeps six stamp values behind one mutex: Commit overwrites them from a base wad and Accepts
 * compares a variant wad with them, so the base has to be committed before its variants can pass.
 */
#include "XWad/XWadBuildStamp.h"

#include <mutex>

namespace XWadBuildStamp
{
namespace
{
std::mutex g_lock;
uint16_t g_stamp[XWadFormat::kStampCount] = {XWadFormat::kStampUnset, XWadFormat::kStampUnset,
                                             XWadFormat::kStampUnset, XWadFormat::kStampUnset,
                                             XWadFormat::kStampUnset, XWadFormat::kStampUnset};
} // namespace

bool Accepts(uint32_t variant, const uint16_t stamp[XWadFormat::kStampCount])
{
    if (variant == 0)
        return true;
    std::lock_guard<std::mutex> guard(g_lock);
    for (uint32_t i = 0; i < XWadFormat::kStampCount; ++i)
    {
        // The unset test is needed because a wad whose own stamp holds 0xFFFF would otherwise
        // match an unset slot. A single unset slot refuses every variant wad.
        if (g_stamp[i] == XWadFormat::kStampUnset || g_stamp[i] != stamp[i])
            return false;
    }
    return true;
}

void Commit(uint32_t variant, const uint16_t stamp[XWadFormat::kStampCount])
{
    if (variant != 0)
        return;
    std::lock_guard<std::mutex> guard(g_lock);
    // A later base wad replaces the whole stamp, so the last one committed decides.
    for (uint32_t i = 0; i < XWadFormat::kStampCount; ++i)
        g_stamp[i] = stamp[i];
}

void Get(uint16_t out[XWadFormat::kStampCount])
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (uint32_t i = 0; i < XWadFormat::kStampCount; ++i)
        out[i] = g_stamp[i];
}

void Reset()
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (uint16_t& value : g_stamp)
        value = XWadFormat::kStampUnset;
}
} // namespace XWadBuildStamp
