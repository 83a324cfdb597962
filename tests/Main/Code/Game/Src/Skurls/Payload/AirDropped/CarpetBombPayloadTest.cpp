// The carpet bomb's randomised bounce: the kick off each side as a table (off the ground straight
// from the drawn offsets, off a wall at most 45 degrees from the vertical), in the real world the
// kick of a bomb lying still before any landing (as from the ground, whatever its pool slot held),
// each frame while it lies still, divided by one more with every bounce made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "../MissileTestKit.h"
#include "Skurls/Sound/BaseSound.h"

using MissileTestKit::MissileRound;

namespace
{
std::string Carpet(const std::string& extra, bool randomise = true)
{
    return std::string("Mass = 1; LaunchForce = 1; GravityResponse = 0; WindResponse = 0; AirFriction = 1; "
                       "BouncePowerX = 4; BouncePowerY = 6; TrailSound = \"Fall\"; ") +
           (randomise ? "RandomiseBounce = true; " : "RandomiseBounce = false; ") +
           (extra.find("BounceCount") == std::string::npos ? "BounceCount = 4; " : "") + extra;
}

// Side 3 (the ground) leaves at (-X (a - 0.5), -Y (0.5 + b)): the offsets a - 0.5 and -0.5 - b
// are what the block holds, the powers X and -Y what the bomb keeps.
TEST(CarpetBombPayloadTest, OffTheGroundTheKickIsThePowersTimesTheDrawnOffsets)
{
    struct Row
    {
        float a;
        float b;
        float powerX;
        float powerY;
    };
    const Row rows[] = {{0.0f, 0.0f, 4.0f, 6.0f}, {1.0f, 1.0f, 4.0f, 6.0f}, {0.25f, 0.75f, 3.0f, 2.5f},
                        {0.5f, 0.5f, 1.0f, 1.0f}, {0.9f, 0.1f, 7.0f, 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "a " << row.a << " b " << row.b);
        const XVector2f v = CarpetBombPayload::BounceVelocity(3, row.a - 0.5f, -0.5f - row.b, row.powerX, -row.powerY);
        EXPECT_EQ(v.x, -row.powerX * (row.a - 0.5f));
        EXPECT_EQ(v.y, -row.powerY * (0.5f + row.b));
    }
}

TEST(CarpetBombPayloadTest, OffAWallTheKickLeavesAtMostFortyFiveDegreesFromTheVertical)
{
    for (const int32_t side : {2, 4})
        for (float a = 0.0f; a <= 1.0f; a += 0.125f)
            for (float b = 0.0f; b <= 1.0f; b += 0.125f)
            {
                SCOPED_TRACE(testing::Message() << "side " << side << " a " << a << " b " << b);
                const XVector2f v = CarpetBombPayload::BounceVelocity(side, a - 0.5f, -0.5f - b, 4.0f, -6.0f);
                // Off side 2 to the left, off side 4 to the right; a kick with no upward part
                // keeps the clamp's sliver of 1e-9.
                EXPECT_TRUE(side == 2 ? v.x <= 1e-9f : v.x >= -1e-9f) << v.x;
                EXPECT_LE(std::fabs(v.x), std::fabs(v.y) + 1e-9f) << v.x << ", " << v.y;
            }
}

// A loaded block may hold any side: it turns by whole quarter turns round the four, with no
// overflow at the ends of the range.
TEST(CarpetBombPayloadTest, ASideFromALoadedBlockTurnsRoundTheFourWithoutOverflow)
{
    struct Row
    {
        int32_t side;
        int32_t same;
    };
    const Row rows[] = {{5, 1}, {0, 4}, {-1, 3}, {7, 3}, {INT32_MIN, 4}, {INT32_MAX, 3}, {int32_t(0xCDCDCDCD), 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.side);
        const XVector2f v = CarpetBombPayload::BounceVelocity(row.side, 0.25f, -0.75f, 4.0f, -6.0f);
        const XVector2f same = CarpetBombPayload::BounceVelocity(row.same, 0.25f, -0.75f, 4.0f, -6.0f);
        // The wall clamps belong to sides 2 and 4 alone.
        if (row.same == 2 || row.same == 4)
        {
            EXPECT_TRUE(std::isfinite(v.x));
            EXPECT_EQ(v.y, same.y);
        }
        else
        {
            EXPECT_EQ(v.x, same.x);
            EXPECT_EQ(v.y, same.y);
        }
    }
}

// A bomb whose pool slot holds another side (or garbage) from before is still kicked as from
// the ground when it lies still before its first landing of this drop.
TEST(CarpetBombPayloadTest, ABombStillBeforeAnyLandingIsKickedAsFromTheGround)
{
    for (const int32_t before : {1, 2, 4, int32_t(0xCDCDCDCD)})
    {
        SCOPED_TRACE(before);
        MissileRound r({{"CarpetBomb", Carpet("")}});
        CarpetBombPayload* bomb = r.Pooled<CarpetBombPayload>(kPayload_CarpetBomb);
        bomb->CarpetBlock().impactSide = before;
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_CarpetBomb, MissileTestKit::kSky, {0.0f, 0.0f})), bomb);
        r.Frames(1);
        const CarpetBombPayload::Block& b = bomb->GetCarpetBlock();
        EXPECT_EQ(b.impactSide, CarpetBombPayload::kSide_Ground);
        const XVector2f v = bomb->GetVelocity();
        EXPECT_EQ(v.x, -4.0f * b.bounceOffset[0]);
        EXPECT_EQ(v.y, 6.0f * b.bounceOffset[1]) << "upward";
        EXPECT_LT(v.y, 0.0f);
    }
}

// Pinned, the bomb never moves: each frame it is kicked anew with fresh draws, each kick counts a
// bounce, and with degrading each kick is divided by the bounces made plus one.
TEST(CarpetBombPayloadTest, ABombLyingStillIsKickedEachFrameAndDegradingDividesByOneMoreEachBounce)
{
    for (const bool degrade : {false, true})
    {
        SCOPED_TRACE(degrade ? "degrading" : "plain");
        MissileRound r({{"CarpetBomb", Carpet(degrade ? "DegradeVelocityOnBounce = true;" : "")}});
        CarpetBombPayload* bomb = r.Pooled<CarpetBombPayload>(kPayload_CarpetBomb);
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_CarpetBomb, MissileTestKit::kSky, {0.0f, 0.0f})), bomb);
        bomb->SetPinned(true);
        float lastOffset = 0.0f;
        for (uint32_t kick = 1; kick <= 3; ++kick)
        {
            SCOPED_TRACE(kick);
            const uint32_t left = bomb->GetBouncesLeft();
            r.Frames(1);
            ASSERT_TRUE(MissileTestKit::IsAlive(bomb));
            EXPECT_EQ(bomb->GetBouncesLeft(), left - 1) << "the kick counted a bounce";
            const CarpetBombPayload::Block& b = bomb->GetCarpetBlock();
            EXPECT_NE(b.bounceOffset[1], lastOffset) << "fresh draws";
            lastOffset = b.bounceOffset[1];
            const float divisor = degrade ? float(kick) : 1.0f;
            const XVector2f v = bomb->GetVelocity();
            EXPECT_EQ(v.y, -((-6.0f / divisor) * b.bounceOffset[1])) << "the kick's upward part";
            EXPECT_EQ(v.x, -(4.0f / divisor) * b.bounceOffset[0]);
        }
    }
}

TEST(CarpetBombPayloadTest, WithoutRandomisingAStillBombIsLeftToTheMissileRules)
{
    MissileRound r({{"CarpetBomb", Carpet("BounceCount = 0;", false)}});
    CarpetBombPayload* bomb = r.Pooled<CarpetBombPayload>(kPayload_CarpetBomb);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_CarpetBomb, MissileTestKit::kSky, {0.0f, 0.0f})), bomb);
    r.Frames(3);
    EXPECT_EQ(bomb->GetVelocity().x, 0.0f);
    EXPECT_EQ(bomb->GetVelocity().y, 0.0f);
    EXPECT_FALSE(bomb->GetCarpetBlock().sampleA.IsHeld());
}
} // namespace
