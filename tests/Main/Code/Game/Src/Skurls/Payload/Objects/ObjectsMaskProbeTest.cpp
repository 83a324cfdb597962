// The placed objects with the named collision masks of the shipped game options, in the real
// turn round and from the data set's rows: each body has the size its mask names, a dropped
// barrel comes to rest on the land and one dropped over the sea sinks, and a magnet resting on
// the land pulls a mine of the data set's row lying beside it, neither held in place.
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectsTestKit.h"

using namespace ObjectsTestKit;

namespace
{
TEST(ObjectsMaskProbeTest, EachObjectHasTheSizeOfTheMaskItsRowAndTheShippedOptionsGive)
{
    struct Row
    {
        uint32_t kind;
        int32_t width;
        int32_t height;
    };
    // The mine's box is the game's own; the others are the shipped options' rectangles.
    const Row rows[] = {{kPayload_Mine, 14, 10},
                        {kPayload_TankMine, 18, 8},
                        {kPayload_OilBarrel, 20, 28},
                        {kPayload_Electromagnet, 30, 24}};
    ObjectRound r;
    float x = 1500.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind);
        BasePayload* payload = r.Place<BasePayload>(ObjectRound::Describe(row.kind, {x, 0.0f}));
        x += 60.0f;
        ASSERT_NE(payload, nullptr);
        const CollisionMask* mask = payload->GetCollisionMask();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->GetWidth(), row.width);
        EXPECT_EQ(mask->GetHeight(), row.height);
    }
}

TEST(ObjectsMaskProbeTest, ADroppedBarrelRestsOnTheLandAndOneDroppedOverTheSeaSinks)
{
    ObjectRound r;
    // Above the lower floor, and past its end where only the sea lies below.
    BarrelPayload* landed =
        r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, float(kLowerTop) - 60.0f}));
    BarrelPayload* sunk = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {2000.0f, 200.0f}));
    ASSERT_NE(landed, nullptr);
    ASSERT_NE(sunk, nullptr);
    r.Frames(240);

    ASSERT_TRUE(IsAlive(landed));
    EXPECT_FALSE(landed->IsSinking());
    const float bottom = landed->GetPosition().y + 14.0f;
    EXPECT_LE(std::fabs(bottom - float(kLowerTop)), 2.0f) << "its box stands on the floor, at " << bottom;
    EXPECT_EQ(landed->GetPosition().x, kLowerFloorX) << "it fell straight";

    // Drowned by now, or still sinking below the surface.
    if (IsAlive(sunk))
    {
        EXPECT_TRUE(sunk->IsSinking());
        EXPECT_GT(sunk->GetPosition().y, kWater);
    }
    EXPECT_EQ(sunk->GetCollideWithGroups(), BarrelPayload::kOceanOnly);
    EXPECT_EQ(r.explosions(), 0) << "neither went off";
}

TEST(ObjectsMaskProbeTest, AMagnetRestingOnTheLandPullsAMineOfTheDataSetsRowTowardsItself)
{
    ObjectRound r;
    PayloadSpawnDesc placed = ObjectRound::Describe(kPayload_Electromagnet, {1700.0f, float(kLowerTop) - 30.0f});
    placed.MagnetAttract = 1;
    placed.MagnetPermanent = 1;
    ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(placed);
    ASSERT_NE(magnet, nullptr);
    r.Frames(120);
    ASSERT_TRUE(IsAlive(magnet));
    const XVector2f rested = magnet->GetPosition();
    EXPECT_LE(std::fabs(rested.y + 12.0f - float(kLowerTop)), 2.0f) << "the magnet stands on the floor";

    MinePayload* mine =
        r.Place<MinePayload>(ObjectRound::Describe(kPayload_Mine, {1790.0f, float(kLowerTop) - 5.0f}));
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->IsMagnetic()) << "the shipped row makes mines magnetic";
    const float from = mine->GetPosition().x;
    int pulled = 0;
    for (int i = 0; i < 180; ++i)
    {
        r.Frames(1);
        if (mine->WasMagnetised())
            ++pulled;
    }
    EXPECT_GT(pulled, 0) << "the field reached the mine";
    EXPECT_LT(mine->GetPosition().x, from - 10.0f) << "and drew it towards the magnet";
    EXPECT_GT(mine->GetPosition().x, rested.x) << "it stops at the magnet, not through it";
    EXPECT_EQ(magnet->GetPosition().x, rested.x) << "the pulled mine does not bump the magnet";
}
} // namespace
