// What each graphics level (0 Low, 1 Medium, 2 High) turns on: the application's display
// settings and the running services read the same row.
#pragma once

#include <cstdint>

struct GraphicsLevelRow
{
    float particles;
    bool skyBox, windParticles, bloom, backgroundBlur;
    uint32_t waterQuality;
};

// Null past the highest level.
inline const GraphicsLevelRow* FindGraphicsLevel(uint32_t level)
{
    static constexpr GraphicsLevelRow kLevels[3] = {
        {0.3f, false, false, false, false, 0},
        {0.3f, true, true, true, false, 0},
        {1.0f, true, true, true, true, 1},
    };
    return level < 3 ? &kLevels[level] : nullptr;
}
