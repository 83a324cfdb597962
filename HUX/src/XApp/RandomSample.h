// RandomSample: one simulation random value drawn lazily and held until taken, so that code
// which may ask for it several times in a step draws from LogicalRandom exactly once. A plain
// value owned by its user.
#pragma once

#include <cstdint>

class RandomSample
{
public:
    RandomSample() = default;

    // Draws one LogicalRandom float unless one is held; true when it drew.
    bool Draw();
    bool IsHeld() const { return m_held != 0; }
    // The held value; the sample is no longer held.
    float TakeFloat();
    // trunc(value × n) in single precision; the sample is no longer held.
    uint32_t TakeInt(uint32_t n);

private:
    uint8_t m_held = 0;
    float m_sample = 0.0f;
};
