// XParticleRandom: the generator of one emitter's particle draws. Every emitter state owns one,
// seeded from the particle service's seed and the emitter's id, so an emitter's particles come
// out the same whichever worker steps it, alongside whatever other emitter, on any machine.
// The algorithm is PCG32 (XSH-RR output of a 64-bit linear congruential state); a draw is the
// top 31 bits of one output. Particles never draw from the game's logical generator.
#pragma once

#include <cstdint>

class XParticleRandom
{
public:
    XParticleRandom() { Seed(0, 0); }

    // The stream of emitter id under the service's seed.
    void Seed(uint32_t serviceSeed, uint32_t emitterId);
    // The next draw, in [0, 2^31).
    uint32_t Next31();
    // ((r + 777) AND 0x7FFFFFFF) x 2^-31, in [0, 1).
    float U01() { return U01Of(Next31()); }
    // ((r + 777) AND 0x7FFFFFFF) x 2^-30 - 1, in [-1, 1).
    float U11() { return U11Of(Next31()); }
    // The two of a given draw. A float holds 24 bits: the offset draw is cut to its top 24
    // before it is scaled, since rounding the highest draws to nearest would give 2^31, and so
    // 1 (a random start frame equal to the frame count, a u11 of 1). Every scaled value is
    // exact.
    static float U01Of(uint32_t r) { return static_cast<float>(Top24(r)) * 0x1p-31f; }
    static float U11Of(uint32_t r) { return static_cast<float>(Top24(r)) * 0x1p-30f - 1.0f; }

    uint64_t GetState() const { return m_state; }

private:
    static uint32_t Top24(uint32_t r) { return (r + 777u) & 0x7FFFFF80u; }

    uint64_t m_state = 0;
    uint64_t m_increment = 1;
};
