// Below the drowning line: a missile that may not drown is not killed by the line itself but
// by its own sea-bottom test, "IsBeyondSeaBottomOffset" deeper and without exploding; one that
// may drown dies on the line. The flag is set at every deployment from the definition.
#include <gtest/gtest.h>

#include <string>

#include "MissileTestKit.h"
#include "Skurls/Landscape/LandscapeMan.h"

using MissileTestKit::MissileRound;

namespace
{
TEST(MissileSeaBottomProbeTest, OnlyADrowningMissileDiesOnTheDrowningLine)
{
    struct Row
    {
        const char* allowDrowning;
        bool drownsOnTheLine;
    };
    const Row rows[] = {{"false", false}, {"true", true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.allowDrowning);
        MissileRound r({{"Grenade", std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
                                        "IsBeyondSeaBottomOffset = 40; AllowDrowning = " + row.allowDrowning + ";"}});
        const float line = LandscapeMan::GetDrowningLine(true);
        // Two pixels a frame straight down from just under the line.
        MissilePayload* grenade =
            r.Launch(MissileRound::Describe(kPayload_Grenade, {MissileTestKit::kGapX, line + 1.0f}, {0, 2.0f}));
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(grenade->CanDrown(), row.drownsOnTheLine);
        const int before = r.explosions();
        r.Frames(2);
        ASSERT_EQ(MissileTestKit::IsAlive(grenade), !row.drownsOnTheLine);
        if (row.drownsOnTheLine)
            continue;
        while (MissileTestKit::IsAlive(grenade) && grenade->GetPosition().y < line + 30.0f)
            r.round.Frame();
        EXPECT_TRUE(MissileTestKit::IsAlive(grenade)) << "still above its sea bottom";
        r.FramesUntilGone(grenade, 30);
        EXPECT_FALSE(MissileTestKit::IsAlive(grenade));
        EXPECT_GE(grenade->GetPosition().y - 40.0f, line) << "removed at its sea bottom";
        EXPECT_LT(grenade->GetPosition().y - 40.0f, line + 4.0f);
        EXPECT_EQ(r.explosions(), before) << "removed without exploding";
    }
}

// A pooled shell keeps no choice of an earlier deployment: the definition decides each time.
TEST(MissileSeaBottomProbeTest, EachDeploymentSetsTheFlagAfresh)
{
    MissileRound r({{"Grenade", std::string(MissileTestKit::kLevelFlight) + "AllowDrowning = false;"}});
    MissilePayload* grenade = r.Pooled(kPayload_Grenade);
    grenade->SetNoDrown(false);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {0, 0})), grenade);
    EXPECT_FALSE(grenade->CanDrown());
}
} // namespace
