// A poison cloud in the real world with the round's own creatures: its lifetime at the fallback
// rate, the radius it poisons within (at most, not below), the first poison kept, its wander
// with no wind, a spawn inside the land, and a maximum radius below the minimum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PoisonPayload.h"

using MissileTestKit::MissileRound;

namespace
{
// A cloud that stays where it is put: no drag left over, no lift.
std::string Cloud(uint32_t minRadius, uint32_t maxRadius, uint32_t points = 5, const std::string& extra = "")
{
    // A variance of 0 fixes the growth rate, so a test can reason about exact radii. Passing the
    // same number as minimum and maximum holds the radius constant however far the cloud has
    // grown.
    return "PoisonGrowthRateBase = 0.001; PoisonGrowthRateVariance = 0; PoisonMinRadius = " +
           std::to_string(minRadius) + "; PoisonMaxRadius = " + std::to_string(maxRadius) +
           "; PoisonPoints = " + std::to_string(points) + "; PoisonDrag = 0; PoisonLift = 0; " + extra;
}

// Straight above the creature, the gap between the cloud and the top of its box.
XVector2f Above(Skurl* creature, float gap)
{
    // The y axis points down, so subtracting moves up. For a creature at y 100 with a box 16 high
    // and a gap of 20, the cloud goes to 100 - 8 - 20 = 72.
    const XVector2f at = creature->GetPosition();
    return {at.x, at.y - creature->GetCollisionExtents().y / 2.0f - gap};
}

PoisonPayload* Release(MissileRound& r, XVector2f at)
{
    return r.Launch<PoisonPayload>(MissileRound::Describe(kPayload_Poison, at, {0.0f, 0.0f}));
}

TEST(PoisonPayloadTest, ARateAtOrBelowZeroBecomesTheFallbackAndTheCloudLives67Frames)
{
    MissileRound r({{"Poison", std::string("PoisonGrowthRateBase = -1; PoisonGrowthRateVariance = 0; PoisonMinRadius = 1; "
                               "PoisonMaxRadius = 2; PoisonDrag = 0;")}});
    PoisonPayload* cloud = Release(r, MissileTestKit::kSky);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetPoisonBlock().growthRate, PoisonPayload::kFallbackGrowthRate);
    EXPECT_EQ(r.FramesUntilGone(cloud, 200), 67);
}

TEST(PoisonPayloadTest, ACreatureExactlyAtTheRadiusIsPoisonedAndOneFurtherIsNot)
{
    struct Row
    {
        float gap;
        bool poisoned;
    };
    // With a radius of 20, the first row sits on the limit and must count as inside, the second is
    // half a pixel beyond it, and the third is well within.
    const Row rows[] = {{20.0f, true}, {20.5f, false}, {5.0f, true}};
    for (const Row& row : rows)
    {
        // A new round for each row keeps poison given in one row from showing up in the next.
        MissileRound r({{"Poison", Cloud(20, 20)}});
        Skurl* creature = r.round.Creature(0);
        ASSERT_NE(creature, nullptr);
        ASSERT_FALSE(creature->IsPoisoned());
        ASSERT_NE(Release(r, Above(creature, row.gap)), nullptr);
        r.Frames(2);
        EXPECT_EQ(creature->IsPoisoned(), row.poisoned) << "gap " << row.gap;
        // The 5 is the default points value of Cloud, which the definition above leaves unchanged.
        EXPECT_EQ(creature->GetSkurlBlock().poison, row.poisoned ? 5 : 0);
        EXPECT_FALSE(r.round.Creature(1)->IsPoisoned()) << "its team-mate is far away";
    }
}

TEST(PoisonPayloadTest, ACreatureAlreadyPoisonedKeepsItsFirstAmount)
{
    MissileRound r({{"Poison", Cloud(20, 20, 5)}});
    Skurl* creature = r.round.Creature(0);
    ASSERT_NE(Release(r, Above(creature, 10.0f)), nullptr);
    r.Frames(2);
    ASSERT_EQ(creature->GetSkurlBlock().poison, 5);
    // The new row differs from the first in its points alone, so the amount on the creature tells
    // which cloud it came from.
    r.Define("Poison", Cloud(20, 20, 9));
    // A second cloud reads its definition when it is released.
    PoisonPayload* second = Release(r, Above(creature, 5.0f));
    ASSERT_NE(second, nullptr);
    // Without this check the final 5 could simply mean that the second cloud also carried 5.
    EXPECT_EQ(second->GetPoisonBlock().points, 9u);
    r.Frames(3);
    // Still 5: the second dose neither replaces the first, which would give 9, nor adds to it,
    // which would give 14.
    EXPECT_EQ(creature->GetSkurlBlock().poison, 5);
}

TEST(PoisonPayloadTest, WithoutWindAndWithDragOneTheCloudStillWandersAQuarterAtMostAFrame)
{
    // The loop below reads the cloud on each of its 60 frames without asking whether it is alive,
    // so a faster growth rate here must still let it outlast them.
    MissileRound r({{"Poison", std::string("PoisonGrowthRateBase = 0.005; PoisonMinRadius = 1; PoisonMaxRadius = 2; "
                               "PoisonDrag = 1; PoisonLift = 0;")}});
    PoisonPayload* cloud = Release(r, MissileTestKit::kSky);
    ASSERT_NE(cloud, nullptr);
    const float wind = BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetInstance()->GetWindStrength(true)
                                                                : 0.0f;
    XVector2f last = cloud->GetVelocity();
    bool moved = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        r.round.Frame();
        const XVector2f v = cloud->GetVelocity();
        // Half the wind is taken off the sideways change, which leaves the random part. With a
        // wind of 0.2, a step from 1.0 to 1.3 leaves 0.3 - 0.1 = 0.2, within the quarter allowed.
        const float dx = v.x - last.x - 0.5f * wind;
        const float dy = v.y - last.y;
        EXPECT_LE(std::fabs(dx), 0.25f) << "frame " << frame;
        EXPECT_LE(std::fabs(dy), 0.25f) << "frame " << frame;
        // The limits above would also hold for a cloud that never changed its velocity, so at
        // least one frame has to show a change.
        moved = moved || dx != 0.0f || dy != 0.0f;
        // Each change is measured from the frame before; the quarter limits a single step, not the
        // total drift.
        last = v;
    }
    EXPECT_TRUE(moved);
    EXPECT_NE(cloud->GetPosition().x, MissileTestKit::kSky.x) << "it wandered";
}

TEST(PoisonPayloadTest, ACloudReleasedInsideTheLandIsKilledAtOnceAndPoisonsNobody)
{
    MissileRound r({{"Poison", Cloud(200, 200)}});
    // Adding 10 to the floor's top goes down into the land. The launch still returns the cloud, so
    // its death shows in its state and not as a null pointer.
    PoisonPayload* cloud = Release(r, {MissileTestKit::kFloorX, MissileTestKit::kFloorTop + 10.0f});
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(MissileTestKit::IsAlive(cloud));
    r.Frames(2);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_FALSE(r.round.Creature(i)->IsPoisoned());
}

TEST(PoisonPayloadTest, AMaximumBelowTheMinimumKeepsTheMinimumRadius)
{
    // In 32-bit unsigned arithmetic 10 - 40 gives 4294967266, so a radius grown by that difference
    // would reach every creature in the round.
    MissileRound r({{"Poison", Cloud(40, 10)}});
    Skurl* creature = r.round.Creature(0);
    PoisonPayload* cloud = Release(r, Above(creature, 50.0f));
    ASSERT_NE(cloud, nullptr);
    // A wrapped difference would show only once growth has had some effect, hence the frames
    // before the radius is read.
    r.Frames(20);
    EXPECT_EQ(cloud->GetRadius(), 40.0f);
    EXPECT_FALSE(creature->IsPoisoned()) << "50 pixels away from a 40-pixel cloud";
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_FALSE(r.round.Creature(i)->IsPoisoned()) << "the difference never wraps round";
}

TEST(PoisonPayloadTest, ALoadedCloudWhoseGrowthCouldNeverEndStillDies)
{
    struct Row
    {
        float growth;
        float rate;
        // For the bad rates this is the lifetime at the fallback rate, 67 frames as in the first
        // test. A growth that is no number has to end the cloud within one frame.
        int framesAtMost;
        const char* what;
    };
    const float nan = std::nanf("");
    const float inf = HUGE_VALF;
    // Comparisons such as >= are false for NaN, so an end test written that way would never fire
    // for it.
    const Row rows[] = {{0.0f, 0.0f, 67, "a rate of 0"},        {0.0f, -1.0f, 67, "a negative rate"},
                        {0.0f, nan, 67, "a rate that is no number"}, {0.0f, inf, 67, "an endless rate"},
                        {nan, 0.001f, 1, "a growth that is no number"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"Poison", Cloud(20, 20)}});
        PoisonPayload* cloud = Release(r, MissileTestKit::kSky);
        ASSERT_NE(cloud, nullptr);
        std::vector<uint8_t> bytes = PayloadTestKit::Save(*cloud);
        // The offsets are counted from the start of the saved bytes, which holds only while this
        // block comes first in the save. The cloud is released with good values and broken here,
        // so the load path alone has to cope with them.
        std::memcpy(bytes.data() + offsetof(PoisonPayload::Block, growth), &row.growth, sizeof(float));
        std::memcpy(bytes.data() + offsetof(PoisonPayload::Block, growthRate), &row.rate, sizeof(float));
        cloud->LoadSnapshot(bytes.data());
        cloud->PostSnapshotLoad();
        EXPECT_LE(r.FramesUntilGone(cloud, 1000), row.framesAtMost);
        // Checked apart from the frame count, so that reaching the 1000-frame cap cannot pass for
        // a death.
        EXPECT_FALSE(MissileTestKit::IsAlive(cloud));
    }
}
} // namespace

