// The tallies in a whole match played by the game's own match, round and turn logic (made by
// class id, the match's tally manager among them): the primary user's criteria hear the start
// from the round logic, the win from its results and the end once the round shuts down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Flow/MatchFlowTestKit.h"
#include "CriteriaTestKit.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"

namespace
{
constexpr const char* kVars =
    "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; WaterRiseAmount_Slow = 10.0; "
    "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; SkurlDeathDelaySecs = 0.5; "
    "EndOfTurnGracePeriod = 1; WarningTime = 3.0; Interest = { SkurlDrowningTimeout = 0.2; } }";
constexpr uint64_t kPrimaryGamer = 1000; // the harness's user 0

std::vector<int32_t> Numbers(const CriteriaTestKit::Log& log)
{
    std::vector<int32_t> numbers;
    for (const std::string& line : log)
    {
        const size_t at = line.find("event ");
        if (at != std::string::npos)
            numbers.push_back(std::stoi(line.substr(at + 6)));
    }
    return numbers;
}

template <class T> HuxPtr<T> Make(const CLSID& id)
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}
} // namespace

TEST(TallyRoundProbeTest, TheRoundLogicTellsTheStartTheWinAndTheShutdown)
{
    TurnKit::Setup setup;
    setup.gameVars = kVars;
    MatchKit::Rig rig(setup);
    rig.deaths[2] = {{1, 0}};
    rig.deaths[4] = {{1, 1}};
    HuxPtr<CriteriaTestKit::RecordingCriteriaMan> criteria(new CriteriaTestKit::RecordingCriteriaMan);
    HuxPtr<RewardsMan> rewards = Make<RewardsMan>(CLSID_RewardsMan);
    ASSERT_TRUE(rewards);
    HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(CriteriaTestKit::kQueued);
    ASSERT_EQ(criteria->AddCriterion(CriteriaTestKit::Gamer(kPrimaryGamer), "Milestones", "M", 1, definition.Get(), -1),
              0);
    criteria->PrepareGamer(CriteriaTestKit::Gamer(kPrimaryGamer));
    rig.onFrame = [&](MatchKit::Rig&) { criteria->Update(0.0f); };
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunMatch());
    criteria->Update(0.0f);
    // The harness's turn services keep the turn notices to themselves, so the list is the
    // round logic's own: the start, the win of the local player's side, and the end reported
    // as the round shuts down after a tallied start.
    EXPECT_EQ(Numbers(*criteria->log), (std::vector<int32_t>{kCriteriaEvent_MatchStarted, kCriteriaEvent_MatchWon,
                                                             kCriteriaEvent_MatchEndedNoResult}))
        << testing::PrintToString(*criteria->log);
    std::vector<std::string> results;
    for (const std::string& line : *criteria->log)
        if (line.find("event 5:") != std::string::npos || line.find("event 3:") != std::string::npos)
            results.push_back(line);
    ASSERT_EQ(results.size(), 2u);
    // The seven result cells, tagged int, int, int, int, bool, float, bool: a team match's
    // mission number is -1, the winner alliance 0, in turn 4, no computer count.
    EXPECT_EQ(results[0].substr(0, results[0].find(" f")), "1 event 5: i-1 i0 i4 i-1 b0");
    EXPECT_NE(results[0].find(" b0", results[0].find(" f")), std::string::npos);
}

TEST(TallyRoundProbeTest, ASecondMatchInTheSameProcessIsToldItsOwnStart)
{
    HuxPtr<CriteriaTestKit::RecordingCriteriaMan> criteria(new CriteriaTestKit::RecordingCriteriaMan);
    HuxPtr<RewardsMan> rewards = Make<RewardsMan>(CLSID_RewardsMan);
    ASSERT_TRUE(rewards);
    HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(CriteriaTestKit::kQueued);
    criteria->AddCriterion(CriteriaTestKit::Gamer(kPrimaryGamer), "Milestones", "M", 1, definition.Get(), -1);
    criteria->PrepareGamer(CriteriaTestKit::Gamer(kPrimaryGamer));
    for (int match = 0; match < 2; ++match)
    {
        SCOPED_TRACE(match);
        TurnKit::Setup setup;
        setup.gameVars = kVars;
        MatchKit::Rig rig(setup);
        rig.deaths[2] = {{1, 0}};
        rig.deaths[4] = {{1, 1}};
        rig.onFrame = [&](MatchKit::Rig&) { criteria->Update(0.0f); };
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunMatch());
        criteria->Update(0.0f);
    }
    EXPECT_EQ(Numbers(*criteria->log),
              (std::vector<int32_t>{2, 5, 3, 2, 5, 3}));
}
