// The display mode the application asks the render manager for, and the record the render
// manager answers: size, the two refresh and mode values, vsync, window mode and two flags.
// The renderer reads the size and the window mode; the rest it carries for the display.
#pragma once

#include <cstdint>

struct DisplayModeRecord
{
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t RefreshA = 0;
    uint32_t RefreshB = 0;
    uint32_t ModeByteA = 0;
    uint32_t ModeByteB = 0;
    uint32_t VSync = 0;
    uint32_t WindowMode = 0; // 0 windowed, 1 full screen borderless, 2 full screen exclusive
    uint8_t ModeFlagA = 0;
    uint8_t ModeFlagB = 0;
};

// What the application hands the render manager's initialisation by address: two counts (0
// keeps the manager's own default) and a flag.
struct HuxRenderSettings
{
    uint64_t CountA = 0;
    uint64_t CountB = 0;
    uint8_t Flag = 0;
};
