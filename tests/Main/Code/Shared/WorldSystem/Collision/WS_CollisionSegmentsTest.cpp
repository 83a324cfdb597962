// The collision map's segment walks: the distance to the first solid pixel from the start's pixel
// centre, the distance to the first free sample, and walks far longer than the map, which must
// cost only their part on it and still end.
#include <gtest/gtest.h>

#include <bit>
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
} // namespace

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
