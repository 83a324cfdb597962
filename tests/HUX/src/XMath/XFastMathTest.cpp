#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "XBase/HuxModuleStartRecord.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathModule.h"

namespace
{
// The seed table exists from the module start pass on; the tests build it themselves.
class XFastMathTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(XMath::InitInvSqrtTable(), S_OK); }
};
} // namespace

TEST(XFastMath, SinCosAtTheQuarterTurns)
{
    struct Case
    {
        float angle;
        float sine;
        float cosine;
    } cases[] = {
        {0.0f, 0.0f, 1.0f},
        {XMath::kPi / 2, 1.0f, 0.0f},
        {-XMath::kPi / 2, -1.0f, 0.0f},
        {XMath::kPi, 0.0f, -1.0f},
        {-XMath::kPi, 0.0f, -1.0f},
        // Angles wrap every turn.
        {2 * XMath::kPi + XMath::kPi / 2, 1.0f, 0.0f},
        {-4 * XMath::kPi - XMath::kPi / 2, -1.0f, 0.0f},
        {-4 * XMath::kPi + XMath::kPi / 2, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float s = 2.0f;
        float co = 2.0f;
        XMath::FastSinCos(&s, &co, c.angle);
        EXPECT_NEAR(s, c.sine, 0.001f) << c.angle;
        EXPECT_NEAR(co, c.cosine, 0.001f) << c.angle;
    }
    float s;
    float co;
    XMath::FastSinCos(&s, &co, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(co, 1.0f);
}

// At the quarter turns the polynomials meet t = 0 exactly: C(0) = 1 and -S(0) = -0, so the
// bits are known without any rounding.
TEST(XFastMath, SinCosAtTheQuarterTurnsHasExactBits)
{
    struct Case
    {
        float angle;
        uint32_t sine;
        uint32_t cosine;
    } cases[] = {
        {0.0f, 0x00000000u, 0x3F800000u},
        {XMath::kPi / 2, 0x3F800000u, 0x80000000u},
        {-XMath::kPi / 2, 0xBF800000u, 0x80000000u},
    };
    for (const Case& c : cases)
    {
        float s;
        float co;
        XMath::FastSinCos(&s, &co, c.angle);
        EXPECT_EQ(std::bit_cast<uint32_t>(s), c.sine) << c.angle;
        EXPECT_EQ(std::bit_cast<uint32_t>(co), c.cosine) << c.angle;
    }
}

// The index is the integer part toward zero of (angle + pi) x 10430.378 in float, so the step
// boundaries sit where that product crosses an integer, and the step just below -pi folds into
// step 0 instead of wrapping to 65535.
TEST(XFastMath, AngleIndexTruncatesTowardZero)
{
    struct Case
    {
        float angle;
        uint16_t index;
    } cases[] = {
        {0.0f, 0x8000},
        {XMath::kPi, 0},
        {-XMath::kPi, 0},
        {-XMath::kPi - 5e-5f, 0},       // scaled -0.52: toward zero, not down to 65535
        {-XMath::kPi - 1.5e-4f, 65535}, // scaled -1.56
        {XMath::kPi / 2, 0xC000},
        {-XMath::kPi / 2, 0x4000},
        {-5.0f, 46153},       // scaled -19383.89: -19383, where rounding down gives 46152
        {-3 * XMath::kPi, 1}, // scaled -65535.996
        {3 * XMath::kPi, 0},  // scaled 131072
        {1e30f, 0},           // beyond the int32 range, reduced exactly first
        {INFINITY, 0x8000},
        {NAN, 0x8000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMath::AngleIndex(c.angle), c.index) << c.angle;
}

// Both results depend only on |a - 0x8000|, the sine's sign only on the side of 0x8000: steps
// mirrored about angle 0 give the same cosine bits and the negated sine bits, for all 32,767
// pairs.
TEST(XFastMath, SinCosIsOddAndEvenStepForStep)
{
    const double step = 2.0 * 3.14159265358979323846 / 65536.0;
    for (int b = 1; b < 0x8000; ++b)
    {
        const float above = static_cast<float>((b + 0.5) * step);
        const float below = static_cast<float>(-(b - 0.5) * step);
        ASSERT_EQ(XMath::AngleIndex(above), 0x8000 + b);
        ASSERT_EQ(XMath::AngleIndex(below), 0x8000 - b);
        float s1, c1, s2, c2;
        XMath::FastSinCos(&s1, &c1, above);
        XMath::FastSinCos(&s2, &c2, below);
        ASSERT_EQ(std::bit_cast<uint32_t>(s1), std::bit_cast<uint32_t>(-s2)) << b;
        ASSERT_EQ(std::bit_cast<uint32_t>(c1), std::bit_cast<uint32_t>(c2)) << b;
    }
}

TEST(XFastMath, SinCosStaysWithinItsErrorBoundOverSeveralTurns)
{
    // Quantisation to 2 pi / 65,536 plus the polynomials: about 1.3e-3 at worst.
    double worstSine = 0;
    double worstCosine = 0;
    for (int i = 0; i <= 200000; ++i)
    {
        const float angle = -20.0f + 40.0f * static_cast<float>(i) / 200000.0f;
        float s;
        float c;
        XMath::FastSinCos(&s, &c, angle);
        worstSine = std::fmax(worstSine, std::fabs(s - std::sin(static_cast<double>(angle))));
        worstCosine = std::fmax(worstCosine, std::fabs(c - std::cos(static_cast<double>(angle))));
    }
    EXPECT_LT(worstSine, 1.5e-3);
    EXPECT_LT(worstCosine, 1.5e-3);
}

TEST(XFastMath, SinCosOfHugeOrNonFiniteAnglesIsDefined)
{
    float s;
    float c;
    XMath::FastSinCos(&s, &c, 3.0e12f);
    EXPECT_LE(std::fabs(s), 1.01f);
    EXPECT_LE(std::fabs(c), 1.01f);
    XMath::FastSinCos(&s, &c, INFINITY);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    XMath::FastSinCos(&s, &c, NAN);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

TEST(XFastMath, AtanIsTheRationalApproximation)
{
    EXPECT_EQ(XMath::FastAtan(1.0f), 0.78125f);
    EXPECT_EQ(XMath::FastAtan(0.0f), 0.0f);
    EXPECT_EQ(XMath::FastAtan(-1.0f), -0.78125f);
    double worst = 0;
    for (int i = 0; i <= 20000; ++i)
    {
        const float x = -1.0f + 2.0f * static_cast<float>(i) / 20000.0f;
        worst = std::fmax(worst, std::fabs(XMath::FastAtan(x) - std::atan(static_cast<double>(x))));
    }
    EXPECT_LT(worst, 5e-3);
}

TEST_F(XFastMathTest, SeedTableEntries)
{
    ASSERT_NE(XMath::InvSqrtTable, nullptr);
    struct Case
    {
        uint32_t index;
        uint8_t entry;
    } cases[] = {{0, 0x6A}, {63, 0x01}, {64, 0xFF}, {127, 0x6B}, {32, 0x27}, {96, 0xA2}};
    for (const Case& c : cases)
        EXPECT_EQ(XMath::InvSqrtTable[c.index], c.entry) << c.index;
}

// All 128 entries, worked out apart from the engine: the rounded top eight mantissa bits of
// 1 / sqrt(f_j), with entry 64 raised to 255.
TEST_F(XFastMathTest, EverySeedEntry)
{
    const uint8_t expected[XMath::kInvSqrtTableSize] = {
        0x6A, 0x67, 0x64, 0x62, 0x5F, 0x5C, 0x5A, 0x57, 0x55, 0x53, 0x50, 0x4E, 0x4C, 0x4A, 0x48, 0x46,
        0x44, 0x42, 0x40, 0x3E, 0x3C, 0x3A, 0x38, 0x36, 0x34, 0x33, 0x31, 0x2F, 0x2E, 0x2C, 0x2A, 0x29,
        0x27, 0x26, 0x24, 0x23, 0x21, 0x20, 0x1F, 0x1D, 0x1C, 0x1A, 0x19, 0x18, 0x16, 0x15, 0x14, 0x13,
        0x11, 0x10, 0x0F, 0x0E, 0x0D, 0x0C, 0x0A, 0x09, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
        0xFF, 0xFC, 0xF8, 0xF4, 0xF0, 0xED, 0xE9, 0xE6, 0xE2, 0xDF, 0xDC, 0xD9, 0xD6, 0xD3, 0xD0, 0xCD,
        0xCA, 0xC7, 0xC4, 0xC1, 0xBF, 0xBC, 0xB9, 0xB7, 0xB4, 0xB2, 0xB0, 0xAD, 0xAB, 0xA8, 0xA6, 0xA4,
        0xA2, 0xA0, 0x9E, 0x9B, 0x99, 0x97, 0x95, 0x93, 0x91, 0x8F, 0x8E, 0x8C, 0x8A, 0x88, 0x86, 0x85,
        0x83, 0x81, 0x7F, 0x7E, 0x7C, 0x7A, 0x79, 0x77, 0x76, 0x74, 0x73, 0x71, 0x70, 0x6E, 0x6D, 0x6B,
    };
    ASSERT_NE(XMath::InvSqrtTable, nullptr);
    for (uint32_t j = 0; j < XMath::kInvSqrtTableSize; ++j)
        EXPECT_EQ(XMath::InvSqrtTable[j], expected[j]) << j;
}

TEST_F(XFastMathTest, SeedAndNewtonStepStayWithinTheirBounds)
{
    // Across many octaves: the seed is good to about 2^-7, one Newton step to about 1e-4.
    double worstSeed = 0;
    double worstRefined = 0;
    for (int i = 0; i <= 100000; ++i)
    {
        const float m = std::ldexp(1.0f + static_cast<float>(i % 1000) / 1000.0f, i % 80 - 40);
        const double exact = 1.0 / std::sqrt(static_cast<double>(m));
        worstSeed = std::fmax(worstSeed, std::fabs(XMath::InvSqrtSeed(m) - exact) / exact);
        worstRefined = std::fmax(worstRefined, std::fabs(XMath::FastInvSqrt(m) - exact) / exact);
    }
    EXPECT_LT(worstSeed, 8e-3);
    EXPECT_LT(worstRefined, 1e-4);
    EXPECT_NEAR(XMath::FastInvSqrt(1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(XMath::FastInvSqrt(4.0f), 0.5f, 1e-4f);
}

TEST(XFastMath, FreeingTheTableClearsIt)
{
    ASSERT_EQ(XMath::InitInvSqrtTable(), S_OK);
    EXPECT_EQ(XMath::FreeInvSqrtTable(), S_OK);
    EXPECT_EQ(XMath::InvSqrtTable, nullptr);
    EXPECT_EQ(XMath::FreeInvSqrtTable(), S_OK);
}

TEST(XFastMath, TheModuleCarriesTheSeedTableStartRecord)
{
    const HuxModuleStartRecord* record = g_XMathModule.startRecords;
    while (record != nullptr && std::string(record->name) != "InvSqrt")
        record = record->next;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->priority, 32);
    EXPECT_STREQ(g_XMathModule.name, "XMath");
    ASSERT_EQ(XMath::FreeInvSqrtTable(), S_OK);
    ASSERT_EQ(record->start(), S_OK);
    ASSERT_NE(XMath::InvSqrtTable, nullptr);
    EXPECT_EQ(XMath::InvSqrtTable[64], 255);
}
