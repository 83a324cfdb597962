// The match's own script files as the game reads them, through its mounts: every award with its
// bias, and the teleport placement's two times.
#include <gtest/gtest.h>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Match/BaseSkurlPlacerLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "XBase/Huxmo.h"

namespace
{
// GoogleTest builds a new fixture for each test, so each one has a started game of its own. The
// fatal assertion in SetUp keeps the test's body from running when the game has not started.
class MatchScriptsDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(game.Started()); }
    GameTestKit::StartedGame game;
};
} // namespace

TEST_F(MatchScriptsDataTest, EveryAwardHasABias)
{
    // The biases are static and outlive a test, so a value left from before could hide an award
    // the script lacks. With -1 in every slot, an award the load passes over fails the check for a
    // bias above 0.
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

namespace
{
// The cast to IXSerializable is unchecked, so the class id must name a class derived from it. The
// dynamic cast then gives null for an object that is not a T, which callers assert on before use.
template <class T> HuxPtr<T> Make(const CLSID& classId)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}
} // namespace

// The statistics and the placer made by class id read the shipped files through their own
// paths: the awards' biases at Initialise, the placement turn's two times when it loads them.
TEST_F(MatchScriptsDataTest, TheStatisticsAndThePlacerReadTheShippedFiles)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    // 1 differs from the three biases checked below (20, 0.5 and 25), so a match shows they were
    // set after this loop.
    for (uint32_t award = 0; award < StatsMan::kAwardCount; ++award)
        StatsMan::SetAwardBias(award, 1.0f);
    HuxPtr<StatsMan> stats = Make<StatsMan>(CLSID_StatsMan);
    ASSERT_TRUE(stats);
    stats->Initialise();
    EXPECT_EQ(StatsMan::GetAwardBias(6), 20.0f);  // kTeamGreedy
    EXPECT_EQ(StatsMan::GetAwardBias(1), 0.5f);   // kTeamBoring
    EXPECT_EQ(StatsMan::GetAwardBias(13), 25.0f); // kTeamShowman
    stats.Reset();
    for (uint32_t award = 0; award < StatsMan::kAwardCount; ++award)
        StatsMan::SetAwardBias(award, 1.0f);

    MatchSpec::Invalidate();
    MatchSpec::Reset();
    // One alliance of one team with one Skurl is enough for a placement turn. The setters run
    // between BeginEdit and EndEdit, with Validate before the edit closes.
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(1);
    MatchSpec::SetNumAlliances(1);
    MatchSpec::SetAllianceTeamCount(0, 1);
    MatchSpec::SetAllianceTeam(0, 0, 0);
    MatchSpec::SetTeamSkurlCount(0, 1);
    MatchSpec::SetSkurlPlacementMode(0, 0, 2);
    MatchSpec::SetMatchType(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
    HuxPtr<TeamLogic> teams = Make<TeamLogic>(CLSID_TeamLogic);
    HuxPtr<BaseSkurlPlacerLogic> placer = Make<BaseSkurlPlacerLogic>(CLSID_BaseSkurlPlacerLogic);
    ASSERT_TRUE(teams && placer);
    teams->Initialise();
    placer->Initialise();
    placer->StartTeleportPlacement();
    ASSERT_EQ(placer->GetStep(), 1u);
    // No time passes in this update, yet both times are expected after it. 3 and 15 are exact as
    // floats, so plain equality holds.
    placer->Update(0.0f);
    EXPECT_EQ(placer->GetHotSeatTime(), 3.0f);
    EXPECT_EQ(placer->GetAllowedTime(), 15.0f);
    placer.Reset();
    teams.Reset();
    // The spec is static as well, so it is cleared for the next test once the placer and the teams
    // are let go.
    MatchSpec::Invalidate();
    MatchSpec::Reset();
}
