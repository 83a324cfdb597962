// The match statistics made by class id over a harness round with the real team logic: turns
// added into team totals, stopwatches, the awards decided, weighted and ranked, and the block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "../Harness/SnapshotCompareKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"

using namespace MatchHarness;

namespace
{
// Builds a match in which each team is alone in the alliance of the same index and has one skurl.
// Taking out that one skurl therefore leaves its team with nobody alive, which the slot test uses.
void Describe(uint32_t teams)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(teams);
    MatchSpec::SetNumAlliances(teams);
    for (uint32_t t = 0; t < teams; ++t)
    {
        MatchSpec::SetAllianceTeamCount(t, 1);
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetTeamSkurlCount(t, 1);
    }
    MatchSpec::SetMatchType(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The match is described before the parts are attached, and the biases are evened out last, so a
// test that wants another bias has to set it after making its round.
struct Round
{
    explicit Round(uint32_t n = 3)
    {
        Describe(n);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        stats = harness.Attach<StatsMan>(CLSID_StatsMan);
        // Even biases, set after the manager's start: its start reads the data set's biases
        // wherever the awards file is mounted, which depends on what ran before in the process.
        for (uint32_t a = 0; a < StatsMan::kAwardCount; ++a)
            StatsMan::SetAwardBias(a, 1.0f);
    }
    // Points into the manager's live block, so a write here skips the Add calls and the turn and
    // changes what the awards are computed from.
    uint32_t* Totals(uint32_t team) { return stats->GetBlockForTest().totals[team]; }
    // Declared before the pointers so that it is destroyed after them: members go in reverse
    // order, and the parts are released while the harness still stands.
    Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<TeamLogic> teams;
    HuxPtr<StatsMan> stats;
};

} // namespace

TEST(StatsManTest, MadeByClassIdAndPublished)
{
    Round round;
    ASSERT_TRUE(round.stats);
    EXPECT_EQ(StatsMan::GetInstance(), round.stats.Get());
    // An empty slot has team -1 and an award of all ones, so neither can be taken for team 0 or
    // award 0.
    EXPECT_EQ(round.stats->GetSlot(4).team, -1);
    EXPECT_EQ(round.stats->GetSlot(4).award, 0xFFFFFFFFu);
    EXPECT_STREQ(StatsMan::GetAwardName(17), "Unknown Award");
    EXPECT_STREQ(StatsMan::GetAwardTextKey(9), "Stat.Award.ProRoper");
    // -1 is what GetTeamAward gives a team without an award, and it has a picture of its own
    // instead of being an invalid index.
    EXPECT_EQ(StatsMan::GetAwardPicture(-1), 141u);
    EXPECT_EQ(StatsMan::GetAwardPicture(0), 452u);
    EXPECT_EQ(round.stats->GetTeamAward(0), -1);
}

TEST(StatsManTest, TheTurnGoesIntoTheCurrentTeamsTotalsWithTheLongestFlightCopied)
{
    Round round;
    StatsMan& stats = *round.stats;
    // The 50 shows which rule holds for counter 18: the turn's 4 replaces it, so the total is
    // neither the sum 54 nor the larger of the two. Counter 0 is added instead: 5 + 30 = 35.
    round.Totals(1)[18] = 50;
    round.Totals(1)[0] = 5;
    stats.AddDamage(30);
    stats.AddShots(2);
    stats.AddHealthCrate(1);
    stats.GetBlockForTest().turn[18] = 4;
    round.turn->SetCurrentTeam(1);
    stats.EndTurn();
    EXPECT_EQ(round.Totals(1)[0], 35u);
    EXPECT_EQ(round.Totals(1)[20], 2u);
    EXPECT_EQ(round.Totals(1)[19], 1u);
    EXPECT_EQ(round.Totals(1)[18], 4u);
    stats.ResetTurn();
    EXPECT_EQ(stats.GetBlock().turn[0], 0u);
    round.turn->SetCurrentTeam(4);
    stats.AddDamage(9);
    stats.EndTurn();
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_NE(round.Totals(t)[0], 39u);
}

TEST(StatsManTest, StopwatchesCountWholeSeconds)
{
    Round round;
    StatsMan& stats = *round.stats;
    // The jet pack runs through all 170 frames, since the start at frame 70 does not begin it
    // again. Had it done so, the last 100 frames alone would count.
    stats.StartJetPackTimer();
    stats.StartFlightTimer();
    round.harness.Frames(70);
    stats.StartJetPackTimer(); // running: the first start holds
    round.harness.Frames(70);
    stats.StopFlightTimer();
    stats.StartFlightTimer();
    round.harness.Frames(30);
    stats.StopFlightTimer();
    round.turn->SetCurrentTeam(0);
    stats.EndTurn(); // stops the jet pack
    EXPECT_EQ(round.Totals(0)[13], 2u);
    EXPECT_EQ(round.Totals(0)[9], 0u); // nothing starts its stopwatch
    EXPECT_EQ(round.Totals(0)[18], 2u); // the longer flight, not the sum
    // Ending the turn both adds the running time and clears the running flag, so the next turn
    // does not go on counting.
    EXPECT_EQ(stats.GetBlock().stopwatches[0].running, 0);
}

TEST(StatsManTest, TeamTotalsBecomeTheAwardsShown)
{
    struct Row
    {
        const char* name;
        // For each team, pairs of counter index and value. Counters not listed are 0.
        std::vector<std::vector<std::pair<uint32_t, uint32_t>>> totals;
        // The award expected for each team, or -1 for none.
        std::vector<int32_t> shown;
        // Pairs of award and bias, set over the even 1.0 that the round gives.
        std::vector<std::pair<uint32_t, float>> biases = {};
        // The team that surrenders. The default 9 means none, because the test acts on values
        // below 4.
        uint32_t teamOut = 9;
    };
    // Counter 5 feeds award 6 and counter 10 feeds award 9. With 3 and 5 at even biases award 9 is
    // shown, but a bias of 2 lifts award 6 to 3 * 2 = 6, above 5. For award 0 the values are 10 *
    // 2 = 20 against 10 * 1 = 10, yet the second team gets it because the first has surrendered.
    const std::vector<Row> rows = {
        {"no damage and no shots: no accuracy", {{}, {{20, 5}}, {{0, 5}}}, {-1, -1, -1}},
        {"accuracy when both are counted, first of its equal", {{{0, 90}, {20, 3}}, {}, {}}, {2, -1, -1}},
        {"a tie goes to the lower team", {{{5, 2}}, {{5, 2}}, {}}, {6, -1, -1}},
        {"bias 0 shows nothing", {{{5, 2}}, {}, {}}, {-1, -1, -1}, {{6, 0.0f}}},
        {"bias 2 doubles the rank", {{{5, 3}, {10, 5}}, {}, {}}, {6, -1, -1}, {{6, 2.0f}}},
        {"the highest weight of several", {{{5, 3}, {10, 5}}, {}, {}}, {9, -1, -1}},
        {"team of the match only alive", {{{0, 10}, {2, 2}}, {{0, 10}, {2, 1}}, {}}, {-1, 0, -1}, {}, 0},
        {"crafts without the crafting factor are never shown", {{{11, 40}}, {}, {}}, {-1, -1, -1}},
        {"the longest shot", {{}, {}, {{18, 7}}}, {-1, -1, 15}},
        {"boring: a difference below 0 gives no value", {{{0, 100}, {3, 30}, {4, 1}}, {{3, 20}}, {}}, {11, 1, -1}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new round for each row: a slot once won stays with its team, and the biases are
        // static, so both would otherwise carry over into the next row.
        Round round;
        for (const auto& [award, bias] : row.biases)
            StatsMan::SetAwardBias(award, bias);
        for (uint32_t t = 0; t < row.totals.size(); ++t)
        {
            uint32_t* totals = round.Totals(t);
            std::memset(totals, 0, sizeof(uint32_t) * StatsMan::kCounterCount);
            for (const auto& [index, value] : row.totals[t])
                totals[index] = value;
        }
        if (row.teamOut < 4)
            round.teams->SurrenderTeam(row.teamOut, "Quit");
        std::vector<int32_t> shown;
        // ComputeAwards is not called here, so GetTeamAward has to decide the awards itself.
        // Totals, biases and the surrender must all be in place before the first call.
        for (uint32_t t = 0; t < row.shown.size(); ++t)
            shown.push_back(round.stats->GetTeamAward(t));
        EXPECT_EQ(shown, row.shown);
    }
}

TEST(StatsManTest, ASlotOnceWonStaysWithItsTeam)
{
    Round round;
    // The value is the product of the two counters, 10 * 3 = 30, and asking for the award settles
    // slot 0.
    round.Totals(1)[0] = 10, round.Totals(1)[2] = 3;
    EXPECT_EQ(round.stats->GetTeamAward(1), 0);
    // With team 1 out, team 2 and its 1 * 1 = 1 would be the one to win if the slot were decided
    // afresh. Computing again must leave both the owner and the value 30 as they were.
    round.teams->SetSkurlAlive(1, 0, false);
    round.Totals(2)[0] = 1, round.Totals(2)[2] = 1;
    round.stats->ComputeAwards();
    EXPECT_EQ(round.stats->GetSlot(0).team, 1);
    EXPECT_EQ(round.stats->GetSlot(0).value, 30u);
}

TEST(StatsManTest, TheRankedListDescendsAndKeepsUnweightedTheLargestValue)
{
    Round round;
    round.Totals(0)[5] = 0xFFFFFFFEu;
    round.Totals(1)[10] = 4;
    round.Totals(2)[19] = 0xFFFFFFF0u;
    // Halving would drop this award below the next one. The value 0xFFFFFFFE is instead kept as it
    // is, and so it ranks first.
    StatsMan::SetAwardBias(6, 0.5f);
    StatsMan::SetAwardBias(16, 3.0f); // the product past the range is held at its top
    round.stats->ComputeAwards();
    uint32_t n = 0;
    const StatsMan::Award* ranked = round.stats->GetRanked(&n);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(ranked[0].award, 6u);
    EXPECT_EQ(ranked[0].weighted, 0xFFFFFFFEu);
    EXPECT_EQ(ranked[1].award, 16u);
    // 0xFFFFFF00 is the largest float below 2 to the 32nd. Tripling 0xFFFFFFF0 goes past what 32
    // bits can hold, so the product is held there before it is turned back into an integer.
    EXPECT_EQ(ranked[1].weighted, 0xFFFFFF00u);
    EXPECT_EQ(ranked[2].award, 9u);
}

TEST(StatsManTest, TheBlockIsSavedLoadedAndChecksummed)
{
    Round round;
    StatsMan& stats = *round.stats;
    const uint32_t size = stats.GetSnapshotSize(0);
    ASSERT_GE(size, 468u);
    // Reserved bytes have to start at a known value, since they are part of the saved block and
    // would otherwise make equal states differ.
    EXPECT_EQ(stats.GetBlock().stopwatches[2].reserved[1], 0);
    std::vector<uint8_t> saved(size), again(size);
    ASSERT_EQ(stats.SaveSnapshot(saved.data()), size);
    const uint32_t checksum = stats.GetSnapshotChecksum();
    // A counter and a running stopwatch are both changed after the save, so the load has to bring
    // back more than one kind of data.
    stats.AddKill(1);
    stats.StartDigTimer();
    EXPECT_NE(stats.GetSnapshotChecksum(), checksum);
    ASSERT_EQ(stats.LoadSnapshot(saved.data()), size);
    EXPECT_EQ(stats.GetSnapshotChecksum(), checksum);
    // Saving again compares every byte, which is stricter than the equal checksum above.
    ASSERT_EQ(stats.SaveSnapshot(again.data()), size);
    EXPECT_EQ(saved, again);
    // A comparison walks the whole part and names the first byte that differs: the last one.
    again[467] ^= 1;
    EXPECT_EQ(CompareImages(stats, saved, again), std::make_tuple(size, 1u, 467u, std::string("StatsMan")));
}
