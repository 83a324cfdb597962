// The wait commands on the fixture floor: the settle count, the short time-outs that re-plan,
// and the glide release of a creature that is not gliding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AITurnCommandsKit.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"

using AITestKit::PlanNames;
using AITurnCommandsKit::MoveRig;

namespace
{
// The update at which the command on top is no longer there, 0 when it stays for the limit.
int UpdatesUntilPopped(MoveRig& rig, uint32_t command, int limit)
{
    for (int i = 1; i <= limit; ++i)
    {
        rig.Step();
        if (rig.Plan().IsEmpty() || rig.Plan().Peek(0) != command)
            return i;
    }
    return 0;
}

void Settle(MoveRig& rig)
{
    for (int i = 0; i < 60; ++i)
        rig.Frame();
}
} // namespace

TEST(AIWaitCommandsTest, ACreatureAtRestSettlesAfterThirtySixStillSteps)
{
    ASSERT_EQ(AIMoveSearch::GetRestSteps(), 36u) << "0.6 s at 60 updates a second";
    MoveRig rig;
    Settle(rig);
    rig.Plan().Push(kAICommand_Pad_ReleaseLeft, "bottom");
    rig.Plan().Push(kAICommand_Wait_SkurlIdle, "idle");
    // One update before, so the creature's place is already the recorded one.
    rig.Plan().Push(kAICommand_Wait_OneUpdate, "before");
    rig.Step();
    EXPECT_EQ(UpdatesUntilPopped(rig, kAICommand_Wait_SkurlIdle, 100), 37) << "the still counter must exceed 36";
    EXPECT_EQ(PlanNames(*rig.processor), std::vector<std::string>{"kAICommand_Pad_ReleaseLeft"});
}

TEST(AIWaitCommandsTest, StandingWaitsEndAtOnceAndLeavingTheGroundGivesUpAfterOneSecond)
{
    struct Row
    {
        const char* name;
        uint32_t command;
        int updates;         // the update that pops it (or re-plans)
        const char* line;    // a trace it writes, or null
        bool planKept;       // the command under it is still there
    };
    const std::vector<Row> rows = {
        {"on the ground", kAICommand_Wait_SkurlOnGround, 1, nullptr, true},
        {"landed", kAICommand_Wait_SkurlLanded_ReleaseInputs, 1, nullptr, true},
        {"ready", kAICommand_Wait_SkurlReady, 1, nullptr, true},
        {"never leaves the ground", kAICommand_Wait_SkurlLeftGround_ReleaseInputs, 62,
         "Timeout while waiting for skurl/vehicle to get off the ground\n", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        Settle(rig);
        ASSERT_TRUE(rig.real->IsOnGround(false));
        rig.Plan().Push(kAICommand_Pad_ReleaseLeft, "bottom");
        rig.Plan().Push(row.command, "wait");
        const int popped = UpdatesUntilPopped(rig, row.command, 200);
        EXPECT_NEAR(popped, row.updates, row.updates > 1 ? 1 : 0);
        if (row.line != nullptr)
        {
            EXPECT_NE(rig.traces.Text().find(row.line), std::string::npos) << rig.traces.Text();
        }
        EXPECT_EQ(!rig.Plan().IsEmpty() && rig.Plan().Peek(0) == kAICommand_Pad_ReleaseLeft, row.planKept)
            << rig.traces.Text();
    }
}

TEST(AIWaitCommandsTest, TheGlideReleaseOfACreatureOnTheGroundEndsAtOnce)
{
    struct Row
    {
        const char* name;
        float glide;        // the node's glide time, -2 for no node
        bool stoppedLine;   // "Stopped gliding unexpectedly!"
    };
    const std::vector<Row> rows = {
        {"no node", -2.0f, false},
        {"a node without a glide", -1.0f, false},
        {"a glide cut short by the ground", 0.5f, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        Settle(rig);
        rig.processor->GetInput().SetButton(AISkurlMan::kButton_Up, 1.0f);
        const int32_t node = rig.Node(0, kAIMove_GlideRight, 80.0f, 0.0f);
        rig.Search().GetNode(node)->flightDuration = row.glide;
        rig.Plan().Push(kAICommand_Pad_ReleaseLeft, "bottom");
        rig.Plan().Push(uint32_t(row.glide == -2.0f ? -1 : node), "uNodeId");
        rig.Plan().Push(kAICommand_Wait_GlideRelease, "glide");
        rig.Step();
        EXPECT_EQ(PlanNames(*rig.processor), std::vector<std::string>{"kAICommand_Pad_ReleaseLeft"});
        EXPECT_EQ(rig.traces.Text().find("[kAICommand_Wait_GlideRelease] Stopped gliding unexpectedly!") !=
                      std::string::npos,
                  row.stoppedLine)
            << rig.traces.Text();
        if (row.stoppedLine)
        {
            EXPECT_EQ(rig.Button(AISkurlMan::kButton_Up), 0.0f) << "the inputs released";
        }
    }
}

TEST(AIWaitCommandsTest, ASettleThatNeverComesEndsAfterFifteenSecondsAndAFacingWaitRePlans)
{
    struct Row
    {
        const char* name;
        uint32_t command;
        bool planKept;  // popped (true) or the plan laid anew
    };
    const std::vector<Row> rows = {
        {"a creature that never stops moving", kAICommand_Wait_SkurlIdle, true},
        {"a creature that never turns left", kAICommand_Wait_FacingLeft, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MoveRig rig;
        Settle(rig);
        AITurnCommandsKit::Face(*rig.real, true);
        rig.Plan().Push(kAICommand_Pad_ReleaseLeft, "bottom");
        rig.Plan().Push(row.command, "wait");
        int ended = 0;
        for (int i = 1; i <= 1000 && ended == 0; ++i)
        {
            // Nudged to and fro each update: never at rest, never turned.
            const XVector2f at = rig.real->GetWorldPosition();
            rig.real->MoveTo({at.x + ((i & 1) != 0 ? 2.0f : -2.0f), at.y});
            rig.processor->FrameUpdate();
            if (rig.Plan().IsEmpty() || rig.Plan().Peek(0) != row.command)
                ended = i;
        }
        // 15 s of 60 steps; the sum of steps may round to one update either side.
        EXPECT_NEAR(ended, 901, 1);
        EXPECT_EQ(!rig.Plan().IsEmpty() && rig.Plan().Peek(0) == kAICommand_Pad_ReleaseLeft, row.planKept)
            << rig.traces.Text();
    }
}
