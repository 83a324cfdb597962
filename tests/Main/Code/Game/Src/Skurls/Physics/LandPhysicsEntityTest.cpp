// The world's own bodies, the land and the ocean, made by class id under the round and walked
// every frame: whatever the world's floor depth and however high the water stands, they never
// drown, so the ocean stays in its group and keeps answering the queries of floating bodies.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Physics/OceanPhysicsEntity.h"
#include "WorldSystem/Driver/WS_System.h"

using namespace PhysicsTestKit;
using MatchHarness::Harness;

TEST(LandPhysicsEntityTest, TheWorldsBodiesStayInTheirGroupsOverARoundWithAFloorDepthOfZero)
{
    PhysicsRound round;
    WS_System* world = WS_System::GetInstance();
    ASSERT_NE(world, nullptr);
    const WS_Rect bounds = world->GetWorldBounds();
    const float depth = world->GetFloorDepth();
    // No world loaded its bounds: the drowning line is the bottom edge itself.
    world->SetWorldBounds(WS_Rect{-4096.0f, 2048.0f, 4096.0f, -2048.0f}, 0.0f);
    HuxPtr<LandPhysicsEntity> land = round.harness.Attach<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
    HuxPtr<OceanPhysicsEntity> ocean = round.harness.Attach<OceanPhysicsEntity>(CLSID_OceanPhysicsEntity);
    ASSERT_TRUE(land && ocean);
    land->Initialise();
    ocean->Initialise();
    struct Row
    {
        float waterLandscapeY;
        const char* what;
    };
    // The water at the drowning line (the ocean's middle on it), then risen far above it.
    const Row rows[] = {{2048.0f, "the water down at the drowning line"}, {-1500.0f, "the water risen high"}};
    for (const Row& row : rows)
    {
        BaseTurnStats::SetWaterLevel(false, -row.waterLandscapeY);
        for (int frame = 0; frame < 90; ++frame)
            round.harness.Frame();
        EXPECT_FALSE(ocean->IsDead()) << row.what;
        EXPECT_FALSE(land->IsDead()) << row.what;
        EXPECT_EQ(ocean->GetCollisionGroup(), kGroup_OceanCollidable) << row.what;
        EXPECT_EQ(round.physics->GetGroupEntity(kGroup_OceanCollidable, 0), ocean.Get()) << row.what;
        EXPECT_EQ(round.physics->GetGroupEntity(kGroup_Land, 0), land.Get()) << row.what;
        EXPECT_EQ(land->GetPendingDamage() + ocean->GetPendingDamage(), 0) << row.what;
    }
    BaseTurnStats::SetWaterLevel(false, -2048.0f);
    world->SetWorldBounds(bounds, depth);
}
