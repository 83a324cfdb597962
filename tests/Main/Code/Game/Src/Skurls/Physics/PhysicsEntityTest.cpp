// A body on the fixture land: probes and slopes over flat ground, a slope, a one-pixel step, a
// wall and nothing below; one ground probe per half second; placement up a solid column; a
// floater lifted out of the water; the body's block at its offsets.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "../Match/Stats/StatsTestKit.h"
#include "FixtureLand.h"
#include "PhysicsTestKit.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Physics/LandPhysicsEntity.h"

using namespace PhysicsTestKit;
using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
struct LandRound
{
    LandRound()
    {
        land = Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        land->Initialise();
    }
    // A box body standing on the surface at x: the lowest free y above the land there.
    HuxPtr<TestCrate> Standing(float x, float fromY)
    {
        HuxPtr<TestCrate> crate = round.Crate();
        crate->SetCollideWithGroups(1u << kGroup_Land);
        float y = fromY;
        while (crate->IsPositionBlocked({x, y}))
            y -= 1.0f;
        while (!crate->IsPositionBlocked({x, y + 1.0f}) && y < 2000.0f)
            y += 1.0f;
        crate->SetPosition({x, y});
        crate->StorePreviousState();
        return crate;
    }

    FixtureLand::Scene scene;
    PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
};
} // namespace

TEST(PhysicsEntityTest, TheLandBodySitsAtTheOriginPinned)
{
    LandRound world;
    EXPECT_EQ(world.land->GetCollisionGroup(), kGroup_Land);
    EXPECT_EQ(world.land->GetPhysicsBlock().maskId, 1u);
    EXPECT_EQ(world.land->GetPosition().x, 0.0f);
    EXPECT_EQ(world.land->GetPosition().y, 0.0f);
    EXPECT_TRUE(world.land->IsPinned());
    EXPECT_EQ(world.round.physics->GetGroupEntity(kGroup_Land, 0), world.land.Get());
}

TEST(PhysicsEntityTest, ProbesAndSlopesOnTheFixtureLand)
{
    LandRound world;
    struct Row
    {
        const char* name;
        float x, fromY, dx;
        int32_t probe;     // answer of one probe dx along, max up 2, max down 4
        float probeRise;   // y before less y after
        int32_t slopeAnswer;
        float slope;
    };
    const Row rows[] = {
        {"flat", FixtureLand::kFloorX, 100.0f, 1.0f, 1, 0.0f, 1, 0.0f},
        {"slope up to the right", FixtureLand::kSlopeX, 60.0f, 2.0f, 1, 1.0f, 1, -0.5f},
        {"against the wall", FixtureLand::kWallX - 8.0f, 100.0f, 1.0f, 0, 0.0f, 1, 0.0f},
        {"off the ledge", 600.0f, 50.0f, 8.0f, -1, 0.0f, 1, 0.0f},
    };
    for (const Row& row : rows)
    {
        HuxPtr<TestCrate> crate = world.Standing(row.x, row.fromY);
        float x = crate->GetPosition().x;
        float y = crate->GetPosition().y;
        const float startY = y;
        const int32_t answer = crate->ProbeCollision(row.dx, &x, &y, 2, 4, true, 0);
        EXPECT_EQ(answer, row.probe) << row.name;
        if (answer == 1)
        {
            EXPECT_EQ(startY - y, row.probeRise) << row.name;
        }
        if (answer != 0)
        {
            EXPECT_EQ(x, crate->GetPosition().x + row.dx) << row.name;
        }
        EXPECT_EQ(crate->GetLastProbeGroup(), answer == -1 ? 0 : kGroup_Land) << row.name;
    }
    // Across the one-pixel step: every probe succeeds, and exactly one rises, by one pixel.
    HuxPtr<TestCrate> walker = world.Standing(FixtureLand::kStepX - 30.0f, 100.0f);
    float wx = walker->GetPosition().x;
    float wy = walker->GetPosition().y;
    int rises = 0;
    for (int k = 0; k < 60; ++k)
    {
        const float before = wy;
        ASSERT_EQ(walker->ProbeCollision(1.0f, &wx, &wy, 2, 4, false, 0), 1) << k;
        EXPECT_GE(before - wy, 0.0f) << k;
        if (before - wy > 0.0f)
        {
            EXPECT_EQ(before - wy, 1.0f) << k;
            ++rises;
        }
    }
    EXPECT_EQ(rises, 1);
    // Slopes measured where a slope shows on both sides.
    HuxPtr<TestCrate> flat = world.Standing(FixtureLand::kFloorX, 100.0f);
    float slope = 9.0f;
    XVector2f statistics = {};
    EXPECT_EQ(flat->MeasureGroundSlope(flat->GetPosition(), 4, &slope, &statistics), 1);
    EXPECT_EQ(slope, 0.0f);
    EXPECT_EQ(statistics.y, 6.0f);
    HuxPtr<TestCrate> onSlope = world.Standing(FixtureLand::kSlopeX + 1.0f, 60.0f);
    EXPECT_EQ(onSlope->MeasureGroundSlope(onSlope->GetPosition(), 4, &slope, &statistics), 1);
    EXPECT_LT(slope, 0.0f) << "rising to the right: y falls";
    EXPECT_GE(slope, -1.0f);
    EXPECT_EQ(statistics.y, 6.0f);
}

TEST(PhysicsEntityTest, NothingBelowGivesNoGroundAndNoSlope)
{
    LandRound world;
    HuxPtr<TestCrate> crate = world.round.Crate();
    crate->SetCollideWithGroups(1u << kGroup_Land);
    crate->SetPosition({-3000.0f, -500.0f});
    float x = -3000.0f, y = -500.0f;
    EXPECT_EQ(crate->ProbeCollision(1.0f, &x, &y, 2, 4, true, 0), -1);
    EXPECT_EQ(y, -500.0f);
    EXPECT_EQ(x, -2999.0f);
    float slope = 5.0f;
    XVector2f statistics = {9.0f, 9.0f};
    // A column of air: every step is -1, so all six are taken with nothing risen.
    EXPECT_EQ(crate->MeasureGroundSlope(crate->GetPosition(), 4, &slope, &statistics), 1);
    EXPECT_EQ(slope, 0.0f);
    // Boxed in on both sides the first steps fail: no slope at all.
    HuxPtr<TestCrate> boxed = world.round.Crate();
    boxed->SetCollideWithGroups(1u << kGroup_Land);
    float bx = 1004.0f, by = 0.0f;
    EXPECT_EQ(boxed->ProbeCollision(1.0f, &bx, &by, 2, 4, false, 0), 0) << "inside the pillar";
    EXPECT_EQ(boxed->MeasureGroundSlope({1004.0f, 0.0f}, 2, &slope, &statistics), 0);
    EXPECT_EQ(statistics.x, 0.0f);
    EXPECT_EQ(statistics.y, 1.0f);
    EXPECT_EQ(slope, 0.0f);
}

TEST(PhysicsEntityTest, TheGroundIsProbedOncePerHalfSecond)
{
    LandRound world;
    HuxPtr<TestCrate> crate = world.Standing(FixtureLand::kFloorX, 100.0f);
    EXPECT_TRUE(crate->IsOnGround(false));
    EXPECT_EQ(crate->GetPhysicsBlock().groundTimer, 0.0f);
    // Lifted into the air: the cache still says ground until half a second has passed.
    crate->SetPosition({FixtureLand::kFloorX, 0.0f});
    int frames = 0;
    while (crate->IsOnGround(false) && frames < 60)
    {
        world.round.harness.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "0.5 s of logic steps";
    // Back on the floor: the cache holds "air" until the check is invalidated.
    crate->SetPosition(world.Standing(FixtureLand::kFloorX, 100.0f)->GetPosition());
    EXPECT_FALSE(crate->IsOnGround(false));
    crate->InvalidateGroundCheck();
    EXPECT_TRUE(crate->IsOnGround(false));
}

TEST(PhysicsEntityTest, PlacementClimbsASolidColumnAndStopsAboveTheMap)
{
    LandRound world;
    HuxPtr<TestCrate> crate = world.round.Crate();
    // Into the floor: it climbs to the first free pixel above.
    crate->PlaceAtWorldPosition({FixtureLand::kFloorX, -110.0f}, 0x1234u);
    const float y = crate->GetPosition().y;
    EXPECT_LT(y, FixtureLand::kFloorTop);
    EXPECT_FALSE(crate->IsPositionBlockedBy({FixtureLand::kFloorX, y}, 1u << kGroup_Land, false));
    EXPECT_TRUE(crate->IsPositionBlockedBy({FixtureLand::kFloorX, y + 1.0f}, 1u << kGroup_Land, false));
    EXPECT_EQ(crate->GetCollideWithGroups(), 0x1234u);
    EXPECT_EQ(crate->GetWorldPosition().y, -y);
    // Inside the pillar, which reaches the map's top: the climb ends above the map.
    HuxPtr<TestCrate> column = world.round.Crate();
    column->SetPosition({-3000.0f, -3000.0f});
    column->PlaceAtWorldPosition({1004.0f, 0.0f}, 0u);
    EXPECT_LT(column->GetPosition().y, -2048.0f);
}

TEST(PhysicsEntityTest, AFloaterThreePixelsUnderRisesToOneAbove)
{
    LandRound world;
    FixtureLand::Scene::SetWater(-100.0f);
    HuxPtr<TestCrate> crate = world.round.Crate();
    crate->SetFloatsOnWater(true);
    crate->SetCollideWithGroups(1u << kGroup_Land);
    // Only the lift moves it: the frame's step adds no fall.
    crate->SetGravityScale(0.0f);
    // Its box's bottom 3 pixels under the surface (landscape y grows downwards).
    const WS_Rect at = crate->GetCollisionMask()->GetWorldRect(0.0f, 0.0f);
    const float bottomBelowCentre = -at.bottom;
    crate->SetPosition({-3000.0f, -100.0f + 3.0f - bottomBelowCentre});
    crate->StorePreviousState();
    world.round.harness.Frame();
    EXPECT_TRUE(crate->WasLiftedByWater());
    const WS_Rect after = crate->GetCollisionMask()->GetWorldRect(crate->GetPosition().x, crate->GetPosition().y);
    EXPECT_EQ(after.bottom, 100.0f + 1.0f) << "the bottom one pixel above the surface (world y up)";
}

TEST(PhysicsEntityTest, TheBlockHoldsEachFieldAtItsOffset)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate(kGroup_Crate, 3, false);
    std::vector<uint8_t> made = Saved(crate.Get());
    ASSERT_EQ(made.size(), 1456u + 44u + crate->BaseEntity::GetSnapshotSize(0));
    EXPECT_EQ(made[0], PhysicsEntity::kA_Pushable | PhysicsEntity::kA_Collidable);
    EXPECT_EQ(made[2], 0xCD);
    EXPECT_EQ(made[3], 0xCD);
    EXPECT_EQ(At<float>(made, 536), 1e16f);
    EXPECT_EQ(At<float>(made, 540), 1e16f);
    EXPECT_EQ(At<int32_t>(made, 544), crate->GetPhysicsBlock().physicsIndex);
    EXPECT_EQ(At<float>(made, 612), 1.0f);
    EXPECT_EQ(At<float>(made, 736), -1.0f);
    EXPECT_EQ(made[708 + 1], 0xCD);
    EXPECT_EQ(made[1440 + 1], 0xCD);
    EXPECT_EQ(made[1452 + 1], 0xCD);
    EXPECT_EQ(At<int32_t>(made, 1432), -1);

    crate->SetPosition({3.5f, -7.25f});
    crate->SetVelocity({0.5f, 2.0f});
    crate->SetMass(2.5f);
    crate->SetRopeDrag(4.0f);
    crate->SetCollision(kGroup_Mine, 5);
    const std::vector<uint8_t> saved = Saved(crate.Get());
    EXPECT_EQ(At<float>(saved, 564), 3.5f);
    EXPECT_EQ(At<float>(saved, 568), -7.25f);
    EXPECT_EQ(At<float>(saved, 588), 0.5f);
    EXPECT_EQ(At<float>(saved, 592), 2.0f);
    EXPECT_EQ(At<float>(saved, 628), 2.5f);
    EXPECT_EQ(At<float>(saved, 684), 1.0f) << "rope drag held to 0..1";
    EXPECT_EQ(At<int32_t>(saved, 4), kGroup_Mine);
    EXPECT_EQ(At<uint32_t>(saved, 620), 5u);
    EXPECT_EQ(At<int32_t>(saved, 1456 + 16), -1) << "the damage block follows: max health after a reset";

    HuxPtr<TestCrate> other = round.Crate(kGroup_Crate, 3, false);
    other->LoadSnapshot(saved.data());
    EXPECT_EQ(Saved(other.Get()), saved);
    for (uint32_t at : {1455u, 1456u, 1499u})
        EXPECT_STREQ(crate->GetSnapshotFieldName(at), "TestCrate") << at;
    EXPECT_STREQ(crate->GetSnapshotFieldName(1500), crate->BaseEntity::GetSnapshotFieldName(0));
}

TEST(PhysicsEntityTest, TimersAndFrictionScale)
{
    PhysicsRound round("GameVars = { WorldFriction = 0.7; }");
    HuxPtr<TestCrate> crate = round.Crate();
    crate->SetFrictionScale(2.0f);
    EXPECT_EQ(crate->GetPhysicsBlock().friction, 1.0f);
    crate->SetFrictionScale(-1.0f);
    EXPECT_EQ(crate->GetPhysicsBlock().friction, 0.0f);
    crate->SetFrictionScale(1.0f);
    EXPECT_EQ(crate->GetPhysicsBlock().friction, 0.7f);
    const float step = DestructibleEntity::kLogicStep;
    const struct
    {
        float before, ticked, advanced;
    } rows[] = {{-1.0f, -1.0f, -1.0f}, {0.0f, 0.0f, step}, {-0.5f, -0.5f, -0.5f + step},
                {step * 0.5f, 0.0f, step * 1.5f}, {1.0f, 1.0f - step, 1.0f + step}};
    for (const auto& row : rows)
    {
        float t = row.before;
        TickTimer(t);
        EXPECT_EQ(t, row.ticked) << row.before;
        t = row.before;
        AdvanceTimer(t);
        EXPECT_EQ(t, row.advanced) << row.before;
    }
}

TEST(PhysicsEntityTest, ABodyThatDiesLeavesItsGroupThenIsRemoved)
{
    PhysicsRound round;
    HuxPtr<TestCrate> crate = round.Crate();
    crate->Kill();
    EXPECT_FALSE(crate->IsReadyForRemoval());
    round.harness.Frame();
    EXPECT_EQ(round.physics->GetActiveCount(), 0u);
    EXPECT_TRUE(crate->IsReadyForRemoval());
    round.harness.Frame();
    EXPECT_EQ(crate->GetLifeState(), DestructibleEntity::kLife_Dead);
    EXPECT_NE(crate->GetDebugDescription().Find("(T=Crate["), -1);
}

// The no-drown flag: a body that sets it passes the drowning line alive (its own logic ends it),
// one that clears it again drowns there.
TEST(PhysicsEntityTest, TheNoDrownFlagKeepsABodyAliveBelowTheDrowningLine)
{
    struct Row
    {
        bool noDrown;
        bool survives;
    };
    const Row rows[] = {{false, false}, {true, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.noDrown ? "no drown" : "drowns");
        PhysicsRound round;
        const float line = LandscapeMan::GetDrowningLine(true);
        HuxPtr<TestCrate> crate = round.Crate();
        crate->SetHealth(80);
        crate->SetPinned(true);
        crate->SetNoDrown(true);
        crate->SetNoDrown(row.noDrown);
        EXPECT_EQ(crate->CanDrown(), !row.noDrown);
        EXPECT_EQ((crate->GetPhysicsBlock().flagsB & PhysicsEntity::kB_NoDrown) != 0, row.noDrown);
        crate->SetPosition({0.0f, line + 40.0f});
        crate->StorePreviousState();
        round.harness.Frame();
        EXPECT_EQ(crate->GetLifeState() == DestructibleEntity::kLife_Alive, row.survives);
        EXPECT_EQ(crate->GetPendingDamageInSlot(1), row.survives ? 0 : 80);
    }
}
