// The team logic made by class id over a harness round: the turn order, delays and ammo from the
// description, surrenders, the searches that must end, and its snapshot block.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "Harness/MatchHarness.h"
#include "Harness/SnapshotCompareKit.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "HuxScript/Datum.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "WorldSystem/ES_EntityManager.h"
#include "XApp/LogicalRandom.h"

using namespace MatchHarness;

namespace
{
// A match description to build a round from; as it stands, two teams of two creatures, each team
// in its own alliance. Tests overwrite only the fields they are about.
struct Desc
{
    // Per team: its alliance and creature count.
    std::vector<std::pair<uint32_t, uint32_t>> teams = {{0, 2}, {1, 2}};
    // A team whose alliance number is not below this is in the match but in no alliance's list.
    uint32_t alliances = 2;
    uint32_t matchType = 1;
    uint32_t allianceSeed = 0;
    uint32_t round = 0;
    bool network = false;
};

// Writes the setup into the global match description. The extra function runs last inside the
// editing bracket, so what it sets overrides the setup and still goes through Validate.
void Describe(const Desc& setup, void (*extra)(void) = nullptr)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    const uint32_t teams = uint32_t(setup.teams.size());
    MatchSpec::SetNumTeams(teams);
    MatchSpec::SetNumAlliances(setup.alliances);
    // Four entries, one per alliance, so a setup may list teams in alliances 0 to 3 only.
    std::vector<uint32_t> counts(4, 0);
    for (uint32_t t = 0; t < teams; ++t)
    {
        const uint32_t a = setup.teams[t].first;
        if (a < setup.alliances)
        {
            // The team goes behind those already listed for its alliance: with alliances 0, 1, 0,
            // team 2 becomes entry 1 of alliance 0 and that alliance's count becomes 2.
            MatchSpec::SetAllianceTeamCount(a, counts[a] + 1);
            MatchSpec::SetAllianceTeam(a, counts[a]++, t);
        }
        MatchSpec::SetTeamSkurlCount(t, setup.teams[t].second);
    }
    MatchSpec::SetMatchType(setup.matchType);
    MatchSpec::SetAllianceSeed(setup.allianceSeed);
    MatchSpec::SetCurrentRoundNumber(setup.round);
    MatchSpec::SetNetworkGame(setup.network);
    if (extra != nullptr)
        extra();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// A harness with the turn statistics, the turn ender and the team logic attached. The harness is
// declared first so that it is destroyed last, after the pointers to its tasks have let go.
struct Round
{
    explicit Round(const Desc& setup, void (*extra)(void) = nullptr)
    {
        // The description has to be complete before the team logic is attached, as its teams,
        // counts and order are taken from it.
        Describe(setup, extra);
        // The fixed seed makes the alliance shuffle repeatable; the shuffle test seeds with the
        // same 77 to draw the same numbers again.
        LogicalRandom::Seed(77);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
    }
    Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<TeamLogic> teams;
};

// The creatures the turn order gives, one advance each.
std::vector<int32_t> Turns(TeamLogic& teams, int n)
{
    std::vector<int32_t> order;
    for (int i = 0; i < n; ++i)
    {
        teams.AdvanceToNextSkurl();
        // The creature is read from the turn statistics, where the advance puts it. An advance
        // that finds nobody leaves the old value there, so it would show up here as a repeat.
        order.push_back(BaseTurnStats::GetInstance()->GetCurrentSkurl());
    }
    return order;
}
} // namespace

// Creature ids run on from team to team: two teams of two hold 0, 1 and 2, 3. So id 3 is team 1's
// slot 1, and id 4 belongs to nobody.
TEST(TeamLogicTest, MadeByClassIdItIsTheInstalledTeamLogic)
{
    // The braces matter: with round brackets, this line would declare a function instead of a
    // round.
    Round round{Desc()};
    ASSERT_TRUE(round.teams);
    EXPECT_EQ(TeamLogic::Get(), round.teams.Get());
    EXPECT_EQ(TeamLogic::GetTeamOfSkurl(3), 1);
    EXPECT_EQ(TeamLogic::GetTeamOfSkurl(4), -1);
    EXPECT_STREQ(TeamLogic::GetTeamKey(2), "Team3");
    // A team index out of range falls back to the first key, while ClampTeamIndex holds it to the
    // last index, 3.
    EXPECT_STREQ(TeamLogic::GetTeamKey(7), "Team1");
    EXPECT_EQ(ClampTeamIndex(2), 2u);
    EXPECT_EQ(ClampTeamIndex(0xFFFFFFFFu), 3u);
    EXPECT_EQ(round.teams->GetSkurlId(-1, 0), -1);
    EXPECT_EQ(round.teams->GetSkurlSlot(3), 1);
    // The event id has the class number in its upper sixteen bits and the team's id from the
    // description in the lower.
    EXPECT_EQ(round.teams->GetTeamEventId(1), (13007u << 16) | uint32_t(MatchSpec::GetTeamId(1)));
    round.teams.Reset();
}

// Alliances alternate, then the teams within an alliance, then the creatures within a team.
// Alliance 0 plays 0, 5, 1, 5 (teams 0 and 2 in turn) and alliance 1 plays 2, 3, 4, 2;
// interleaved, that is the expected list.
TEST(TeamLogicTest, AMissionStartsWithAllianceZeroAndEachLevelResumesAfterItsLast)
{
    Desc setup;
    setup.teams = {{0, 2}, {1, 3}, {0, 1}};
    Round round(setup);
    // Alliance 0: team 0, then team 2; alliance 1: team 1. Ids: team 0 {0,1}, team 1 {2,3,4}, team 2 {5}.
    EXPECT_EQ(Turns(*round.teams, 8), (std::vector<int32_t>{0, 2, 5, 3, 1, 4, 5, 2}));
    // The eighth turn was creature 2's, so its team 1 is the current one and it is the attacker.
    EXPECT_EQ(round.turn->GetBlock().currentTeam, 1);
    EXPECT_EQ(round.turn->GetAttackerSkurl(), 2);
}

// Alliance 0 stands at position 1 of the order, so the search wraps to position 0 and finds
// alliance 1. Creature 3 has no turn, which leaves creature 2 to play each of alliance 1's turns
// while alliance 0 alternates 0 and 1.
TEST(TeamLogicTest, OrderOneZeroTriesAllianceOneFirstAndSkipsCreaturesWithoutTurns)
{
    Round round{Desc()};
    TeamLogic::Block& block = round.teams->GetBlockForTest();
    block.allianceOrder[0] = 1, block.allianceOrder[1] = 0;
    block.currentAlliance = 0;
    round.teams->SetSkurlHasTurn(1, 1, false);
    // Starting values that no right answer has, so a result left unwritten is noticed.
    uint32_t a = 9, t = 9, s = 9;
    int32_t id = -9;
    ASSERT_TRUE(round.teams->FindNextSkurl(&a, &t, &id, &s));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(id, 2);
    // The search above only looked: the first advance still gives creature 2.
    EXPECT_EQ(Turns(*round.teams, 5), (std::vector<int32_t>{2, 0, 2, 1, 2}));
}

// With all four creatures dead the search fails, and an advance must leave both the block and the
// current creature as they were.
TEST(TeamLogicTest, WhenNoCreatureMayPlayNothingChanges)
{
    Round round{Desc()};
    for (uint32_t t = 0; t < 2; ++t)
        for (uint32_t s = 0; s < 2; ++s)
            round.teams->SetSkurlAlive(t, s, false);
    // A byte copy of the whole block, from its address to one past it, for the comparison after
    // the advance.
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(&round.teams->GetBlock()),
                                      reinterpret_cast<const uint8_t*>(&round.teams->GetBlock() + 1));
    // Creature 7 does not exist in this round, so finding it again afterwards shows that the
    // advance wrote nothing.
    round.turn->SetCurrentSkurl(7);
    uint32_t a, t, s;
    int32_t id;
    EXPECT_FALSE(round.teams->FindNextSkurl(&a, &t, &id, &s));
    round.teams->AdvanceToNextSkurl();
    EXPECT_EQ(std::memcmp(before.data(), &round.teams->GetBlock(), before.size()), 0);
    EXPECT_EQ(round.turn->GetCurrentSkurl(), 7);
    EXPECT_EQ(round.teams->GetNextSelectableSkurl(0, 0), -1);
    EXPECT_EQ(round.teams->GetNextTurnSkurl(1), -1);
}

// Descriptions whose searches had no end: each must answer (the test would hang otherwise).
TEST(TeamLogicTest, EmptyTeamsAndAlliancesEndTheSearches)
{
    // A setup with the expected outcome of its first search; firstId is checked only where a
    // creature is to be found.
    struct Case
    {
        const char* name;
        Desc setup;
        bool found;
        int32_t firstId;
    };
    std::vector<Case> cases;
    {
        Case c{"a team without creatures is passed over", {}, true, 0};
        c.setup.teams = {{0, 2}, {1, 0}};
        cases.push_back(c);
    }
    {
        Case c{"an alliance without teams is passed over", {}, true, 0};
        c.setup.teams = {{0, 1}};
        c.setup.alliances = 2;
        cases.push_back(c);
    }
    {
        Case c{"more teams than alliances in a mission", {}, true, 0};
        c.setup.teams = {{0, 1}, {1, 1}, {1, 1}};
        cases.push_back(c);
    }
    {
        Case c{"no alliances", {}, false, -1};
        // Alliance 5 is not below the count of 0, so Describe lists this team nowhere, though its
        // two creatures are in the match.
        c.setup.teams = {{5, 2}};
        c.setup.alliances = 0;
        // Match type 0 is the one whose alliance order is shuffled, here with no alliance to draw.
        c.setup.matchType = 0;
        cases.push_back(c);
    }
    {
        Case c{"no teams", {}, false, -1};
        c.setup.teams = {};
        cases.push_back(c);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Round round(c.setup);
        uint32_t a = 0, t = 0, s = 0;
        int32_t id = -1;
        EXPECT_EQ(round.teams->FindNextSkurl(&a, &t, &id, &s), c.found);
        if (c.found)
        {
            EXPECT_EQ(id, c.firstId);
        }
        // With no alliances there is no entry to take the current alliance from, and it has to
        // read as 0.
        if (c.setup.alliances == 0)
        {
            EXPECT_EQ(round.teams->GetCurrentAlliance(), 0u);
        }
        round.teams->AdvanceToNextSkurl();
        // Whatever creature or -1 comes back is accepted; what counts is that this call and the
        // advance return at all.
        EXPECT_EQ(round.teams->GetNextSelectableSkurl(0, 0) >= -1, true);
    }
}

TEST(TeamLogicTest, AListedTeamNotInTheMatchIsPassedOver)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // that Round takes.
    Round round(Desc(), [] {
        // As a file or a peer may list it: alliance 1 names team 3, of which there is none.
        MatchSpec::SetAllianceTeamCount(1, 2);
        MatchSpec::SetAllianceTeam(1, 1, 3);
    });
    // The entry survives Validate, so it is the team logic itself that has to pass over it.
    ASSERT_EQ(MatchSpec::GetAllianceTeam(1, 1), 3u);
    // The same order as if alliance 1 listed team 1 alone.
    EXPECT_EQ(Turns(*round.teams, 4), (std::vector<int32_t>{0, 2, 1, 3}));
}

// Three teams of five use up ids 0 to 14, so the fourth gets only id 15 and its count drops from 5
// to 1.
TEST(TeamLogicTest, OnlySixteenCreaturesGetIds)
{
    Desc setup;
    setup.teams = {{0, 5}, {1, 5}, {0, 5}, {1, 5}};
    Round round(setup);
    const TeamLogic::Block& block = round.teams->GetBlock();
    EXPECT_EQ(block.teams[3].count, 1u);
    EXPECT_EQ(block.teams[3].ids[0], 15);
    // An unused entry holds 0, which is also creature 0's id, so only the count tells which
    // entries are real.
    EXPECT_EQ(block.teams[3].ids[1], 0);
    EXPECT_EQ(TeamLogic::GetTeamOfSkurl(15), 3);
    EXPECT_EQ(round.teams->GetNumSkurlsAlive(3), 1u);
}

// Repeats the team logic's draws by hand and compares the resulting order. Number, bounds and
// sequence of the draws all matter, since one draw more or less shifts those after it.
TEST(TeamLogicTest, AlliancesAreShuffledFromTheSeedAsTheTestDrawsThem)
{
    for (uint32_t seed : {0u, 3u, 2718u})
    {
        SCOPED_TRACE(seed);
        Desc setup;
        setup.teams = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
        setup.alliances = 4;
        setup.matchType = 0;
        setup.allianceSeed = seed;
        // Round 2 makes the alliance at position 2 of the shuffled order the current one at the
        // start.
        setup.round = 2;
        Round round(setup);
        // Back to the seed Round started from, so the draws below match those made while the team
        // logic was set up.
        LogicalRandom::Seed(77);
        // The seed modulo 1000 sets how many numbers are thrown away before the shuffle: 2718
        // gives 718, so 719 draws; 0 still gives one.
        const uint32_t n = seed % 1000;
        for (uint32_t i = 0; i < n + 1; ++i)
            LogicalRandom::GetInt(n);
        uint32_t order[4] = {0, 1, 2, 3};
        // Eight swaps of two drawn positions. The draws are separate statements to fix which comes
        // first; equal positions leave the order alone.
        for (int i = 0; i < 8; ++i)
        {
            const uint32_t a = LogicalRandom::GetInt(4);
            const uint32_t b = LogicalRandom::GetInt(4);
            std::swap(order[a], order[b]);
        }
        const TeamLogic::Block& block = round.teams->GetBlock();
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(block.allianceOrder[i], order[i]);
        EXPECT_EQ(block.currentAlliance, order[2]);
        // The first turn goes to the alliance after it in the order.
        round.teams->AdvanceToNextSkurl();
        EXPECT_EQ(round.teams->GetCurrentAlliance(), order[3]);
    }
}

namespace
{
// The arguments are team, equipment, count and delay. A delay of 0 is stored as 0 and others as
// one more in a byte: 1 becomes 2, 254 becomes 255, and 255 comes round to 0, no delay.
void SetDelays()
{
    MatchSpec::SetTeamEquip(0, 2, 3, 0);
    MatchSpec::SetTeamEquip(0, 3, 3, 1);
    MatchSpec::SetTeamEquip(0, 4, 3, 254);
    MatchSpec::SetTeamEquip(0, 5, 3, 255);
    MatchSpec::SetTeamEquip(0, 0, 4, 1);
    MatchSpec::SetTeamEquip(0, 1, 6, 0);
}
} // namespace

// Equipment is available once its stored delay is 0. Equipment 3 starts at 2: the first count-down
// leaves 1, the second 0, hence "nyy". Equipment 4 starts at 255 and stays unavailable through all
// three.
TEST(TeamLogicTest, DelaysRunDownOnTheTeamsTurns)
{
    Round round(Desc(), &SetDelays);
    struct Row
    {
        uint32_t equip;
        uint8_t stored;
        const char* available; // per turn, after that turn's count-down
    };
    const Row rows[] = {{2, 0, "yyy"}, {3, 2, "nyy"}, {4, 255, "nnn"}, {5, 0, "yyy"}};
    for (const Row& row : rows)
        EXPECT_EQ(round.teams->GetDelay(0, row.equip), row.stored) << row.equip;
    for (int turn = 0; turn < 3; ++turn)
    {
        round.teams->CountDownDelays(0);
        for (const Row& row : rows)
            EXPECT_EQ(round.teams->IsEquipAvailable(0, row.equip, true), row.available[turn] == 'y')
                << row.equip << " turn " << turn;
    }
    // With false as the last argument the delay is left out of the question, so the count of 3 is
    // enough.
    EXPECT_TRUE(round.teams->IsEquipAvailable(0, 4, false));
    // Equipment 3, whose delay ran down, is marked as changed; equipment 2 never had one and is
    // not.
    EXPECT_TRUE(round.teams->IsEquipChanged(0, 3));
    EXPECT_FALSE(round.teams->IsEquipChanged(0, 2));
}

// The stored delays are 2, so the first count-down must stay silent and the second must announce
// them, once for all the equipment together.
TEST(TeamLogicTest, OneMessageForSeveralDelaysRunningOut)
{
    Round round(Desc(), &SetDelays);
    // The commentary's text holds a placeholder, which the expected message shows replaced by team
    // 0's name.
    round.harness.commentary->text = "#TeamName# may use it";
    // Drops what setting up the round logged, so that the searches below see only the count-downs.
    ClearLog();
    round.teams->CountDownDelays(0);
    EXPECT_TRUE(LinesWith("AddMessage").empty());
    round.teams->CountDownDelays(0);
    // Equipment 3 and the bazooka with its golden variant come free together.
    EXPECT_EQ(LinesWith("GetRandomText(19)").size(), 1u);
    ASSERT_EQ(LinesWith("AddMessage").size(), 1u);
    EXPECT_EQ(LinesWith("AddMessage")[0], "CommentaryMan.AddMessage(" + std::string(MatchSpec::GetTeamName(0)) +
                                              " may use it, 0)");
}

// The golden bazooka and silver grenade have no entry of their own in SetDelays: they take the
// bazooka's count of 4 with its delay, and the grenade's 6.
TEST(TeamLogicTest, TheVariantsTakeTheBazookasAndGrenadesCounts)
{
    {
        Round round(Desc(), &SetDelays);
        EXPECT_EQ(round.teams->GetAmmo(0, kEquip_GoldenBazooka), 4);
        EXPECT_EQ(round.teams->GetDelay(0, kEquip_GoldenBazooka), 2);
        EXPECT_EQ(round.teams->GetAmmo(0, kEquip_Bazooka), 4);
        EXPECT_EQ(round.teams->GetAmmo(0, kEquip_SilverGrenade), 6);
        // SetDelays sets nothing for team 1, yet these have 255, the count that stands for
        // infinite.
        for (uint32_t e = 68; e <= 72; ++e)
            EXPECT_EQ(round.teams->GetAmmo(1, e), 255);
        EXPECT_EQ(round.teams->GetAmmo(1, 77), 255);
        EXPECT_TRUE(round.teams->IsEquipAvailable(1, 70, true));
    }
    // The switch is global and is read while a round is set up, so it must be thrown before the
    // next Round is made. With it on, the count of 4 moves to the golden bazooka and the plain one
    // has 0.
    SetGoldenBazookaActive(true);
    {
        Round round(Desc(), &SetDelays);
        EXPECT_EQ(round.teams->GetAmmo(0, kEquip_Bazooka), 0);
        EXPECT_EQ(round.teams->GetAmmo(0, kEquip_GoldenBazooka), 4);
        EXPECT_EQ(round.teams->GetAmmo(0, kEquip_Grenade), 6);
    }
    // Switched off again, or later tests would start with the golden bazooka.
    SetGoldenBazookaActive(false);
}

TEST(TeamLogicTest, AmmoOperations)
{
    Round round{Desc()};
    TeamLogic& teams = *round.teams;
    // One operation on a starting count. The three operations share a signature, so a member
    // function pointer can select one per row.
    struct Row
    {
        const char* name;
        uint8_t held;
        void (TeamLogic::*op)(uint32_t, uint32_t, uint8_t);
        uint8_t count;
        uint8_t after;
    };
    // 255 means infinite and is never added to or taken from; adding holds the result to 9, so 7
    // and 5 give 9, not 12. Removing stops at 0: 2 less 3 in a byte would otherwise come out as
    // 255, infinite.
    const Row rows[] = {
        {"set keeps any count", 0, &TeamLogic::SetAmmo, 12, 12},
        {"capped holds 12 to 9", 0, &TeamLogic::SetAmmoCapped, 12, 9},
        {"capped keeps infinite", 3, &TeamLogic::SetAmmoCapped, 255, 255},
        {"add onto infinite does nothing", 255, &TeamLogic::AddAmmo, 2, 255},
        {"add infinite makes it infinite", 3, &TeamLogic::AddAmmo, 255, 255},
        {"add is held to 9", 7, &TeamLogic::AddAmmo, 5, 9},
        {"remove 3 from 2 leaves 0", 2, &TeamLogic::RemoveAmmo, 3, 0},
        {"remove from infinite does nothing", 255, &TeamLogic::RemoveAmmo, 3, 255},
    };
    for (const Row& row : rows)
    {
        // Written straight into the block, so that no operation's own limits touch the starting
        // count.
        teams.GetBlockForTest().teams[1].ammo[9] = row.held;
        teams.ClearEquipChanged(1, 9);
        (teams.*row.op)(1, 9, row.count);
        EXPECT_EQ(teams.GetAmmo(1, 9), row.after) << row.name;
    }
    // UseCurrentTeamAmmo names no team; it takes the one in the turn statistics, which must
    // therefore be set first.
    round.turn->SetCurrentTeam(1);
    teams.GetBlockForTest().teams[1].ammo[9] = 4;
    teams.UseCurrentTeamAmmo(9, 1);
    EXPECT_EQ(teams.GetCurrentTeamAmmo(9), 3);
    EXPECT_TRUE(teams.IsEquipChanged(1, 9));
}

// Surrendering marks the team as out without killing anyone. The counts of living teams and
// creatures therefore stay at 2, while the questions whether the team or its alliance is alive or
// may play all answer no.
TEST(TeamLogicTest, ASurrenderedTeamIsOutButItsCreaturesStillCount)
{
    Round round{Desc()};
    TeamLogic& teams = *round.teams;
    teams.SurrenderTeam(1, "Quit");
    EXPECT_TRUE(teams.IsTeamOut(1));
    // The surrender also ends the turn: the ender gets its result and the turn clock is set
    // running.
    EXPECT_EQ(round.ender->GetResult(), kFlowResult_Over);
    EXPECT_EQ(round.turn->GetBlock().turnClockRunning, 1);
    EXPECT_EQ(teams.GetNumTeamsAlive(), 2u);
    EXPECT_EQ(teams.GetNumSkurlsAlive(1), 2u);
    EXPECT_EQ(teams.GetNumPlayableSkurls(1), 2u);
    EXPECT_FALSE(teams.IsTeamAlive(1));
    EXPECT_FALSE(teams.IsAllianceAlive(1));
    EXPECT_FALSE(teams.CanTeamPlay(1));
    EXPECT_FALSE(teams.CanAlliancePlay(1));
    EXPECT_EQ(teams.GetNumAlliancesAlive(), 1u);
}

namespace
{
// Counts the teams' "SkurlDeath" lines.
class CountingSpeech : public SkurlSpeechMan
{
public:
    CountingSpeech() : SkurlSpeechMan(nullptr) {}
    void SayTeamSkurlDeath(uint32_t team) override { said.push_back(team); }
    std::vector<uint32_t> said;
};
} // namespace

// The round ender asks again each frame for stranded and timed-out teams: a team already out
// must leave the turn's clock, weapon flag and result alone, and its creatures say nothing more.
TEST(TeamLogicTest, ATeamAlreadyOutIsNotSurrenderedAgain)
{
    Round round{Desc()};
    // Making the object is enough for the team logic to speak through it; it is not handed to
    // anyone.
    HuxPtr<CountingSpeech> speech(new CountingSpeech);
    TeamLogic& teams = *round.teams;
    teams.SurrenderTeam(1, "RoundTimedOut");
    // The next turn has begun: its ender has no result yet.
    round.ender->SetResult(kFlowResult_None);
    round.turn->SetTurnClockRunning(false);
    // Set to true so that a second surrender clearing the flag would be seen.
    round.turn->SetUsedWeapon(true);
    teams.SurrenderTeam(1, "RoundTimedOut");
    EXPECT_TRUE(teams.IsTeamOut(1));
    EXPECT_EQ(round.ender->GetResult(), kFlowResult_None);
    EXPECT_EQ(round.turn->GetBlock().turnClockRunning, 0);
    EXPECT_TRUE(round.turn->HasUsedWeapon());
    // Team 0 is still in, so its surrender takes full effect: only the repeat for team 1 is
    // ignored.
    teams.SurrenderTeam(0, "RoundTimedOut");
    EXPECT_EQ(round.ender->GetResult(), kFlowResult_Over);
    EXPECT_EQ(round.turn->GetBlock().turnClockRunning, 1);
    // One line for each team, in the order they left; the repeated surrender added none.
    EXPECT_EQ(speech->said, (std::vector<uint32_t>{1, 0}));
}

// Team 3 is not in this match of two, so its notice must be dropped without putting anyone out;
// the notice for team 1 must work.
TEST(TeamLogicTest, OnlyATeamOfTheMatchLeavesOnAPeersNotice)
{
    Desc setup;
    setup.network = true;
    Round round(setup);
    NetGame::PostTeamLeave(3);
    round.harness.Frame();
    EXPECT_FALSE(round.teams->IsTeamOut(0) || round.teams->IsTeamOut(1));
    // Nothing is pending after one frame: the refused notice was consumed as well, so it cannot
    // come up again.
    EXPECT_FALSE(NetGame::TakePendingTeamLeave(nullptr));
    NetGame::PostTeamLeave(1);
    round.harness.Frame();
    EXPECT_TRUE(round.teams->IsTeamOut(1));
    EXPECT_FALSE(NetGame::TakePendingTeamLeave(nullptr));
}

// Follows three craft entries for team 0 through their slots: 5, 6 and 5 again fill slots 0, 1 and
// 2. Completing 5 marks slot 0 done.
TEST(TeamLogicTest, CraftSlotsAndIngredients)
{
    Round round{Desc()};
    TeamLogic& teams = *round.teams;
    EXPECT_EQ(teams.FindFreeCraftSlot(0), 0);
    teams.StartCraftEntry(0, 5);
    teams.StartCraftEntry(0, 6);
    teams.StartCraftEntry(0, 5);
    teams.CompleteCraftEntry(0, 5);
    EXPECT_TRUE(teams.HasCraftedEquip(0, 5));
    teams.CompleteCraftEntry(0, 5); // a second of the same: its slot frees
    EXPECT_EQ(teams.GetCraftSlotEquip(0, 2), kEquip_Nothing);
    teams.CancelCraftEntry(0, 6);
    // Cancelling 6 has emptied slot 1; after compacting, the finished 5 is in slot 0 with nothing
    // behind it.
    teams.CompactCraftSlots(0);
    EXPECT_EQ(teams.GetCraftSlotEquip(0, 0), 5u);
    EXPECT_TRUE(teams.IsCraftSlotDone(0, 0));
    EXPECT_EQ(teams.GetCraftSlotEquip(0, 1), kEquip_Nothing);
    // A preview shows in the first slot after the finished entry, not done, and disappears again
    // without disturbing slot 0.
    teams.SetCraftPreview(0, 9, 1);
    EXPECT_EQ(teams.GetCraftSlotEquip(0, 1), 9u);
    EXPECT_FALSE(teams.IsCraftSlotDone(0, 1));
    teams.ClearCraftPreview();
    EXPECT_EQ(teams.GetCraftSlotEquip(0, 1), kEquip_Nothing);
    teams.AddIngredients(0, CraftingIngredients{{2, 0, 1, 0}});
    // Taking 5 from a count of 2 leaves 0 and does not wrap below it.
    teams.RemoveIngredients(0, CraftingIngredients{{5, 0, 0, 0}});
    EXPECT_EQ(teams.GetIngredients(0).counts[0], 0u);
    EXPECT_EQ(teams.GetIngredients(0).counts[2], 1u);
    EXPECT_TRUE(teams.IsIngredientChanged(0, 2));
    // Kind 1 was only ever given and taken 0, so it does not count as changed.
    EXPECT_FALSE(teams.IsIngredientChanged(0, 1));
}

TEST(TeamLogicTest, TheBlockIsSavedLoadedComparedAndChecksummed)
{
    Round round{Desc()};
    TeamLogic& teams = *round.teams;
    const uint32_t size = teams.GetSnapshotSize(0);
    ASSERT_GE(size, 3812u);
    // The records' alignment gaps are cleared with them.
    EXPECT_EQ(teams.GetBlock().teams[0].reserved2[0], 0);
    EXPECT_EQ(teams.GetBlock().teams[3].craft[77].reserved[2], 0);
    std::vector<uint8_t> saved(size), again(size);
    ASSERT_EQ(teams.SaveSnapshot(saved.data()), size);
    const uint32_t checksum = teams.GetSnapshotChecksum();
    // Changes both the turn order and an ammo count, so the checksum and the saved bytes must
    // differ until the first snapshot is loaded back.
    teams.AdvanceToNextSkurl();
    teams.SetAmmo(1, 3, 7);
    EXPECT_NE(teams.GetSnapshotChecksum(), checksum);
    ASSERT_EQ(teams.SaveSnapshot(again.data()), size);
    EXPECT_NE(saved, again);
    ASSERT_EQ(teams.LoadSnapshot(saved.data()), size);
    EXPECT_EQ(teams.GetSnapshotChecksum(), checksum);
    ASSERT_EQ(teams.SaveSnapshot(again.data()), size);
    EXPECT_EQ(saved, again);
    char text[16];
    // A comparison walks the whole part and names the first byte that differs.
    const uint32_t ammoAt = 4 + 16 + 16 + 924 + offsetof(TeamLogic::TeamRecord, ammo) + 3;
    // Flips a single bit, so exactly one byte differs and the comparison must name this position.
    again[ammoAt] ^= 1;
    EXPECT_EQ(CompareImages(teams, saved, again), std::make_tuple(size, 1u, ammoAt, std::string("TeamLogic")));
    // The description opens with the block's checksum as eight hex digits between two spaces, ten
    // characters in all.
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&teams.GetBlock(), 3812));
    EXPECT_EQ(std::string(teams.DescribeSnapshot()).substr(0, 10), text);
}

// Scripts and UI fields find a team's record under its id while the round lasts, and nothing
// once the team logic is gone; without the resource manager no custom hat is held.
TEST(TeamLogicTest, TeamsAreInTheEventRegistryWhileTheTeamLogicLives)
{
    // The registry is global, so entries left by other tests are cleared before it is switched on.
    ES_EntityManager::Clear();
    ES_EntityManager::SetActive(true);
    // Kept outside the inner scope so the same ids can be looked up once the round is gone.
    XID ids[2];
    {
        // Teams named by their index + 1, as the builders name them.
        Round round{Desc(), [] {
                        // The two ids have to differ, as the class number is the same for both
                        // teams and only the id tells their records apart.
                        MatchSpec::SetTeamId(0, 1);
                        MatchSpec::SetTeamId(1, 2);
                    }};
        for (uint32_t j = 0; j < 2; ++j)
        {
            ids[j] = XID(13007, uint16_t(MatchSpec::GetTeamId(j)));
            EXPECT_EQ(round.teams->GetTeamEventId(j), ids[j].GetFull()) << j;
            // The registry holds the address inside the team logic's block, which is why the
            // entries must go when the block does.
            EXPECT_EQ(ES_EntityManager::Find(ids[j]), &round.teams->GetBlock().teams[j]) << j;
            EXPECT_EQ(round.teams->GetCustomHat(j), nullptr) << j;
        }
        ASSERT_NE(ids[0].GetFull(), ids[1].GetFull());
        // A second Initialise must leave the teams registered, at the same records.
        round.teams->Initialise();
        EXPECT_EQ(ES_EntityManager::Find(ids[1]), &round.teams->GetBlock().teams[1]);
    }
    for (const XID& id : ids)
        EXPECT_EQ(ES_EntityManager::Find(id), nullptr);
    ES_EntityManager::Clear();
}

// A snapshot from a peer may carry a creature count past the table: the turn order keeps to
// the sixteen slots a team has.
TEST(TeamLogicTest, ACreatureCountPastTheTableInALoadedSnapshotStaysInTheTable)
{
    Round round{Desc()};
    TeamLogic& teams = *round.teams;
    std::vector<uint8_t> saved(teams.GetSnapshotSize(0));
    ASSERT_EQ(teams.SaveSnapshot(saved.data()), saved.size());
    // Team 1's record: after the current alliance, four positions and four slots, and team 0.
    const size_t team1 = 4 + 16 + 16 + sizeof(TeamLogic::TeamRecord);
    // A count of 40 and a current slot of 30 both lie past the sixteen slots. Alliance 0 as the
    // current one makes team 1 the next to play, so the search has to use these values.
    const uint32_t count = 40, slot = 30, alliance = 0;
    std::memcpy(&saved[team1 + offsetof(TeamLogic::TeamRecord, count)], &count, 4);
    // The four current slots start at byte 20, after the alliance and the order; team 1's is the
    // second.
    std::memcpy(&saved[4 + 16 + 4], &slot, 4);
    std::memcpy(&saved[0], &alliance, 4);
    ASSERT_EQ(teams.LoadSnapshot(saved.data()), saved.size());
    uint32_t a = 9, t = 9, s = 9;
    int32_t id = -9;
    ASSERT_TRUE(teams.FindNextSkurl(&a, &t, &id, &s));
    EXPECT_EQ(t, 1u);
    // From slot 30 the search must come back into the table, to slot 0 and its creature 2.
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(id, 2);
    teams.AdvanceToNextSkurl();
    EXPECT_EQ(round.turn->GetCurrentSkurl(), 2);
    // The advance has replaced the loaded 30 with a slot inside the table.
    EXPECT_EQ(teams.GetBlock().currentSlots[1], 0u);
}
