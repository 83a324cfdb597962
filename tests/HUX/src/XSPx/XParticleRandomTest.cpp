// The particle generator's uniform numbers: u01 stays in [0, 1) and u11 in [-1, 1) for every
// draw, the highest draws included (rounding them to nearest would reach 1), each value is the
// draw's own fraction cut to what a float holds, and a long seeded run never reaches 1.
#include <gtest/gtest.h>

#include <cstdint>

#include "XSPx/state/XParticleRandom.h"

namespace
{
// The draw whose offset value ((r + 777) AND 0x7FFFFFFF) is v.
uint32_t DrawOfOffset(uint32_t v)
{
    return (v - 777u) & 0x7FFFFFFFu;
}
} // namespace

TEST(XParticleRandom, TheHighestDrawsStayBelowOne)
{
    for (uint32_t v = 0x7FFFFFFFu; v >= 0x7FFFF000u; --v)
    {
        const uint32_t r = DrawOfOffset(v);
        ASSERT_LT(XParticleRandom::U01Of(r), 1.0f) << std::hex << r;
        ASSERT_LT(XParticleRandom::U11Of(r), 1.0f) << std::hex << r;
    }
    EXPECT_EQ(XParticleRandom::U01Of(DrawOfOffset(0x7FFFFFFFu)), 1.0f - 0x1p-24f) << "the largest below 1";
    EXPECT_EQ(XParticleRandom::U11Of(DrawOfOffset(0x7FFFFFFFu)), 1.0f - 0x1p-23f);
    EXPECT_EQ(XParticleRandom::U01Of(DrawOfOffset(0)), 0.0f);
    EXPECT_EQ(XParticleRandom::U11Of(DrawOfOffset(0)), -1.0f);
}

// Cut, not rounded: each value is the largest float at or below the draw's exact fraction.
TEST(XParticleRandom, EachValueIsTheDrawsFractionCutToAFloat)
{
    const uint32_t offsets[] = {1u, 127u, 128u, 0x00FFFFFFu, 0x01000001u, 0x40000000u, 0x7FFFFF7Fu, 0x7FFFFF80u};
    for (uint32_t v : offsets)
    {
        const uint32_t r = DrawOfOffset(v);
        const double exact01 = static_cast<double>(v) * 0x1p-31;
        const float u01 = XParticleRandom::U01Of(r);
        EXPECT_LE(static_cast<double>(u01), exact01) << v;
        EXPECT_GT(static_cast<double>(u01) + 0x1p-24, exact01) << v;
        const double exact11 = static_cast<double>(v) * 0x1p-30 - 1.0;
        const float u11 = XParticleRandom::U11Of(r);
        EXPECT_LE(static_cast<double>(u11), exact11) << v;
        EXPECT_GT(static_cast<double>(u11) + 0x1p-23, exact11) << v;
    }
}

TEST(XParticleRandom, ManyDrawsOfASeededGeneratorStayBelowOne)
{
    XParticleRandom random;
    random.Seed(20240601, 3);
    float highest01 = 0.0f, highest11 = -1.0f;
    for (int i = 0; i < 6000000; ++i)
    {
        const float u01 = random.U01();
        const float u11 = random.U11();
        highest01 = u01 > highest01 ? u01 : highest01;
        highest11 = u11 > highest11 ? u11 : highest11;
    }
    EXPECT_LT(highest01, 1.0f);
    EXPECT_LT(highest11, 1.0f);
    EXPECT_GT(highest01, 0.999f) << "the run reached the top of the range";
}
