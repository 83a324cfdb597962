// LandscapeMan: the answers about the destructible land that the game logic asks. So far the
// two that the collision masks need, both read from the world system at each call: the world's
// bounds and the drowning line, the lower edge of the ocean. World coordinates (y up) unless
// an operation says otherwise.
#pragma once

#include "WorldSystem/WS_Rect.h"

class LandscapeMan
{
public:
    // The world's bounds rectangle (left, top, right, bottom; top the largest y).
    static WS_Rect GetWorldBounds();
    // The world's bottom minus the floor depth; negated (landscape orientation, y down) when
    // landscape is set. A body at or below it is under water.
    static float GetDrowningLine(bool landscape);
};
