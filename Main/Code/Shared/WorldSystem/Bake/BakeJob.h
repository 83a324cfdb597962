// BakeJob: one step of a land bake, as queued by the baker and as stored before each layer of a
// baked world stream (five little-endian u32, 20 bytes).
#pragma once

#include <cstdint>

struct BakeJob
{
    // What a job does.
    static constexpr uint32_t kLandInfo = 1;
    static constexpr uint32_t kTiles = 2;
    static constexpr uint32_t kClear = 3;

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t reserved = 0;
    // 1 background, 2 middle, 3 foreground (4 for the land-info pass).
    uint32_t layerKey = 2;
    uint32_t type = 0;
};
static_assert(sizeof(BakeJob) == 20, "a job is stored as its five words");
