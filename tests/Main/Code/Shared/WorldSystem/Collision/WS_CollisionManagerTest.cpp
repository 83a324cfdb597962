// The collision map's queries (map edges, bit order, the word masks of the rectangle scan, the
// collidable engine objects, masks, coordinates that are not finite) and its dirty region and
// read-back (clamps, arming, a GPU that does not finish).
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CollidableObjectKit.h"
#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"

namespace
{
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

void SetColumn(WS_CollisionManager& map, int32_t c, int32_t r)
{
    map.GetSolidPlane()[size_t(r) * WS_CollisionManager::kRowBytes + size_t(c / 8)] |= uint8_t(1u << (c % 8));
}

void SetLand(WS_CollisionManager& map, int32_t x, int32_t y)
{
    SetColumn(map, x + WS_CollisionManager::kOriginX, y + WS_CollisionManager::kOriginY);
}

WS_Rect Rect(float left, float top, float right, float bottom)
{
    return {left, top, right, bottom};
}
} // namespace

TEST(CollisionMap, PointsReadTheirOwnBitAndNothingOffTheMap)
{
    struct Case
    {
        int32_t setC, setR; // map column and row set (-1: none)
        int32_t x, y;
        bool solid;
    };
    const Case cases[] = {
        {8191, 2048, 4095, 0, true},     // the last column
        {8191, 2048, 4096, 0, false},    // one past it
        {0, 2048, -4097, 0, false},      // one before the first
        {0, 2048, -4096, 0, true},       // the first
        {4096, 4095, 0, 2047, true},     // the top row
        {4096, 4095, 0, 2048, false},    // above it
        {0, 0, -4096, -2048, true},      // bit 0 of the first byte is the leftmost pixel
        {0, 0, -4095, -2048, false},     // its neighbour is bit 1
        {9, 0, -4087, -2048, true},      // bit 1 of the second byte
        {-1, -1, INT32_MIN, INT32_MAX, false},
    };
    for (const Case& c : cases)
    {
        WS_CollisionManager map;
        if (c.setC >= 0)
            SetColumn(map, c.setC, c.setR);
        EXPECT_EQ(map.IsPointSolid(c.x, c.y), c.solid) << c.x << ", " << c.y;
    }
    // Bit 0 alone of the first byte of row 0.
    WS_CollisionManager map;
    map.GetSolidPlane()[0] = 0x01;
    EXPECT_TRUE(map.IsPointSolid(-4096, -2048));
    EXPECT_FALSE(map.IsPointSolid(-4095, -2048));
}

TEST(CollisionMap, RectanglesScanWordsWithTheirEdgeMasks)
{
    struct Case
    {
        const char* what;
        int32_t column; // the one column set, row 2048 (world y 0)
        WS_Rect rect;
        bool solid;
    };
    const Case cases[] = {
        {"columns 40..63: the first column", 40, Rect(-4056, 1, -4032, 0), true},
        {"columns 40..63: the last column", 63, Rect(-4056, 1, -4032, 0), true},
        {"column 39 lies left of the first mask bit", 39, Rect(-4056, 1, -4032, 0), false},
        {"column 64 lies past the right edge", 64, Rect(-4056, 1, -4032, 0), false},
        {"one column further adds bit 0 of the next word", 64, Rect(-4056, 1, -4031, 0), true},
        {"no width", 100, Rect(-3996, 1, -3996, 0), false},
        {"left edge at world 4096", 8191, Rect(4096, 1, 4200, 0), false},
        {"across the right edge: clipped at column 8192", 8191, Rect(4000, 1, 5000, 0), true},
        {"across the left edge", 0, Rect(-5000, 1, -4000, 0), true},
        {"a row below the rectangle", 2048, Rect(-2048, 3, -2000, 1), false},
        {"non-finite left", 100, Rect(-kInf, 1, 100, 0), false},
        {"NaN bottom", 100, Rect(-4096, 1, 100, kNaN), false},
        {"infinite top", 100, Rect(-4096, kInf, 100, 0), false},
    };
    for (const Case& c : cases)
    {
        WS_CollisionManager map;
        SetColumn(map, c.column, 2048);
        EXPECT_EQ(map.IsRectSolid(c.rect), c.solid) << c.what;
    }
}

TEST(CollisionMap, AMaskOneWideNeverOverlapsAndATallerOneFindsItsCell)
{
    WS_CollisionManager map;
    SetLand(map, 10, 5);
    const std::vector<uint8_t> full(16, 1);
    EXPECT_FALSE(map.IsMaskOverlapping(10, 5, full.data(), 1, 16, 0, 8)) << "width 1: hw 0";
    // 4 x 4, cell (ox, oy) = (2, 2) at world (10, 5): mask row 2 + j at world row 5 - j.
    std::vector<uint8_t> mask(16, 0);
    mask[size_t(3) * 4 + 2] = 1; // row 3: j = 1, world y 4
    EXPECT_FALSE(map.IsMaskOverlapping(10, 5, mask.data(), 4, 4, 2, 2));
    mask.assign(16, 0);
    mask[size_t(2) * 4 + 2] = 1; // row 2 is never tested: j runs from hh down to -hh + 1
    EXPECT_FALSE(map.IsMaskOverlapping(10, 6, mask.data(), 4, 4, 2, 2));
    mask.assign(16, 0);
    mask[size_t(3) * 4 + 2] = 1;
    EXPECT_TRUE(map.IsMaskOverlapping(10, 6, mask.data(), 4, 4, 2, 2)) << "row 3 at world y 6 - 1";
}

TEST(CollisionMap, WalksAnswerAtOnceForCoordinatesThatAreNotFinite)
{
    WS_CollisionManager map;
    SetLand(map, 0, 0);
    struct Case
    {
        float x0, y0, x1, y1;
        float distance, free;
    };
    const Case cases[] = {
        {kNaN, 0, 0, 0, -1.0f, 0.0f},
        {0, 0, kInf, 0, -1.0f, 0.0f},
        {0, -kInf, 0, 0, -1.0f, 0.0f},
        {0, 0, 0, kNaN, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(map.GetDistanceToSolid(c.x0, c.y0, c.x1, c.y1), c.distance);
        EXPECT_EQ(map.GetFreeDistanceAlongSegment(c.x0, c.y0, c.x1, c.y1), c.free);
    }
    // Far off the map the walk starts where the segment meets the map: (0, 0) is met once the
    // walk reaches it, a billion units on.
    EXPECT_NEAR(map.GetDistanceToSolid(-1e9f, 0.0f, 0.0f, 0.0f), 1e9f, 128.0f);
    EXPECT_EQ(map.GetFreeDistanceAlongSegment(-1e9f, 0.0f, 0.0f, 0.0f), 0.0f) << "off the map is free";
    // Two points in one pixel: the sample at the start.
    EXPECT_EQ(map.GetDistanceToSolid(0.2f, 0.2f, 0.7f, 0.6f), std::sqrt(0.5f));
    EXPECT_EQ(map.GetDistanceToSolid(5.2f, 0.2f, 5.7f, 0.6f), -1.0f);
}

// ---- the collidable engine objects --------------------------------------------------------------

class CollidableObjects : public NodeTest::WorldNodes
{
protected:
    void SetUp() override
    {
        NodeTest::WorldNodes::SetUp();
        runtime = std::make_unique<WS_RunTimeSceneGraph>();
        map.SetCollidableObjects(runtime.get());
    }
    void TearDown() override
    {
        map.SetCollidableObjects(nullptr);
        runtime.reset();
        NodeTest::WorldNodes::TearDown();
    }
    // A collidable engine object from (left, top) to (right, bottom), listed.
    WS_RSGNodeHUXObject* Object(float left, float top, float right, float bottom)
    {
        return CollidableObjectKit::Add(*runtime, left, top, right, bottom);
    }

    std::unique_ptr<WS_RunTimeSceneGraph> runtime;
    WS_CollisionManager map;
};

TEST_F(CollidableObjects, PointsAndRectanglesMeetObjectsOverEmptyLand)
{
    WS_RSGNodeHUXObject* wide = Object(-100, 20, 100, -20);
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(runtime->GetCollidableCount(), 1u);
    EXPECT_TRUE(map.IsPointSolid(0, 0));
    EXPECT_TRUE(map.IsPointSolid(100, 20)) << "the edges are inside";
    EXPECT_FALSE(map.IsPointSolid(101, 0));
    // A narrow query well inside the wide object, away from its centre.
    EXPECT_TRUE(map.IsRectSolid(Rect(60, 5, 62, 3)));
    EXPECT_TRUE(map.IsRectSolid(Rect(-98, -10, -97, -12)));
    EXPECT_FALSE(map.IsRectSolid(Rect(100, 5, 110, 3))) << "touching the right edge is not overlapping";
    EXPECT_FALSE(map.IsRectSolid(Rect(0, 30, 10, 20))) << "touching the top";
    // Destroyed: no longer solid to points, still to rectangles.
    wide->SetDestroyed(true);
    EXPECT_FALSE(map.IsPointSolid(0, 0));
    EXPECT_TRUE(map.IsRectSolid(Rect(60, 5, 62, 3)));
}

TEST_F(CollidableObjects, ThePointBoundsHoldEveryLiveObjectAndNoDestroyedOne)
{
    const WS_Rect none = map.GetCollidablePointBounds();
    EXPECT_GT(none.left, none.right) << "no object: an empty box";
    Object(-100, 20, 100, -20);
    Object(300, 50, 310, 40);
    Object(-900, 900, -800, 800)->SetDestroyed(true);
    const WS_Rect box = map.GetCollidablePointBounds();
    EXPECT_EQ(box.left, -100.0f);
    EXPECT_EQ(box.right, 310.0f);
    EXPECT_EQ(box.bottom, -20.0f);
    EXPECT_EQ(box.top, 50.0f);
    // Every point the point test finds solid lies in the box.
    for (int32_t y = -30; y <= 60; y += 5)
        for (int32_t x = -120; x <= 320; x += 5)
        {
            const bool inBox = box.left <= float(x) && float(x) <= box.right && box.bottom <= float(y) &&
                               float(y) <= box.top;
            EXPECT_TRUE(inBox || !map.IsPointSolid(x, y)) << x << ", " << y;
        }
}

TEST_F(CollidableObjects, TheHundredAndFirstObjectIsNeverSeen)
{
    for (int i = 0; i < 100; ++i)
        Object(-1000 + 2 * float(i), 1, -999 + 2 * float(i), 0);
    Object(500, 20, 520, 0);
    EXPECT_EQ(runtime->GetCollidableCount(), 100u);
    EXPECT_TRUE(map.IsPointSolid(-1000, 0));
    EXPECT_FALSE(map.IsPointSolid(510, 10));
    EXPECT_FALSE(map.IsRectSolid(Rect(505, 15, 515, 5)));
}

namespace
{
// The mask test as its definition reads: any set mask cell whose world pixel the point test
// finds solid.
bool MaskMeetsByPoints(const WS_CollisionManager& map, int32_t x, int32_t y, const std::vector<uint8_t>& mask,
                       int32_t w, int32_t h, int32_t ox, int32_t oy)
{
    for (int32_t i = -w / 2; i < w / 2; ++i)
        for (int32_t j = h / 2; j > -h / 2; --j)
        {
            const int32_t mc = ox + i;
            const int32_t mr = oy + j;
            if (mc >= 0 && mc < w && mr >= 0 && mr < h && mask[size_t(mr * w + mc)] != 0 &&
                map.IsPointSolid(x + i, y - j))
                return true;
        }
    return false;
}
} // namespace

// Scattered land and masks of odd and even sizes, wider than a plane word, their hot cell
// anywhere (outside the mask too), placed over the map's corners and edges and off them: the
// mask answers as the point test does pixel by pixel.
TEST(CollisionMap, AMaskMeetsTheLandItsPixelsMeet)
{
    WS_CollisionManager map;
    uint32_t seed = 12345u;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const int32_t ox0 = WS_CollisionManager::kOriginX;
    const int32_t oy0 = WS_CollisionManager::kOriginY;
    const int32_t spots[][2] = {{0, 0}, {-ox0, -oy0}, {ox0 - 1, oy0 - 1}, {-ox0, oy0 - 1}, {ox0 - 1, -oy0}, {37, -5}};
    for (const auto& spot : spots)
        for (int n = 0; n < 300; ++n)
        {
            const int32_t x = spot[0] + int32_t(next() % 81) - 40;
            const int32_t y = spot[1] + int32_t(next() % 81) - 40;
            if (next() % 3 == 0)
                SetLand(map, std::clamp(x, -ox0, ox0 - 1), std::clamp(y, -oy0, oy0 - 1));
        }
    struct Shape
    {
        int32_t w, h, ox, oy;
    };
    const Shape shapes[] = {{12, 10, 6, 5}, {7, 9, 3, 4}, {70, 6, 35, 3}, {8, 8, 0, 7}, {10, 10, -4, 13}, {2, 2, 1, 1}};
    int met = 0;
    int missed = 0;
    for (const Shape& shape : shapes)
    {
        std::vector<uint8_t> mask(size_t(shape.w) * size_t(shape.h));
        for (uint8_t& cell : mask)
            cell = next() % 4 == 0 ? 1 : 0;
        for (const auto& spot : spots)
            for (int n = 0; n < 150; ++n)
            {
                const int32_t x = spot[0] + int32_t(next() % 121) - 60;
                const int32_t y = spot[1] + int32_t(next() % 121) - 60;
                const bool expected = MaskMeetsByPoints(map, x, y, mask, shape.w, shape.h, shape.ox, shape.oy);
                EXPECT_EQ(map.IsMaskOverlapping(x, y, mask.data(), shape.w, shape.h, shape.ox, shape.oy), expected)
                    << shape.w << "x" << shape.h << " at " << x << ", " << y;
                (expected ? met : missed) += 1;
            }
    }
    EXPECT_GT(met, 500);
    EXPECT_GT(missed, 500);
}

// A mask swept across objects of every placement: touching its footprint's edge or corner, a
// destroyed one, a crowd of more objects than the test keeps near, over land and off it; it
// answers as the point test does pixel by pixel.
TEST_F(CollidableObjects, AMaskMeetsTheObjectsItsPixelsMeet)
{
    SetLand(map, 40, 10);
    Object(-20, 10, -12, 2);
    Object(5, -3, 5, -3); // a single pixel
    Object(30, 40, 60, 32)->SetDestroyed(true);
    for (int i = 0; i < 20; ++i)
        Object(100 + 3 * float(i), 2, 101 + 3 * float(i), 0);
    std::vector<uint8_t> ring(12 * 10, 0);
    for (int32_t r = 0; r < 10; ++r)
        for (int32_t c = 0; c < 12; ++c)
            ring[size_t(r * 12 + c)] = (r == 1 || r == 9 || c == 0 || c == 11) ? 1 : 0;
    const std::vector<uint8_t> full(12 * 10, 1);
    int met = 0;
    const std::vector<uint8_t>* masks[] = {&ring, &full};
    for (const std::vector<uint8_t>* mask : masks)
        for (int32_t y = -20; y <= 45; ++y)
            for (int32_t x = -40; x <= 170; x += 1)
            {
                const bool expected = MaskMeetsByPoints(map, x, y, *mask, 12, 10, 6, 5);
                EXPECT_EQ(map.IsMaskOverlapping(x, y, mask->data(), 12, 10, 6, 5), expected) << x << ", " << y;
                met += expected ? 1 : 0;
            }
    EXPECT_GT(met, 100) << "the sweep met objects and land";
}

// Walks over objects near and far from the start, a destroyed one, then a crowd of more objects
// than a walk keeps near: an object answers both walks as land painted in its place would, on
// a twin map with no objects.
TEST_F(CollidableObjects, SegmentWalksMeetObjectsAsLandInTheirPlace)
{
    const auto landBoth = [this](WS_CollisionManager& twin) {
        for (int32_t x = -30; x <= 30; ++x)
        {
            SetLand(map, x, -25);
            SetLand(twin, x, -25);
        }
    };
    const auto paint = [this](WS_CollisionManager& twin) {
        for (int32_t y = -40; y <= 60; ++y)
            for (int32_t x = -60; x <= 200; ++x)
                if (map.IsPointSolid(x, y))
                    SetLand(twin, x, y);
    };
    const auto sweep = [this](const WS_CollisionManager& twin) {
        int met = 0;
        for (int32_t sy = -20; sy <= 50; sy += 7)
            for (int32_t sx = -50; sx <= 190; sx += 11)
                for (int32_t d = 0; d < 16; ++d)
                {
                    const float angle = float(d) * 0.3926991f;
                    const float x0 = float(sx) + 0.25f;
                    const float y0 = float(sy) + 0.75f;
                    const float x1 = x0 + 90.0f * std::cos(angle);
                    const float y1 = y0 + 90.0f * std::sin(angle);
                    const float solid = twin.GetDistanceToSolid(x0, y0, x1, y1);
                    EXPECT_EQ(map.GetDistanceToSolid(x0, y0, x1, y1), solid) << x0 << ", " << y0 << " at " << d;
                    EXPECT_EQ(map.GetFreeDistanceAlongSegment(x0, y0, x1, y1),
                              twin.GetFreeDistanceAlongSegment(x0, y0, x1, y1))
                        << x0 << ", " << y0 << " at " << d;
                    met += solid >= 0.0f ? 1 : 0;
                }
        return met;
    };
    Object(-20, 10, -12, 2);
    Object(5, -3, 5, -3); // a single pixel
    Object(30, 40, 60, 32)->SetDestroyed(true);
    {
        auto twin = std::make_unique<WS_CollisionManager>();
        landBoth(*twin);
        paint(*twin);
        EXPECT_GT(sweep(*twin), 200) << "the walks met objects and land";
    }
    for (int i = 0; i < 20; ++i)
        Object(100 + 3 * float(i), 12, 101 + 3 * float(i), 0);
    {
        auto twin = std::make_unique<WS_CollisionManager>();
        paint(*twin);
        EXPECT_GT(sweep(*twin), 400) << "the walks met the crowd";
    }
}

// ---- the dirty region and the read-back ---------------------------------------------------------

namespace
{
// A target of the collision pass: texel (column, row) holds {column, row} low bytes; fails
// while told to.
class ScriptedTarget final : public WS_CollisionReadback
{
public:
    bool Read(uint8_t* out, uint32_t column, uint32_t row, uint32_t columns, uint32_t rows) override
    {
        ++reads;
        last = {int16_t(column), int16_t(row), int16_t(columns), int16_t(rows)};
        if (timeOut)
            return false;
        for (uint32_t k = 0; k < rows; ++k)
            for (uint32_t m = 0; m < columns; ++m)
            {
                out[(size_t(k) * columns + m) * 2] = uint8_t(column + m);
                out[(size_t(k) * columns + m) * 2 + 1] = uint8_t(row + k);
            }
        return true;
    }
    bool timeOut = false;
    int reads = 0;
    WS_CollisionDirtyRect last;
};

// The map reading back from a scripted target, its world started; answers the target.
ScriptedTarget* ReadFromScriptedTarget(WS_CollisionManager& map)
{
    auto target = std::make_unique<ScriptedTarget>();
    ScriptedTarget* seen = target.get();
    map.SetReadback(std::move(target));
    map.StartForWorld();
    return seen;
}

// The map's first 8 x 8 texels marked and the world update's read-back armed on them.
void MarkTheCornerAndArm(WS_CollisionManager& map)
{
    map.SetDirty(true);
    map.SetDirtyRect(0, 8, 8, 8);
    map.UpdateReadback();
}
} // namespace

TEST(CollisionReadback, TheDirtyRegionIsClampedToTheTarget)
{
    struct Case
    {
        float x, y, w, h;
        int16_t column, endRow, width, rows;
    };
    const Case cases[] = {
        {0, 4096, 8192, 4096, 0, 4096, 1024, 4096}, // the whole map: 1025 bytes cut to 1024
        {80, 100, 16, 500, 10, 100, 3, 100},        // taller than its end row: rows 0..99
        {-50, -5, 8, 4, 0, 0, 2, 0},
        {9000, 5000, 64, 10, 1023, 4096, 1, 10},
        {kNaN, 10, 8, 4, 0, 10, 2, 4},
    };
    for (const Case& c : cases)
    {
        WS_CollisionManager map;
        map.SetDirtyRect(c.x, c.y, c.w, c.h);
        const WS_CollisionDirtyRect& r = map.GetDirtyRect();
        EXPECT_EQ(r.column, c.column) << c.x;
        EXPECT_EQ(r.endRow, c.endRow) << c.x;
        EXPECT_EQ(r.width, c.width) << c.x;
        EXPECT_EQ(r.rows, c.rows) << c.x;
    }
}

TEST(CollisionReadback, ARegionMarkedInOneUpdateIsReadAtTheStartOfTheNext)
{
    WS_CollisionManager map;
    ScriptedTarget* seen = ReadFromScriptedTarget(map);
    ASSERT_FALSE(map.IsPassGroupOn());
    // Update 1: marked, then the world update's read-back arms it without reading.
    map.SetDirty(true);
    map.SetDirtyRect(16, 12, 16, 2);
    EXPECT_TRUE(map.IsPassGroupOn());
    EXPECT_TRUE(map.UpdateReadback());
    EXPECT_EQ(seen->reads, 0);
    // Update 2: the destruction update reads it back.
    EXPECT_TRUE(map.ForceReadback());
    EXPECT_EQ(seen->reads, 1);
    EXPECT_EQ(seen->last.column, 2);
    EXPECT_EQ(seen->last.endRow, 10) << "the origin row";
    EXPECT_EQ(seen->last.width, 3);
    EXPECT_EQ(seen->last.rows, 2);
    EXPECT_FALSE(map.IsDirty());
    // Byte 0 to the solid plane, byte 1 to the second, rows 10 and 11, columns 2..4.
    EXPECT_EQ(map.GetSolidPlane()[10 * 1024 + 2], 2);
    EXPECT_EQ(map.GetSolidPlane()[11 * 1024 + 4], 4);
    EXPECT_EQ(map.GetSecondPlane()[11 * 1024 + 3], 11);
    EXPECT_EQ(map.GetSolidPlane()[12 * 1024 + 2], 0);
    EXPECT_EQ(map.GetSolidPlane()[10 * 1024 + 5], 0);
}

// The read-back stays armed once a world's regions have been read. A world ended (the world
// system's reset) or a manager reset leaves nothing armed: the next world's first marked region
// waits for that world's draw instead of being read at once from a surface not drawn yet.
TEST(CollisionReadback, AfterAResetOrAWorldsEndTheFirstRegionWaitsForItsDraw)
{
    const struct
    {
        const char* name;
        bool worldEnd;
    } cases[] = {{"reset", false}, {"world's end", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WS_CollisionManager map;
        ScriptedTarget* seen = ReadFromScriptedTarget(map);
        MarkTheCornerAndArm(map);
        map.UpdateReadback();
        ASSERT_EQ(seen->reads, 1);
        ASSERT_FALSE(map.IsDirty());

        if (c.worldEnd)
        {
            map.Release();
        }
        else
        {
            map.Reset();
            map.StartForWorld();
        }
        MarkTheCornerAndArm(map);
        EXPECT_EQ(seen->reads, 1) << "read before the new world's draw";
        EXPECT_TRUE(map.IsDirty());
        map.UpdateReadback();
        EXPECT_EQ(seen->reads, 2);
        EXPECT_FALSE(map.IsDirty());
    }
}

TEST(CollisionReadback, AGpuThatDoesNotFinishLeavesTheRegionDirty)
{
    WS_CollisionManager map;
    ScriptedTarget* seen = ReadFromScriptedTarget(map);
    MarkTheCornerAndArm(map);
    seen->timeOut = true;
    EXPECT_FALSE(map.ForceReadback());
    EXPECT_TRUE(map.IsDirty());
    EXPECT_EQ(map.GetSolidPlane()[0], 0) << "nothing copied";
    seen->timeOut = false;
    EXPECT_TRUE(map.ForceReadback()) << "still armed: the next try reads";
    EXPECT_EQ(seen->reads, 2);
    EXPECT_FALSE(map.IsDirty());
    EXPECT_EQ(map.GetSecondPlane()[7 * 1024], 7);
}

// Without the collision target (no device surface here) the read-back copies nothing: the whole
// map marked at a world's start keeps its land, and the region no longer waits.
TEST(CollisionReadback, WithoutATargetTheMapKeepsItsLand)
{
    WS_CollisionManager map;
    map.StartForWorld();
    map.GetSolidPlane()[2048 * 1024 + 512] = 0x01;
    map.GetSecondPlane()[2048 * 1024 + 512] = 0x80;
    ASSERT_TRUE(map.IsPointSolid(0, 0));
    map.SetDirty(true);
    map.SetDirtyRect(0, 4096, 8192, 4096);
    map.UpdateReadback();
    EXPECT_TRUE(map.ForceReadback());
    EXPECT_FALSE(map.IsDirty());
    EXPECT_TRUE(map.IsPointSolid(0, 0));
    EXPECT_EQ(map.GetSecondPlane()[2048 * 1024 + 512], 0x80);
}

TEST(CollisionReadback, NothingIsMarkedBeforeTheWorldStarts)
{
    WS_CollisionManager map;
    map.SetDirty(true);
    EXPECT_FALSE(map.IsDirty());
    EXPECT_FALSE(map.IsPassGroupOn());
    EXPECT_FALSE(map.HasCollisionData());
}

// ---- the baked land, through the world system's baker -------------------------------------------

class BakedLand : public NodeTest::WorldNodes
{
protected:
    void SetUp() override
    {
        NodeTest::WorldNodes::SetUp();
        WS_System* system = WS_System::GetInstance();
        if (system->GetBaker() == nullptr)
            system->Initialise(WS_System::kRunMode_Game, "", 0);
        ASSERT_NE(system->GetBaker(), nullptr);
        info = system->GetBaker()->GetLandInfo().GetData();
    }
    void TearDown() override
    {
        if (info != nullptr)
            WS_System::GetInstance()->GetBaker()->GetLandInfo().Clear();
        NodeTest::WorldNodes::TearDown();
    }
    void Put(int32_t x, int32_t y, uint8_t value)
    {
        info[size_t(y + WS_CollisionManager::kOriginY) * WS_CollisionManager::kMapWidth +
             size_t(x + WS_CollisionManager::kOriginX)] = value;
    }
    static WS_CollisionManager& Map() { return *WS_System::GetInstance()->GetCollisionManager(); }

    uint8_t* info = nullptr;
};

TEST_F(BakedLand, AreasAndColumnsFindTheIndestructibleBitWithinTheirClampedBox)
{
    Put(10, 10, 0x80);
    Put(-4096, 2047, 0x40); // the top left corner
    uint8_t solid = 9;
    EXPECT_FALSE(Map().TestBakedArea(10, 10, 8, 8, 8, &solid));
    EXPECT_EQ(solid, 1) << "a 0x80 pixel was sampled";
    EXPECT_FALSE(Map().TestBakedColumns(10, 10, 8, 8));
    Put(12, 8, 0xC0);
    EXPECT_TRUE(Map().TestBakedArea(10, 10, 8, 8, 8, &solid));
    EXPECT_TRUE(Map().TestBakedColumns(10, 10, 8, 8));
    // A box reaching past the map's corner is cut to it and still finds the corner.
    EXPECT_TRUE(Map().TestBakedColumns(-4100, 2050, 40, 40));
    EXPECT_TRUE(Map().TestBakedArea(-4100, 2050, 40, 40, 40, &solid));
    EXPECT_FALSE(Map().TestBakedColumns(0, -1000, 40, 40));
}

TEST_F(BakedLand, TheSecondPlaneIsReadOnlyWhereTheLandInfoHasItsLowBit)
{
    WS_CollisionManager map;
    Put(5, 5, 0x01);
    Put(6, 5, 0x81);
    map.GetSecondPlane()[size_t(5 + 2048) * 1024 + size_t((6 + 4096) / 8)] |= uint8_t(1u << ((6 + 4096) % 8));
    EXPECT_FALSE(map.TestSecondPlane(5, 5, info)) << "hidden, not revealed";
    EXPECT_TRUE(map.TestSecondPlane(6, 5, info)) << "revealed";
    EXPECT_TRUE(map.TestSecondPlane(7, 5, info)) << "low bit clear";
    EXPECT_TRUE(map.TestSecondPlane(4096, 5, info)) << "off the map";
}
