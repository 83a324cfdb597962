// The air-strike bomb and the meteor in the real world: the bomb's flight sound plays from its
// drop, follows it and stops once it sinks in the sea; the meteor bursts on the land, and in the
// water keeps 99 % of its speed each step.
#include <gtest/gtest.h>

#include <string>

#include "../MissileTestKit.h"
#include "Skurls/Sound/BaseSound.h"

using MissileTestKit::MissileRound;

namespace
{
constexpr const char* kFall = "Mass = 1; LaunchForce = 1; GravityResponse = 1; WindResponse = 0; AirFriction = 1; "
                              "AllowDrowning = true; DrownActivityTimeout = 1; ";

int FramesUntilSinking(MissileRound& r, MissilePayload* bomb, int limit)
{
    int frames = 0;
    while (!bomb->IsSinkingNow() && frames < limit)
        r.round.Frame(), ++frames;
    return frames;
}

TEST(AirStrikePayloadTest, ABombFallingIntoTheSeaStopsItsFlightSoundWhenItSinks)
{
    MissileRound r({{"AirStrike", std::string(kFall) + MissileTestKit::kBlast + "TrailSound = \"Fall\";"}});
    AirStrikePayload* bomb = r.Pooled<AirStrikePayload>(kPayload_AirStrike);
    ASSERT_NE(bomb->GetFlightSound(), nullptr);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_AirStrike, {MissileTestKit::kGapX, 200.0f}, {0.0f, 1.0f})), bomb);
    r.Frames(3);
    EXPECT_TRUE(bomb->GetFlightSound()->IsPlaying());
    EXPECT_STREQ(bomb->GetFlightSound()->GetEventName(), "Fall");
    EXPECT_LT(bomb->GetFlightSound()->GetBlock().position[1], -200.0f) << "it follows the bomb down";
    FramesUntilSinking(r, bomb, 400);
    ASSERT_TRUE(bomb->IsSinkingNow());
    ASSERT_TRUE(MissileTestKit::IsAlive(bomb)) << "it sinks rather than bursting";
    r.Frames(2);
    EXPECT_FALSE(bomb->GetFlightSound()->IsPlaying()) << "stopped on sinking";
}

TEST(AirStrikePayloadTest, ABombThatBurstsOnTheLandStopsItsSoundWithIt)
{
    MissileRound r({{"AirStrike", std::string(kFall) + MissileTestKit::kBlast + "TrailSound = \"Fall\";"}});
    AirStrikePayload* bomb = r.Pooled<AirStrikePayload>(kPayload_AirStrike);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_AirStrike, {MissileTestKit::kFloorX, 60.0f}, {0.0f, 2.0f})), bomb);
    EXPECT_LT(r.FramesUntilGone(bomb, 60), 60);
    EXPECT_EQ(r.explosions(), 1);
    r.Frames(2);
    EXPECT_FALSE(bomb->GetFlightSound()->IsPlaying());
}

TEST(AirStrikePayloadTest, AMeteorKeepsNinetyNinePercentOfItsSpeedEachStepInTheWater)
{
    MissileRound r({{"Devezoruva", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 0; WindResponse = 0; "
                                               "AirFriction = 1; AllowDrowning = true; DrownActivityTimeout = 5;")}});
    ArmageddonPayload* meteor = r.Pooled<ArmageddonPayload>(kPayload_Armageddon);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Armageddon, {MissileTestKit::kGapX, 380.0f}, {0.5f, 2.0f})),
              meteor);
    FramesUntilSinking(r, meteor, 100);
    ASSERT_TRUE(meteor->IsSinkingNow());
    for (int step = 0; step < 3; ++step)
    {
        const float before = meteor->GetVelocity().x;
        r.Frames(1);
        ASSERT_TRUE(MissileTestKit::IsAlive(meteor));
        EXPECT_EQ(meteor->GetVelocity().x, before * ArmageddonPayload::kWaterDrag) << "step " << step;
    }
}
} // namespace
