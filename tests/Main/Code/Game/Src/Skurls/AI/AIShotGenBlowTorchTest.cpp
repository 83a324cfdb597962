// The blow torch's candidates on the whole-turn land: a walk toward the dark side ends at the
// world's edge over open sky and goes nowhere on a step that is not positive; a tunnel is kept
// only when it enters the land within four steps and stays in it, never for a half-width that
// is not positive; the aim snaps to the helper's clicks unless that moves it more than 5
// degrees, and a speed below one click snaps nothing; the family ends over open sky.
#include <gtest/gtest.h>

#include <cmath>

#include "AIShotGenWorldKit.h"
#include "Skurls/AI/AIBlowTorchPath.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using AIShotGenWorldKit::kFloorTopY;

namespace
{
// Through the middle of the floor (world y -110; the floor spans x 1150..1300, y -100..-120).
constexpr float kInFloor = kFloorTopY - 10.0f;
} // namespace

TEST(AIShotGenBlowTorch, AWalkEndsAtTheWorldsEdgeOverOpenSkyAndGoesNowhereOnABadStep)
{
    AIShotGenWorldKit::World w;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const XVector2f sky{600.0f, 0.0f};
    ASSERT_LT(sky.y, bounds.top);
    const XVector2f up = AIBlowTorchPath::WalkToDarkside(sky, {0.0f, 1.0f}, 5.0f);
    EXPECT_EQ(up.x, sky.x);
    EXPECT_LE(up.y, bounds.top) << "inside the world";
    EXPECT_GT(up.y + 5.0f, bounds.top) << "up to its edge";
    const XVector2f down = AIBlowTorchPath::WalkToDarkside(sky, {0.0f, -1.0f}, 5.0f);
    const float floor = std::fmax(BaseTurnStats::GetWaterLevel(false), bounds.bottom);
    EXPECT_GE(down.y, floor) << "above the water, inside the world";
    EXPECT_LE(down.y - 5.0f, floor);
    for (const float step : {0.0f, -3.0f, std::nanf(""), INFINITY})
    {
        const XVector2f stay = AIBlowTorchPath::WalkToDarkside(sky, {1.0f, 0.0f}, step);
        EXPECT_EQ(stay.x, sky.x) << step;
        EXPECT_EQ(stay.y, sky.y) << step;
    }
}

TEST(AIShotGenBlowTorch, ATunnelMustEnterTheLandWithinFourStepsAndStayInIt)
{
    AIShotGenWorldKit::World w;
    struct Row
    {
        const char* what;
        XVector2f from, to;
        float halfWidth;
        bool kept;
    };
    const Row rows[] = {
        {"through the floor", {1160.0f, kInFloor}, {1290.0f, kInFloor}, 2.5f, true},
        {"entered at the second step", {1142.0f, kInFloor}, {1290.0f, kInFloor}, 2.5f, true},
        {"entered too late", {1000.0f, kInFloor}, {1290.0f, kInFloor}, 2.5f, false},
        {"out past the ledge", {1160.0f, kInFloor}, {1600.0f, kInFloor}, 2.5f, false},
        {"shorter than a step", {1160.0f, kInFloor}, {1163.0f, kInFloor}, 2.5f, false},
        {"a half-width of 0", {1160.0f, kInFloor}, {1290.0f, kInFloor}, 0.0f, false},
        {"a negative half-width", {1160.0f, kInFloor}, {1290.0f, kInFloor}, -2.5f, false},
        {"a half-width that is no number", {1160.0f, kInFloor}, {1290.0f, kInFloor}, std::nanf(""), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AIBlowTorchPath::IsTunnelThroughLand(row.from, row.to, row.halfWidth), row.kept) << row.what;
}

TEST(AIShotGenBlowTorch, TheAimSnapsToTheClicksUnlessItMovesMoreThanFiveDegrees)
{
    struct Row
    {
        float speed, angle;
        bool kept;
        float snapped;
    };
    const Row rows[] = {
        {0.0f, 47.0f, true, 47.0f},        // no clicks
        {0.5f, 47.0f, true, 47.0f},        // below one click: nothing to snap to
        {std::nanf(""), 47.0f, true, 47.0f},
        {10.0f, 47.0f, true, 50.0f},
        {10.0f, 44.0f, true, 40.0f},
        {20.0f, 9.0f, false, 9.0f},        // snapped to 0: too far
        {2.5f, 10.0f, true, 12.5f},        // the clicks counted whole, the step kept
    };
    for (const Row& row : rows)
    {
        float angle = row.angle;
        EXPECT_EQ(AIBlowTorchPath::SnapAim(row.speed, &angle), row.kept) << row.speed << " " << row.angle;
        EXPECT_EQ(angle, row.snapped) << row.speed << " " << row.angle;
    }
}

TEST(AIShotGenBlowTorch, OverOpenSkyTheFamilyEndsWithNothingFiled)
{
    AIShotGenWorldKit::World w;
    w.Place({600.0f, 0.0f});
    w.Place({620.0f, 0.0f});
    ASSERT_NE(w.map->GetRoot(), nullptr);
    w.map->GetRoot()->AddPair({700.0f, -50.0f, 0, 0});
    const uint32_t torch = GetEquipIndex("BlowTorch");
    int runs = 0;
    while (runs < 10 && !w.Next(torch))
    {
        EXPECT_EQ(w.Shot().launchNode, -1) << "nothing to score";
        ++runs;
    }
    EXPECT_LT(runs, 10) << "the family ends";
    EXPECT_EQ(w.shots->GetShotCount(), 0u);
}

namespace
{
// The lower floor made thick (landscape y down to 300; the water lies at 400): deep enough below
// a tunnel for the probes beside it.
void ThickenLowerFloor()
{
    FixtureLand::Fill(WholeTurnKit::kLedgeEdge + 1, WholeTurnKit::kLowerTop, WholeTurnKit::kLowerTo, 300);
}
} // namespace

// The shipped torch on the thickened lower floor: from the creature's own place a tunnel down
// into the land toward a dark-side point on either side is filed once, facing the point's side
// and aimed as the helper holds it, a whole degree, its direction down the tunnel.
TEST(AIShotGenBlowTorch, TheShippedTorchFilesATunnelDownIntoThickLandTowardEachSide)
{
    struct Row
    {
        const char* what;
        float dx, dy;
        int32_t facing;
    };
    const Row rows[] = {
        {"down to the right", 100.0f, -60.0f, 1},
        {"down to the left", -100.0f, -60.0f, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AIShotGenWorldKit::World w;
        ThickenLowerFloor();
        const uint32_t torch = GetEquipIndex("BlowTorch");
        Skurl* self = w.Self();
        const XVector2f at = self->GetWorldPosition();
        const XVector2f extents = self->GetCollisionExtents();
        ASSERT_GT(extents.x, 0.0f);
        ASSERT_TRUE(LandscapeMan::Get()->IsPointInLand({at.x + 0.5f * extents.x, at.y - 0.5f * extents.y}))
            << at.x << "," << at.y << " extents " << extents.x << "," << extents.y;
        w.Place(at);
        ASSERT_NE(w.map->GetRoot(), nullptr);
        const XVector2f point{at.x + row.dx, at.y + row.dy};
        w.map->GetRoot()->AddPair({point.x, point.y, 0, 0});
        ASSERT_FALSE(w.Next(torch));
        EXPECT_EQ(w.Shot().blowTorch, 1);
        EXPECT_EQ(w.Shot().scored, 1) << "filed";
        EXPECT_EQ(w.Shot().facing, row.facing);
        EXPECT_EQ(w.Shot().targetPosition.x, point.x);
        EXPECT_EQ(w.Shot().targetPosition.y, point.y);
        const float wanted = 90.0f + std::atan(60.0f / 100.0f) * 180.0f / 3.14159265f; // 120.96 from straight up
        const float side = row.facing == 1 ? 1.0f : -1.0f;
        EXPECT_NEAR(w.Shot().aimAngle, side * std::round(wanted), 0.01f) << "a whole click of the shipped speed";
        // The helper's direction for that angle points down the tunnel, toward the point's side.
        const float radians = w.Shot().aimAngle * 3.14159265f / 180.0f;
        EXPECT_GT(std::sin(radians) * row.dx, 0.0f);
        EXPECT_LT(std::cos(radians), 0.0f);
        EXPECT_TRUE(w.Next(torch)) << "one place";
    }
}

// What refuses the shipped torch a tunnel it would otherwise burn: a point steeper above than
// the wedge's top, a creature or hazard body next to the place, and a lower floor left 20 thin
// under the probes beside the path.
TEST(AIShotGenBlowTorch, TheShippedTorchRefusesASteepAimACrowdedPlaceAndThinLand)
{
    struct Row
    {
        const char* what;
        float dx, dy;
        uint32_t flags;
        bool thick;
    };
    const Row rows[] = {
        {"within 45 degrees of straight up", 20.0f, 100.0f, 0u, true},
        {"a creature next to the place", 100.0f, -60.0f, 0x20u, true},
        {"a hazard body next to the place", 100.0f, -60.0f, 0x10u, true},
        {"land only 20 thick", 100.0f, -60.0f, 0u, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        AIShotGenWorldKit::World w;
        if (row.thick)
            ThickenLowerFloor();
        const XVector2f at = w.Self()->GetWorldPosition();
        const int32_t node = w.Place(at);
        w.NodeAt(node).hazardBits = row.flags;
        ASSERT_NE(w.map->GetRoot(), nullptr);
        w.map->GetRoot()->AddPair({at.x + row.dx, at.y + row.dy, 0, 0});
        const uint32_t torch = GetEquipIndex("BlowTorch");
        ASSERT_FALSE(w.Next(torch));
        EXPECT_EQ(w.Shot().launchNode, -1) << "nothing to score";
        EXPECT_EQ(w.Shot().blowTorch, 0);
        EXPECT_TRUE(w.Next(torch)) << "one place";
    }
}
