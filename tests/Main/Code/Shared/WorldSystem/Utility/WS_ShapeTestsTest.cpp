// The two rectangle overlap tests on one table: boxes that touch (the turned test counts the
// contact, the box test does not), turned pairs just apart and just over, and a turned bar whose
// surrounding box would overlap where the bar itself does not.
#include <gtest/gtest.h>

#include <limits>

#include "WorldSystem/Utility/WS_ShapeTests.h"

namespace
{
constexpr float kQuarterPi = 0.785398163f;

// A centred box: centre, then centre + (width, -height).
XRect_T<float> Box(float cx, float cy, float width, float height)
{
    return {cx, cy, cx + width, cy - height};
}

struct Case
{
    const char* name;
    XRect_T<float> a;
    float angleA;
    XRect_T<float> b;
    float angleB;
    bool turned;
    bool boxes;
};

const Case kCases[] = {
    {"edges touching", Box(0, 0, 2, 2), 0, Box(2, 0, 2, 2), 0, true, false},
    {"corners touching", Box(0, 0, 2, 2), 0, Box(2, -2, 2, 2), 0, true, false},
    {"overlapping", Box(0, 0, 2, 2), 0, Box(1.5f, 0.5f, 2, 2), 0, true, true},
    {"apart", Box(0, 0, 2, 2), 0, Box(2.01f, 0, 2, 2), 0, false, false},
    {"one inside the other", Box(0, 0, 10, 10), 0, Box(1, 1, 1, 1), 0, true, true},
    // Two squares of side 2 turned by 45 degrees meet corner to corner at 2 sqrt 2 = 2.8284.
    {"45 degrees just apart", Box(0, 0, 2, 2), kQuarterPi, Box(2.83f, 0, 2, 2), kQuarterPi, false, false},
    {"45 degrees just over", Box(0, 0, 2, 2), kQuarterPi, Box(2.82f, 0, 2, 2), kQuarterPi, true, false},
    // A diamond's corner against a square's edge: sqrt 2 + 1 = 2.4142.
    {"a corner on an edge just apart", Box(0, 0, 2, 2), kQuarterPi, Box(2.42f, 0, 2, 2), 0, false, false},
    {"a corner on an edge just over", Box(0, 0, 2, 2), kQuarterPi, Box(2.41f, 0, 2, 2), 0, true, false},
    {"a turned bar beside a box in its corner", Box(0, 0, 10, 1), kQuarterPi, Box(3, -3, 1, 1), 0, false,
     false},
    {"the same box on the bar", Box(0, 0, 10, 1), kQuarterPi, Box(3, 3, 1, 1), 0, true, false},
    {"a quarter turn swaps width and height", Box(0, 0, 10, 2), 2 * kQuarterPi, Box(0, 5.5f, 2, 2), 0, true,
     false},
};
} // namespace

TEST(ShapeTests, TurnedRectanglesCountContactAndBoxesNeedARealOverlap)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RotatedRectanglesOverlap(c.a, c.angleA, c.b, c.angleB), c.turned);
        EXPECT_EQ(RotatedRectanglesOverlap(c.b, c.angleB, c.a, c.angleA), c.turned) << "either order";
        EXPECT_EQ(BoxesOverlap(c.a, c.b), c.boxes);
        EXPECT_EQ(BoxesOverlap(c.b, c.a), c.boxes);
    }
}

TEST(ShapeTests, ABoxWithoutANumberInItOverlapsNothing)
{
    // Infinities met in a transform (a file's 1e39 under a parent at -1e39) give NaN positions.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const XRect_T<float> box = Box(0, 0, 10, 10);
    const XRect_T<float> lost = {nan, 0, nan, -10};
    EXPECT_FALSE(RotatedRectanglesOverlap(box, 0, lost, 0));
    EXPECT_FALSE(RotatedRectanglesOverlap(lost, 0, box, 0));
    EXPECT_FALSE(RotatedRectanglesOverlap(box, nan, box, 0)) << "an angle without a number";
    EXPECT_FALSE(BoxesOverlap(box, lost));
}
