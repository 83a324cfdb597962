// The clock the in-match screens time themselves by (the HUD's ticks and commentary, the results'
// floor and auto-continue): the engine clock, which the frame step reads too. A test that steps the
// engine clock with its frames therefore steps these waits with them, whatever the machine's load.
#pragma once

#include "XApp/Hux3dAppBase.h"

// Seconds on the engine clock; a float keeps the screens' stored times as they were.
inline float ScreenSeconds()
{
    return static_cast<float>(HuxHelp::ReadEngineClock());
}
