/*
 * Holds the display lookup in one atomic pointer, so it can be installed and used on different
 * threads; with none installed a search answers false and leaves the id unwritten.
 */
#include "XRender/scenescript/SceneDisplays.h"

#include <atomic>

namespace
{
std::atomic<SceneDisplayLookup> s_lookup{nullptr};
}

void SetSceneDisplayLookup(SceneDisplayLookup lookup)
{
    s_lookup.store(lookup, std::memory_order_release);
}

SceneDisplayLookup GetSceneDisplayLookup()
{
    return s_lookup.load(std::memory_order_acquire);
}

bool FindSceneDisplay(const char* name, int32_t* id)
{
    // Loaded once, so the pointer tested is the one called even if the lookup is replaced
    // meanwhile.
    const SceneDisplayLookup lookup = GetSceneDisplayLookup();
    return lookup != nullptr && lookup(name != nullptr ? name : "", id);
}
