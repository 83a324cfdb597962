// The match's own script files as the game reads them, through its mounts: every award with its
// bias, and the teleport placement's two times.
#include <gtest/gtest.h>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Match/Stats/StatsMan.h"

namespace
{
class MatchScriptsDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    GameTestKit::StartedGame game;
};
} // namespace

TEST_F(MatchScriptsDataTest, EveryAwardHasABias)
{
    for (uint32_t award = 0; award < StatsMan::kAwardCount; ++award)
        StatsMan::SetAwardBias(award, -1.0f);
    EXPECT_EQ(StatsMan::LoadAwardBiases(), StatsMan::kAwardCount);
    for (uint32_t award = 0; award < StatsMan::kAwardCount; ++award)
        EXPECT_GT(StatsMan::GetAwardBias(award), 0.0f) << StatsMan::GetAwardName(int32_t(award));
    for (uint32_t award = 0; award < StatsMan::kAwardCount; ++award)
        StatsMan::SetAwardBias(award, 1.0f);
}

TEST_F(MatchScriptsDataTest, TheTeleportTuningGivesAHotSeatAndATimeToChoose)
{
    HuxPtr<HuxScript::Datum> tuning = HuxScript::Datum::Load("scripts:/Scripts/TeleportInHelper.txt");
    ASSERT_TRUE(tuning);
    float hotSeat = 0.0f, allowed = 0.0f;
    ASSERT_TRUE(SUCCEEDED(HuxScript::ToNumber(tuning.Get(), "TeleportHotSeatTime", &hotSeat)));
    ASSERT_TRUE(SUCCEEDED(HuxScript::ToNumber(tuning.Get(), "TeleportAllowedTime", &allowed)));
    EXPECT_GT(hotSeat, 0.0f);
    EXPECT_GT(allowed, hotSeat);
}
