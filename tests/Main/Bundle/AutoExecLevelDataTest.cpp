// The level the automatic start plays when the game options name it, read as the game flow reads
// it: through the game's mounts into the match description, which it fills whole, with the
// computer match it is there for.
#include <gtest/gtest.h>

#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"

namespace
{
constexpr const char* kLevel = "common:/Missions/AutoExecMatch/Level.txt";

class AutoExecLevelDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    void TearDown() override { MatchSpec::Invalidate(); }
    GameTestKit::StartedGame game;
};
} // namespace

TEST_F(AutoExecLevelDataTest, TheLevelLoadsWholeAsATwoComputerTeamMatchOfOneRound)
{
    HuxPtr<HuxScript::Datum> level = HuxScript::Datum::Load(kLevel);
    ASSERT_TRUE(level) << kLevel << " does not load";
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    EXPECT_EQ(MatchSpec::LoadFromDatum(level), S_OK);
    // Whatever the level leaves out takes its initialiser, and none of those fails.
    HuxPtr<HuxScript::Datum> errors = MatchSpec::Validate();
    MatchSpec::EndEdit();
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->GetChildCount(), 0u);
    ASSERT_TRUE(MatchSpec::IsAvailable());

    EXPECT_EQ(g_Ms.m_Match.NumRounds, 1u);
    EXPECT_EQ(MatchSpec::GetRoundsToWin(), 1u);
    EXPECT_EQ(uint32_t(MatchSpec::GetTurnTimeSecs()), 15u);
    // Fixed seeds: the same match on every run.
    EXPECT_NE(MatchSpec::GetLogicalRandomSeed(), 0u);
    EXPECT_NE(MatchSpec::GetPlacementSeed(), 0u);
    ASSERT_EQ(MatchSpec::GetNumTeams(), 2u);
    for (uint32_t t = 0; t < 2; ++t)
    {
        EXPECT_TRUE(MatchSpec::IsTeamComputer(t)) << "team " << t;
        ASSERT_GT(MatchSpec::GetTeamSkurlCount(t), 0u) << "team " << t;
        for (uint32_t c = 0; c < MatchSpec::GetTeamSkurlCount(t); ++c)
        {
            EXPECT_EQ(MatchSpec::GetSkurlHealth(t, c), 1u) << "team " << t << " creature " << c;
            // Put on the land by the placement seed, whatever the world's own positions.
            EXPECT_EQ(MatchSpec::GetSkurlPlacementMode(t, c), 1u) << "team " << t << " creature " << c;
        }
        // The scheme's weapons, more than the vehicle and static-gun ones every team has.
        uint32_t equipped = 0;
        for (uint32_t e = 0; e < kEquipCount; ++e)
            equipped += MatchSpec::GetTeamEquipAmmo(t, e) > 0 ? 1u : 0u;
        EXPECT_GT(equipped, 2u) << "team " << t;
    }
}
