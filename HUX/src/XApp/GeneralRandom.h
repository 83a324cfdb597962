// GeneralRandom: the generator for everything that must not disturb the simulation (interface
// choices, fresh match seeds). The same steps as LogicalRandom over a second global state,
// seeded from the clock when the program starts and never saved. No lock.
#pragma once

#include <cstdint>

class GeneralRandom
{
public:
    static uint32_t GetUint();
    // [0, 1), never 1.0.
    static float GetFloat();
    // [0, n); 0 for n 0 and 1.
    static uint32_t GetInt(uint32_t n);
};
