// The land and the water as masks: the world's collision map asked through them (points,
// rectangles, byte masks, with y negated on the way), the ocean's water test, and the circle
// pre-test of Overlaps that decides contact before any pixel is read.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "MaskTestKit.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/BoxCollisionMask.h"
#include "Skurls/Physics/Collision/LandscapeCollisionMask.h"
#include "Skurls/Physics/Collision/OceanCollisionMask.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
WS_CollisionManager& Map()
{
    return *WS_System::GetInstance()->GetCollisionManager();
}

// Sets the map pixel of world (x, y).
void SetLand(int32_t x, int32_t y)
{
    const int32_t c = x + WS_CollisionManager::kOriginX;
    const int32_t r = y + WS_CollisionManager::kOriginY;
    Map().GetSolidPlane()[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] |=
        uint8_t(1u << (c % 8));
}

class LandAndWaterMaskTest : public ::testing::Test
{
protected:
    void SetUp() override { Map().Reset(); }
    void TearDown() override
    {
        Map().Reset();
        WS_System::GetInstance()->SetWorldBounds({-4096.0f, 2048.0f, 4096.0f, -2048.0f}, 0.0f);
        BaseTurnStats::SetWaterLevel(false, -2048.0f);
    }
};
} // namespace

TEST_F(LandAndWaterMaskTest, TheMapAnswersPointsAtItsEdges)
{
    SetLand(4095, 0);
    SetLand(0, 2047);
    SetLand(-4096, -2048);
    EXPECT_TRUE(Map().IsPointSolid(4095, 0));
    EXPECT_FALSE(Map().IsPointSolid(4096, 0));
    EXPECT_FALSE(Map().IsPointSolid(-4097, 0));
    EXPECT_TRUE(Map().IsPointSolid(0, 2047));
    EXPECT_FALSE(Map().IsPointSolid(0, 2048));
    EXPECT_TRUE(Map().IsPointSolid(-4096, -2048));
    EXPECT_FALSE(Map().IsPointSolid(-4095, -2048)) << "bit 0 of the row's first byte only";
    EXPECT_FALSE(Map().IsPointSolid(INT32_MIN, INT32_MAX));
}

TEST_F(LandAndWaterMaskTest, RectanglesReadTheirColumnsAWordAtATime)
{
    // Map columns 40..63 are world -4056..-4033.
    SetLand(-4056, 0);
    SetLand(-4032, 0);
    struct Case
    {
        WS_Rect rect;
        bool expected;
    };
    for (const Case& c : {
             Case{{-4056, 1, -4032, 0}, true},   // columns 40..63, one word, bits 8..31
             Case{{-4055, 1, -4032, 0}, false},  // 41..63
             Case{{-4055, 1, -4031, 0}, true},   // one column further: bit 0 of the next word
             Case{{-4056, 1, -4056, 0}, false},  // no width
             Case{{4096, 1, 5000, 0}, false},    // left at the right edge
             Case{{-4056, 0, -4032, 0}, false},  // no height
             Case{{-4056, 0, -4032, -1}, false}, // rows below the land
             Case{{-9000, 2000, 9000, -2000}, true},
             Case{{std::numeric_limits<float>::quiet_NaN(), 1, 0, 0}, false},
         })
        EXPECT_EQ(Map().IsRectSolid(c.rect), c.expected)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    SetLand(4095, 100);
    EXPECT_TRUE(Map().IsRectSolid({4000, 101, 9000, 100})) << "cut at column 8192";
}

TEST_F(LandAndWaterMaskTest, TheLandMaskNegatesYOnTheWayToTheMap)
{
    LandscapeCollisionMask land;
    EXPECT_EQ(land.GetWidth(), 8192);
    EXPECT_EQ(land.GetHeight(), 4096);
    EXPECT_EQ(land.GetHotSpotX(), 4096);
    EXPECT_EQ(land.GetHotSpotY(), 2048);
    EXPECT_EQ(land.GetBoundValue(), 20971520.0f);
    EXPECT_EQ(land.GetByteMask(), nullptr);
    SetLand(30, 40);
    EXPECT_TRUE(land.IsPointSolid(30, -40));
    EXPECT_FALSE(land.IsPointSolid(30, 40));
    EXPECT_FALSE(land.IsPointSolid(30, INT32_MIN));
}

TEST_F(LandAndWaterMaskTest, ABoxMeetsTheLandByItsRectangleABitmapByItsPixels)
{
    LandscapeCollisionMask land;
    // A 10 x 10 mask whose only pixels are its left column's first and last.
    BitmapImage1 corner(10, 10);
    corner.SetPixel(0, 0, 1);
    corner.SetPixel(0, 9, 1);
    BoxCollisionMask box(corner, 0, 0, 10, 10, 5, 5);
    BitmapCollisionMask bitmap(corner, 0, 0, 10, 10, 5, 5);
    // Land under the masks' middle, where their images are empty: mask placed at landscape
    // (200, -300) has its hot spot on world (200, 300).
    SetLand(200, 300);
    const XVector2f origin = {0.0f, 0.0f};
    const XVector2f at = {200.0f, -300.0f};
    EXPECT_TRUE(box.Overlaps(at, &land, origin));
    EXPECT_TRUE(land.Overlaps(origin, &box, at)) << "the land hands the test to the box";
    EXPECT_FALSE(bitmap.Overlaps(at, &land, origin));
    EXPECT_FALSE(land.Overlaps(origin, &bitmap, at));
    // The map's mask test looks at the rows hot y - 4 .. hot y + 5 only: land on row 0's pixel
    // (landscape (195, -305), world (195, 305)) is not seen, land on row 9's is.
    SetLand(195, 305);
    EXPECT_FALSE(bitmap.Overlaps(at, &land, origin));
    SetLand(195, 296);
    EXPECT_TRUE(bitmap.Overlaps(at, &land, origin));
    EXPECT_TRUE(land.Overlaps(origin, &bitmap, at));
    // Far from the land's circle the pre-test answers first.
    EXPECT_FALSE(box.Overlaps({6000.0f, 0.0f}, &land, origin));
}

TEST_F(LandAndWaterMaskTest, TheOceanMeetsWhatReachesDownToTheWater)
{
    WS_System::GetInstance()->SetWorldBounds({-1000.0f, 800.0f, 1000.0f, -600.0f}, 100.0f);
    BaseTurnStats::SetWaterLevel(false, -450.5f);
    OceanCollisionMask ocean;
    EXPECT_EQ(ocean.GetWidth(), 4000);
    // Water level -450 (integer part) less the drowning line -700.
    EXPECT_EQ(ocean.GetHeight(), 250);
    EXPECT_EQ(LandscapeMan::GetDrowningLine(true), 700.0f);
    EXPECT_EQ(ocean.GetBoundValue(), CollisionMask::kNoBound);

    BitmapImage1 full(10, 10);
    full.FillRect(0, 0, 10, 10, 1);
    BoxCollisionMask box(full, 0, 0, 10, 10, 5, 5);
    // The box's world bottom is -(y) - 5: at y = 445.5 it is exactly the water level.
    struct Case
    {
        float y;
        bool expected;
    };
    for (const Case& c : {Case{445.0f, false}, Case{445.5f, true}, Case{446.0f, true}, Case{2000.0f, true},
                          Case{-100.0f, false}})
    {
        for (const XVector2f oceanAt :
             {XVector2f{0.0f, 0.0f}, XVector2f{1e9f, -1e9f}, XVector2f{-3.0f, 445.0f}})
        {
            const XVector2f boxAt = {12.0f, c.y};
            // Overlaps truncates the positions; the rectangle is taken at the whole position.
            const bool expected = c.y == 445.5f ? false : c.expected;
            EXPECT_EQ(box.Overlaps(boxAt, &ocean, oceanAt), expected) << c.y;
            EXPECT_EQ(ocean.Overlaps(oceanAt, &box, boxAt), expected) << c.y;
            EXPECT_EQ(ocean.OverlapsAt(int32_t(oceanAt.x), 0, &box, 12, int32_t(c.y)),
                      -int32_t(c.y) - 5.0f <= -450.5f)
                << c.y;
        }
    }
    EXPECT_TRUE(ocean.IsPointSolid(0, 451));
    EXPECT_TRUE(ocean.IsPointSolid(-5000, 451));
    EXPECT_FALSE(ocean.IsPointSolid(0, 450));
    // The water rises: the ocean follows at once.
    BaseTurnStats::SetWaterLevel(true, 300.0f);
    EXPECT_EQ(ocean.GetHeight(), 400);
    EXPECT_TRUE(ocean.IsPointSolid(0, 300));
}

TEST_F(LandAndWaterMaskTest, TheCirclePreTestComparesTheSquaredDistanceWithTheSummedAreas)
{
    // Two 60 x 20 boxes side by side: bound values 1200 each, so pairs farther apart than
    // sqrt(2400) = 48.99 are never tested, though the rectangles meet up to 60 apart.
    BitmapImage1 full(60, 20);
    full.FillRect(0, 0, 60, 20, 1);
    BoxCollisionMask a(full, 0, 0, 60, 20, 30, 10);
    BoxCollisionMask b(full, 0, 0, 60, 20, 30, 10);
    struct Case
    {
        float apart;
        bool expected;
    };
    for (const Case& c : {Case{55.0f, false}, Case{49.0f, false}, Case{48.0f, true}, Case{0.0f, true}})
    {
        EXPECT_EQ(a.Overlaps({100.0f, 50.0f}, &b, {100.0f + c.apart, 50.0f}), c.expected) << c.apart;
        EXPECT_TRUE(a.OverlapsAt(100, 50, &b, 100 + int32_t(c.apart), 50))
            << c.apart << ": the rectangles meet";
    }
}
