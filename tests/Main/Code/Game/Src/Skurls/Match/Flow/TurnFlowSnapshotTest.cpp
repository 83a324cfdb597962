// The turn's flow objects and the round's statistics inside whole-game snapshots taken and
// restored by the game's own snapshot path over the task tree, the turn ender made from the
// class id a validated match description names, and the counters near the ends of their types.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "../Stats/StatsTestKit.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/BaseTurnLogic.h"
#include "Skurls/Match/Flow/RoundEnderCrates.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "WorldSystem/Driver/WS_System.h"

using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
// A round's flow objects as the round logic lays them out: statistics, then the turn pair.
struct Round
{
    explicit Round(Harness& harness)
    {
        match = harness.Attach<BaseMatchStats>(CLSID_BaseMatchStats);
        round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        logic = harness.Attach<BaseTurnLogic>(CLSID_BaseTurnLogic);
        logic->SetEnder(ender.Get());
        stats = BaseTurnStats::GetInstance();
    }
    HuxPtr<BaseMatchStats> match;
    HuxPtr<BaseRoundStats> round;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<BaseTurnLogic> logic;
    BaseTurnStats* stats = nullptr;
};

std::vector<uint8_t> Bytes(const GameSnapshot& snapshot)
{
    return std::vector<uint8_t>(snapshot.GetBuffer(), snapshot.GetBuffer() + snapshot.GetSize());
}

TEST(TurnFlowSnapshotTest, ARestoreThroughTheTreePutsTheTurnBackAndTheWaterIntoTheWorld)
{
    Harness harness;
    Describe({0, 1});
    Round r(harness);
    ASSERT_TRUE(r.match && r.round && r.ender && r.logic && r.stats);
    harness.Frame();
    r.stats->IncrementTurnNumber();
    r.stats->ChooseWind(1, 5);
    BaseTurnStats::SetWaterLevel(false, -700.0f);
    r.round->IncrementTurnCount();
    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_Tasks), S_OK);
    const uint32_t checksum = TaskMan::GetTreeChecksum(harness.root);

    r.logic->SetState(kFlowState_Dead);
    r.ender->SetResult(kFlowResult_Ended);
    r.stats->IncrementTurnNumber();
    r.stats->ChooseWind(2, 9);
    BaseTurnStats::SetWaterLevel(false, -100.0f);
    r.round->IncrementTurnCount();
    harness.Frames(2);
    ASSERT_NE(TaskMan::GetTreeChecksum(harness.root), checksum);

    ASSERT_EQ(saved.Restore(), S_OK);
    EXPECT_EQ(r.logic->GetState(), kFlowState_EnderSet) << "bytes, not SetState, so 7 is left";
    EXPECT_EQ(r.ender->GetResult(), kFlowResult_None) << "bytes, not SetResult, so 4 is left";
    EXPECT_EQ(r.stats->GetTurnNumber(), 1u);
    EXPECT_EQ(std::bit_cast<uint32_t>(r.stats->GetWindStrength(false)), std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(r.round->GetTurnCount(), 1);
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), -700.0f);
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), -700.0f) << "the tree's load walk mirrors it";
    EXPECT_EQ(TaskMan::GetTreeChecksum(harness.root), checksum);
    GameSnapshot again;
    ASSERT_EQ(again.Save(kSnapshot_Tasks), S_OK);
    EXPECT_EQ(Bytes(again), Bytes(saved));
}

// A peer's snapshot that differs in the turn's wind is reported with the turn statistics' name.
TEST(TurnFlowSnapshotTest, ADifferenceInTheTurnIsNamedForTheTurnStatistics)
{
    Harness harness;
    Describe({0, 1});
    Round r(harness);
    GameSnapshot before;
    ASSERT_EQ(before.Save(kSnapshot_Tasks), S_OK);
    r.stats->ChooseWind(1, 3);
    GameSnapshot after;
    ASSERT_EQ(after.Save(kSnapshot_Tasks), S_OK);
    SnapshotCompare result;
    EXPECT_EQ(harness.tasks->CompareSnapshot(before.GetBuffer() + kSnapshotTaskOffset,
                                             after.GetBuffer() + kSnapshotTaskOffset, 0, &result),
              16u)
        << "the wind's four bytes, and its sound's queued play and strength parameter";
    EXPECT_STREQ(result.firstClass, "BaseTurnStats");
}

// The class id the description gives the turn ender, through the owners' creation helper.
TEST(TurnFlowSnapshotTest, TheDescriptionsTurnEnderIdMakesThePublishedTurnEnder)
{
    Harness harness;
    Describe({0, 1});
    HuxPtr<TaskObject> made = CreateTaskOfKind(MatchSpec::GetTurnEnderGuid(), BaseFlowEnder::GetStaticClass(),
                                               "round logic", "turn ender");
    ASSERT_TRUE(made);
    BaseTurnEnder* ender = BaseTurnEnder::GetInstance();
    ASSERT_NE(ender, nullptr);
    EXPECT_EQ(static_cast<TaskObject*>(ender), made.Get());
    EXPECT_EQ(ender->GetSnapshotSize(0), 6u);
}

// A round's counters come back from peers' snapshots as they were sent; a count at the top of
// its type goes on by wrapping, the same on every machine, never by undefined arithmetic.
TEST(TurnFlowSnapshotTest, CountersAtTheTopOfTheirTypeWrap)
{
    Harness harness;
    Describe({0, 1});
    HuxPtr<BaseRoundStats> round = harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    std::vector<uint8_t> bytes = Saved(round.Get());
    const int32_t top = INT32_MAX;
    std::memcpy(&bytes[28], &top, 4);      // turn count
    std::memcpy(&bytes[32 + 4], &top, 4);  // team 1's turns
    std::memcpy(&bytes[476], &top, 4);     // team 0's kills
    ASSERT_EQ(round->LoadSnapshot(bytes.data()), 533u);
    round->IncrementTurnCount();
    round->IncrementTeamTurnCount(1);
    round->AddKills(0, 1);
    round->AddLosses(2, INT32_MAX);
    round->AddLosses(2, INT32_MAX);
    round->AddDamageDealt(3, INT32_MIN);
    round->AddDamageDealt(3, -1);
    EXPECT_EQ(round->GetTurnCount(), INT32_MIN);
    EXPECT_EQ(round->GetTeamTurnCount(1), INT32_MIN);
    EXPECT_EQ(round->GetKills(0), INT32_MIN);
    EXPECT_EQ(round->GetLosses(2), -2);
    EXPECT_EQ(round->GetDamageDealt(3), INT32_MAX);
}
// The round's judge and the activity table ride in the whole-game snapshot: a restore brings
// back the judge's result with its untouched byte, and the records with the id counter.
TEST(TurnFlowSnapshotTest, ARestoreBringsBackTheRoundsJudgeAndTheActivityTable)
{
    Harness harness;
    Describe({0, 1});
    Round r(harness);
    HuxPtr<BaseRoundEnder> judge = harness.Attach<BaseRoundEnder>(CLSID_RoundEnderCrates);
    HuxPtr<ActivityMan> activity = harness.Attach<ActivityMan>(CLSID_ActivityMan);
    ASSERT_TRUE(judge && activity);
    activity->AddActivity(10);
    const int32_t busy = activity->AddActivity(11);
    activity->SetActive(busy, true, "Test");
    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_Tasks), S_OK);
    const uint32_t checksum = TaskMan::GetTreeChecksum(harness.root);

    judge->SetResult(kFlowResult_Over);
    activity->RemoveActivity(busy);
    activity->AddActivity(12);
    harness.Frame();
    ASSERT_NE(TaskMan::GetTreeChecksum(harness.root), checksum);

    ASSERT_EQ(saved.Restore(), S_OK);
    EXPECT_EQ(judge->GetResult(), kFlowResult_None);
    EXPECT_TRUE(activity->IsAnyActive());
    EXPECT_EQ(activity->GetCount(), 2u);
    EXPECT_EQ(activity->AddActivity(13), 3) << "the id counter came back";
    activity->RemoveActivity(3);
    std::vector<uint8_t> part(judge->GetSnapshotSize(0));
    ASSERT_EQ(judge->SaveSnapshot(part.data()), 7u);
    EXPECT_EQ(part[0], 0xCD);
    EXPECT_EQ(part[1], 0xCD);
}

} // namespace
