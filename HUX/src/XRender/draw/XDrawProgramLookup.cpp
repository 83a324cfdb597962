#include "XRender/draw/XDrawProgramLookup.h"

#include <atomic>

namespace
{
// Installed at start-up, read by whichever thread draws.
std::atomic<XDrawProgramLookup> s_lookup{nullptr};
} // namespace

void XDrawSetProgramLookup(XDrawProgramLookup lookup)
{
    s_lookup.store(lookup, std::memory_order_release);
}

XDrawProgramLookup XDrawGetProgramLookup()
{
    return s_lookup.load(std::memory_order_acquire);
}

XPsProg* XDrawFindProgram(const char* name, uint32_t kind)
{
    const XDrawProgramLookup lookup = XDrawGetProgramLookup();
    return lookup != nullptr ? lookup(name, kind) : nullptr;
}
