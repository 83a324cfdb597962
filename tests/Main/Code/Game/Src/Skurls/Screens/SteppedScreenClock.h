// The clock the search and lobby screens read, stepped by a test: seconds the test advances
// and the millisecond ticks that follow them. Install starts it at 0 for the screens;
// Uninstall gives them the program's clock back.
#pragma once

#include <cstdint>

#include "Skurls/Screens/SearchDialogSteps.h"

namespace SteppedScreenClock
{
inline float& Seconds()
{
    static float now = 0.0f;
    return now;
}
inline float Now()
{
    return Seconds();
}
inline int64_t Ticks()
{
    return 1000 + static_cast<int64_t>(Seconds() * 1000.0f);
}
inline void Install()
{
    Seconds() = 0.0f;
    SearchDialogSteps::SetClock(&Now, &Ticks);
}
inline void Uninstall()
{
    SearchDialogSteps::SetClock(nullptr, nullptr);
}
} // namespace SteppedScreenClock
