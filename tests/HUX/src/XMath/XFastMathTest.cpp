#include <gtest/gtest.h>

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
