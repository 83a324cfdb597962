#include "Skurls/Camera/CameraNoise.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.1415927f;

// x's whole part reduced modulo 2^32, so a frequency read from a file cannot overflow the
// conversion; the fraction is what is left of x. Not finite: lattice point 0.
void Split(float x, uint32_t* whole, float* fraction)
{
    if (!std::isfinite(x))
    {
        *whole = 0;
        *fraction = 0.0f;
        return;
    }
    const double truncated = std::trunc(double(x));
    const double reduced = std::fmod(truncated, 4294967296.0);
    *whole = uint32_t(int64_t(reduced));
    *fraction = float(double(x) - truncated);
}
} // namespace

float CameraNoiseLattice(uint32_t k)
{
    k ^= k << 13;
    const uint32_t h = (k * (k * k * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    return 1.0f - float(h) * 9.313226e-10f;
}

float CameraNoise(uint32_t octaves, float t, float amplitude, float frequency)
{
    float sum = 0.0f;
    for (uint32_t octave = 0; octave < octaves; ++octave)
    {
        uint32_t n = 0;
        float f = 0.0f;
        Split(frequency * std::fabs(t), &n, &f);
        // A polynomial cosine: the same bits everywhere, unlike the C library's.
        float c = 0.0f;
        if (f < 0.5f)
        {
            const float q = (f * kPi) * (f * kPi);
            c = 1.0f + q * (0.03705f * q - 0.4967f);
        }
        else
        {
            const float q = ((1.0f - f) * kPi) * ((1.0f - f) * kPi);
            c = -(1.0f + q * (0.03705f * q - 0.4967f));
        }
        const float w = (1.0f - c) * 0.5f;
        sum += amplitude * (CameraNoiseLattice(n + 1u) * w + CameraNoiseLattice(n) * (1.0f - w));
        frequency *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum;
}
