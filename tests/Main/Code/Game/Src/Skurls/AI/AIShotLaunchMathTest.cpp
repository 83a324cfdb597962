// The shot tester's aiming sums: the launch solve under gravity and wind with its rejections
// (no flight, a divisor of nothing, a number that is not one, speeds outside the range), the
// drop aim of guns and dropped payloads, the gun aim's snap, and the point a distance along a
// path of nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Skurls/AI/AIShotLaunchMath.h"

using AIShotLaunchMath::Ballistics;
using AIShotLaunchMath::Solution;

namespace
{
Ballistics Gadget(float gravity, float wind, float minSpeed, float maxSpeed)
{
    Ballistics b;
    b.gravity = gravity;
    b.gravityScale = 1.0f;
    b.wind = wind;
    b.minSpeed = minSpeed;
    b.maxSpeed = maxSpeed;
    return b;
}

// The speed a 45 degree shot needs to fall 100 to the right on its own height with gravity 0.5.
float FortyFiveSpeed()
{
    Solution s;
    EXPECT_TRUE(AIShotLaunchMath::Solve(Gadget(0.5f, 0.0f, 0.0f, 100.0f), {0.0f, 0.0f}, {100.0f, 0.0f}, 45.0f,
                                        0.0f, 1, false, &s));
    return s.speed;
}
} // namespace

TEST(AIShotLaunchMath, TheSolveFindsTheFlightOrRejectsWhatHasNone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        const char* name;
        Ballistics b;
        XVector2f target;
        float aim;
        float node;
        int32_t facing;
        bool accepted;
    };
    const Row rows[] = {
        {"calm air straight up cannot move sideways", Gadget(0.5f, 0.0f, 0.0f, 100.0f), {10.0f, 0.0f}, 90.0f, 0.0f,
         1, false},
        {"wind carries a vertical shot", Gadget(0.5f, 0.1f, 0.0f, 100.0f), {10.0f, 0.0f}, 90.0f, 0.0f, 1, true},
        {"a sloped shot onto its own height", Gadget(0.5f, 0.0f, 0.0f, 100.0f), {100.0f, 0.0f}, 45.0f, 0.0f, 1,
         true},
        {"a wind that cancels gravity along the aim", Gadget(0.5f, -0.5f, 0.0f, 100.0f), {100.0f, 0.0f}, 45.0f,
         0.0f, 1, false},
        {"a target behind the facing", Gadget(0.5f, 0.0f, 0.0f, 100.0f), {100.0f, 0.0f}, 45.0f, 0.0f, 0, false},
        {"a target that is not a number", Gadget(0.5f, 0.0f, 0.0f, 100.0f), {nan, 0.0f}, 45.0f, 0.0f, 1, false},
        {"gravity that is not a number", Gadget(nan, 0.0f, 0.0f, 100.0f), {100.0f, 0.0f}, 45.0f, 0.0f, 1, false},
        {"more than 90 degrees off the node", Gadget(0.5f, 0.0f, 0.0f, 100.0f), {100.0f, 0.0f}, 45.0f, -60.0f, 1,
         false},
        {"faster than the gadget goes", Gadget(0.5f, 0.0f, 0.0f, 5.0f), {100.0f, 0.0f}, 45.0f, 0.0f, 1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Solution s;
        s.power = -1.0f;
        const bool accepted =
            AIShotLaunchMath::Solve(row.b, {0.0f, 0.0f}, row.target, row.aim, row.node, row.facing, false, &s);
        EXPECT_EQ(accepted, row.accepted);
        if (accepted)
        {
            EXPECT_TRUE(std::isfinite(s.speed));
            EXPECT_GE(s.power, 0.0f);
            EXPECT_LE(s.power, 1.0f);
        }
        else
        {
            EXPECT_EQ(s.power, -1.0f) << "a rejected solve writes nothing";
        }
    }
}

TEST(AIShotLaunchMath, AFortyFiveDegreeShotLeavesAtTheSpeedThatLandsIt)
{
    Solution s;
    ASSERT_TRUE(AIShotLaunchMath::Solve(Gadget(0.5f, 0.0f, 0.0f, 100.0f), {0.0f, 0.0f}, {100.0f, 0.0f}, 45.0f, 0.0f,
                                        1, false, &s));
    // t^2 = 2 (0 - 100) / -0.5 = 400: 20 frames, 5 a frame along each axis.
    EXPECT_NEAR(s.velocity.x, 5.0f, 1e-4f);
    EXPECT_NEAR(s.velocity.y, 5.0f, 1e-4f);
    EXPECT_NEAR(s.power, std::sqrt(50.0f) / 100.0f, 1e-6f);
    EXPECT_TRUE(s.hasPowerRange);
}

TEST(AIShotLaunchMath, TheSpeedRangeTakesItsEndsAndOneSpeedAllowsTwoPercent)
{
    const float v = FortyFiveSpeed();
    struct Row
    {
        const char* name;
        float minSpeed;
        float maxSpeed;
        bool accepted;
        float power;
    };
    const Row rows[] = {
        {"at the least speed", v, v + 10.0f, true, 0.0f},
        {"at the most speed", v - 10.0f, v, true, 1.0f},
        {"below the least", v * 1.01f, v + 10.0f, false, 0.0f},
        {"one speed 1.9 % above", 0.0f + v * 1.019f, v * 1.019f, true, 1.0f},
        {"one speed 2.1 % above", v * 1.021f, v * 1.021f, false, 0.0f},
        {"one speed 1.9 % below", v * 0.981f, v * 0.981f, true, 1.0f},
        {"one speed 2.1 % below", v * 0.979f, v * 0.979f, false, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Solution s;
        const bool accepted = AIShotLaunchMath::Solve(Gadget(0.5f, 0.0f, row.minSpeed, row.maxSpeed), {0.0f, 0.0f},
                                                      {100.0f, 0.0f}, 45.0f, 0.0f, 1, false, &s);
        EXPECT_EQ(accepted, row.accepted);
        if (accepted)
        {
            EXPECT_NEAR(s.power, row.power, 1e-4f);
        }
    }
}

TEST(AIShotLaunchMath, AFixedSpeedGadgetLeavesAtItsMostAlongTheAim)
{
    Solution s;
    ASSERT_TRUE(AIShotLaunchMath::Solve(Gadget(0.5f, 0.0f, 0.0f, 8.0f), {0.0f, 0.0f}, {1.0f, 500.0f}, 0.0f, 0.0f, 0,
                                        true, &s));
    EXPECT_NEAR(s.velocity.x, -8.0f, 1e-5f) << "level, to the left";
    EXPECT_NEAR(s.velocity.y, 0.0f, 1e-5f);
    EXPECT_EQ(s.power, 1.0f);
}

TEST(AIShotLaunchMath, TheDropAimPointsFromTheLaunchAtTheTarget)
{
    struct Row
    {
        const char* name;
        XVector2f launch;
        XVector2f target;
        bool accepted;
        float aim;
    };
    const Row rows[] = {
        {"the same point", {5.0f, 5.0f}, {5.0f, 5.0f}, false, 0.0f},
        {"nearly above: straight down", {0.5f, 10.0f}, {0.0f, 0.0f}, true, 0.0f},
        {"nearly below: straight up", {-0.5f, -10.0f}, {0.0f, 0.0f}, true, 180.0f},
        {"level, target to the left", {10.0f, 0.0f}, {0.0f, 0.0f}, true, 90.0f},
        {"level, target to the right", {-10.0f, 0.0f}, {0.0f, 0.0f}, true, -90.0f},
        {"down at 45 degrees", {10.0f, 10.0f}, {0.0f, 0.0f}, true, 45.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        float aim = -1000.0f;
        EXPECT_EQ(AIShotLaunchMath::AimDrop(row.launch, row.target, &aim), row.accepted);
        if (row.accepted)
        {
            EXPECT_NEAR(aim, row.aim, 1e-4f);
        }
    }
}

TEST(AIShotLaunchMath, AGunKeepsItsAimWhenTheChangeIsWithinTheErrorForTheDistance)
{
    struct Row
    {
        const char* name;
        float aim;
        float distance;
        float expected;
    };
    // Error 3 at the accurate range 400; nearer, a tenth of it at least.
    const Row rows[] = {
        {"within the error at range", 31.0f, 400.0f, 30.0f},
        {"beyond the range counts as at it", 32.5f, 4000.0f, 30.0f},
        {"outside the error", 35.0f, 400.0f, 35.0f},
        {"close: a tenth of the error", 30.5f, 20.0f, 30.5f},
        {"close and tiny", 30.2f, 20.0f, 30.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AIShotLaunchMath::SnapGunAim(row.aim, 30.0f, 3.0f, 400.0f, row.distance), row.expected);
    }
}

// A path of three nodes over a corner (100 along x, then 50 along y), a node of no length
// between them, with the angles the nodes carry: each distance lands on its segment by its
// share, past the end on the last node, and a distance that is no positive number on the first.
TEST(AIShotLaunchMath, APointAlongAPathCrossesEachSegmentByItsShare)
{
    const XVector2f points[] = {{0.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 0.0f}, {100.0f, 50.0f}};
    const float angles[] = {0.0f, 10.0f, 30.0f, 40.0f};
    struct Row
    {
        const char* name;
        float distance;
        XVector2f at;
        float angle;
    };
    const Row rows[] = {
        {"the start", 0.0f, {0.0f, 0.0f}, 0.0f},
        {"a quarter of the first", 25.0f, {25.0f, 0.0f}, 2.5f},
        {"the corner", 100.0f, {100.0f, 0.0f}, 10.0f},
        {"past the node of no length", 110.0f, {100.0f, 10.0f}, 32.0f},
        {"the end", 150.0f, {100.0f, 50.0f}, 40.0f},
        {"past the end", 1e9f, {100.0f, 50.0f}, 40.0f},
        {"infinity", std::numeric_limits<float>::infinity(), {100.0f, 50.0f}, 40.0f},
        {"negative", -5.0f, {0.0f, 0.0f}, 0.0f},
        {"not a number", std::nanf(""), {0.0f, 0.0f}, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const AIShotLaunchMath::PathPoint p = AIShotLaunchMath::AlongPath(points, angles, 4, row.distance);
        EXPECT_FLOAT_EQ(p.at.x, row.at.x);
        EXPECT_FLOAT_EQ(p.at.y, row.at.y);
        EXPECT_FLOAT_EQ(p.angle, row.angle);
    }
    const AIShotLaunchMath::PathPoint one = AIShotLaunchMath::AlongPath(points, angles, 1, 50.0f);
    EXPECT_EQ(one.at.x, 0.0f) << "a path of one node is that node";
    const AIShotLaunchMath::PathPoint none = AIShotLaunchMath::AlongPath(nullptr, nullptr, 0, 50.0f);
    EXPECT_EQ(none.at.x, 0.0f);
    EXPECT_EQ(none.angle, 0.0f);
}

namespace
{
// Where a payload launched at velocity is when it comes down through the target's height: each
// step adds the pull (wind, gravity down), scales the velocity by the drag and moves by it, as
// the physics step moves a payload in the air.
XVector2f FlyStepwise(const Ballistics& b, XVector2f at, XVector2f velocity, float targetY)
{
    const float g = b.gravity * b.gravityScale;
    for (uint32_t step = 0; step < AIShotLaunchMath::kMaxFlightSteps; ++step)
    {
        velocity = {(velocity.x + b.wind) * b.drag, (velocity.y - g) * b.drag};
        at = {at.x + velocity.x, at.y + velocity.y};
        if (velocity.y < 0.0f && at.y <= targetY)
            return at;
    }
    return at;
}
} // namespace

// A payload that loses half a percent of its speed a step (the shells' and grenades' drag) must
// still come down on a distant target: a drag-free flight time sent the shells of a level's
// whole search 400 px short of the enemy.
TEST(AIShotLaunchMath, ADraggedShotComesDownOnTheTargetWhereTheDragFreeOneFallsShort)
{
    struct Case
    {
        float aim, wind;
        XVector2f target;
    };
    const Case cases[] = {
        {45.0f, 0.0f, {1370.0f, -48.0f}}, {55.0f, 0.0f, {1370.0f, -48.0f}}, {30.0f, 0.0f, {600.0f, 40.0f}},
        {60.0f, 0.01f, {-900.0f, -100.0f}}, {50.0f, -0.01f, {200.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        Ballistics b = Gadget(0.15f, c.wind, 0.96f, 40.0f);
        const int32_t facing = c.target.x < 0.0f ? 0 : 1;
        Solution plain;
        ASSERT_TRUE(AIShotLaunchMath::Solve(b, {0.0f, 0.0f}, c.target, c.aim, 0.0f, facing, false, &plain));
        b.drag = 0.995f;
        Solution dragged;
        ASSERT_TRUE(AIShotLaunchMath::Solve(b, {0.0f, 0.0f}, c.target, c.aim, 0.0f, facing, false, &dragged))
            << c.aim << " at " << c.target.x;
        EXPECT_GT(dragged.speed, plain.speed) << c.aim;
        EXPECT_NEAR(std::atan2(dragged.velocity.y, dragged.velocity.x), std::atan2(plain.velocity.y, plain.velocity.x),
                    1e-4f)
            << "along the aim";
        const XVector2f hit = FlyStepwise(b, {0.0f, 0.0f}, dragged.velocity, c.target.y);
        EXPECT_NEAR(hit.x, c.target.x, 16.0f) << c.aim << " at " << c.target.x;
        const XVector2f shortOf = FlyStepwise(b, {0.0f, 0.0f}, plain.velocity, c.target.y);
        EXPECT_GT(std::fabs(shortOf.x - c.target.x), std::fabs(hit.x - c.target.x)) << c.aim;
    }
}

// The dragged solve keeps the rejections: a flight longer than a test runs, an aim that cannot
// rise to the target, and a speed above the gadget's most.
TEST(AIShotLaunchMath, ADraggedSolveRejectsWhatNoFlightReaches)
{
    Ballistics b = Gadget(0.15f, 0.0f, 0.0f, 14.0f);
    b.drag = 0.995f;
    Solution s;
    EXPECT_FALSE(AIShotLaunchMath::Solve(b, {0.0f, 0.0f}, {3000.0f, 0.0f}, 45.0f, 0.0f, 1, false, &s)) << "too fast";
    EXPECT_FALSE(AIShotLaunchMath::Solve(b, {0.0f, 0.0f}, {100.0f, 400.0f}, 30.0f, 0.0f, 1, false, &s)) << "too steep";
    EXPECT_FALSE(AIShotLaunchMath::Solve(b, {0.0f, 0.0f}, {-300.0f, 0.0f}, 45.0f, 0.0f, 1, false, &s)) << "behind";
    b.maxSpeed = 1e6f;
    b.drag = 0.9f;
    EXPECT_FALSE(AIShotLaunchMath::Solve(b, {0.0f, 0.0f}, {1e5f, 0.0f}, 45.0f, 0.0f, 1, false, &s)) << "beyond any test";
}
