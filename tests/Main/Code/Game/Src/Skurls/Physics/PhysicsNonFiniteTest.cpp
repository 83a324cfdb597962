// Points, epicentres, magnets, moves and bodies that are no numbers (NaN) or infinitely far: each
// row puts the value in one coordinate of each query's point or body, and the row of 0 shows the
// same queries finding what lies there. A position that is not finite lies in no body, is never
// moved to, and a mask placed there overlaps nothing (never the origin, where truncation puts it).
#include <gtest/gtest.h>

#include <limits>

#include "LandWorld.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"

using namespace PhysicsTestKit;

namespace
{
constexpr float kY = -300.0f; // in the air above the fixture's step
constexpr uint32_t kCrates = 1u << kGroup_Crate;
constexpr uint32_t kMagnets = 1u << kGroup_Electromagnet;

struct Row
{
    float value;
    bool found;
    const char* what;
};

const Row kRows[] = {
    {0.0f, true, "0: the control"},
    {std::numeric_limits<float>::quiet_NaN(), false, "NaN"},
    {std::numeric_limits<float>::infinity(), false, "+infinity"},
    {-std::numeric_limits<float>::infinity(), false, "-infinity"},
};

HuxPtr<TestCrate> Body(LandWorld& world, float x, int32_t group = kGroup_Crate)
{
    HuxPtr<TestCrate> body = world.Box(x, kY, kCrates, group);
    body->SetHealth(100);
    body->SetPosition({x, kY});
    body->StorePreviousState();
    // Never stepped; two frames make its position the previous frame position explosions read.
    body->SetPinned(true);
    return body;
}

// An explosion of radius 40 at the landscape point.
ExplosionDesc Blast(float x, float y)
{
    ExplosionDesc blast;
    blast.epicentre[0] = x;
    blast.epicentre[1] = y;
    blast.shockRangeMax = 40.0f;
    blast.pushRangeMax = 40.0f;
    blast.ComputeRadius();
    return blast;
}
} // namespace

TEST(PhysicsNonFiniteTest, APointOrBodyThatIsNotFiniteLiesInNothing)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.what);
        const float v = row.value;
        {
            // The point is the value; the body is at the origin.
            LandWorld world;
            HuxPtr<TestCrate> body = Body(world, 0.0f);
            world.round.harness.Frames(2);
            EXPECT_EQ(body->GetDistanceSquared({v, kY}) <= 0.0f, row.found) << "distance";
            EXPECT_EQ(world.round.physics->FindEntityAtPoint({v, -kY}, kCrates) == body.Get(), row.found);
            EXPECT_EQ(world.round.physics->FindEntityInRadius({v, -kY}, kCrates, nullptr, nullptr, 10.0f) == body.Get(),
                      row.found);
            const ExplosionDesc blast = Blast(v, kY);
            EXPECT_EQ(blast.IsInRange(body.Get()), row.found) << "epicentre";
            world.round.physics->ApplyExplosion(blast);
            EXPECT_EQ(body->explosions, row.found ? 1 : 0) << "epicentre";
        }
        {
            // The body is at the value; the point is the origin.
            LandWorld world;
            HuxPtr<TestCrate> body = Body(world, v);
            HuxPtr<TestCrate> magnet = Body(world, v, kGroup_Electromagnet);
            HuxPtr<TestCrate> mover = Body(world, 0.0f, kGroup_Misc);
            world.round.harness.Frames(2);
            EXPECT_EQ(body->GetDistanceSquared({0.0f, kY}) <= 0.0f, row.found) << "distance";
            EXPECT_EQ(world.round.physics->FindEntityAtPoint({0.0f, -kY}, kCrates) == body.Get(), row.found);
            EXPECT_EQ(world.round.physics->FindEntityInRadius({0.0f, -kY}, kMagnets, nullptr, nullptr, 500.0f) ==
                          magnet.Get(),
                      row.found)
                << "a magnet there";
            const ExplosionDesc blast = Blast(0.0f, kY);
            world.round.physics->ApplyExplosion(blast);
            EXPECT_EQ(body->explosions, row.found ? 1 : 0) << "a body there";
            EXPECT_EQ(world.round.physics->FindCollisionAt(mover.Get(), {0.0f, kY}, true) == body.Get(), row.found)
                << "an obstacle there";
            const CollisionMask* mask = mover->GetCollisionMask();
            ASSERT_NE(mask, nullptr);
            EXPECT_EQ(mask->Overlaps({0.0f, kY}, mask, {v, kY}), row.found);
            EXPECT_EQ(mask->Overlaps({v, kY}, mask, {0.0f, kY}), row.found);
            EXPECT_EQ(mask->Overlaps({0.0f, v}, mask, {0.0f, 0.0f}), v == 0.0f) << "the mask itself at the value";
        }
        {
            // A move to the value, along either axis, in the free air.
            LandWorld world;
            HuxPtr<TestCrate> body = Body(world, -50.0f);
            EXPECT_EQ(body->TryMoveTo({v, kY}), row.found);
            EXPECT_EQ(body->TryMoveTo({-50.0f, v == 0.0f ? kY : v}), row.found);
            const XVector2f at = body->GetPosition();
            EXPECT_EQ(at.x, -50.0f);
            EXPECT_EQ(at.y, kY) << "a refused move leaves the body where it was";
        }
    }
}
