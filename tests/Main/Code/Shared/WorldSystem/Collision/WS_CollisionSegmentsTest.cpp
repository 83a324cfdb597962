// The collision map's segment walks: the distance to the first solid pixel from the start's pixel
// centre, the distance to the first free sample, and walks far longer than the map, which must
// cost only their part on it and still end.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "XMath/XMathFunctions.h"

namespace
{
void SetLand(WS_CollisionManager& map, int32_t x, int32_t y)
{
    const int32_t c = x + WS_CollisionManager::kOriginX;
    const int32_t r = y + WS_CollisionManager::kOriginY;
    map.GetSolidPlane()[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] |= uint8_t(1u << (c % 8));
}

uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

// The distance to the first solid pixel as the walk's definition reads: every sample from the
// start's pixel centre, interpolated in float, its floor's centre truncated to a pixel (off the
// map is free, so no clipping changes the answer).
float DistanceBySamples(const WS_CollisionManager& map, float x0, float y0, float x1, float y1)
{
    const auto centre = [](float v) { return std::floor(v) + 0.5f; };
    const float ax = centre(x0), ay = centre(y0), bx = centre(x1), by = centre(y1);
    const double longLen = std::hypot(double(bx) - double(ax), double(by) - double(ay));
    const float len = float(longLen);
    for (uint64_t k = 0; k <= uint64_t(std::floor(longLen)); ++k)
    {
        const float t = 1.0f - float(k) / len;
        const int32_t ix = int32_t(std::floor(ax * t + bx * (1.0f - t)) + 0.5f);
        const int32_t iy = int32_t(std::floor(ay * t + by * (1.0f - t)) + 0.5f);
        if (map.IsPointSolid(ix, iy))
        {
            const float hx = float(ix) - ax;
            const float hy = float(iy) - ay;
            return XMath::Sqrt(hx * hx + hy * hy);
        }
    }
    return -1.0f;
}
} // namespace

// Walks along rows and columns from starts with every kind of fraction, on both sides of the
// origin and across it, off the map's edge and from far off it: each answers as its samples do.
TEST(WS_CollisionSegmentsTest, WalksAlongRowsAndColumnsAnswerAsTheirSamples)
{
    WS_CollisionManager map;
    uint32_t seed = 2463534242u;
    for (int32_t y = -60; y <= 60; ++y)
        for (int32_t x = -60; x <= 60; ++x)
        {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            if (seed % 29 == 0)
                SetLand(map, x, y);
        }
    for (int32_t y = -3; y <= 3; ++y)
        SetLand(map, 4095, y);
    const float fractions[] = {0.0f, 0.25f, 0.5f, 0.99f};
    const float lengths[] = {1.0f, 2.5f, 17.0f, 130.0f};
    const float directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int met = 0;
    for (int32_t sy = -70; sy <= 70; sy += 9)
        for (int32_t sx = -70; sx <= 70; sx += 9)
            for (float f : fractions)
                for (float length : lengths)
                    for (const auto& d : directions)
                    {
                        const float x0 = float(sx) + f;
                        const float y0 = float(sy) - f;
                        const float x1 = x0 + d[0] * length;
                        const float y1 = y0 + d[1] * length;
                        const float expected = DistanceBySamples(map, x0, y0, x1, y1);
                        EXPECT_EQ(Bits(map.GetDistanceToSolid(x0, y0, x1, y1)), Bits(expected))
                            << x0 << ", " << y0 << " to " << x1 << ", " << y1;
                        met += expected >= 0.0f ? 1 : 0;
                    }
    EXPECT_GT(met, 1000) << "the walks met land";
    struct Far
    {
        float x0, y0, x1, y1;
    };
    const Far far[] = {
        {-60000.3f, 0.5f, 5000.7f, 0.5f},   // from far off the map, along a row
        {4090.2f, 1.0f, 65000.0f, 1.0f},   // over the right edge
        {4095.5f, -65000.0f, 4095.5f, 0.0f}, // up a column from far below
        {-30.5f, 65530.0f, -30.5f, -20.0f},  // down a column from far above
    };
    for (const Far& w : far)
    {
        const float expected = DistanceBySamples(map, w.x0, w.y0, w.x1, w.y1);
        EXPECT_GE(expected, 0.0f) << w.x0 << ", " << w.y0;
        EXPECT_EQ(Bits(map.GetDistanceToSolid(w.x0, w.y0, w.x1, w.y1)), Bits(expected)) << w.x0 << ", " << w.y0;
    }
}

TEST(WS_CollisionSegmentsTest, DistanceToSolidCountsFromThePixelCentre)
{
    WS_CollisionManager map;
    for (int32_t x = 10; x < 20; ++x)
        SetLand(map, x, 0);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x0, y0, x1, y1, expected;
    };
    // Pixel (10, 0) from the start's centre (0.5, 0.5).
    const float firstHit = XMath::Sqrt(9.5f * 9.5f + 0.5f * 0.5f);
    for (const Case& c : {
             Case{0.0f, 0.0f, 100.0f, 0.0f, firstHit},
             Case{10.2f, 0.7f, 10.2f, 0.7f, 0.0f},   // no length on land
             Case{5.0f, 0.0f, 5.0f, 0.0f, -1.0f},    // no length in air
             Case{0.0f, 0.0f, 5.0f, 0.0f, -1.0f},    // stops short
             Case{0.0f, 0.0f, -100.0f, 0.0f, -1.0f}, // away from it
             Case{0.0f, 0.0f, inf, 0.0f, -1.0f},
             Case{nan, 0.0f, 100.0f, 0.0f, -1.0f},
         })
        EXPECT_EQ(Bits(map.GetDistanceToSolid(c.x0, c.y0, c.x1, c.y1)), Bits(c.expected)) << c.x0 << " " << c.x1;
    // From a solid start the distance is to the pixel's own corner.
    EXPECT_EQ(Bits(map.GetDistanceToSolid(12.0f, 0.0f, 50.0f, 0.0f)), Bits(0.70710677f));
}

TEST(WS_CollisionSegmentsTest, AWalkFarLongerThanTheMapEndsAndFindsTheLand)
{
    WS_CollisionManager map;
    // Samples of a segment this long fall tens of pixels apart: a band wide enough to be met.
    for (int32_t x = -300; x <= 300; ++x)
        SetLand(map, x, 5);
    EXPECT_GT(map.GetDistanceToSolid(-1e9f, 5.0f, 1e9f, 5.0f), 0.0f);
    EXPECT_EQ(map.GetDistanceToSolid(-1e9f, 6.0f, 1e9f, 6.0f), -1.0f);
}

TEST(WS_CollisionSegmentsTest, FreeDistanceIsTheFirstFreeSample)
{
    WS_CollisionManager map;
    for (int32_t y = -10; y <= 10; ++y)
        SetLand(map, 0, y);
    struct Case
    {
        float x0, y0, x1, y1, expected;
    };
    for (const Case& c : {
             Case{5.0f, 0.0f, 5.0f, 100.0f, 0.0f},      // free start
             Case{0.0f, 0.0f, 0.0f, 100.0f, 11.0f},     // buried: out through the top
             Case{0.0f, 0.0f, 0.0f, 5.0f, -1.0f},       // every sample solid
             Case{0.0f, 0.0f, 0.0f, 0.0f, -1.0f},       // no length on land
             Case{3.0f, 3.0f, 3.0f, 3.0f, 0.0f},        // no length in air
             Case{0.0f, 0.0f, 0.0f, 1e30f, 11.0f},      // far longer than the map
             Case{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity(), 0.0f}, // off the map: free
         })
        EXPECT_EQ(Bits(map.GetFreeDistanceAlongSegment(c.x0, c.y0, c.x1, c.y1)), Bits(c.expected))
            << c.x0 << "," << c.y0 << " -> " << c.y1;
}
