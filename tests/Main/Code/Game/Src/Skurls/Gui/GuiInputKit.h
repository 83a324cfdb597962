// What a test reads of a Gui user's input: the value the local users handed the user for an
// input in the frame now open (before the Gui's update flips the buffers), or in the frame the
// last update stepped.
#pragma once

#include <cstdint>

#include "Skurls/Gui/Gui.h"

inline float GuiInputValue(int32_t user, int32_t input, bool stepped = false)
{
    const Gui::UserState* u = user >= 0 ? Gui::GetUserState(uint32_t(user)) : nullptr;
    if (u == nullptr || input < 0 || input >= int32_t(Gui::kInputCount))
        return 0.0f;
    return u->analog[u->analogIndex ^ (stepped ? 1 : 0)][input];
}
