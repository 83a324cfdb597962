// Alliances as a loaded description may list them: a team beyond the match's four (7, or -1 as
// a file's unsigned field holds it), a team beyond the match's count, the same team twice. The
// round's judge passes over what is nobody's team and judges the alliance by the teams it has,
// up to the sole survivor's vital-creature check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Rewards/TallyMan.h"

using namespace MatchHarness;

namespace
{
constexpr uint32_t kNegativeTeam = 0xFFFFFFFFu;

// Two teams: team 0 (human, alive) in alliance 0 with the extra teams listed, team 1 (computer)
// alone in alliance 1.
void Describe(const std::vector<uint32_t>& extra)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(2);
    MatchSpec::SetNumAlliances(2);
    MatchSpec::SetAllianceTeamCount(0, uint32_t(1 + extra.size()));
    MatchSpec::SetAllianceTeam(0, 0, 0);
    for (uint32_t k = 0; k < extra.size(); ++k)
        MatchSpec::SetAllianceTeam(0, k + 1, extra[k]);
    MatchSpec::SetAllianceTeamCount(1, 1);
    MatchSpec::SetAllianceTeam(1, 0, 1);
    MatchSpec::SetTeamAICharacter(1, XString("Brute"));
    for (uint32_t t = 0; t < 2; ++t)
    {
        MatchSpec::SetTeamSkurlCount(t, 4);
        MatchSpec::SetSkurlVital(t, 3, true);
    }
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

struct Outcome
{
    int32_t winner;
    int32_t roundResult;
    std::vector<std::string> surrenders;
};

// One quiet frame after a counted turn, team 1 dead unless told otherwise.
Outcome Judge(const std::vector<uint32_t>& extra, bool teamOneAlive = false)
{
    HarnessOptions options;
    options.hud = true;
    Harness harness(options);
    Describe(extra);
    for (uint32_t slot = 0; slot < 4; ++slot)
    {
        harness.teamLogic.teams[0].alive[slot] = true;
        harness.teamLogic.teams[0].playable[slot] = true;
        harness.teamLogic.teams[1].alive[slot] = teamOneAlive;
        harness.teamLogic.teams[1].playable[slot] = teamOneAlive;
    }
    harness.teamLogic.fromTeams = true;
    for (uint32_t p = 0; p < 4; ++p)
        harness.users.gamerNames[p] = "Gamer" + std::to_string(p);
    harness.users.Seat();
    HuxPtr<BaseRoundEnder> ender = harness.Attach<BaseRoundEnder>(CLSID_BaseRoundEnder);
    HuxPtr<BaseRoundStats> round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    HuxPtr<BaseTurnStats> turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    HuxPtr<BaseTurnEnder> turnEnder = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    HuxPtr<ActivityMan> activity = harness.Attach<ActivityMan>(CLSID_ActivityMan);
    HuxPtr<TallyMan> tally = harness.Attach<TallyMan>(CLSID_TallyMan);
    HuxPtr<NUI_Cache> cache = Harness::Make<NUI_Cache>(CLSID_NUI_Cache);
    EXPECT_TRUE(ender && round && turn && turnEnder);
    if (!ender || !round || !turn || !turnEnder)
        return {};
    round->IncrementTurnCount();
    round->SetRoundTime(100.0f);
    turn->SetTurnTime(30.0f);
    // The turn is over, so a sole survivor is decided in this frame.
    turnEnder->SetResult(3);
    ClearLog();
    harness.Frame();
    Outcome outcome{round->GetRoundWinner(), ender->GetResult(), LinesWith("SurrenderTeam(")};
    return outcome;
}
} // namespace

TEST(AllianceTeamsReviewProbeTest, TheSoleSurvivorIsJudgedByTheTeamsItsAllianceHas)
{
    const Outcome plain = Judge({});
    ASSERT_EQ(plain.roundResult, 3) << "the lone live alliance wins";
    ASSERT_EQ(plain.winner, 0);
    struct Case
    {
        const char* name;
        std::vector<uint32_t> extra;
    };
    const Case cases[] = {
        {"a team beyond the four", {7}},
        {"a negative team", {kNegativeTeam}},
        {"a team beyond the match's count", {2}},
        {"the same team twice", {0}},
        {"all of them", {7, 0, kNegativeTeam}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Judge(c.extra);
        EXPECT_EQ(outcome.roundResult, plain.roundResult);
        EXPECT_EQ(outcome.winner, plain.winner);
        EXPECT_EQ(outcome.surrenders, plain.surrenders);
    }
}
