// The tallies on the game's own turns: a round on the whole-turn land (RealTurnKit.h) in which
// the shooter walks off the land and drowns, with the criteria and tally services made by
// class id and the primary user's set prepared over a recording criterion. The match start and
// the win are told to the tally manager as the round logic tells it; the turns come from the
// real turn logic and the death from the real creature code. The list the criteria hear is the
// same in a second run, and across a save in the turn loaded into a round built afresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "CriteriaTestKit.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"

using namespace WholeTurnKit;

namespace
{
constexpr uint64_t kPrimaryGamer = 1000; // the harness's user 0
constexpr int kFrames = 950;
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kShooter = 0; // team 0's first

const std::vector<Input>& DrownScript()
{
    static const std::vector<Input> script = {{132, kPress, kNode_Skurl, "SkurlLeft"}};
    return script;
}

using CriteriaTestKit::Make;
using CriteriaTestKit::Record;

// The criteria's log from frame `from` (a loaded save's frame, or 0 with the match start) to
// the end; saves at frame `saveAt` when a snapshot is given to save into.
std::vector<std::string> PlayRound(int from = 0, GameSnapshot* load = nullptr, GameSnapshot* save = nullptr, int saveAt = 0)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()));
    HuxPtr<CriteriaTestKit::RecordingCriteriaMan> criteria(new CriteriaTestKit::RecordingCriteriaMan);
    HuxPtr<RewardsMan> rewards = Make<RewardsMan>(CLSID_RewardsMan);
    HuxPtr<TallyMan> tally = Make<TallyMan>(CLSID_TallyMan);
    EXPECT_TRUE(tally && rewards);
    HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(CriteriaTestKit::kQueued);
    criteria->AddCriterion(CriteriaTestKit::Gamer(kPrimaryGamer), "Milestones", "M", 1, definition.Get(), -1);
    criteria->PrepareGamer(CriteriaTestKit::Gamer(kPrimaryGamer));
    r.Open();
    int frame = from;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
    }
    else
        tally->OnMissionResult(Record(0, -1));
    r.EndInputFrames([&] {
        SendInputs(frame, DrownScript(), [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(r.gun), true); });
    });
    for (; frame < kFrames;)
    {
        r.Frame();
        criteria->Update(0.0f);
        ++frame;
        if (save != nullptr && frame == saveAt)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    tally->OnMissionResult(Record(3, 0));
    criteria->Update(0.0f);
    std::vector<std::string> heard;
    for (const std::string& line : *criteria->log)
        if (line.find("event") != std::string::npos)
            heard.push_back(line.substr(line.find(' ') + 1));
    return heard;
}

std::vector<int32_t> Numbers(const std::vector<std::string>& heard)
{
    std::vector<int32_t> numbers;
    for (const std::string& line : heard)
        numbers.push_back(std::stoi(line.substr(6)));
    return numbers;
}
} // namespace

TEST(CriteriaRealTurnTest, TheTurnsAndTheDrowningReachThePrimaryUsersCriteriaInOrder)
{
    const std::vector<std::string> heard = PlayRound();
    EXPECT_EQ(Numbers(heard), (std::vector<int32_t>{2, 17, 8, 7, 18, 9, 17, 5})) << testing::PrintToString(heard);
    EXPECT_EQ(PlayRound(), heard) << "the same run twice";
    ASSERT_EQ(heard.size(), 8u);
    EXPECT_EQ(heard[1], "event 17: i1 i0") << "turn 1, the shooter's team";
    EXPECT_EQ(heard[3], "event 7: i0 i0 i0 i0 i1 i50 i0")
        << "the shooter (0) of team 0 dies in its own team's turn with nothing in use";
    EXPECT_EQ(heard[4], "event 18: i1 i0");
}

TEST(CriteriaRealTurnTest, ASaveInTheTurnLoadedIntoAFreshRoundHearsTheRestOfTheSameList)
{
    const std::vector<std::string> unbroken = PlayRound();
    constexpr int kSaveAt = 200;
    GameSnapshot saved;
    {
        // The run up to the save, as the criteria heard it then.
        std::vector<std::string> whole = PlayRound(0, nullptr, &saved, kSaveAt);
        ASSERT_EQ(whole, unbroken);
    }
    ASSERT_TRUE(saved.HoldsState());
    const std::vector<std::string> after = PlayRound(kSaveAt, &saved);
    // The start and the first turn's start were heard before the save.
    ASSERT_GE(unbroken.size(), 2u);
    std::vector<std::string> joined(unbroken.begin(), unbroken.begin() + 2);
    joined.insert(joined.end(), after.begin(), after.end());
    EXPECT_EQ(joined, unbroken) << testing::PrintToString(after);
}
