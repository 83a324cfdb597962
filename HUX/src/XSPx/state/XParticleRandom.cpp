/*
 * Seeds and steps a 64-bit state whose scrambled high bits give each 31-bit draw.
 */
#include "XSPx/state/XParticleRandom.h"

namespace
{
constexpr uint64_t kMultiplier = 6364136223846793005ull;
} // namespace

void XParticleRandom::Seed(uint32_t serviceSeed, uint32_t emitterId)
{
    // PCG's own seeding: the stream picks the increment, the seed enters between two steps.
    m_state = 0;
    // Emitter 3 gets increment 7; the low bit keeps it odd, as the full period needs.
    m_increment = (static_cast<uint64_t>(emitterId) << 1) | 1u;
    Next31();
    m_state += (static_cast<uint64_t>(serviceSeed) << 32) | emitterId;
    Next31();
}

uint32_t XParticleRandom::Next31()
{
    const uint64_t old = m_state;
    m_state = old * kMultiplier + m_increment;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const uint32_t rotation = static_cast<uint32_t>(old >> 59);
    // The mask turns a shift by 32, undefined at rotation 0, into 0.
    const uint32_t output = (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    return output >> 1;
}
