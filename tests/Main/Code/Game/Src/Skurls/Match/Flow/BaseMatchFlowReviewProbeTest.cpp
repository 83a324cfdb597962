// Probes of the match flow: the match ender's decision from the match statistics, the round's
// teardown order and the match logic's step 9 when a running round is ended for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MatchFlowTestKit.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Physics/PhysicsMan.h"

namespace
{
// Rewrites the shared MatchSpec from its reset values, so settings other than the two passed in do
// not carry over from an earlier row. The edits sit between BeginEdit and EndEdit, with Validate
// called before the edit closes.
void DescribeAlliances(uint32_t alliances, uint32_t roundsToWin)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumAlliances(alliances);
    MatchSpec::SetRoundsToWin(roundsToWin);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The statistics' block loaded with these rounds won and match-over flag.
void LoadStats(BaseMatchStats* stats, std::vector<int32_t> won, bool over)
{
    // Saving first gives a full block of the object's own bytes to patch, so whatever is not
    // overwritten loads back unchanged. Slots past the end of won therefore keep their earlier
    // counts; they are not zeroed.
    std::vector<uint8_t> bytes(stats->GetSnapshotSize(0));
    stats->SaveSnapshot(bytes.data());
    for (size_t a = 0; a < won.size(); ++a)
        std::memcpy(bytes.data() + 4 * a, &won[a], 4);
    // The flag lies behind six four-byte counts (6 * 4 = 24), so won may hold at most six entries;
    // a seventh would be written over the flag.
    bytes[24] = over ? 1 : 0;
    stats->LoadSnapshot(bytes.data());
}
} // namespace

TEST(BaseMatchFlowReviewProbeTest, TheMatchEnderDecidesFromTheRoundsWonAndTheMatchOverFlag)
{
    struct Row
    {
        const char* name;
        uint32_t alliances;
        uint32_t roundsToWin;
        std::vector<int32_t> won;
        bool over;
        int32_t result;
        int32_t winner;
    };
    // Reaching the target is what counts, not having the most: with 2 rounds to win, {2, 0, 3} has
    // alliances 0 and 2 both there, so it is a draw although 3 is the higher count. A winner of -1
    // means none.
    const Row rows[] = {
        {"one alliance reaches the rounds: it wins", 3, 2, {1, 0, 2}, false, kFlowResult_Over, 2},
        {"one reaches while the match is over: still the winner", 2, 2, {2, 1}, true, kFlowResult_Over, 0},
        {"two reach at the same check: a draw, no winner", 3, 2, {2, 0, 3}, false, kFlowResult_Draw, -1},
        {"none reaches, not over: undecided", 2, 3, {2, 2}, false, kFlowResult_None, -1},
        {"none reaches, over: over without a winner", 2, 3, {2, 2}, true, kFlowResult_Over, -1},
        {"no alliances, over", 0, 1, {5, 5}, true, kFlowResult_Over, -1},
        {"no alliances, not over: rounds won do not count", 0, 1, {5, 5}, false, kFlowResult_None, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MatchHarness::Harness harness;
        DescribeAlliances(row.alliances, row.roundsToWin);
        HuxPtr<BaseMatchEnder> ender = harness.Attach<BaseMatchEnder>(CLSID_BaseMatchEnder);
        ASSERT_TRUE(ender);
        ender->Update(0.0f);
        EXPECT_EQ(ender->GetResult(), kFlowResult_None) << "no statistics, no decision";
        HuxPtr<BaseMatchStats> stats = harness.Attach<BaseMatchStats>(CLSID_BaseMatchStats);
        ASSERT_TRUE(stats);
        LoadStats(stats.Get(), row.won, row.over);
        ender->Update(0.0f);
        EXPECT_EQ(ender->GetResult(), row.result);
        EXPECT_EQ(stats->GetWinner(), row.winner);
        // A decided match is not decided again.
        if (row.result != kFlowResult_None)
        {
            // Counts of 9 reach every target in the table, so deciding afresh would show: the
            // first row's three alliances would all be there and its Over would turn into a draw.
            // Clearing the winner beforehand exposes a second write to it as well.
            LoadStats(stats.Get(), std::vector<int32_t>(4, 9), true);
            stats->SetWinner(-1);
            ender->Update(0.0f);
            EXPECT_EQ(ender->GetResult(), row.result);
            EXPECT_EQ(stats->GetWinner(), -1);
        }
    }
}

TEST(BaseMatchFlowReviewProbeTest, TheRoundDetachesItsPhysicsBeforeTheOtherManagersAndThemAfterTheClose)
{
    MatchKit::Rig rig;
    // Team 1's two creatures die in turns 2 and 4: team 0 survives alone.
    rig.deaths[2] = {{1, 0}};
    rig.deaths[4] = {{1, 1}};
    std::vector<std::string> at24;
    std::vector<std::string> at25;
    bool physicsPublishedAt24 = true;
    // The empty() checks latch the first frame seen in each step, so later frames in the same step
    // do not replace the list.
    rig.onFrame = [&](MatchKit::Rig& r)
    {
        BaseRoundLogic* round = r.Round();
        if (round == nullptr)
            return;
        if (round->GetStep() == 24 && at24.empty())
        {
            at24 = MatchKit::ChildNames(round);
            physicsPublishedAt24 = PhysicsMan::Get() != nullptr;
        }
        if (round->GetStep() == 25 && at25.empty())
        {
            at25 = MatchKit::ChildNames(round);
            // The marker makes the list non-empty even when the round has no children. It stops a
            // second capture, and it lets the final comparison tell "step 25 seen, nothing
            // attached" from "step 25 never seen".
            at25.push_back("-");
        }
    };
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunMatch());
    ASSERT_FALSE(at24.empty());
    EXPECT_EQ(std::count(at24.begin(), at24.end(), "FakePhysicsMan"), 0) << "physics goes in step 23";
    EXPECT_FALSE(physicsPublishedAt24);
    for (const char* still : {"BaseRoundStats", "TurnLogic", "FakeLandscapeMan", "WaterMan", "EffectsMan"})
        EXPECT_EQ(std::count(at24.begin(), at24.end(), still), 1) << still << " stays until the close";
    EXPECT_EQ(at25, (std::vector<std::string>{"-"})) << "every child goes in step 24";
}

TEST(BaseMatchFlowReviewProbeTest, StepNineWithARunningRoundEndedForGoodEndsTheFrameInStepTen)
{
    MatchKit::Rig rig;
    rig.scripted = false;
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(12));
    BaseMatchLogic* match = rig.Match();
    ASSERT_NE(match, nullptr);
    // The round went running in its last update, after the match logic's: the match is in 9.
    ASSERT_EQ(match->GetStep(), 9u);
    rig.Round()->GetEnder()->SetResult(kFlowResult_Ended);
    rig.Frame();
    EXPECT_EQ(match->GetStep(), 10u) << "the running round overrides the abort's step 11";
    EXPECT_EQ(rig.MatchEnder()->GetResult(), kFlowResult_Ended);
    rig.Frame();
    EXPECT_EQ(match->GetStep(), 11u);
    ASSERT_TRUE(rig.RunMatch());
    EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
}

TEST(BaseMatchFlowReviewProbeTest, LeavingPlayEndedForGoodOrWithoutContinuingSkipsTheResults)
{
    struct Row
    {
        const char* name;
        bool endForGood;
        bool mayContinue;
    };
    // Each row changes one condition only: the first ends with result 4 while continuing is
    // allowed, the second ends with an ordinary 3 while it is not. Either one alone must skip
    // steps 14 to 20.
    for (const Row& row : {Row{"round ender 4 in play", true, true}, Row{"the continue flag clear", false, false}})
    {
        SCOPED_TRACE(row.name);
        MatchKit::Rig rig;
        rig.scripted = false;
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunToRoundStep(12));
        // Kept only to compare addresses, which tells when this round has been replaced; it is not
        // dereferenced once the round may be gone.
        const BaseRoundLogic* first = rig.Round();
        rig.roundServices.mayContinue = row.mayContinue;
        rig.Round()->GetEnder()->SetResult(row.endForGood ? kFlowResult_Ended : kFlowResult_Over);
        // Runs until the first round is gone, replaced, or the match itself has ended. The cap of
        // 500 frames turns a stuck teardown into failed expectations instead of an endless loop.
        for (int i = 0; i < 500 && rig.logic && rig.Round() != nullptr && rig.Round() == first; ++i)
            rig.Frame();
        // Waits out the gap without a round. It stops as soon as a new round exists, before that
        // one is played, so the step counts below still describe the first round's ending.
        for (int i = 0; i < 500 && rig.logic && rig.Round() == nullptr; ++i)
            rig.Frame();
        for (uint32_t step = 14; step <= 20; ++step)
            EXPECT_EQ(rig.framesInStep[step], 0) << "step " << step;
        // Skipping the results must not skip the teardown, so its steps still have to take frames.
        EXPECT_GT(rig.framesInStep[21], 0);
        EXPECT_GT(rig.framesInStep[26], 0);
        EXPECT_FALSE(rig.cache->RoundOpened != 0);
        if (row.endForGood)
        {
            EXPECT_FALSE(rig.logic) << "an aborted round ends the match";
            EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
        }
        else
        {
            // Closed without its results and not at 4, with the match undecided: another round.
            ASSERT_TRUE(rig.logic);
            EXPECT_NE(rig.Round(), nullptr);
            EXPECT_EQ(rig.Match()->GetStep(), 4u);
        }
    }
}

TEST(BaseMatchFlowReviewProbeTest, ARestartAtTheEndOfRoundScreensBringsBackTheRoundsStart)
{
    MatchKit::Rig rig;
    rig.deaths = {{2, {{1, 0}}}, {4, {{1, 1}}}};
    rig.roundServices.endScreensDone = false;
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(10));
    // The checksum of the latest frame, taken as the round stands in step 10; the restart has to
    // reproduce exactly this value.
    const uint32_t startChecksum = rig.harness.checksums.back();
    ASSERT_TRUE(rig.RunToRoundStep(19, 20000));
    // One extra frame shows that the round is held in step 19 and was not merely passing through
    // it when the run stopped.
    rig.Frame();
    ASSERT_EQ(rig.Round()->GetStep(), 19u) << "the screens hold the round";
    rig.Round()->GetEnder()->SetResult(kFlowResult_Restart);
    rig.Frame();
    EXPECT_EQ(rig.Round()->GetStep(), 10u);
    EXPECT_EQ(rig.harness.checksums.back(), startChecksum);
    // The request is used up by the restart: a result still at Restart would ask for another one.
    EXPECT_EQ(rig.Round()->GetEnder()->GetResult(), kFlowResult_None);
}
