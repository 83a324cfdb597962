// The round statistics: every field at its place in the 532-byte block, a new block's bytes,
// the elimination rule, the placings with their commentary, and what indices outside the
// teams, alliances and creature slots do.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "StatsTestKit.h"

using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
// A new block takes its wind values from the match description, so Describe has to run before
// this.
HuxPtr<BaseRoundStats> MakeRound(Harness& harness)
{
    return harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
}

TEST(BaseRoundStatsTest, ANewBlockHoldsItsInitialValuesAndTheFillInItsReservedBytes)
{
    Harness harness;
    // Teams 0 and 1 in alliances 0 and 1, wind power 7 and direction 2; both wind values differ
    // from 0, so they can be told from untouched bytes.
    Describe({0, 1}, 7, 2);
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    ASSERT_TRUE(round);
    EXPECT_EQ(BaseRoundStats::GetInstance(), round.Get());
    const std::vector<uint8_t> bytes = Saved(round.Get());
    ASSERT_EQ(bytes.size(), 533u) << "the block and the task's flags byte";
    EXPECT_EQ(At<uint32_t>(bytes, 4), std::bit_cast<uint32_t>(300.0f)) << "the round clock";
    for (size_t offset : {8u, 9u, 10u, 11u, 474u, 475u})
        EXPECT_EQ(bytes[offset], 0xCD) << offset;
    EXPECT_EQ(At<uint16_t>(bytes, 468), 0xFFFF);
    // The 32-bit fields that start as "none yet", among them the placings, elimination turns and
    // winner.
    for (size_t offset : {48u, 52u, 56u, 60u, 64u, 68u, 72u, 76u, 80u, 436u, 448u, 452u, 464u})
        EXPECT_EQ(At<int32_t>(bytes, offset), -1) << offset;
    EXPECT_EQ(At<int32_t>(bytes, 524), 7) << "the wind power";
    EXPECT_EQ(At<int32_t>(bytes, 528), 2) << "the wind direction";
    // Every other byte starts at 0.
    for (size_t offset = 0; offset < 532; ++offset)
    {
        // The ranges left out are the clock and the fill after it (4 to 11), the two groups that
        // start at -1 (48 to 83 and 436 to 469), the fill at 474 and 475, and the wind from 524. A
        // new field that starts at something other than 0 has to be added here.
        const bool set = (offset >= 4 && offset < 12) || (offset >= 48 && offset < 84) ||
                         (offset >= 436 && offset < 470) || offset == 474 || offset == 475 || offset >= 524;
        if (!set)
        {
            EXPECT_EQ(bytes[offset], 0) << offset;
        }
    }
    EXPECT_FALSE(round->IsResultRecorded());
    EXPECT_EQ(round->GetTopTeam(), -1);
    EXPECT_EQ(round->GetRoundTimeLeft(), 300.0f);
}

// One setter and the place its value must land. Each case runs on a new block, so the adding and
// counting setters leave exactly the amount added.
struct FieldCase
{
    const char* name;
    std::function<void(BaseRoundStats*)> write;
    size_t offset;
    // The expected bits as an integer; float fields pass their pattern through bit_cast, so one
    // comparison serves both kinds.
    int32_t value;
};

class RoundFieldTest : public ::testing::TestWithParam<FieldCase>
{
};

// A write changes its field's 4 bytes (or 1 for the flags) and nothing else of the block.
TEST_P(RoundFieldTest, EachWriteLandsAtItsOffset)
{
    Harness harness;
    Describe({0, 1});
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    const std::vector<uint8_t> before = Saved(round.Get());
    GetParam().write(round.Get());
    const std::vector<uint8_t> after = Saved(round.Get());
    // Picks the one-byte fields by offset: 372 to 435 are the creature flags, 4 teams of 16, and
    // 470 to 475 the flags near the end. SkurlFlag at 435 and RoundOver at 471 are one byte wide,
    // but ClockCountsUp at 16 is checked as four. A new case for a one-byte field elsewhere needs
    // this range widened.
    const bool flag = GetParam().value < 0x100 && GetParam().value >= 0 && GetParam().offset >= 372 &&
                      (GetParam().offset < 436 || (GetParam().offset >= 470 && GetParam().offset < 476));
    const size_t width = flag ? 1 : 4;
    for (size_t offset = 0; offset < before.size(); ++offset)
    {
        if (offset >= GetParam().offset && offset < GetParam().offset + width)
            continue;
        EXPECT_EQ(after[offset], before[offset]) << "byte " << offset << " changed";
    }
    // A flag is read as a single byte because four bytes from 471 would take in the 0xCD fill at
    // 474 and never equal 1.
    const int32_t written = flag ? after[GetParam().offset] : At<int32_t>(after, GetParam().offset);
    EXPECT_EQ(written, GetParam().value);
}

// Offsets of table entries are the table's start plus index times size. Creature health starts at
// 116 with 16 slots a team, so team 2, slot 5 is 116 + 37 * 4 = 264, and the last entry, 116 + 63
// * 4 = 368, ends where the flags begin at 372.
INSTANTIATE_TEST_SUITE_P(
    Fields, RoundFieldTest,
    ::testing::Values(
        FieldCase{"PlacementSeed", [](BaseRoundStats* r) { r->SetPlacementSeed(0x12345678); }, 0, 0x12345678},
        FieldCase{"RoundTime", [](BaseRoundStats* r) { r->SetRoundTime(2.5f); }, 4, std::bit_cast<int32_t>(2.5f)},
        FieldCase{"Elapsed", [](BaseRoundStats* r) { r->AddElapsedTime(0.5f); }, 12, std::bit_cast<int32_t>(0.5f)},
        FieldCase{"ClockCountsUp", [](BaseRoundStats* r) { r->SetClockCountsUp(true); }, 16, 1},
        FieldCase{"SecondRoundValue", [](BaseRoundStats* r) { r->SetRoundValue(1, 1.0f); }, 24,
                  std::bit_cast<int32_t>(1.0f)},
        FieldCase{"TurnCount", [](BaseRoundStats* r) { r->IncrementTurnCount(); }, 28, 1},
        FieldCase{"TeamTurns", [](BaseRoundStats* r) { r->IncrementTeamTurnCount(2); }, 40, 1},
        FieldCase{"RoundWinner", [](BaseRoundStats* r) { r->SetRoundWinner(1); }, 64, 1},
        FieldCase{"TeamHealth", [](BaseRoundStats* r) { r->SetTeamHealth(1, 250); }, 88, 250},
        FieldCase{"TeamMaxHealth", [](BaseRoundStats* r) { r->SetTeamMaxHealth(3, 400); }, 112, 400},
        FieldCase{"SkurlHealth", [](BaseRoundStats* r) { r->SetSkurlHealth(2, 5, 90); }, 116 + (2 * 16 + 5) * 4, 90},
        FieldCase{"LastSkurlHealth", [](BaseRoundStats* r) { r->SetSkurlHealth(3, 15, 1); }, 368, 1},
        FieldCase{"SkurlFlag", [](BaseRoundStats* r) { r->SetSkurlFlag(3, 15, true); }, 372 + 63, 1},
        FieldCase{"RoundOver", [](BaseRoundStats* r) { r->SetRoundOver(true); }, 471, 1},
        FieldCase{"Kills", [](BaseRoundStats* r) { r->AddKills(1, 2); }, 480, 2},
        FieldCase{"Losses", [](BaseRoundStats* r) { r->AddLosses(2, 3); }, 500, 3},
        FieldCase{"Damage", [](BaseRoundStats* r) { r->AddDamageDealt(3, 77); }, 520, 77}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// Out of range: nothing written anywhere, and reads answer what a new block holds.
TEST(BaseRoundStatsTest, IndicesOutsideTheTablesWriteNothingAndReadTheInitialValues)
{
    Harness harness;
    Describe({0, 1});
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    const std::vector<uint8_t> before = Saved(round.Get());
    // The first index past the four teams, the one after it, and -1 cast to unsigned.
    for (uint32_t bad : {4u, 5u, 0xFFFFFFFFu})
    {
        // There are 16 slots a team, so 4 and 5 become 16 and 17. The largest value stays as it
        // is: adding 12 would wrap it round to 11, a valid slot.
        const uint32_t badSlot = bad < 16 ? bad + 12 : bad;
        round->IncrementTeamTurnCount(bad);
        // Health 0 is the value that records an elimination, so the bad index is tried on that
        // path too.
        round->SetTeamHealth(bad, 0);
        round->SetTeamMaxHealth(bad, 9);
        round->SetSkurlHealth(bad, 0, 9);
        // In a flat table, slot 16 of team 0 is slot 0 of team 1, so the slot needs its own check;
        // a test of the combined index would let it through.
        round->SetSkurlHealth(0, badSlot, 9);
        round->SetSkurlFlag(0, badSlot, true);
        round->AddKills(bad, 1);
        round->AddLosses(bad, 1);
        round->AddDamageDealt(bad, 1);
        round->SetRoundValue(bad, 1.0f);
        EXPECT_EQ(round->GetTeamTurnCount(bad), 0);
        EXPECT_EQ(round->GetTeamPlacing(bad), -1);
        EXPECT_EQ(round->GetAlliancePlacing(bad), -1);
        EXPECT_EQ(round->GetTeamHealth(bad), 0);
        EXPECT_EQ(round->GetSkurlHealth(bad, 0), 0);
        EXPECT_FALSE(round->GetSkurlFlag(0, badSlot));
        EXPECT_EQ(round->GetTeamEliminationTurn(bad), -1);
        EXPECT_EQ(round->GetAllianceEliminationTurn(bad), -1);
        EXPECT_EQ(round->GetKills(bad), 0);
    }
    EXPECT_EQ(Saved(round.Get()), before);
}

// A team back from 0 and down again keeps its first turn; of a two-team alliance, the first
// team lost (turn 5) records only its own turn, the last (turn 7) its own and the alliance's.
TEST(BaseRoundStatsTest, EliminationTurnsAreTheFirstForTeamsAndTheLastTeamsForAlliances)
{
    Harness harness;
    // Teams 0 and 1 share alliance 0, and team 2 is alliance 1. The alive flags of the team logic
    // are indexed by alliance, not by team.
    Describe({0, 0, 1});
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    for (int i = 0; i < 5; ++i)
        round->IncrementTurnCount();
    round->SetTeamHealth(0, 0);
    harness.teamLogic.alive[0] = true; // team 1 still stands for alliance 0
    EXPECT_EQ(round->GetTeamEliminationTurn(0), 5);
    EXPECT_EQ(round->GetAllianceEliminationTurn(0), -1);
    round->SetTeamHealth(0, 40);
    // Team 0 recovered on turn 5 and falls again on turn 6, so a rule that overwrote the turn
    // would now read 6.
    round->IncrementTurnCount();
    round->SetTeamHealth(0, 0);
    EXPECT_EQ(round->GetTeamEliminationTurn(0), 5) << "the first elimination is kept";
    round->IncrementTurnCount();
    // Cleared before the health is set, because the team logic is asked during SetTeamHealth
    // whether the alliance still stands.
    harness.teamLogic.alive[0] = false;
    round->SetTeamHealth(1, 0);
    EXPECT_EQ(round->GetTeamEliminationTurn(1), 7);
    EXPECT_EQ(round->GetAllianceEliminationTurn(0), 7);
    // The alliance counts as standing again, yet another report of team 1 at 0 must not take its
    // recorded turn away.
    harness.teamLogic.alive[0] = true;
    round->SetTeamHealth(1, 0);
    EXPECT_EQ(round->GetAllianceEliminationTurn(0), 7);
    EXPECT_EQ(round->GetTeamEliminationTurn(2), -1);
    EXPECT_EQ(round->GetTeamHealth(0), 0);
}

// A round's losses and the results expected of them. Turns are given by team and by alliance, and
// the two have to agree: an alliance's turn is that of its last team lost, or -1 if one still
// stands.
struct PlacingCase
{
    const char* name;
    std::vector<uint32_t> alliances; // by team
    std::vector<int32_t> teamTurns;  // elimination turn by team (-1 never)
    std::vector<int32_t> allianceTurns;
    int32_t turnCount;
    // A count, not a mask: the test marks alliances 0 up to this number as alive before the
    // placings are computed.
    uint32_t alive;                  // alliances alive
    std::vector<int32_t> teamPlacing;
    std::vector<int32_t> alliancePlacing;
    int32_t topTeam;
    // Only teams lost on the round's current turn are announced, so a team lost on turn 2 of 4 has
    // no line here.
    std::vector<std::string> commentary;
    bool noSurvivors;
};

class PlacingsTest : public ::testing::TestWithParam<PlacingCase>
{
};

TEST_P(PlacingsTest, PlacesAreDenseAndTheLostTeamsAreAnnounced)
{
    const PlacingCase& c = GetParam();
    Harness harness;
    // A braced list has its length fixed in the source, so each number of teams needs a call of
    // its own.
    if (c.alliances.size() == 2)
        Describe({c.alliances[0], c.alliances[1]});
    else if (c.alliances.size() == 3)
        Describe({c.alliances[0], c.alliances[1], c.alliances[2]});
    else
        Describe({c.alliances[0], c.alliances[1], c.alliances[2], c.alliances[3]});
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    // The turns go in through the elimination rule, as the creature manager sends them.
    for (bool& one : harness.teamLogic.alive)
        one = true;
    // The round's turn count equals the loop's turn at each loss, because the increment comes last
    // and is left out on the final pass. Losses on turnCount itself thus count as the current
    // turn's.
    for (int32_t turn = 0; turn <= c.turnCount; ++turn)
    {
        for (uint32_t t = 0; t < c.teamTurns.size(); ++t)
        {
            const uint32_t a = c.alliances[t];
            // Set before the health, as the elimination rule reads it at that moment. With
            // alliance 0 due on turn 7, it still stands when team 0 falls on turn 5, so only the
            // team's turn is recorded; on turn 7 team 1's fall records both.
            harness.teamLogic.alive[a] = c.allianceTurns[a] == -1 || c.allianceTurns[a] > turn;
            if (c.teamTurns[t] == turn)
                round->SetTeamHealth(t, 0);
        }
        if (turn < c.turnCount)
            round->IncrementTurnCount();
    }
    // Replaces the flags of the replay. In the third case this marks alliance 0 alive although
    // alliance 2 was never lost, and alliance 2 still comes first: the order follows the recorded
    // turns.
    for (uint32_t a = 0; a < 4; ++a)
        harness.teamLogic.alive[a] = a < c.alive;
    // Drops what the replay logged, so only messages from ComputePlacings are compared.
    ClearLog();
    round->ComputePlacings();
    std::vector<int32_t> teamPlacing, alliancePlacing;
    for (uint32_t t = 0; t < c.teamTurns.size(); ++t)
        teamPlacing.push_back(round->GetTeamPlacing(t));
    for (uint32_t a = 0; a < c.allianceTurns.size(); ++a)
        alliancePlacing.push_back(round->GetAlliancePlacing(a));
    EXPECT_EQ(teamPlacing, c.teamPlacing);
    EXPECT_EQ(alliancePlacing, c.alliancePlacing);
    EXPECT_EQ(round->GetTopTeam(), c.topTeam);
    EXPECT_EQ(LinesWith("CommentaryMan.AddMessage"), c.commentary) << Text();
    EXPECT_EQ(round->IsNoSurvivors(), c.noSurvivors);
}

// Never lost ranks first, then the later turn. Turns -1, 4, 4, 2 give places 0, 1, 1, 2: equal
// turns share a place and the next place is not skipped. Teams follow their alliance before their
// own turn: with turns 5, 7, 6 and alliances 0, 0, 1, team 0 takes place 1 ahead of team 2, which
// fell later, because alliance 0 lasted until turn 7. When all teams tie, the top team is team 0.
INSTANTIATE_TEST_SUITE_P(
    Placings, PlacingsTest,
    ::testing::Values(
        PlacingCase{"NoneLostOneAlliance", {0, 0, 0}, {-1, -1, -1}, {-1}, 3, 1, {0, 0, 0}, {0}, 0, {}, false},
        PlacingCase{"TwoLostTogetherShareAPlace",
                    {0, 1, 2, 3},
                    {-1, 4, 4, 2},
                    {-1, 4, 4, 2},
                    4,
                    1,
                    {0, 1, 1, 2},
                    {0, 1, 1, 2},
                    0,
                    {"CommentaryMan.AddMessage(Team1 is out, 0)", "CommentaryMan.AddMessage(Team2 is out, 0)"},
                    false},
        PlacingCase{"TheLastStandingComesFirstThoughListedLast",
                    {0, 1, 2},
                    {3, 5, -1},
                    {3, 5, -1},
                    6,
                    1,
                    {2, 1, 0},
                    {2, 1, 0},
                    2,
                    {},
                    false},
        PlacingCase{"AnAllianceKeepsItsLastTeamsPlace",
                    {0, 0, 1},
                    {5, 7, 6},
                    {7, 6},
                    7,
                    0,
                    {1, 0, 2},
                    {0, 1},
                    1,
                    {"CommentaryMan.AddMessage(Team1 is out, 0)"},
                    true}),
    [](const ::testing::TestParamInfo<PlacingCase>& info) { return info.param.name; });

// In a network game a team is named by the gamer who plays it, or else by its rival: player 2's
// user holds a remote participant and no gamer, as the users added for remote rivals do.
TEST(BaseRoundStatsTest, ANetworkGameAnnouncesTheGamerOrTheRival)
{
    Harness harness;
    Describe({0, 1, 2});
    MatchSpec::SetNetworkGameOverride(true);
    harness.users.gamerNames[1] = "Gamer One";
    harness.users.Seat();
    SeatedUsers::Seat(2, GamerSibling(), 2, HuxPlatform::Rival(2002, "Rival Two"));
    // The placeholder is replaced by the team's name, so the logged message shows which name was
    // picked.
    harness.commentary->text = "#TeamName# gone";
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    // Both teams fall on turn 1, the current turn when the placings are computed, so both are
    // announced, in team order.
    round->IncrementTurnCount();
    round->SetTeamHealth(1, 0);
    round->SetTeamHealth(2, 0);
    ClearLog();
    round->ComputePlacings();
    // The override is static and would outlive this test, so it is switched off as soon as the
    // placings are done.
    MatchSpec::SetNetworkGameOverride(false);
    EXPECT_EQ(LinesWith("AddMessage"), (std::vector<std::string>{"CommentaryMan.AddMessage(Gamer One gone, 0)",
                                                                  "CommentaryMan.AddMessage(Rival Two gone, 0)"}));
}

TEST(BaseRoundStatsTest, WithoutATeamLogicNoPlacingsAreComputed)
{
    Harness harness;
    Describe({0, 1});
    // Removed before the round is made, so neither the elimination rule nor the placings have a
    // team logic to ask.
    TeamLogic::Install(nullptr);
    HuxPtr<BaseRoundStats> round = MakeRound(harness);
    round->SetTeamHealth(0, 0);
    EXPECT_EQ(round->GetAllianceEliminationTurn(0), -1) << "no team logic to ask";
    // Must return without touching the block: the placing and the top team keep the -1 of a new
    // round, although team 0 is down.
    round->ComputePlacings();
    EXPECT_EQ(round->GetTeamPlacing(0), -1);
    EXPECT_EQ(round->GetTopTeam(), -1);
}
} // namespace
