// The flow logic's states and state time, the ender's results, the brief logic's walk and the
// flow part of a snapshot, on objects made by class id as the program makes them.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Match/Flow/BaseBriefLogic.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseFlowLogic.h"

using namespace MatchHarness;

namespace
{
// An operation on a logic and its ender; a frame moves the game time on.
enum class Op
{
    Frame,
    SetEnder,
    Open,
    State, // SetState(value)
    Result // the ender's SetResult(value)
};

struct Step
{
    Op op;
    int32_t value = 0;
};

struct FlowCase
{
    const char* name;
    std::vector<Step> steps;
    int32_t state;
    // The frame after which the state time was last taken (0: at construction).
    uint32_t stateTimeFrame;
    int32_t result;
};

class FlowTableTest : public ::testing::TestWithParam<FlowCase>
{
};

TEST_P(FlowTableTest, OperationsLeaveTheStateTheStateTimeAndTheResult)
{
    Harness harness;
    ASSERT_TRUE(harness.started);
    HuxPtr<BaseFlowLogic> logic = harness.Attach<BaseFlowLogic>(CLSID_BaseFlowLogic);
    HuxPtr<BaseFlowEnder> ender = harness.Attach<BaseFlowEnder>(CLSID_BaseFlowEnder);
    ASSERT_TRUE(logic && ender);
    EXPECT_EQ(logic->GetState(), kFlowState_New);
    std::vector<float> times = {harness.tasks->GetGameTime()};
    bool gaveEnder = false;
    for (const Step& step : GetParam().steps)
    {
        switch (step.op)
        {
        case Op::Frame:
            harness.Frame();
            times.push_back(harness.tasks->GetGameTime());
            break;
        case Op::SetEnder:
            logic->SetEnder(ender.Get());
            gaveEnder = true;
            break;
        case Op::Open: logic->Open(); break;
        case Op::State: logic->SetState(step.value); break;
        case Op::Result: ender->SetResult(step.value); break;
        }
    }
    EXPECT_EQ(logic->GetState(), GetParam().state);
    ASSERT_LT(GetParam().stateTimeFrame, times.size());
    EXPECT_EQ(std::bit_cast<uint32_t>(logic->GetStateTime()),
              std::bit_cast<uint32_t>(times[GetParam().stateTimeFrame]));
    EXPECT_EQ(ender->GetResult(), GetParam().result);
    EXPECT_EQ(logic->GetEnder(), gaveEnder ? ender.Get() : nullptr) << "stored even on a dead logic";
}

const Step F{Op::Frame};
const Step E{Op::SetEnder};
const Step O{Op::Open};
Step S(int32_t s)
{
    return {Op::State, s};
}
Step R(int32_t r)
{
    return {Op::Result, r};
}

INSTANTIATE_TEST_SUITE_P(
    Flow, FlowTableTest,
    ::testing::Values(
        FlowCase{"New", {}, 1, 0, 0},
        FlowCase{"EnderSetTakesTheTime", {F, F, E}, 2, 2, 0},
        FlowCase{"OpenedAfterReady", {E, F, S(3), F, O}, 4, 2, 0},
        FlowCase{"AnyStateFollowsAnyOther", {S(5), F, S(3), F, S(5)}, 5, 2, 0},
        FlowCase{"DeadIsFinal", {S(7), F, S(5), E, O}, 7, 0, 0},
        FlowCase{"EnderOnADeadLogicKeepsStateAndTime", {F, S(7), F, E}, 7, 1, 0},
        FlowCase{"SettingTheSameStateTakesTheTimeAgain", {S(5), F, S(5)}, 5, 1, 0},
        FlowCase{"ThreeAfterFourStaysFour", {R(4), R(3)}, 1, 0, 4},
        FlowCase{"ZeroAfterThreeIsZero", {R(3), R(0)}, 1, 0, 0},
        FlowCase{"ZeroAfterFourStaysFour", {R(4), R(0)}, 1, 0, 4},
        FlowCase{"RestartThenOver", {R(2), R(3)}, 1, 0, 3}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// HasResult(ask) for every result: 3 is any end (1, 3, 4), every other ask is equality.
TEST(FlowEnderTest, HasResultForEveryResultAndEveryAsk)
{
    Harness harness;
    HuxPtr<BaseFlowEnder> ender = harness.Attach<BaseFlowEnder>(CLSID_BaseFlowEnder);
    ASSERT_TRUE(ender);
    const bool expected[5][5] = {
        // ask: 0      1      2      3      4          result:
        {true, false, false, false, false},         // 0
        {false, true, false, true, false},          // 1
        {false, false, true, false, false},         // 2
        {false, false, false, true, false},         // 3
        {false, false, false, true, true},          // 4
    };
    for (int32_t result = 0; result < 5; ++result)
    {
        HuxPtr<BaseFlowEnder> fresh = Harness::Make<BaseFlowEnder>(CLSID_BaseFlowEnder);
        fresh->SetResult(result);
        for (int32_t ask = 0; ask < 5; ++ask)
            EXPECT_EQ(fresh->HasResult(ask), expected[result][ask]) << "result " << result << " ask " << ask;
    }
}

// The brief logic walks one state a frame once given an ender and opened: 2 → 3 and stops; once
// opened, dead in its third update.
TEST(BriefLogicTest, WalksOneStateAFrameFromItsEnderAndItsOpening)
{
    Harness harness;
    HuxPtr<BaseFlowEnder> ender = harness.Attach<BaseFlowEnder>(CLSID_BaseFlowEnder);
    HuxPtr<BaseBriefLogic> logic = harness.Attach<BaseBriefLogic>(CLSID_BaseBriefLogic);
    ASSERT_TRUE(logic && ender);
    harness.Frames(3);
    EXPECT_EQ(logic->GetState(), kFlowState_New) << "never given an ender";
    logic->SetEnder(ender.Get());
    harness.Frames(3);
    EXPECT_EQ(logic->GetState(), kFlowState_Ready) << "ready, waiting to be opened";
    logic->Open();
    std::vector<int32_t> walk;
    for (int i = 0; i < 4; ++i)
    {
        harness.Frame();
        walk.push_back(logic->GetState());
    }
    EXPECT_EQ(walk, (std::vector<int32_t>{5, 6, 7, 7}));
}

// The flow part is 8 bytes (state, time) before the entity's; the brief logic's reserved byte
// comes first and keeps the allocator's fill. A load writes the bytes, not through SetState, so
// a logic saved running and loaded dead runs again.
TEST(BriefLogicTest, ASnapshotSavedRunningBringsADeadLogicBackToRunning)
{
    Harness harness;
    HuxPtr<BaseFlowEnder> ender = harness.Attach<BaseFlowEnder>(CLSID_BaseFlowEnder);
    HuxPtr<BaseBriefLogic> logic = harness.Attach<BaseBriefLogic>(CLSID_BaseBriefLogic);
    logic->SetEnder(ender.Get());
    harness.Frame();
    logic->Open();
    harness.Frame();
    ASSERT_EQ(logic->GetState(), kFlowState_Running);
    const float runningSince = logic->GetStateTime();
    ASSERT_EQ(logic->GetSnapshotSize(0), 10u);
    std::vector<uint8_t> saved(logic->GetSnapshotSize(0));
    ASSERT_EQ(logic->SaveSnapshot(saved.data()), 10u);
    EXPECT_EQ(saved[0], 0xCD) << "the reserved byte";
    int32_t state = 0;
    std::memcpy(&state, &saved[1], 4);
    EXPECT_EQ(state, kFlowState_Running);
    EXPECT_STREQ(logic->GetSnapshotFieldName(0), "BaseBriefLogic");
    EXPECT_STREQ(logic->GetSnapshotFieldName(8), "BaseBriefLogic");
    EXPECT_STREQ(logic->GetSnapshotFieldName(9), "") << "the task's own";

    harness.Frames(3);
    ASSERT_EQ(logic->GetState(), kFlowState_Dead);
    EXPECT_EQ(logic->LoadSnapshot(saved.data()), 10u);
    EXPECT_EQ(logic->GetState(), kFlowState_Running);
    EXPECT_EQ(std::bit_cast<uint32_t>(logic->GetStateTime()), std::bit_cast<uint32_t>(runningSince));
    harness.Frame();
    EXPECT_EQ(logic->GetState(), kFlowState_Ended) << "it walks on from where it was saved";
}

// The text is the block's checksum, then the base's; the checksum sums the parts'.
TEST(FlowEnderTest, TheSnapshotPartIsTheResultBeforeTheEntitys)
{
    Harness harness;
    HuxPtr<BaseFlowEnder> ender = harness.Attach<BaseFlowEnder>(CLSID_BaseFlowEnder);
    ender->SetResult(kFlowResult_Over);
    ASSERT_EQ(ender->GetSnapshotSize(0), 5u);
    uint8_t bytes[5] = {};
    ASSERT_EQ(ender->SaveSnapshot(bytes), 5u);
    int32_t result = 0;
    std::memcpy(&result, bytes, 4);
    EXPECT_EQ(result, 3);
    const int32_t three = 3;
    EXPECT_EQ(ender->GetSnapshotChecksum(), Snapshot::Checksum(&three, 4));
    char expected[16];
    std::snprintf(expected, sizeof(expected), " %08x ", Snapshot::Checksum(&three, 4));
    EXPECT_EQ(std::string(ender->DescribeSnapshot()), expected);
    ender->SetResult(kFlowResult_None);
    EXPECT_EQ(ender->LoadSnapshot(bytes), 5u);
    EXPECT_EQ(ender->GetResult(), kFlowResult_Over);
}
} // namespace
