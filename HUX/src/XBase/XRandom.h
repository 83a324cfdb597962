// XRandom: the engine's pseudo-random generator. A 128-bit state refreshed through the MD5
// compression function and drawn from one word at a time in a fixed order, so a stream seeded
// with a number (world seeds, the game's logical stream) repeats exactly on every machine.
// A plain value owned by its user; no lock.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class XRandom
{
public:
    XRandom() { Seed(0); }

    // Linear-congruential fill of the four words, then a rehash.
    void Seed(uint32_t n);
    // Seeds with the microseconds since the start of the engine clock's first second.
    void SeedFromClock();
    // The next 32-bit value.
    uint32_t GetRandU();
    // The state becomes the MD5 compression of itself; bank 3, 64 draws before the next.
    void Rehash();
    // Mixes the four words; bank 3.
    void Shuffle();
    // "Bank:%d Rept:%d Data:0x%.8X 0x%.8X 0x%.8X 0x%.8X"
    XString ToString() const;

    uint16_t GetDrawCount() const { return m_draws; }
    int16_t GetBank() const { return m_bank; }
    int16_t GetRepeats() const { return m_repeats; }
    const uint32_t* GetState() const { return m_state; }

private:
    uint16_t m_draws = 0;
    int16_t m_bank = 0;
    int16_t m_repeats = 0;
    uint32_t m_state[4] = {};
};
