// The holy hand grenade's fanfare: it waits for the grenade to lie still after its fuse has run
// out, plays at once when no fuse runs, and plays once only, even when the grenade is knocked
// away and comes to rest again; its trail stops whenever it lies still.
#include <gtest/gtest.h>

#include <string>

#include "MissileTestKit.h"

using MissileTestKit::MissileRound;

namespace
{
std::string Holy(const std::string& extra)
{
    return "Mass = 1; LaunchForce = 1; GravityResponse = 0; WindResponse = 0; AirFriction = 1; "
           "ActivateAnim = \"\"; FanfareSound = \"Hallelujah\"; " +
           extra;
}

TEST(HolyHandGrenadePayloadTest, StillRollingAtTheFuseEndTheFanfareWaitsForRestThenPlaysOnce)
{
    MissileRound r({{"HolyHandGrenade", Holy("FuseTimeSecs = 0.1; FuseExpireDelaySecs = 3;")}});
    MissileTestKit::Ears ears;
    HolyHandGrenadePayload* grenade = r.Pooled<HolyHandGrenadePayload>(kPayload_HolyHandGrenade);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_HolyHandGrenade, MissileTestKit::kSky, {0.5f, 0.0f})), grenade);
    r.Frames(20);
    ASSERT_EQ(grenade->GetFuseTime(), 0.0f) << "the fuse has run out";
    EXPECT_TRUE(ears.Named("Hallelujah").empty()) << "still rolling";
    EXPECT_EQ(grenade->GetHolyBlock().fanfarePlayed, 0u);
    grenade->SetVelocityXY(0.0f, 0.0f);
    r.Frames(1);
    ASSERT_EQ(ears.Named("Hallelujah").size(), 1u) << "at rest";
    const XVector2f at = grenade->GetWorldPosition();
    EXPECT_EQ(ears.Named("Hallelujah")[0].x, at.x);
    EXPECT_EQ(grenade->GetHolyBlock().fanfarePlayed, 1u);
    // Knocked away and at rest again: no second fanfare.
    grenade->SetVelocityXY(1.0f, 0.0f);
    r.Frames(5);
    grenade->SetVelocityXY(0.0f, 0.0f);
    r.Frames(5);
    ASSERT_TRUE(MissileTestKit::IsAlive(grenade));
    EXPECT_EQ(ears.Named("Hallelujah").size(), 1u);
}

TEST(HolyHandGrenadePayloadTest, WithNoFuseRunningTheFanfarePlaysAsSoonAsItLiesStill)
{
    MissileRound r({{"HolyHandGrenade", Holy("")}});
    MissileTestKit::Ears ears;
    HolyHandGrenadePayload* grenade = r.Pooled<HolyHandGrenadePayload>(kPayload_HolyHandGrenade);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_HolyHandGrenade, MissileTestKit::kSky, {0.0f, 0.0f}, -1.0f)),
              grenade);
    ASSERT_EQ(grenade->GetFuseTime(), -1.0f);
    r.Frames(1);
    EXPECT_EQ(ears.Named("Hallelujah").size(), 1u);
    r.Frames(30);
    EXPECT_EQ(ears.Named("Hallelujah").size(), 1u);
    EXPECT_TRUE(MissileTestKit::IsAlive(grenade)) << "no fuse sets it off";
}

TEST(HolyHandGrenadePayloadTest, AFuseStillRunningKeepsTheFanfareBackAtRest)
{
    MissileRound r({{"HolyHandGrenade", Holy("FuseTimeSecs = 0.5; FuseExpireDelaySecs = 2;")}});
    MissileTestKit::Ears ears;
    HolyHandGrenadePayload* grenade = r.Pooled<HolyHandGrenadePayload>(kPayload_HolyHandGrenade);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_HolyHandGrenade, MissileTestKit::kSky, {0.0f, 0.0f})), grenade);
    r.Frames(29);
    EXPECT_TRUE(ears.Named("Hallelujah").empty()) << "the fuse still runs";
    r.Frames(2);
    EXPECT_EQ(ears.Named("Hallelujah").size(), 1u);
    EXPECT_TRUE(MissileTestKit::IsAlive(grenade)) << "the delay after the fuse";
    r.Frames(130);
    EXPECT_FALSE(MissileTestKit::IsAlive(grenade)) << "then it went off";
}
} // namespace
