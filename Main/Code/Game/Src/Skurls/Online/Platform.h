// Platform: the game's platform module, through which the game talks to the platform objects
// (sign-in, sessions, match-making, storage) by typed message pages. The task tree pumps it
// once in each logic frame and once in each render frame.
#pragma once

#include <cstdint>

namespace Platform
{
// Delivers the platform's waiting message pages; 1 from the logic frame, 0 from the render
// frame. Nothing is pumped until the platform module exists.
void Pump(uint32_t argument);
} // namespace Platform
