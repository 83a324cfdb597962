// The pad family: one button of the AI input source set per command, as a player's pad would.
// The input system reads the source in its own update, so nothing is sent here. Fire presses
// and releases of a committed shot wait out the fire hold, so that a turn with time to spare
// does not fire the instant it has aimed.
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using namespace AITurnCommandKit;

namespace
{
// Below this much turn time left the shot goes at once.
constexpr float kFireHoldTurnSecs = 5.0f;

struct PadRow
{
    uint32_t command;
    uint32_t button;
    float value;
};

constexpr PadRow kPadRows[] = {
    {kAICommand_Pad_PressLeft, AISkurlMan::kButton_Left, 1.0f},
    {kAICommand_Pad_ReleaseLeft, AISkurlMan::kButton_Left, 0.0f},
    {kAICommand_Pad_PressRight, AISkurlMan::kButton_Right, 1.0f},
    {kAICommand_Pad_ReleaseRight, AISkurlMan::kButton_Right, 0.0f},
    {kAICommand_Pad_PressUp, AISkurlMan::kButton_Up, 1.0f},
    {kAICommand_Pad_PressDown, AISkurlMan::kButton_Down, 1.0f},
    {kAICommand_Pad_ReleaseDown, AISkurlMan::kButton_Down, 0.0f},
    {kAICommand_Pad_PressJumpBtn, AISkurlMan::kButton_JumpPrimary, 1.0f},
    {kAICommand_Pad_ReleaseJumpBtn, AISkurlMan::kButton_JumpPrimary, 0.0f},
    {kAICommand_Pad_PressBackflipBtn, AISkurlMan::kButton_JumpSecondary, 1.0f},
    {kAICommand_Pad_ReleaseBackflipBtn, AISkurlMan::kButton_JumpSecondary, 0.0f},
    {kAICommand_Pad_PressTargetSelect, AISkurlMan::kButton_TargetSelect, 1.0f},
    {kAICommand_Pad_ReleaseTargetSelect, AISkurlMan::kButton_TargetSelect, 0.0f},
    // Creature select confirms with the fire button.
    {kAICommand_Pad_PressSkurlSelectSelect, AISkurlMan::kButton_Fire, 1.0f},
    {kAICommand_Pad_ReleaseSkurlSelectSelect, AISkurlMan::kButton_Fire, 0.0f},
    {kAICommand_Pad_ReleaseSkurlSelectCycle, AISkurlMan::kButton_FuseNext, 0.0f},
    {kAICommand_Pad_PressFuseNext, AISkurlMan::kButton_FuseNext, 1.0f},
    {kAICommand_Pad_ReleaseFuseNext, AISkurlMan::kButton_FuseNext, 0.0f},
    {kAICommand_Pad_PressSkurlEnterExitVehicle, AISkurlMan::kButton_EnterExitVehicle, 1.0f},
    {kAICommand_Pad_ReleaseSkurlEnterExitVehicle, AISkurlMan::kButton_EnterExitVehicle, 0.0f},
};
} // namespace

bool AITurnCommands::PassFireHold(AIProcessor& processor, bool skip)
{
    AITurnState& state = processor.GetState();
    if (IsEntering(processor))
        state.waitTimer = 0.0f;
    // Marked done: the hold is over for this command.
    if (state.waitTimer >= 1.0f)
        return true;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const float left = turn != nullptr ? turn->GetTurnTime() : 0.0f;
    if (!skip && state.shotCommitted && left > kFireHoldTurnSecs && state.waitTimer < kFireHoldSecs - 0.5f * kLogicStep)
    {
        state.waitTimer += kLogicStep;
        return false;
    }
    state.waitTimer = 1.0f;
    state.aimRefresh = true;
    return true;
}

void AITurnCommands::SetButton(AIProcessor& processor, uint32_t button, float value)
{
    processor.GetInput().SetButton(button, value);
}

void AITurnCommands::DoPad(AIProcessor& processor)
{
    const StepScope step(*this, processor);
    AIPlanStack& plan = processor.GetPlan();
    const uint32_t command = plan.Peek(0);
    switch (command)
    {
    case kAICommand_Pad_PressFireBtn:
        if (!PassFireHold(processor, false))
            return;
        SetButton(processor, AISkurlMan::kButton_Fire, 1.0f);
        if (GadgetMan* gadgets = GadgetMan::Get())
            gadgets->SetWatcher(&processor.GetGadgetWatcher());
        break;
    case kAICommand_Pad_ReleaseFireBtn:
        if (!PassFireHold(processor, false))
            return;
        SetButton(processor, AISkurlMan::kButton_Fire, 0.0f);
        break;
    case kAICommand_Pad_ReleaseUpDown:
        SetButton(processor, AISkurlMan::kButton_Up, 0.0f);
        SetButton(processor, AISkurlMan::kButton_Down, 0.0f);
        break;
    case kAICommand_Pad_PressSkurlSelectCycle:
        SetButton(processor, AISkurlMan::kButton_FuseNext, 1.0f);
        if (Skurl* skurl = processor.GetCurrentSkurl())
            skurl->ClearThoughtRequests();
        break;
    case kAICommand_Pad_CancelHotseat:
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            if (turn->IsInHotSeat())
                turn->EndOfHotSeatRequested(true);
        break;
    default:
        for (const PadRow& row : kPadRows)
            if (row.command == command)
                SetButton(processor, row.button, row.value);
        // 0x400E and 0x400F, and any code the family does not assign, only pop.
        break;
    }
    plan.Pop(1);
}
