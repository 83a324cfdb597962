// The whole seconds the turn clock shows for the time left: the second under way counts, so
// 0.4 s shows 1 and 9.99 s shows 10; no time left (or a negative time) shows 0. The HUD's turn
// clock and the timer fields both show this number.
#pragma once

#include <cstdint>

inline int32_t TurnClockSeconds(float timeLeft)
{
    // Compared so that a time that is no number shows 0.
    if (!(timeLeft > 0.0f))
        return 0;
    if (timeLeft >= 2147483520.0f)
        return INT32_MAX;
    return static_cast<int32_t>(static_cast<double>(timeLeft) + 1.0);
}
