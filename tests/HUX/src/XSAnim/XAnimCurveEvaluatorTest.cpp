// Curve values as the key-and-tangent model gives them: tables of (keys, settings, time,
// value) worked out from the Hermite, Bezier and infinity formulas in 32-bit floats, compared by
// bits where the formulas pin them; the weighted segments' monotonic time; and the working
// storage a step or a linear-time segment leaves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XSAnim/XAnimCurveEvaluator.h"

namespace
{
using AnimTest::Channel;
using AnimTest::Key;

uint16_t Bits(uint32_t pre, uint32_t post, uint16_t flags = kAnimChannel_MustContribute)
{
    return static_cast<uint16_t>(flags | (pre << kAnimChannel_PreShift) | (post << kAnimChannel_PostShift));
}

// Flat tangents at both keys: the cubic is smoothstep.
const std::vector<XAnimKey> kEase = {Key(0, 0, 1, 0, 1, 0), Key(1, 1, 1, 0, 1, 0)};
// Tangents along the line through both keys: the cubic is the line.
const std::vector<XAnimKey> kLine = {Key(0, 0, 1, 10, 1, 10), Key(1, 10, 1, 10, 1, 10)};
const std::vector<XAnimKey> kThree = {Key(0, 1, 1, 0, 0.5f, 2), Key(2, 3, 1, -1, 1, 1),
                                      Key(3, -1, 2, 4, 1, 0)};
// Keys at 0 and 2 with values 0 and 4, slope 1 at both.
const std::vector<XAnimKey> kRise = {Key(0, 0, 1, 1, 1, 1), Key(2, 4, 1, 1, 1, 1)};
const std::vector<XAnimKey> kStep = {Key(0, 1, 1, 0, 0, 0), Key(1, 5, 1, 0, 1, 0)};
const std::vector<XAnimKey> kSingle = {Key(0.5f, 7, 1, 3, 1, 3)};

struct Case
{
    const char* what;
    const std::vector<XAnimKey>* keys;
    uint16_t bits;
    float time;
    float value;
};

constexpr uint32_t kConst = kInfinityConstant;

TEST(XAnimCurveEvaluator, CurvesGiveTheValuesOfTheirFormulasBitForBit)
{
    const Case cases[] = {
        {"smoothstep midpoint", &kEase, Bits(kConst, kConst), 0.5f, 0.5f},
        {"smoothstep quarter", &kEase, Bits(kConst, kConst), 0.25f, 0.15625f},
        {"tangents on the line", &kLine, Bits(kConst, kConst), 0.5f, 5.0f},
        {"first segment", &kThree, Bits(kConst, kConst), 0.7f, 2.90575004f},
        {"first segment, late", &kThree, Bits(kConst, kConst), 1.0f, 3.25f},
        {"second segment", &kThree, Bits(kConst, kConst), 2.5f, 0.875f},
        {"second segment, late", &kThree, Bits(kConst, kConst), 2.9f, -1.04099989f},
        {"at a key time, whatever the tangents", &kThree, Bits(kConst, kConst), 2.0f, 3.0f},
        {"constant before", &kThree, Bits(kConst, kConst), -5.0f, 1.0f},
        {"constant after", &kThree, Bits(kConst, kConst), 50.0f, -1.0f},
        {"a step holds the first value", &kStep, Bits(kConst, kConst), 0.999f, 1.0f},
        {"a step ends on the next key", &kStep, Bits(kConst, kConst), 1.0f, 5.0f},
        {"rise inside", &kRise, Bits(kConst, kConst), 0.5f, 0.81250006f},
        {"rise inside, late", &kRise, Bits(kConst, kConst), 1.5f, 3.1875f},
        {"cycle after", &kRise, Bits(kConst, kInfinityCycle), 2.5f, 0.81250006f},
        {"cycle after, three cycles on", &kRise, Bits(kConst, kInfinityCycle), 6.5f, 0.81250006f},
        {"relative cycle after adds the rise", &kRise, Bits(kConst, kInfinityCycleRelative), 2.5f, 4.8125f},
        {"relative cycle after, three cycles on", &kRise, Bits(kConst, kInfinityCycleRelative), 6.5f,
         12.8125f},
        {"cycle before", &kRise, Bits(kInfinityCycle, kConst), -0.5f, 3.1875f},
        {"relative cycle before takes the rise", &kRise, Bits(kInfinityCycleRelative, kConst), -0.5f,
         -0.8125f},
        {"oscillate after, odd cycle runs back", &kRise, Bits(kConst, kInfinityOscillate), 2.5f, 3.1875f},
        {"oscillate after, even cycle runs on", &kRise, Bits(kConst, kInfinityOscillate), 4.5f, 0.81250006f},
        {"oscillate before, odd cycle", &kRise, Bits(kInfinityOscillate, kConst), -0.5f, 0.81250006f},
        {"oscillate before, even cycle", &kRise, Bits(kInfinityOscillate, kConst), -2.5f, 3.1875f},
        {"linear after", &kRise, Bits(kConst, kInfinityLinear), 3.0f, 5.0f},
        {"linear before", &kRise, Bits(kInfinityLinear, kConst), -1.0f, -1.0f},
        {"linear before, vertical in-tangent", &kStep, Bits(kInfinityLinear, kConst), -1.0f, 1.0f},
        {"setting 5 holds like constant", &kRise, Bits(kConst, kInfinityInvalid), 3.0f, 4.0f},
        {"setting 6 holds like constant", &kRise, Bits(6, 6), 3.0f, 4.0f},
        {"setting 7 holds like constant", &kRise, Bits(7, 7), -3.0f, 0.0f},
        {"static inside", &kRise, Bits(kConst, kConst, kAnimChannel_IsStatic), 1.5f, 0.0f},
        {"static outside", &kRise, Bits(kConst, kConst, kAnimChannel_IsStatic), 9.0f, 0.0f},
        {"static cycling", &kRise, Bits(kConst, kInfinityCycle, kAnimChannel_IsStatic), 9.0f, 0.0f},
        {"one key before", &kSingle, Bits(kInfinityCycle, kInfinityLinear), -4.0f, 7.0f},
        {"one key after", &kSingle, Bits(kInfinityOscillate, kInfinityCycleRelative), 4.0f, 7.0f},
    };
    XAnimCurveEvaluator evaluator;
    for (const Case& c : cases)
    {
        const XAnimChannelRecord channel = Channel(c.bits, *c.keys);
        const float value = evaluator.EvaluateCurve(&channel, c.time);
        EXPECT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(c.value))
            << c.what << ": " << value << " for " << c.value;
    }
}

TEST(XAnimCurveEvaluator, NoChannelOrNoKeysIsZero)
{
    XAnimCurveEvaluator evaluator;
    const XAnimChannelRecord empty = Channel(Bits(kInfinityCycle, kInfinityCycle), {});
    EXPECT_EQ(evaluator.EvaluateCurve(nullptr, 1.0f), 0.0f);
    EXPECT_EQ(evaluator.EvaluateCurve(&empty, 1.0f), 0.0f);
    EXPECT_EQ(evaluator.EvaluateInfinity(&empty, true, -1.0f), 0.0f);
}

TEST(XAnimCurveEvaluator, KeysOutOfOrderStillEvaluateOutsideTheirRange)
{
    // Damaged data: the last key lies before the first, so every continuation lands outside
    // the key range again.
    const std::vector<XAnimKey> backwards = {Key(2, 1), Key(-3, 5), Key(0, 5)};
    XAnimCurveEvaluator evaluator;
    for (uint32_t pre = kInfinityLinear; pre <= kInfinityOscillate; ++pre)
    {
        for (uint32_t post = kInfinityLinear; post <= kInfinityOscillate; ++post)
        {
            const XAnimChannelRecord channel = Channel(Bits(pre, post), backwards);
            for (float t : {-7.5f, 1.0f, 2.5f, 40.0f})
                EXPECT_TRUE(std::isfinite(evaluator.EvaluateCurve(&channel, t)))
                    << pre << " " << post << " " << t;
        }
    }
}

TEST(XAnimCurveEvaluator, AStepSegmentSaysSoInTheWorkingStorage)
{
    XAnimCurveEvaluator evaluator;
    const XAnimChannelRecord step = Channel(Bits(kConst, kConst), kStep);
    const XAnimChannelRecord ease = Channel(Bits(kConst, kConst), kEase);
    evaluator.EvaluateCurve(&step, 0.5f);
    EXPECT_TRUE(evaluator.IsStep);
    evaluator.EvaluateCurve(&ease, 0.5f);
    EXPECT_FALSE(evaluator.IsStep);
}

constexpr uint16_t kWeighted = kAnimChannel_MustContribute | kAnimChannel_IsWeighted;

TEST(XAnimCurveEvaluator, AWeightedSegmentWithControlPointsAtTheThirdsMapsTimeLinearly)
{
    // Time control points at 1 and 2 of 0 .. 3, values on the line v = t.
    const XAnimChannelRecord channel = Channel(kWeighted, {Key(0, 0, 3, 3, 3, 3), Key(3, 3, 3, 3, 3, 3)});
    XAnimCurveEvaluator evaluator;
    const struct
    {
        float time;
        float value;
    } cases[] = {{1.5f, 1.5f}, {0.75f, 0.75f}, {2.25f, 2.25f}, {1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        const float value = evaluator.EvaluateCurve(&channel, c.time);
        EXPECT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(c.value)) << c.time;
        EXPECT_TRUE(evaluator.IsLinear);
        EXPECT_EQ(evaluator.C1, 1.0f);
        EXPECT_EQ(evaluator.C2, 0.0f);
        EXPECT_EQ(evaluator.C3, 0.0f);
    }
    // Library channels are shared by instances on several threads: the linear-time test lands
    // in the evaluator, never in the channel.
    EXPECT_EQ(channel.Bits & kAnimChannel_IsLinear, 0);
}

TEST(XAnimCurveEvaluator, AWeightedSegmentInvertsItsTimePolynomial)
{
    // Out-tangent reaching 0.5 of 0 .. 3: time x(v) = 3 (0.5 v + v^2 - 0.5 v^3), value 3 v.
    const XAnimChannelRecord channel = Channel(kWeighted, {Key(0, 0, 3, 3, 1.5f, 3), Key(3, 3, 3, 3, 3, 3)});
    XAnimCurveEvaluator evaluator;
    const struct
    {
        float time;
        float value;
    } cases[] = {{1.3125f, 1.5f}, {0.5390625f, 0.75f}, {2.1796875f, 2.25f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(evaluator.EvaluateCurve(&channel, c.time), c.value, 2e-6f) << c.time;
        EXPECT_FALSE(evaluator.IsLinear);
    }
}

// The time polynomial's slope on [0, 1], at 1,001 points.
float SmallestSlope(const XAnimCurveEvaluator& e)
{
    float smallest = 1e30f;
    for (int i = 0; i <= 1000; ++i)
    {
        const float v = static_cast<float>(i) / 1000.0f;
        const float slope = e.C1 + 2.0f * e.C2 * v + 3.0f * e.C3 * v * v;
        smallest = slope < smallest ? slope : smallest;
    }
    return smallest;
}

TEST(XAnimCurveEvaluator, WeightedSegmentsAreConstrainedToMonotonicTime)
{
    const struct
    {
        const char* what;
        float x1;
        float x2;
    } cases[] = {
        {"out-tangent past the next key", 2.0f, 0.5f},
        {"out-tangent far past the next key", 9.0f, 0.9f},
        {"out-tangent just past, in-tangent short", 1.05f, 0.95f},
        {"in-tangent reaching far back", 3.0f, -1.5f},
        {"out-tangent past, in-tangent back near the start", 1.2f, 0.2f},
        {"in-tangent reaching back half a segment", 0.5f, -0.5f},
        {"in-tangent reaching just behind the start", 0.3f, -0.05f},
    };
    for (const auto& c : cases)
    {
        XAnimCurveEvaluator e;
        float x[4] = {0.0f, c.x1, c.x2, 1.0f};
        float y[4] = {0.0f, c.x1, c.x2, 1.0f};
        e.PrepareWeightedSegment(x, y);
        EXPECT_GT(SmallestSlope(e), -1e-5f) << c.what;
        // A moved control point keeps its tangent's direction: here the line y = x.
        EXPECT_FLOAT_EQ(x[1], y[1]) << c.what;
        EXPECT_FLOAT_EQ(x[2], y[2]) << c.what;
        EXPECT_LE(x[1], 4.0f / 3.0f) << c.what;
    }
}

// The constraint's arithmetic step by step in 32-bit floats, worked out apart from the
// evaluator: the moved control points (x1, x2, y1, y2) and both polynomials, by bits. The cases
// take each way through it: pulled back to four thirds, the larger and the smaller root of the
// boundary, an in-tangent reaching far back, the thirds untouched, a segment not at 0.
TEST(XAnimCurveEvaluator, TheMonotonicConstraintGivesTheBitsOfItsFormulas)
{
    const struct
    {
        const char* what;
        float x[4];
        float y[4];
        bool linear;
        uint32_t expected[11]; // x1 x2 y1 y2, C1 C2 C3, Y0 Y1 Y2 Y3
    } cases[] = {
        {"pulled back to four thirds",
         {0.0f, 2.0f, 0.5f, 1.0f},
         {0.0f, 1.0f, 3.0f, 4.0f},
         false,
         {0x3FAAAAAAu, 0x3F2AAAACu, 0x3F2AAAAAu, 0x40555556u, 0x407FFFFFu, 0xC0BFFFFEu, 0x403FFFFEu,
          0x00000000u, 0x3FFFFFFFu, 0x40C00003u, 0xC0800002u}},
        {"the larger root",
         {0.0f, 1.2f, 0.2f, 1.0f},
         {0.0f, 2.0f, 1.0f, 3.0f},
         false,
         {0x3F99999Au, 0x3E81D68Eu, 0x40000000u, 0x3F912619u, 0x40666667u, 0xC0CE0E2Cu, 0x4075B5F2u,
          0x00000000u, 0x40C00000u, 0xC10991B7u, 0x40B3236Eu}},
        {"the smaller root",
         {0.0f, 1.2f, 0.99f, 1.0f},
         {0.0f, 2.0f, 1.0f, 3.0f},
         false,
         {0x3F99999Au, 0x3F7247EDu, 0x40000000u, 0xC0F6F9F0u, 0x40666667u, 0xC08B8B6Eu, 0x3FE160EAu,
          0x00000000u, 0x40C00000u, 0xC20C9DBAu, 0x42009DBAu}},
        {"an in-tangent reaching far back",
         {0.0f, 0.5f, -1.5f, 1.0f},
         {1.0f, 2.0f, 0.0f, 5.0f},
         false,
         {0x3F000000u, 0xBE9E3774u, 0x40000000u, 0x40187223u, 0x3FC00000u, 0xC07B54CCu, 0x405B54CCu,
          0x3F800000u, 0x40400000u, 0xBFED532Eu, 0x4036A997u}},
        {"at the thirds",
         {0.0f, 0.33333334f, 0.6666667f, 1.0f},
         {0.0f, 1.0f, 2.0f, 3.0f},
         true,
         {0x3EAAAAABu, 0x3F2AAAABu, 0x3F800000u, 0x40000000u, 0x3F800000u, 0x00000000u, 0x00000000u,
          0x00000000u, 0x40400000u, 0x00000000u, 0x00000000u}},
        {"a segment from 2 to 4",
         {2.0f, 6.0f, 3.0f, 4.0f},
         {1.0f, -1.0f, 2.0f, 0.5f},
         false,
         {0x40955555u, 0x40555556u, 0xBEAAAAA8u, 0x3FBFFFFEu, 0x407FFFFFu, 0xC0BFFFFEu, 0x403FFFFEu,
          0x3F800000u, 0xC07FFFFFu, 0x4117FFFFu, 0xC0BFFFFEu}},
    };
    for (const auto& c : cases)
    {
        float x[4] = {c.x[0], c.x[1], c.x[2], c.x[3]};
        float y[4] = {c.y[0], c.y[1], c.y[2], c.y[3]};
        XAnimCurveEvaluator e;
        e.IsLinear = !c.linear;
        e.PrepareWeightedSegment(x, y);
        EXPECT_EQ(e.IsLinear, c.linear) << c.what;
        EXPECT_EQ(e.X0, c.x[0]) << c.what;
        EXPECT_EQ(e.X3, c.x[3]) << c.what;
        EXPECT_EQ(e.C0, 0.0f) << c.what;
        const float got[11] = {x[1], x[2], y[1], y[2], e.C1, e.C2, e.C3, e.Y0, e.Y1, e.Y2, e.Y3};
        const char* const names[11] = {"x1", "x2", "y1", "y2", "C1", "C2", "C3", "Y0", "Y1", "Y2", "Y3"};
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), c.expected[i])
                << c.what << ": " << names[i] << " " << got[i] << " bits " << std::hex
                << std::bit_cast<uint32_t>(got[i]);
    }
}

// The curve value at u of the segment the evaluator prepared, by its own inversion of the time
// polynomial: bisection in double precision on the (monotonic) time polynomial, then the value
// polynomial at the root.
double ReferenceValue(const XAnimCurveEvaluator& e, double u)
{
    auto time = [&](double v) { return ((e.C3 * v + e.C2) * v + e.C1) * v + e.C0; };
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (low + high);
        (time(mid) < u ? low : high) = mid;
    }
    const double v = 0.5 * (low + high);
    return ((e.Y3 * v + e.Y2) * v + e.Y1) * v + e.Y0;
}

// Weighted segments with their control points drawn at random, out-tangents reaching up to one
// and a half segments ahead and in-tangents up to one behind the start: at every time inside
// the segment the evaluator's value is the curve's own (one root of the time polynomial, no
// fall-back to the start value), so the curve runs on without a jump.
TEST(XAnimCurveEvaluator, RandomWeightedSegmentsFollowTheirCurveWithoutJumps)
{
    std::mt19937 random(20240601);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int faulty = 0;
    for (int segment = 0; segment < 4000; ++segment)
    {
        const float p = 1.5f * unit(random);
        const float q = 2.5f * unit(random) - 1.0f;
        const float y0 = 2.0f * unit(random) - 1.0f, y3 = 2.0f * unit(random) - 1.0f;
        const float outY = 6.0f * unit(random) - 3.0f, inY = 6.0f * unit(random) - 3.0f;
        // Keys at 0 and 1: x1 = OutTangentX / 3, x2 = 1 - InTangentX / 3.
        const XAnimChannelRecord channel =
            Channel(kWeighted, {Key(0, y0, 1, 0, 3.0f * p, outY), Key(1, y3, 3.0f * (1.0f - q), inY, 1, 0)});
        XAnimCurveEvaluator e;
        bool wrong = false;
        for (int i = 1; i < 100 && !wrong; ++i)
        {
            const float t = static_cast<float>(i) / 100.0f;
            const float value = e.EvaluateCurve(&channel, t);
            const double expected = ReferenceValue(e, t);
            // The time polynomial may touch a slope of 0, where the value climbs steeply and the
            // float root is a little off (1.5e-3 at worst here); a fall-back to the start is far off.
            wrong = !(std::fabs(value - expected) < 1e-2 * (1.0 + std::fabs(expected)));
            if (wrong)
                ADD_FAILURE() << "segment " << segment << " p " << p << " q " << q << " at " << t << ": " << value
                              << " where the curve is at " << expected;
        }
        faulty += wrong ? 1 : 0;
        if (faulty > 5)
            break;
    }
    EXPECT_EQ(faulty, 0);
}

TEST(XAnimCurveEvaluator, AConstrainedSegmentEvaluatesMonotonically)
{
    // The out-tangent reaches past the next key: the time polynomial would fold back.
    const XAnimChannelRecord channel = Channel(kWeighted, {Key(0, 0, 3, 3, 12, 12), Key(3, 3, 3, 3, 3, 3)});
    XAnimCurveEvaluator evaluator;
    float previous = 0.0f;
    for (int i = 1; i < 300; ++i)
    {
        const float t = static_cast<float>(i) / 100.0f;
        const float value = evaluator.EvaluateCurve(&channel, t);
        EXPECT_GE(value, previous - 1e-5f) << t;
        EXPECT_GT(value, 0.0f) << t; // one root found each time, never the fall-back to the start
        previous = value;
    }
}
} // namespace
