// WS_RandomNumberGenerator: the world's table of 10,000 random numbers. The level generator
// refills it from the world seed before each generation and every random choice of the
// generation reads it in turn, so a seed and a call order give the same level on every
// machine. One instance, made on first use and never destroyed; no lock: one thread at a time.
#pragma once

#include <cstdint>

#include "XBase/XRandom.h"

class WS_RandomNumberGenerator
{
public:
    static constexpr uint32_t kTableSize = 10000;

    static WS_RandomNumberGenerator* GetInstance();

    // Seeds the generator with the seed and fills the table with its next 10,000 numbers; the
    // next read is entry 0. The task manager's update type is 1 while the table fills.
    void SetWorldSeed(uint32_t seed);
    // The entry at the read position; the position moves on, wrapping after the last entry.
    uint32_t GetRandomNumber();
    // True when the next number mod 100 lies below p x 100 cut toward zero: 1 always passes,
    // 0 never does.
    bool RandomChance(float p);

    uint32_t GetReadIndex() const { return m_index; }

private:
    // Seeded from the clock, the table zeroed.
    WS_RandomNumberGenerator();

    uint32_t m_table[kTableSize];
    uint32_t m_index = 0;
    XRandom m_random;
};
