// The catalogue on the game's own turns: the volley round of the whole-turn land (RealTurnKit.h)
// with a target left so little health that the two bullets kill it. The primary user's set
// holds a kill total and a no-health-lost criterion, added through the criteria service from
// definition datums as the milestone service adds them; the primary user plays the shooter's
// team, so its kill counts. The total is saved, written out, read back and
// found again by a service built afresh. With the target's team played by the computer, the
// kill leaves the human side unhurt and the won match completes the no-health-lost criterion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "../CriteriaTestKit.h"
#include "../../Profile/SaveDataTestKit.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"

using namespace WholeTurnKit;

namespace
{
constexpr uint64_t kGamer = 1000;
constexpr int kVolleyFrames = 1080;
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places, and
// the target's team is 1.
constexpr int32_t kShooterTeam = 0;
constexpr int32_t kTargetTeam = 1;
constexpr int32_t kShooter = 0; // team 0's first
constexpr int32_t kTarget = 2;  // team 1's first

using RealTurnKit::VolleyScript;

using CriteriaTestKit::Make;
using CriteriaTestKit::Record;

// The primary user's two criteria, as the milestone service adds them: index 0 the kill
// total, index 1 no health lost.
HuxPtr<CriteriaMan> CareerCriteria()
{
    HuxPtr<CriteriaMan> criteria = Make<CriteriaMan>(CLSID_CriteriaMan);
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kGamer);
    for (const char* text : {"KillTotalNumSkurls = { NumKills = 5; }", "DontLoseHealth = { }"})
    {
        HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(text);
        EXPECT_GE(criteria->AddCriterion(gamer, "Milestones", "Career", 1, definition.Get(), -1), 0) << text;
    }
    criteria->PrepareGamer(gamer);
    return criteria;
}

// The target's team played by the computer, the description edited as the front end
// edits it before the round opens.
void MakeTargetTeamComputer()
{
    MatchSpec::BeginEdit();
    MatchSpec::SetTeamAICharacter(kTargetTeam, XString("Bot"));
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The target (team 1's first) left 5 health.
std::vector<RealTurnKit::Placement> WeakTarget()
{
    std::vector<RealTurnKit::Placement> placements = RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements());
    placements[2].health = 5;
    return placements;
}

// The round, the primary user's career criteria and the tallies that feed them.
struct CareerRound
{
    explicit CareerRound(bool computerTarget) : r(WeakTarget())
    {
        if (computerTarget)
            MakeTargetTeamComputer();
        // The primary user (gamer 1000) plays the shooter's team, user 1 (gamer 1001) the
        // target's.
        UserMan::SetUserPlayerIndex(0, kShooterTeam);
        UserMan::SetUserPlayerIndex(1, kTargetTeam);
        criteria = CareerCriteria();
        rewards = Make<RewardsMan>(CLSID_RewardsMan);
        tally = Make<TallyMan>(CLSID_TallyMan);
    }
    CareerRound(const CareerRound&) = delete;
    CareerRound& operator=(const CareerRound&) = delete;

    // The round's kill: the volley played through the turn logic, the match started and won as
    // the round logic tells the tallies, the criteria updated every frame.
    void PlayVolley(int32_t winner)
    {
        r.Open();
        tally->OnMissionResult(Record(0, -1));
        int frame = 0;
        r.EndInputFrames(
            [&] {
                SendInputs(frame, VolleyScript(),
                           [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(r.gun), true); });
            });
        for (; frame < kVolleyFrames; ++frame)
        {
            r.Frame();
            criteria->Update(0.0f);
        }
        EXPECT_LE(r.Creature(kTarget)->GetHealth(), 0) << "the bullets killed the target";
        tally->OnMissionResult(Record(3, winner));
        criteria->Update(0.0f);
    }

    RealTurnKit::Round r;
    HuxPtr<CriteriaMan> criteria;
    HuxPtr<RewardsMan> rewards;
    HuxPtr<TallyMan> tally;
};
} // namespace

TEST(CatalogueRealTurnTest, AKillOfAComputerCreatureCountsAndLeavesNoHumanHealthLost)
{
    CriteriaTestKit::SaveDataScope scope;
    CriteriaTestKit::GiveSaveData(kGamer);
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kGamer);
    CareerRound round(true);
    ASSERT_TRUE(MatchSpec::IsTeamComputer(kTargetTeam));
    ASSERT_FALSE(MatchSpec::IsTeamComputer(kShooterTeam));
    ASSERT_TRUE(round.criteria && round.rewards && round.tally);
    round.PlayVolley(kShooterTeam);
    CriteriaMan* criteria = round.criteria.Get();
    uint32_t total = 0, target = 0;
    criteria->GetProgress(gamer, 0, &total, &target);
    EXPECT_EQ(total, 1u) << "the human shooter's kill of a computer creature";
    EXPECT_TRUE(criteria->IsComplete(gamer, 1, true)) << "only the computer's creature was hurt";
    EXPECT_GT(round.r.Creature(kShooter)->GetHealth(), 0) << "the shooter unhurt";
}

TEST(CatalogueRealTurnTest, ARealKillCountsInTheTotalThatSurvivesASaveAndAFreshService)
{
    CriteriaTestKit::SaveDataScope scope;
    CriteriaTestKit::GiveSaveData(kGamer);
    const HuxPlatform::Gamer gamer = CriteriaTestKit::Gamer(kGamer);
    std::string written;
    {
        CareerRound round(false);
        ASSERT_TRUE(round.criteria && round.rewards && round.tally);
        round.PlayVolley(kTargetTeam);
        CriteriaMan* criteria = round.criteria.Get();
        uint32_t total = 0, target = 0;
        criteria->GetProgress(gamer, 0, &total, &target);
        EXPECT_EQ(total, 1u);
        EXPECT_EQ(target, 5u);
        EXPECT_FALSE(criteria->IsComplete(gamer, 1, false)) << "the target's team lost health";
        criteria->SaveDirty();
        written = std::string(SaveDataKit::WriteText(kGamer));
    }
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(kGamer, written.c_str()), S_OK);
    RealTurnKit::Round fresh;
    HuxPtr<CriteriaMan> criteria = CareerCriteria();
    uint32_t total = 0, target = 0;
    criteria->GetProgress(gamer, 0, &total, &target);
    EXPECT_EQ(total, 1u) << written;
    EXPECT_EQ(target, 5u);
}
