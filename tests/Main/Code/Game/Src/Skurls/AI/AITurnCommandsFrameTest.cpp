// The wait, pad and shot commands driven as the program drives them: each logic frame the AI
// service runs its think loop and the turn logic its per-frame update, in either order. A
// command's timer starts when the command comes to the top, whichever of the two saw it first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AITurnCommandsKit.h"

using AITestKit::PlanNames;

namespace
{
struct FrameRig : AITurnCommandsKit::BootInput, AITestKit::Rig
{
    explicit FrameRig(bool thinkFirst) : thinkFirst(thinkFirst) { processor().SetHandlers(&commands); }
    void Push(uint32_t command) { processor().GetPlan().Push(command, GetAICommandName(command)); }
    // One logic frame: the service's scheduled update and the turn logic's per-frame update.
    void Frame()
    {
        if (thinkFirst)
            ai->UpdateScheduled(0.0f);
        processor().FrameUpdate();
        if (!thinkFirst)
            ai->UpdateScheduled(0.0f);
    }
    AITurnCommands commands;
    bool thinkFirst;
};

const char* OrderName(bool thinkFirst)
{
    return thinkFirst ? "think loop first" : "per-frame update first";
}
} // namespace

TEST(AITurnCommandsFrameTest, AOneSecondWaitAfterAnotherTimedWaitLastsOneSecond)
{
    for (const bool thinkFirst : {true, false})
    {
        SCOPED_TRACE(OrderName(thinkFirst));
        FrameRig rig(thinkFirst);
        rig.Push(kAICommand_Pad_ReleaseLeft);
        rig.Push(kAICommand_Wait_OneSecond);
        rig.Push(kAICommand_Wait_InTurn);
        // Half a second before the turn begins.
        for (int i = 0; i < 30; ++i)
            rig.Frame();
        ASSERT_EQ(rig.processor().GetPlan().Peek(0), uint32_t(kAICommand_Wait_InTurn));
        rig.processor().SetInTurn(true);
        rig.Frame();
        ASSERT_EQ(rig.processor().GetPlan().Peek(0), uint32_t(kAICommand_Wait_OneSecond));
        int popped = 0;
        for (int i = 1; i <= 120 && popped == 0; ++i)
        {
            rig.Frame();
            if (rig.processor().GetPlan().Peek(0) != kAICommand_Wait_OneSecond)
                popped = i;
        }
        EXPECT_EQ(popped, 60);
    }
}

TEST(AITurnCommandsFrameTest, EachFirePressOfACommittedShotWaitsOutItsOwnHold)
{
    for (const bool thinkFirst : {true, false})
    {
        SCOPED_TRACE(OrderName(thinkFirst));
        FrameRig rig(thinkFirst);
        rig.turn->SetTurnTime(20.0f);
        rig.processor().GetState().shotCommitted = true;
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Pad_PressFireBtn);
        rig.Push(kAICommand_Wait_OneUpdate);
        rig.Push(kAICommand_Pad_ReleaseFireBtn);
        rig.processor().GetInput().SetButton(AISkurlMan::kButton_Fire, 1.0f);
        int released = 0;
        int pressed = 0;
        for (int i = 1; i <= 120 && pressed == 0; ++i)
        {
            rig.Frame();
            const float fire = rig.processor().GetInput().GetButton(AISkurlMan::kButton_Fire);
            if (released == 0 && fire == 0.0f)
                released = i;
            if (released != 0 && fire != 0.0f)
                pressed = i;
        }
        EXPECT_EQ(released, 31) << "half a second, then the release";
        EXPECT_EQ(pressed - released, 32) << "one update, half a second, then the press";
        EXPECT_EQ(PlanNames(rig.processor()), std::vector<std::string>{"kAICommand_Wait_OneUpdate"});
    }
}
