// The application description the game hands HuxAppBase::Start by pointer: the name, the task
// manager's scheduling mode, the render manager's settings and flags and the drawable size.
// The application keeps no pointer to it after Start returns.
#pragma once

#include <cstdint>

#include "XRender/DisplayModeRecord.h"

struct HuxAppDesc
{
    const char* Name = nullptr;       // the application name; null or "" gives an empty name
    uint8_t UseUpdateFlags = 0;       // the task manager's mode: 1 flag-driven, 0 kind-driven
    HuxRenderSettings RenderSettings; // handed by address to the render manager's Initialise
    uint32_t Width = 0;               // the display mode's size
    uint32_t Height = 0;
    uint8_t RenderFlagA = 0; // handed by address with RenderSettings
    uint8_t RenderFlagB = 0;
};
